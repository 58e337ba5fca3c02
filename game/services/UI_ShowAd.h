#pragma once

#include <limits>
#include <memory>
#include <string>

#include "engine/core/Routine.h"
#include "engine/host/Host.h"
#include "engine/net/Http.h"
#include "game/core/Singleton.h"

/// The ad controller: asks the host to load and show a full-screen ad at the end of a level or a
/// mini-game, at most once every 40 seconds of wall-clock time, and only while the online ad-delay
/// switch allows interstitials. Until `strDateTime` the switch is read once per run from the XML
/// document at `delayURL`; after that date it stays on. Lives across scene loads; reach it through
/// `UI_ShowAd::Instance()`.
///
/// The editor-set fields can also come from the optional JSON resource kConfigPath (fields named as
/// below; those it holds win over the scene's).
class UI_ShowAd : public Singleton<UI_ShowAd> {
public:
    /// Least wall-clock time between two shown ads, in seconds.
    static constexpr double kShowInterval = 40;
    static constexpr double kNever = -std::numeric_limits<double>::infinity();
    static constexpr const char* kConfigPath = "Config/UI_ShowAd";

    /// The date and time until which the online switch is consulted (device local time).
    std::string strDateTime;
    /// Where the ad-delay document is fetched.
    std::string delayURL;
    /// This app's name as the document writes it, and this build's store platform.
    std::string appName;
    std::string platformName = "huawei";
    /// Master switch: false forbids showing any ad.
    bool isShowNative = true;
    /// The online switch.
    bool isShowInterstitial = true;
    std::shared_ptr<engine::HostObject> ajc;
    /// Wall-clock seconds (engine WallClock) when an ad was last shown; kNever before the first.
    double lastTimeInterval = kNever;
    /// Time-out of the online check's request, in seconds.
    double delayTimeout = 1500;

    /// Asks the host to load an ad, then tries to show one on a later frame. The argument is not read.
    void LoadNShow(bool _nextAdDelay);
    /// The deferred half of LoadNShow: shows an ad if allowed and at least 40 s after the last one.
    void Invoke_ShowNativeAd();
    /// Asks the host to hide all ads.
    void HideNative();
    /// The synchronous online check over the older document shape; blocks for up to 1.5 s.
    void InitDelayOnline();
    /// Fetches `url` with a time-out of `Timeout` milliseconds and returns the body; blocks the calling
    /// thread. Failures (network, HTTP status 400 and above) raise std::runtime_error.
    static std::string GetHttpResponse(const std::string& url, int Timeout);

    /// The online check's request is under way.
    bool delayCheckPending() const { return _delayRequest && !_delayRequest->isDone(); }
    /// The online check has ended (whichever way), or never needed to run.
    bool delayCheckDone() const { return _delayCheckDone; }

protected:
    void Awake() override;
    void Start() override;

private:
    void ApplyConfig();
    engine::Routine InitDelay();
    engine::Routine InvokeShowNextFrame();
    void ShowAd();

    std::unique_ptr<engine::HttpRequest> _delayRequest;
    bool _delayCheckDone = false;
};
