#pragma once

#include <memory>
#include <string_view>

#include "engine/host/Host.h"

/// The one way the game reaches the host activity: what it calls there and what the host calls back.
///
/// A component obtains the activity object with `GetActivity()` (the static field "currentActivity" of
/// the engine's player class), keeps it in its field `ajc` and calls a host method by name. Calls return
/// nothing that is read, run on the main thread and return at once; a host-side failure is never
/// reported back. The host answers by sending a method name, with no argument, to the scene object
/// `kCallbackObject`.
class HostBridge {
public:
    // Host methods (no argument unless noted).
    static constexpr const char* InitVideoAds = "InitVideoAds";      // rewarded videos get ready
    static constexpr const char* ShowVideoAD = "ShowVideoAD";        // answered by a callback below
    static constexpr const char* BeforeReward = "BeforeReward";      // a continue dialog just opened
    static constexpr const char* LoadMyNativeAd = "LoadMyNativeAd";  // an ad gets ready
    static constexpr const char* ShowMyNativeAd = "ShowMyNativeAd";  // the ad shows
    static constexpr const char* HideAllAds = "HideAllAds";          // all ads hide
    static constexpr const char* PageBegin = "PageBegin";            // one string: the event name
    static constexpr const char* RateMe = "RateMe";                  // this app's store page opens
    static constexpr const char* RateUs = "RateUs";                  // one string: an app's package name
    static constexpr const char* SendEmail = "SendEmail";            // an e-mail to the makers starts
    static constexpr const char* SendQQMsg = "SendQQMsg";            // a QQ contact request starts
    static constexpr const char* ExitGame = "ExitGame";              // the app closes
    static constexpr const char* OpenMakersPage = "OpenMakersPage";  // the makers' web page opens

    // Callbacks the host sends to kCallbackObject (the continue dialog's object).
    static constexpr const char* AfterVideoBasketBall = "AfterVideoBasketBall";  // the reward was earned
    static constexpr const char* FailVideoBasketBall = "FailVideoBasketBall";    // no reward
    static constexpr const char* ShowLoadFail = "ShowLoadFail";                  // no video could load
    static constexpr const char* CloseWatchVideo = "CloseWatchVideo";            // the video closed

    /// The scene object that carries the continue dialog and receives the host's callbacks.
    static constexpr const char* kCallbackObject = "WatchVideoContinue";

    /// The host activity object, or null when the run has no host (logged).
    static std::shared_ptr<engine::HostObject> GetActivity();
    /// Calls `method` on `ajc`; with no activity object the call is logged and dropped.
    static void Call(const std::shared_ptr<engine::HostObject>& ajc, std::string_view method);
    static void Call(const std::shared_ptr<engine::HostObject>& ajc, std::string_view method,
                     std::string_view argument);
};
