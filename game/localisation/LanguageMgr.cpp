#include "game/localisation/LanguageMgr.h"

#include "engine/app/App.h"
#include "game/localisation/LanguageLocalization.h"

namespace {

Language FlagOr(Language editorSetting) {
    const std::string& flag = engine::App::Options().lang;
    if (flag == "zh") {
        return Language::Chinese;
    }
    if (flag == "en") {
        return Language::English;
    }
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
