/*
 * Decides whether ads may be shown and asks the host to load, show or hide them. Start applies the
 * optional config first, because InitDelay reads the date, address, app and platform from those
 * fields. While the date still lies ahead, InitDelay sets isShowInterstitial from an online
 * document. LoadNShow requests a load and tries to show a frame later, where isShowNative, the
 * minimum interval and isShowInterstitial must all agree. InitDelayOnline makes a similar decision
 * in one call, without a routine.
 */
#include "game/services/UI_ShowAd.h"

#include <optional>
#include <stdexcept>
#include <string_view>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/net/Json.h"
#include "game/core/ConfigManagerByJson.h"
#include "game/services/AdDelayDocument.h"
#include "game/services/HostBridge.h"

namespace {

const char* TrueFalse(bool b) {
    return b ? "True" : "False";
}

/// The optional resource that overrides the editor-set fields.
struct UI_ShowAdConfig {
    std::optional<std::string> strDateTime;
    std::optional<std::string> delayURL;
    std::optional<std::string> appName;
    std::optional<std::string> platformName;
    std::optional<bool> isShowNative;
};

}  // namespace

// Must stand before ApplyConfig, whose parse needs this mapping. A new setting takes a member
// above, an entry here and a value_or line there.
template <>
struct engine::JsonFields<UI_ShowAdConfig> {
    static constexpr auto fields =
        std::make_tuple(engine::Field("strDateTime", &UI_ShowAdConfig::strDateTime),
                        engine::Field("delayURL", &UI_ShowAdConfig::delayURL),
                        engine::Field("appName", &UI_ShowAdConfig::appName),
                        engine::Field("platformName", &UI_ShowAdConfig::platformName),
                        engine::Field("isShowNative", &UI_ShowAdConfig::isShowNative));
};

void UI_ShowAd::Awake() {
    KeepOneAcrossScenes();
}

void UI_ShowAd::Start() {
    ApplyConfig();
    ajc = HostBridge::GetActivity();
    StartRoutine(InitDelay());
}

void UI_ShowAd::ApplyConfig() {
    std::string text;
    try {
        text = ConfigManagerByJson::LoadTextResource(kConfigPath);
    } catch (const std::exception&) {
        return;  // no such resource: the scene's values stand
    }
    try {
        // The text is parsed in full before the first assignment, so a parse that throws leaves
        // all five fields as they were.
        const auto config = engine::FromJsonText<UI_ShowAdConfig>(text);
        strDateTime = config.strDateTime.value_or(strDateTime);
        delayURL = config.delayURL.value_or(delayURL);
        appName = config.appName.value_or(appName);
        platformName = config.platformName.value_or(platformName);
        isShowNative = config.isShowNative.value_or(isShowNative);
    } catch (const std::exception& e) {
        engine::Log::Error("UI_ShowAd 配置出错 {}：{}", kConfigPath, e.what());
    }
}

// Each exit sets _delayCheckDone, and a new one must do so too. An unreadable date, a passed date
// or a malformed document leaves isShowInterstitial as it was, while a failed request or an empty
// body turns it off.
engine::Routine UI_ShowAd::InitDelay() {
    const std::optional<double> until = ParseAdDelayDate(strDateTime);
    if (!until) {
        engine::Log::Error("UI_ShowAd 无法解析时间 strDateTime：{}", strDateTime);
        _delayCheckDone = true;
        co_return;
    }
    // A date equal to the current time already counts as passed.
    if (!(*until > engine().WallClock())) {
        engine::Log::Info("时间戳已经过期");
        _delayCheckDone = true;
        co_return;
    }

    engine::HttpOptions options;
    options.timeoutSeconds = delayTimeout;
    // The member keeps the request alive while the routine waits; the raw pointer and the response
    // reference below depend on it, so it must not be replaced before the routine ends.
    _delayRequest = engine::HttpRequest::Start(engine::AbsoluteHttpUrl(delayURL), options);
    engine::HttpRequest* request = _delayRequest.get();
    co_await engine::WaitUntil([request] { return request->isDone(); });

    const engine::HttpResponse& response = request->response();
    if (!response.ok()) {
        engine::Log::Info("获取XML错误+isShowInterstitial = false+详情：{}", response.error);
        isShowInterstitial = false;
        _delayCheckDone = true;
        co_return;
    }
    engine::Log::Info("{}", response.body);
    if (response.body.empty()) {
        isShowInterstitial = false;
        engine::Log::Info("获取到的xml为空：isShowInterstitial：{}", TrueFalse(isShowInterstitial));
        _delayCheckDone = true;
        co_return;
    }
    const AdDelayReading reading = ReadAdDelayDocument(response.body, appName, platformName);
    if (!reading.wellFormed()) {
        engine::Log::Error("UI_ShowAd 读取XML出错：{}", reading.error);
        _delayCheckDone = true;
        co_return;
    }
    // The last verdict wins: a hide followed by a non-hide ends as true. With no verdicts the flag
    // keeps its value.
    for (const AdDelayVerdict& verdict : reading.verdicts) {
        engine::Log::Info("读取到平台:{}  showORhide 显示:{}", verdict.platform, verdict.text);
        isShowInterstitial = !IsHideVerdict(verdict.text);
    }
    engine::Log::Info("逻辑判断结果+isShowInterstitial:{}", TrueFalse(isShowInterstitial));
    _delayCheckDone = true;
}

