#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/ui/Toggle.h"

/// The sound settings panel: three toggles switch music, effects and voice of the audio manager; the panel
/// slides down over a dark backdrop and back up out of sight (local y 1300).
class SpreadUI : public engine::Component {
public:
    /// Editor-set; they start on, and their value changes are bound to the handlers below.
    engine::Weak<engine::Toggle> togBGM;
    engine::Weak<engine::Toggle> togEffect;
    engine::Weak<engine::Toggle> togVoice;
    engine::Weak<engine::GameObject> _goMask;

    /// Bound to the open and close buttons; `obj` is the panel to move.
    void Show(engine::GameObject& obj);
    void Close(engine::GameObject& obj);

    void OnClickBGM();
    void OnClickEffect();
    void OnClickVoice();

    /// Local y of the panel while it is closed (above the screen).
    static constexpr float kRestY = 1300;

protected:
    void Start() override;
};
