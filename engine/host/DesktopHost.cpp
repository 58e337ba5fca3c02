/*
 * Turns method names called on the activity object into desktop actions: overlays, analytics
 * lines, and links opened after a gate. A call arrives through the forwarding object and is
 * dispatched by name in OnCall. Answers do not go back directly: Reply queues them with the
 * current frame number, and Deliver, run by a hook after the update phase, sends them in a later
 * frame. Overlays are held by weak handles and report back through callbacks that capture the
 * host, so the destructor has to cut those callbacks.
 */
#include "engine/host/DesktopHost.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/host/HostLinks.h"
#include "engine/host/HostOverlay.h"
#include "engine/host/ParentalGate.h"
#include "engine/ui/UISystem.h"

#include <SDL.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <utility>

namespace engine {

// The handler captures a bare this while callers may keep the shared activity, hence the Detach in
// the destructor. gateRandom_ reads settings_ rather than the moved-from parameter, which relies
// on settings_ being declared before it in the class.
DesktopHost::DesktopHost(Engine& engine, DesktopHostSettings settings)
    : engine_(engine),
      settings_(std::move(settings)),
      activity_(std::make_shared<ForwardingHostObject>(
          [this](std::string_view method, std::optional<std::string_view> argument) {
              OnCall(method, argument);
          })),
      gateRandom_(settings_.gateSeed) {
    hook_ = engine_.AddPhaseHook(FramePhase::AfterUpdate, [this] { Deliver(); });
}

DesktopHost::~DesktopHost() {
    // The hook and the activity's handler both point at this host, so they go first. Replies still
    // waiting in due_ are dropped with it.
    engine_.RemovePhaseHook(hook_);
    activity_->Detach();
    // The overlays outlive the host by a frame at most; nothing they do may reach it any more.
    auto drop = [this](HostOverlay* overlay) {
        if (overlay != nullptr) {
            // Cleared before Destroy so that a close from here on cannot call Reply on a dying
            // host.
            overlay->onClosed = nullptr;
            engine_.Destroy(overlay->gameObject());
        }
    };
    // onRewarded and onPassed belong to the derived overlays, out of reach for drop, which sees
    // only the HostOverlay base. Get is used instead of videoOverlay so that an overlay already
    // closed but still existing is cut off too.
    if (VideoOverlay* v = video_.Get()) {
        v->onRewarded = nullptr;
    }
    if (GateOverlay* g = gate_.Get()) {
        g->onPassed = nullptr;
    }
    drop(ad_.Get());
    drop(video_.Get());
    drop(gate_.Get());
}

std::shared_ptr<HostObject> DesktopHost::GetStatic(std::string_view className, std::string_view fieldName) {
    if (className != kHostPlayerClass || fieldName != kHostActivityField) {
        Log::Warning("desktop host: no static field {}.{}", className, fieldName);
        return nullptr;
    }
    // Callers share one activity object; a copy kept past the host's end stays valid and finds its
    // handler detached.
    return activity_;
}

std::function<void(const std::string&)> DesktopHost::SystemLinkOpener() {
    // Captures nothing, so the returned function may outlive the host. It checks the link again
    // because it accepts any string, not just those built by HostLinks.
    return [](const std::string& url) {
        if (!IsOpenableUrl(url)) {
            Log::Warning("desktop host: refused to open {}", url);
            return;
        }
        // SDL starts the desktop's opener directly (no shell), with the link as its one argument.
        if (SDL_OpenURL(url.c_str()) != 0) {
            Log::Warning("desktop host: cannot open {}: {}", url, SDL_GetError());
        }
    };
}

bool DesktopHost::adShown() const {
    return adOverlay() != nullptr;
}
bool DesktopHost::videoShown() const {
    return videoOverlay() != nullptr;
}
bool DesktopHost::gateShown() const {
    return gateOverlay() != nullptr;
}
AdOverlay* DesktopHost::adOverlay() const {
    AdOverlay* a = ad_.Get();
    // A closed overlay can still exist for a while; treating it as absent lets a new one be shown
    // at once.
    return a != nullptr && !a->closed() ? a : nullptr;
}
VideoOverlay* DesktopHost::videoOverlay() const {
    VideoOverlay* v = video_.Get();
    return v != nullptr && !v->closed() ? v : nullptr;
}
GateOverlay* DesktopHost::gateOverlay() const {
    GateOverlay* g = gate_.Get();
    return g != nullptr && !g->closed() ? g : nullptr;
}
// The pointer leads into the overlay itself, so use it at once and do not store it.
const ParentalGate* DesktopHost::gate() const {
    const GateOverlay* g = gateOverlay();
    return g != nullptr ? &g->gate() : nullptr;
}

void DesktopHost::OnCall(std::string_view method, std::optional<std::string_view> argument) {
    // Logged before dispatch, so the two methods that do nothing else, and unknown ones, still
    // leave a trace.
    Log::Info("desktop host: {}", DescribeHostCall(method, argument));
    if (method == "InitVideoAds" || method == "BeforeReward") {
        return;
    }
    if (method == "LoadMyNativeAd") {
        adReady_ = true;
    } else if (method == "ShowMyNativeAd") {
        ShowAd();
    } else if (method == "HideAllAds") {
        HideAds();
    } else if (method == "ShowVideoAD") {
        ShowVideo();
    } else if (method == "PageBegin") {
        RecordEvent(argument.value_or(std::string_view{}));
    } else if (method == "RateMe") {
        OpenBehindGate(StorePageUrl(settings_.appPackage), "this app's store page");
    } else if (method == "RateUs") {
        // A missing argument becomes an empty package name, which StorePageUrl rejects, so
        // OpenBehindGate logs a warning and no gate appears.
        const std::string_view package = argument.value_or(std::string_view{});
        OpenBehindGate(StorePageUrl(package), fmt::format("the store page of '{}'", package));
    } else if (method == "SendEmail") {
        OpenBehindGate(MailUrl(settings_.contactEmail, settings_.emailSubject), "an e-mail to the makers");
    } else if (method == "SendQQMsg") {
        OpenBehindGate(QQChatUrl(settings_.qqNumber), "a QQ chat with the makers");
    } else if (method == "OpenMakersPage") {
        OpenBehindGate(WebPageUrl(settings_.makersPage), "the makers' web page");
    } else if (method == "ExitGame") {
        if (settings_.onExit) {
            settings_.onExit();
        } else {
            Log::Warning("desktop host: nothing set up to close the game");
        }
    } else {
        Log::Warning("desktop host: unknown method {}", method);
    }
}

// Each ad recorded or shown uses up adReady_, so the next one needs another LoadMyNativeAd. The
// flag survives when an ad is already up or the UI is missing, and a later call can still use it.
void DesktopHost::ShowAd() {
    if (!adReady_) {
        Log::Info("desktop host: no ad ready");
        return;
    }
    if (adShown()) {
        return;
    }
    if (!settings_.showAdStandIn) {
        // No ad network on the desktop: the request is kept for the makers and the game plays on uncovered.
        adReady_ = false;
        Log::Info("desktop host: ad requested, none shown (no ad network)");
        AppendAnalytics({{"time", engine_.WallClock()}, {"ad", "requested"}, {"shown", false}});
        return;
    }
    if (UISystem::Current() == nullptr) {
        Log::Warning("desktop host: no UI, the ad is not shown");
        return;
    }
    adReady_ = false;
    ad_ = &AdOverlay::Show(engine_, settings_.adCloseDelay);
}

void DesktopHost::HideAds() {
    if (AdOverlay* ad = adOverlay()) {
        ad->Close();
    }
}

void DesktopHost::ShowVideo() {
    if (videoShown()) {
        Log::Info("desktop host: a video is already showing");
        return;
    }
    // This path queues only the load-failed reply; the closed reply belongs to a video that was
    // really shown.
    if (!settings_.videosAvailable || UISystem::Current() == nullptr) {
        Log::Info("desktop host: no video to show");
        Reply(settings_.loadFailedReply);
        return;
    }
    VideoTip tip;
    tip.english = English();
    if (!settings_.tips.empty()) {
        // Tips rotate: with three, successive videos take 0, 1, 2, then 0 again. The empty check
        // above also keeps the modulo from dividing by zero.
        const TipVideo& t = settings_.tips[nextTip_++ % settings_.tips.size()];
        tip.picture = t.picture;
        tip.voice = t.voice;
        if (settings_.caption) {
            tip.text = settings_.caption(t.caption);
        }
    }
    VideoOverlay& video = VideoOverlay::Show(engine_, settings_.videoSeconds, std::move(tip));
    video.onRewarded = [this] { Reply(settings_.rewardedReply); };
    // Runs inside the overlay's own Close, while it still exists.
    video.onClosed = [this, &video] {
        // An early close queues the failed reply ahead of the closed one. The rewarded reply comes
        // from onRewarded, so only the closed reply is added after a reward.
        if (!video.rewarded()) {
            Reply(settings_.failedReply);
        }
        Reply(settings_.closedReply);
    };
    video_ = &video;
}

void DesktopHost::RecordEvent(std::string_view event) {
    AppendAnalytics({{"time", engine_.WallClock()}, {"event", std::string(event)}});
}

// The file is opened and closed for each line, so an event is handed to the system before the call
// returns. Binary mode keeps the line end a single '\n' on every platform.
void DesktopHost::AppendAnalytics(const nlohmann::json& line) {
    if (settings_.analyticsFile.empty()) {
        return;
    }
    std::ofstream out(settings_.analyticsFile, std::ios::app | std::ios::binary);
    if (!out) {
        Log::Warning("desktop host: cannot write analytics to {}", settings_.analyticsFile.string());
        return;
    }
    // The indent of -1 keeps the JSON on one line. The replace handler swaps invalid UTF-8 in an
    // event name for a replacement character, where the default would throw.
    out << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
}

void DesktopHost::OpenBehindGate(std::optional<std::string> url, std::string_view what) {
    if (!url) {
        Log::Warning("desktop host: cannot open {}: not set up or not valid", what);
        return;
    }
    // A request made while a gate is up is dropped, not queued; the first link stays the one
    // behind the gate.
    if (gateShown()) {
        Log::Info("desktop host: the parental gate is already showing");
        return;
    }
    if (UISystem::Current() == nullptr) {
        Log::Warning("desktop host: no UI for the parental gate, {} stays closed", what);
        return;
    }
    GateOverlay& gate = GateOverlay::Show(engine_, ParentalGate(gateRandom_), English());
    // The link moves into the callback because url ends with this call, long before the gate is
    // passed.
    gate.onPassed = [this, link = std::move(*url)] {
        Log::Info("desktop host: parental gate passed, opening {}", link);
        if (settings_.openLink) {
            settings_.openLink(link);
        }
    };
    gate_ = &gate;
}

void DesktopHost::Reply(std::string_view method) {
    if (method.empty() || settings_.callbackObject.empty()) {
        return;
    }
    // The frame stamp lets Deliver tell answers of this frame from older ones.
    due_.push_back({engine_.time().frameCount, std::string(method)});
}

// Sends replies from earlier frames only: one queued during the update of frame 10 is passed over
// by that frame's Deliver and goes out in frame 11.
void DesktopHost::Deliver() {
    const long long now = engine_.time().frameCount;
    // Ready names are moved out before anything is sent, because a receiver may call the host
    // again and Reply would then grow due_ in the middle of the loop. Order is kept, so a rewarded
    // or failed reply precedes its closed reply.
    std::vector<std::string> ready;
    for (auto it = due_.begin(); it != due_.end();) {
        if (it->frame < now) {
            ready.push_back(std::move(it->method));
            it = due_.erase(it);
        } else {
            ++it;
        }
    }
    for (const std::string& method : ready) {
        engine_.SendMessageTo(settings_.callbackObject, method);
    }
}

}  // namespace engine