// Differs from InitDelay in its outcomes: a passed date sets the flag to true, and an unreadable
// date or a failed request throws and ends as false in the catch.
void UI_ShowAd::InitDelayOnline() {
    try {
        const std::optional<double> until = ParseAdDelayDate(strDateTime);
        if (!until) {
            throw std::runtime_error("strDateTime 无法解析：" + strDateTime);
        }
        if (!(*until > engine().WallClock())) {
            engine::Log::Info("isShowInterstitial:时间过了，直接默认设置{}", TrueFalse(isShowInterstitial));
            isShowInterstitial = true;
            return;
        }
        const std::string body = GetHttpResponse(delayURL, 1500);
        engine::Log::Info("xml数据：{}", body);
        if (body.empty()) {
            isShowInterstitial = false;
            engine::Log::Info("网络出错不能：isShowInterstitial{}", TrueFalse(isShowInterstitial));
            return;
        }
        for (const OldAdDelayEntry& entry : ReadOldAdDelayDocument(body, appName)) {
            engine::Log::Info("p.plaform 平台:{}  showORhide 显示:{}", entry.platform, entry.text);
            // Entries for other platforms are only logged; if none matches, the flag is unchanged.
            if (entry.platform == platformName) {
                isShowInterstitial = !IsHideVerdict(entry.text);
            }
        }
        engine::Log::Info("isShowInterstitial:{}", TrueFalse(isShowInterstitial));
    } catch (const std::exception& e) {
        engine::Log::Error("{} 详情：UI_ShowAd::InitDelayOnline", e.what());
        isShowInterstitial = false;
    }
}

std::string UI_ShowAd::GetHttpResponse(const std::string& url, int Timeout) {
    engine::HttpOptions options;
    // Timeout is in milliseconds: 1500 becomes 1.5 seconds. Dividing by 1000.0 keeps the fraction
    // that integer division would drop.
    options.timeoutSeconds = Timeout / 1000.0;
    options.headers = {"Content-Type: text/html;charset=UTF-8"};
    engine::HttpResponse response = engine::HttpGet(url, options);
    if (!response.ok()) {
        throw std::runtime_error(response.error);
    }
    return std::move(response.body);
}

void UI_ShowAd::LoadNShow(bool /*_nextAdDelay*/) {
    ajc = HostBridge::GetActivity();
    HostBridge::Call(ajc, HostBridge::LoadMyNativeAd);
    StartRoutine(InvokeShowNextFrame());
}

engine::Routine UI_ShowAd::InvokeShowNextFrame() {
    // A later frame whatever the time scale: a paused game still gets its ad.
    co_await engine::NextFrame();
    Invoke_ShowNativeAd();
}

void UI_ShowAd::Invoke_ShowNativeAd() {
    if (!isShowNative) {
        engine::Log::Info("已禁止广告");
        return;
    }
    const double now = engine().WallClock();
    // While lastTimeInterval is kNever the interval is not checked. Otherwise the elapsed time
    // must exceed kShowInterval; exactly equal is still too early.
    if (lastTimeInterval != kNever && now - lastTimeInterval <= kShowInterval) {
        return;
    }
    if (isShowInterstitial) {
        engine::Log::Info("弹插屏");
        ShowAd();
        // Stamped only after ShowAd, so an attempt refused by isShowInterstitial does not use up
        // the interval.
        lastTimeInterval = now;
    } else {
        engine::Log::Info("网络时间戳未到");
    }
}

// Checks isShowNative alone: a direct call neither waits for the interval nor restarts it.
void UI_ShowAd::ShowAd() {
    if (!isShowNative) {
        engine::Log::Info("已禁止广告");
        return;
    }
    ajc = HostBridge::GetActivity();
    HostBridge::Call(ajc, HostBridge::ShowMyNativeAd);
}

void UI_ShowAd::HideNative() {
    ajc = HostBridge::GetActivity();
    HostBridge::Call(ajc, HostBridge::HideAllAds);
}
