/*
 * Settles the language once per run. The first Awake takes the flag or the editor setting, applies
 * it and clears a static marker, so the Awake of later copies returns at once and cannot undo a
 * switch made since.
 */
#include "game/localisation/LanguageMgr.h"

#include "engine/core/Engine.h"
#include "game/localisation/LanguageLocalization.h"

namespace {

// The run's `--lang` flag, when given, stands in for the editor setting.
Language FlagOr(Language editorSetting) {
    const engine::Engine* e = engine::Engine::Current();
    const std::string flag = e != nullptr ? e->language() : std::string();
    if (flag == "zh") {
        return Language::Chinese;
    }
    if (flag == "en") {
        return Language::English;
    }
    // Reached without an engine, without a flag, or with another value such as "fr".
    return editorSetting;
}

}  // namespace

Language LanguageMgr::StartingLanguage(Language editorSetting) {
    if (!_isFirstTimeSetLanguage) {
        return LanguageLocalization::IsChinese ? Language::Chinese : Language::English;
    }
    return FlagOr(editorSetting);
}

void LanguageMgr::Awake() {
    if (!_isFirstTimeSetLanguage) {
        return;
    }
    CurrentLanguage = FlagOr(CurrentLanguage);
    LanguageLocalization::SetLanguage(CurrentLanguage == Language::English ? "English" : "Chinese", false);
    _isFirstTimeSetLanguage = false;
}
