/*
 * Wires the about-us, agreement and close buttons once, in Start. The first two are looked up by
 * object name, while the close buttons and panels come from the public handles. Buttons that are
 * not found are skipped.
 */
#include "game/shell/UIAboutUsMgr.h"

#include "engine/core/Engine.h"
#include "game/audio/AudioManager.h"
#include "game/services/HostBridge.h"

namespace {

// Gives null both when no object has the name and when it carries no Button, so callers need one
// test.
engine::Button* FindButton(engine::Engine& engine, std::string_view name) {
    engine::GameObject* obj = engine.Find(name);
    return obj != nullptr ? obj->GetComponent<engine::Button>() : nullptr;
}

}  // namespace

void UIAboutUsMgr::Start() {
    ajc = HostBridge::GetActivity();
    if (engine::Button* about = FindButton(engine(), "关于我们")) {
        _btnAboutUs = about;
        about->onClick.Add([this] {
            AudioManager::Instance().PlayEffect("按钮");
            HostBridge::Call(ajc, HostBridge::OpenMakersPage);
        });
    }
    for (auto* close : {_btnClose_Cn.Get(), _btnClose_En.Get()}) {
        if (close != nullptr) {
            close->onClick.Add([this] {
                AudioManager::Instance().PlayEffect("按钮");
                HidePanels();
            });
        }
    }
    // Read only here, so the flag must be set before Start.
    if (IsShowXieYi) {
        if (engine::Button* agreement = FindButton(engine(), "隐私协议")) {
            _btnXieYi = agreement;
            agreement->onClick.Add([this] {
                AudioManager::Instance().PlayEffect("按钮");
                // The language is read at each tap, so a later change still selects the right
                // panel.
                auto& panel = CurrentLanguage == Language::English ? _goScroll_En : _goScroll_Cn;
                if (engine::GameObject* obj = panel.Get()) {
                    obj->SetActive(true);
                }
            });
        }
    }
}

// Hides both panels, so neither close button needs to know which one is open.
void UIAboutUsMgr::HidePanels() {
    for (auto* panel : {_goScroll_Cn.Get(), _goScroll_En.Get()}) {
        if (panel != nullptr) {
            panel->SetActive(false);
        }
    }
}
