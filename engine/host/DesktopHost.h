#pragma once

#include "engine/core/Handle.h"
#include "engine/host/Host.h"

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AdOverlay;
class Engine;
class GateOverlay;
class ParentalGate;
class VideoOverlay;

/// A short tooth-care tip that stands in for a rewarded video: a picture and a voice line of the game's,
/// with the line's caption written beside the picture.
struct TipVideo {
    std::string picture;  // sprite resource
    std::string voice;    // audio clip resource; empty plays nothing
    std::string caption;  // key of the caption, looked up in the current language
};

/// What the desktop host needs from the run and the game.
struct DesktopHostSettings {
    /// The scene object that receives the rewarded-video answers, and the method names it answers to
    /// (an empty name is not sent).
    std::string callbackObject;
    std::string rewardedReply;    // the video was watched to its end and the reward collected
    std::string failedReply;      // the video was closed early: no reward
    std::string loadFailedReply;  // no video could be shown
    std::string closedReply;      // sent after either of the first two, once the video has closed

    /// This app's package name (its store page), the makers' e-mail address with the subject of a new
    /// mail, and their QQ number. A value that is empty or fails its check opens nothing.
    std::string appPackage;
    std::string contactEmail;
    std::string emailSubject;
    std::string qqNumber;
    /// The makers' web page (http or https).
    std::string makersPage;

    /// Analytics events are appended here, one JSON line each; empty: they are only logged.
    std::filesystem::path analyticsFile;
    /// Closes the game (the run's own quit).
    std::function<void()> onExit;
    /// Hands a checked link to the system; empty: links are only logged (headless runs).
    std::function<void(const std::string& url)> openLink;

    /// The tips shown in turn for rewarded videos; none: a plain countdown.
    std::vector<TipVideo> tips;
    /// True while the game speaks English; unset: Chinese. The overlays speak the game's language.
    std::function<bool()> english;
    /// The caption of a key in the current language; unset or empty: the tip shows no text.
    std::function<std::string(std::string_view key)> caption;

    double adCloseDelay = 3;  // seconds before an ad can be closed (at most 5)
    double videoSeconds = 5;  // length of a rewarded video
    bool videosAvailable = true;
    /// Desktop builds have no ad network: a shown ad is only recorded. This shows the stand-in overlay
    /// instead, for testing how the game behaves under an ad.
    bool showAdStandIn = false;
    std::uint64_t gateSeed = 1;  // digits of the parental gates
};

/// The host of desktop builds. Each method the game calls has a desktop meaning:
///   InitVideoAds, BeforeReward     logged
///   LoadMyNativeAd                 an ad gets ready
///   ShowMyNativeAd                 a ready ad is recorded (log and analytics file) and nothing shows;
///                                  with `showAdStandIn` a stand-in overlay that closes after a few seconds
///   HideAllAds                     the ad overlay closes
///   ShowVideoAD                    a tooth-care tip in place of a video: collecting the reward after its
///   countdown
///                                  answers the rewarded reply, closing it early the failed reply, then
///                                  the closed reply follows; with no video the load-failed reply
///   PageBegin(event)               appended to the analytics file with the wall-clock time
///   RateMe, RateUs(package)        the app's store page, behind the parental gate
///   SendEmail, SendQQMsg           a new e-mail / a QQ chat request to the makers, behind the gate
///   OpenMakersPage                 the makers' web page, behind the gate
///   ExitGame                       the game closes
/// Answers go to `callbackObject` in the first frame after they arise, as a host's would. Overlays need
/// the UI system; without it ads and gates do not show and videos answer load-failed.
///
/// Make it after the engine's UI system and destroy it before; one host at a time.
class DesktopHost final : public Host {
public:
    DesktopHost(Engine& engine, DesktopHostSettings settings);
    ~DesktopHost() override;

    std::shared_ptr<HostObject> GetStatic(std::string_view className, std::string_view fieldName) override;

    /// Opens links with SDL_OpenURL (no shell is involved). Refuses anything but http, https and mailto.
    static std::function<void(const std::string& url)> SystemLinkOpener();

    bool adReady() const { return adReady_; }
    bool adShown() const;
    bool videoShown() const;
    bool gateShown() const;
    /// The gate on screen, or null.
    const ParentalGate* gate() const;
    AdOverlay* adOverlay() const;
    VideoOverlay* videoOverlay() const;
    GateOverlay* gateOverlay() const;
    const DesktopHostSettings& settings() const { return settings_; }

private:
    void OnCall(std::string_view method, std::optional<std::string_view> argument);
    void ShowAd();
    void HideAds();
    void ShowVideo();
    void RecordEvent(std::string_view event);
    void AppendAnalytics(const nlohmann::json& line);
    /// Shows the parental gate; `url` opens once it is passed. A missing url is logged as `what`.
    void OpenBehindGate(std::optional<std::string> url, std::string_view what);
    void Reply(std::string_view method);
    void Deliver();
    bool English() const { return settings_.english && settings_.english(); }

    Engine& engine_;
    DesktopHostSettings settings_;
    std::shared_ptr<ForwardingHostObject> activity_;
    std::mt19937_64 gateRandom_;
    size_t nextTip_ = 0;
    bool adReady_ = false;
    Weak<AdOverlay> ad_;
    Weak<VideoOverlay> video_;
    Weak<GateOverlay> gate_;
    struct Due {
        long long frame;
        std::string method;
    };
    std::vector<Due> due_;
    int hook_ = 0;
};

}  // namespace engine
