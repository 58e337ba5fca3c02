#include "game/services/HostBridge.h"

#include "engine/core/Log.h"
#include "game/localisation/LanguageLocalization.h"
#include "game/localisation/VoiceCaptions.h"

std::shared_ptr<engine::HostObject> HostBridge::GetActivity() {
    engine::Host* host = engine::Host::Current();
    if (host == nullptr) {
        engine::Log::Warning("HostBridge: no host activity");
        return nullptr;
    }
    std::shared_ptr<engine::HostObject> activity =
        host->GetStatic(engine::kHostPlayerClass, engine::kHostActivityField);
    if (!activity) {
        engine::Log::Warning("HostBridge: no host activity");
    }
    return activity;
}

void HostBridge::Call(const std::shared_ptr<engine::HostObject>& ajc, std::string_view method) {
    if (!ajc) {
        engine::Log::Debug("HostBridge: {} dropped, no host activity", method);
        return;
    }
    ajc->Call(method);
}

void HostBridge::Call(const std::shared_ptr<engine::HostObject>& ajc, std::string_view method,
                      std::string_view argument) {
    if (!ajc) {
        engine::Log::Debug("HostBridge: {}({}) dropped, no host activity", method, argument);
        return;
    }
    ajc->Call(method, argument);
}

engine::DesktopHostSettings HostBridge::DesktopSettings() {
    engine::DesktopHostSettings s;
    s.callbackObject = kCallbackObject;
    s.rewardedReply = AfterVideoBasketBall;
    s.failedReply = FailVideoBasketBall;
    s.loadFailedReply = ShowLoadFail;
    s.closedReply = CloseWatchVideo;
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
