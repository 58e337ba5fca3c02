/*
 * Builds the desktop host's settings in a local struct and returns it by value, so each caller
 * gets its own to extend.
 */
#include "app/GameHostSettings.h"

#include "game/services/HostBridge.h"

engine::DesktopHostSettings GameHostSettings() {
    engine::DesktopHostSettings s;
    // Names come from HostBridge, so a changed value there carries over.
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
    return s;
}
