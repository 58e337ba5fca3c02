#include "app/GameHostSettings.h"

#include "game/localisation/LanguageLocalization.h"
#include "game/localisation/VoiceCaptions.h"
#include "game/services/HostBridge.h"

engine::DesktopHostSettings GameHostSettings() {
    engine::DesktopHostSettings s;
    s.callbackObject = HostBridge::kCallbackObject;
    s.rewardedReply = HostBridge::AfterVideoBasketBall;
    s.failedReply = HostBridge::FailVideoBasketBall;
    s.loadFailedReply = HostBridge::ShowLoadFail;
    s.closedReply = HostBridge::CloseWatchVideo;
    // Placeholders of this build; the store build sets the real ones.
    s.appPackage = "com.happyteeth.game";
    s.contactEmail = "hello@happyteeth.example";
    s.emailSubject = "快乐牙齿 Happy Teeth";
    s.makersPage = "https://happyteeth.example/";
    // In place of a video: Douding's own tooth-care lines, each with a picture of its level.
    s.tips = {
        {"Sprite/Finale/装饰_刷牙游戏", "Audio/Voices/63", "63"},
        {"Sprite/Finale/装饰_食物健康", "Audio/Voices/67", "67"},
        {"Sprite/Finale/装饰_色块游戏", "Audio/Voices/66", "66"},
        {"Sprite/Finale/装饰_牙医游戏", "Audio/Voices/69", "69"},
    };
    s.english = [] { return !LanguageLocalization::IsChinese; };
    s.caption = [](std::string_view key) {
        const auto table = LanguageLocalization::LoadTable(
            LanguageLocalization::IsChinese ? VoiceCaptions::kChineseTable : VoiceCaptions::kEnglishTable);
        const auto it = table.find(key);
        return it != table.end() ? it->second : std::string();
    };
    return s;
}
