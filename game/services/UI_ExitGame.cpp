/*
 * Runs the exit dialog from the back key to the player's choice. Show stores the current time
 * scale, freezes the game and picks an app; Close writes the stored scale back, while OnGo hands
 * the picked app to the opener, which sets the scale itself. _index ties the app shown by Show to
 * the package opened by OnGo, so both must read the same list.
 */
#include "game/services/UI_ExitGame.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"
#include "game/audio/AudioManager.h"
#include "game/localisation/LanguageLocalization.h"
#include "game/services/HostBridge.h"
#include "game/services/UIMoreGameConfig.h"

void UI_ExitGame::Awake() {
    _serving = KeepOneAcrossScenes();
}

// Only the instance that Awake marked as serving binds the button and, in Update, answers the back
// key.
void UI_ExitGame::Start() {
    if (!_serving) {
        return;
    }
    if (_uiMore.Get() == nullptr) {
        _uiMore = &gameObject().AddComponent<UI_More>();
    }
    if (engine::Button* go = _btnGo.Get()) {
        go->onClick.Add([self = engine::Weak<UI_ExitGame>(this)] {
            if (UI_ExitGame* s = self.Get()) {
                s->OnGo();
            }
        });
    }
}

void UI_ExitGame::Update() {
    if (_serving && engine().input().GetKeyDown(engine::Key::Back) &&
        engine().activeSceneName() != kLoadingScene) {
        Show();
    }
}

// The choice is made anew at each call, so filling _spreadUIList while the dialog is open would
// change what _index refers to.
const std::vector<SpreadUINode>& UI_ExitGame::SpreadUIList() {
    return !_spreadUIList.empty() ? _spreadUIList : UIMoreGameConfig::Instance().SpreadUIList();
}

bool UI_ExitGame::IsShown() const {
    const engine::GameObject* ui = objExitUI.Get();
    return ui != nullptr && ui->activeSelf();
}

void UI_ExitGame::Show() {
    engine::GameObject* ui = objExitUI.Get();
    // An open dialog must not run this again: it would store the frozen scale 0 as the one to go
    // back to, and Close would leave the game stopped.
    if (ui == nullptr || ui->activeSelf()) {
        return;
    }
    if (auto* scaler = gameObject().GetComponent<engine::CanvasScaler>()) {
        const bool landscapeLeft =
            engine().screen().orientation() == engine::ScreenOrientation::LandscapeLeft;
        scaler->referenceResolution = landscapeLeft ? engine::Vec2{1920, 1080} : engine::Vec2{1080, 2340};
    }
    for (auto& weak : _imgs) {
        if (engine::Image* img = weak.Get()) {
            LanguageLocalization::ShowImg(*img);
        }
    }
    _timeScaleFound = engine().time().timeScale;
    engine().SetTimeScale(0);
    AudioManager::Instance().PlayEffect("按钮");
    ui->SetActive(true);

    const std::vector<SpreadUINode>& list = SpreadUIList();
    if (UI_More* more = _uiMore.Get()) {
        more->resumeTimeScale = _timeScaleFound;
    }
    if (list.empty()) {
        // Nothing to advertise: no icon, and the go button does nothing.
        _index = -1;
        if (engine::Image* icon = _gameIcon.Get()) {
            icon->gameObject().SetActive(false);
        }
        if (engine::Text* name = _gameName.Get()) {
            name->text.clear();
        }
        engine::Log::Info("退出对话框打开，没有可推荐的应用");
        return;
    }
    _index = UIMoreGameConfig::RandomIndex(static_cast<int>(list.size()));
    const SpreadUINode& app = list[static_cast<size_t>(_index)];
    if (engine::Image* icon = _gameIcon.Get()) {
        // An earlier opening with an empty list may have hidden the icon.
        icon->gameObject().SetActive(true);
        icon->sprite = engine::Sprite{app.IconPath()};
    }
    if (engine::Text* name = _gameName.Get()) {
        name->text = app.DisplayName(LanguageLocalization::IsChinese);
    }
    engine::Log::Info("退出对话框打开，推荐 {}", app.Name);
}

void UI_ExitGame::Close() {
    engine().SetTimeScale(_timeScaleFound);
    AudioManager::Instance().PlayEffect("按钮");
    if (engine::GameObject* ui = objExitUI.Get()) {
        ui->SetActive(false);
    }
    engine::Log::Info("退出对话框关闭，时间缩放回到 {}", _timeScaleFound);
}

void UI_ExitGame::ExitGame() {
    ajc = HostBridge::GetActivity();
    HostBridge::Call(ajc, HostBridge::ExitGame);
}

void UI_ExitGame::OnGo() {
    const std::vector<SpreadUINode>& list = SpreadUIList();
    // Covers both the -1 of an empty list and an index past the end of a list that has since
    // become shorter.
    if (_index < 0 || static_cast<size_t>(_index) >= list.size()) {
        return;
    }
    if (UI_More* more = _uiMore.Get()) {
        more->GoToApp(list[static_cast<size_t>(_index)].Packname);
    }
}
