#pragma once

#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/host/Host.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/Singleton.h"
#include "game/services/SpreadUIData.h"
#include "game/services/UI_More.h"

/// The exit dialog, opened by the back key in every scene but the loading screen: it freezes the game and
/// offers to quit, to play on, or to look at one promoted app picked at random. Lives across scene loads;
/// the copy each scene places removes itself.
class UI_ExitGame : public Singleton<UI_ExitGame> {
public:
    /// The scene the back key does nothing in.
    static constexpr const char* kLoadingScene = "SceneLoading";

    /// Editor-set: the dialog (a modal panel that takes the back key while open), the images whose
    /// pictures follow the language (each named after its picture), the advertised app's icon and name
    /// and its button.
    engine::Weak<engine::GameObject> objExitUI;
    std::vector<engine::Weak<engine::Image>> _imgs;
    std::vector<SpreadUINode> _spreadUIList;
    engine::Weak<engine::Image> _gameIcon;
    engine::Weak<engine::Text> _gameName;
    engine::Weak<engine::Button> _btnGo;
    engine::Weak<UI_More> _uiMore;
    /// The advertised app's place in SpreadUIList; -1 while there is none.
    int _index = -1;
    std::shared_ptr<engine::HostObject> ajc;

    /// Its own list if one was set, else the promoted apps of UIMoreGameConfig.
    const std::vector<SpreadUINode>& SpreadUIList();

    /// Opens the dialog, unless it is open: freezes the game (time scale 0) and advertises a random app.
    void Show();
    /// Closes it and gives the game back the time scale it had when the dialog opened (a game paused under
    /// its pause panel stays paused).
    void Close();
    /// Asks the host to close the app.
    void ExitGame();

    bool IsShown() const;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void OnGo();

    bool _serving = false;
    /// The time scale the dialog found when it opened.
    float _timeScaleFound = 1;
};
