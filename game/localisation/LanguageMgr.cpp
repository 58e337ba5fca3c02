#include "game/localisation/LanguageMgr.h"

#include "engine/app/App.h"
#include "game/localisation/LanguageLocalization.h"

void LanguageMgr::Awake() {
    if (!_isFirstTimeSetLanguage) {
        return;
    }
    const std::string& flag = engine::App::Options().lang;
    if (flag == "zh") {
        CurrentLanguage = Language::Chinese;
    } else if (flag == "en") {
        CurrentLanguage = Language::English;
    }
    LanguageLocalization::SetLanguage(CurrentLanguage == Language::English ? "English" : "Chinese", false);
    _isFirstTimeSetLanguage = false;
}
