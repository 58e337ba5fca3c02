/*
 * Matches the panel's pictures and toggle to the current language at start; a switch reloads the
 * scene so that its objects start again in the new language.
 */
#include "game/localisation/UI_LanguageMgr.h"

#include "engine/core/Engine.h"
#include "game/localisation/LanguageLocalization.h"

void UI_LanguageMgr::Start() {
    for (auto& weak : _imgs) {
        if (engine::Image* img = weak.Get()) {
            LanguageLocalization::ShowImg(*img);
        }
    }
    engine::Toggle* on = LanguageLocalization::IsChinese ? _togCN.Get() : _togENG.Get();
    if (on != nullptr) {
        on->SetIsOn(true);
    }
}

void UI_LanguageMgr::SetChinese() {
    // Start turns on the current language's toggle; if that calls back here, this return prevents
    // an endless reload.
    if (LanguageLocalization::IsChinese) {
        return;
    }
    LanguageLocalization::SetLanguage("Chinese", false);
    engine().ReloadActiveScene();
}

void UI_LanguageMgr::SetEnglish() {
    if (!LanguageLocalization::IsChinese) {
        return;
    }
    LanguageLocalization::SetLanguage("English", false);
    engine().ReloadActiveScene();
}
