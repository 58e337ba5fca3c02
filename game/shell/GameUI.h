#pragma once

#include <string>

#include "engine/core/Handle.h"
#include "game/core/Singleton.h"

namespace engine {
class GameObject;
class Image;
}  // namespace engine

/// The level frame on the frame's canvas object: a pause button and a pause panel with continue, replay and
/// return, each bound to its button as the scene editor would. Pausing holds the game by a time scale of 0;
/// every way out of the panel sets it back to 1. The panel is a modal panel (engine/ui/ModalPanel): while
/// it shows, the level's draggable things hear no pointer. One per level scene; never reached through
/// `Instance`.
class GameUI : public Singleton<GameUI> {
public:
    /// Editor-set: the pause panel, the pause button, and the frame's language picture (its scene object's
    /// name is the picture's name, "暂停标题").
    engine::Weak<engine::GameObject> objUI;
    engine::Weak<engine::GameObject> objPauseButton;
    engine::Weak<engine::Image> _img;

    /// Pause button: the canvas scaler of this object takes 1920 x 1080 in landscape-left, else 1080 x 2340;
    /// the game stops (time scale 0) and the panel shows instead of the pause button.
    void Pause();
    /// Continue button: time scale 1, the panel hides and the pause button shows.
    void Continue();
    /// Replay button: time scale 1, the active scene loads again at once (not through the loading screen),
    /// and every pending deferred action is cancelled so none of the old run fires.
    void Replay();
    /// Return button, with its editor-set scene name: time scale 1, then through the loading screen.
    void Return(std::string sceneName);

protected:
    void Start() override;
};
