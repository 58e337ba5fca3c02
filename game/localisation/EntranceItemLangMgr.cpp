/*
 * When the entrance starts, shows the object group of the current language, hides the other group,
 * and passes the voice player the mute state for that language.
 */
#include "game/localisation/EntranceItemLangMgr.h"

#include "game/audio/VoiceManager.h"
#include "game/localisation/LanguageLocalization.h"

namespace {

void ShowAll(const std::vector<engine::Weak<engine::GameObject>>& items, bool show) {
    for (const auto& item : items) {
        // A handle that no longer leads to an object is skipped.
        if (engine::GameObject* obj = item.Get()) {
            obj->SetActive(show);
        }
    }
}

}  // namespace

void EntranceItemLangMgr::Start() {
    const bool chinese = LanguageLocalization::IsChinese;
    ShowAll(CNItems, chinese);
    ShowAll(ENGItems, !chinese);
    if (VoiceManager* voices = VoiceManager::Instance.Get()) {
        voices->ChangeVoiceMuteState(VoiceManager::MutedInLanguage());
    }
}
