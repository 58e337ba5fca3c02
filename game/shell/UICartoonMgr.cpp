/*
 * Runs the entrance either through the cartoon or straight to the menus, depending on a static
 * flag that survives scene changes. On the cartoon path, the skip button and the figure's
 * completion both lead to ShowMenus, which hides this object, shows the canvases, enables the
 * start button and announces the menus by message. The background music starts on either path.
 */
#include "game/shell/UICartoonMgr.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "game/audio/AudioManager.h"
#include "game/audio/VoiceManager.h"
#include "game/core/MessageCenter.h"

void UICartoonMgr::Start() {
    if (_isPlayCartoon) {
        ShowMenus(false);
    } else {
        engine::Button* skip = _btnSkip.Get();
        // The emptiness test keeps Range from being asked for a pick out of nothing.
        if (skip != nullptr && !_colors.empty()) {
            const int pick = engine().random().Range(0, static_cast<int>(_colors.size()));
            if (auto* image = skip->gameObject().GetComponent<engine::Image>()) {
                image->SetColor(_colors[static_cast<size_t>(pick)]);
            }
        }
        if (skip != nullptr) {
            skip->onClick.Add([this] { OnBtnSkipClick(); });
        }
        if (auto* bone = gameObject().GetComponentInChildren<engine::SkeletonFigure>()) {
            _bone = bone;
            bone->Play("Step", 1);
            bone->AddCompleteListener(
                [this](engine::SkeletonFigure&, const std::string& animation) { OnAnimComplete(animation); });
        }
        if (VoiceManager* voices = VoiceManager::Instance.Get()) {
            voices->PlayVoices({"入口_大家好我是豆丁", "2", "3", "4"});
        }
        // Set when the cartoon starts, not when it ends, so leaving halfway does not replay it on
        // the next visit.
        _isPlayCartoon = true;
    }
    AudioManager::Instance().PlayBGM("BGM3");
}

// hideCartoon also switches off the skip button; the direct path from Start passes false and
// leaves that button as it is.
void UICartoonMgr::ShowMenus(bool hideCartoon) {
    if (hideCartoon) {
        if (engine::Button* skip = _btnSkip.Get()) {
            skip->gameObject().SetActive(false);
        }
    }
    gameObject().SetActive(false);
    for (auto* canvas : {&_tgCanvas, &_xyCanvas, &_gameCanvas}) {
        if (engine::GameObject* obj = canvas->Get()) {
            obj->SetActive(true);
        }
    }
    if (StartButton* start = _createPlayer.Get()) {
        start->CreateRole();
    }
    engine::Log::Info("入口菜单出现");
    MessageCenter::DispatchMessage(MsgKeys::ShowMoreGameItem, nullptr);
}

void UICartoonMgr::OnBtnSkipClick() {
    AudioManager::Instance().PlayEffect("按钮");
    // Only skipping stops the voices; a cartoon that ends by itself leaves them alone.
    if (VoiceManager* voices = VoiceManager::Instance.Get()) {
        voices->StopDelayCallVoices();
    }
    ShowMenus(true);
}

void UICartoonMgr::OnAnimComplete(const std::string& /*type*/) {
    ShowMenus(true);
}
