/*
 * Tests the ad controller in two parts: the online check that settles isShowInterstitial from a
 * date and a fetched XML document, and the rules by which LoadNShow loads and shows ads. The
 * online tests use a loopback server and step frames until the check ends, while the request works
 * on its own thread. The show tests set a past date, so no request is made and the switch stays
 * on. Calls to the platform are read from the recording host, and reasons for a refusal from the
 * log. The controller starts in its first frame, so its fields have to be set before that.
 */
#include "game/services/UI_ShowAd.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/host/RecordingHost.h"
#include "tests/engine/data/TempDir.h"
#include "tests/engine/net/LoopbackServer.h"

namespace {

using nettest::LoopbackServer;

// A date still ahead makes the check ask the server; one that has passed ends it without a
// request. The two constants also cover both spellings, with and without a time of day.
constexpr const char* kFuture = "2099-01-01 00:00:00";
constexpr const char* kPast = "2020-01-01";

/// Documents the server hands out, by path.
struct Served {
    const char* path;
    int status;
    std::string body;
};

std::string Doc(const std::string& apps) {
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<root>" + apps + "</root>";
}
// The shape the frame-driven check reads: platform elements gathered under platforms. Pairs are
// written in the order given, which matters where two verdicts for one platform compete.
std::string AppXml(const std::string& name,
                   const std::vector<std::pair<std::string, std::string>>& platforms) {
    std::string out = "<app><name>" + name + "</name><platforms>";
    for (const auto& [platform, verdict] : platforms) {
        out += "<platform name=\"" + platform + "\">" + verdict + "</platform>";
    }
    return out + "</platforms></app>";
}
// The shape InitDelayOnline reads, with a single verdict directly under app. The element name
// plaform has to keep this spelling, since that is the name the reader looks for.
std::string OldApp(const std::string& name, const std::string& platform, const std::string& verdict) {
    return "<app><name>" + name + "</name><plaform name=\"" + platform + "\">" + verdict + "</plaform></app>";
}

const std::vector<Served>& Documents() {
    // Static, so the entries live as long as the program and the request handlers can hold
    // references to them.
    static const std::vector<Served> docs = {
        {"/hide", 200, Doc(AppXml("ninja", {{"huawei", "hide"}}))},
        {"/Hide", 200, Doc(AppXml("ninja", {{"huawei", "Hide"}}))},
        {"/HIDE", 200, Doc(AppXml("ninja", {{"huawei", "HIDE"}}))},
        {"/show", 200, Doc(AppXml("ninja", {{"huawei", "show"}}))},
        {"/hide-blank", 200, Doc(AppXml("ninja", {{"huawei", "hide "}}))},
        {"/capital-name", 200, Doc(AppXml("Ninja", {{"huawei", "hide"}}))},
        {"/other-platform", 200, Doc(AppXml("ninja", {{"oppo", "hide"}, {"Huawei", "hide"}}))},
        {"/other-app", 200, Doc(AppXml("shot", {{"huawei", "hide"}}))},
        {"/hide-then-show", 200,
         Doc(AppXml("ninja", {{"huawei", "hide"}}) + AppXml("ninja", {{"huawei", "show"}}))},
        {"/show-then-hide", 200, Doc(AppXml("ninja", {{"huawei", "show"}, {"huawei", "hide"}}))},
        {"/error", 500, "<root/>"},
        {"/empty", 200, ""},
        {"/malformed", 200, "<root><app><name>ninja</name>"},
        {"/old-hide", 200, Doc(OldApp("Ninja", "huawei", "hide"))},
        {"/old-show", 200, Doc(OldApp("Ninja", "huawei", "show") + OldApp("Ninja", "oppo", "hide"))},
        {"/old-lower", 200, Doc(OldApp("ninja", "huawei", "hide"))},
        {"/old-broken", 200, Doc("<app><name>Ninja</name></app>")},
    };
    return docs;
}

void Routes(httplib::Server& s, LoopbackServer& self) {
    for (const Served& d : Documents()) {
        s.Get(d.path, [&d](const httplib::Request&, httplib::Response& res) {
            res.status = d.status;
            res.set_content(d.body, "text/xml");
        });
    }
    // The answer waits until the server is released, which keeps a request under way while a test
    // looks at the controller.
    s.Get("/slow", [&self](const httplib::Request&, httplib::Response& res) {
        self.HoldUntilReleased();
        res.set_content(Doc(AppXml("ninja", {{"huawei", "show"}})), "text/xml");
    });
    // Sends both headers back with a bar between them, so a header that was not sent shows as an
    // empty side.
    s.Get("/content-type", [](const httplib::Request& req, httplib::Response& res) {
        res.set_content(req.get_header_value("Content-Type") + "|" + req.get_header_value("User-Agent"),
                        "text/plain");
    });
}

class UI_ShowAdTest : public ::testing::Test {
protected:
    // Declared before the host, which is built on it and so has to be destroyed first.
    engine::Engine engine;
    engine::RecordingHost host{engine};
    engine::LogCapture log;

    /// The ad controller with its fields set; its Start (and the online check) runs in the next frame.
    UI_ShowAd& Make(const std::function<void(UI_ShowAd&)>& set) {
        // Once the last controller is destroyed, Instance hands out a new one. Tests that need a
        // fresh check for each case therefore destroy theirs at the end of the loop.
        UI_ShowAd& ad = UI_ShowAd::Instance();
        // Set ahead of the caller's function, so a test can still replace the name.
        ad.appName = "Ninja";
        set(ad);
        return ad;
    }
    /// Steps frames until the online check has ended; the request's thread works meanwhile.
    bool RunCheck(UI_ShowAd& ad) {
        // The bound turns a check that does not end into a false result instead of a hang.
        // Yielding gives the request's thread a chance to run between frames.
        for (int i = 0; i < 2'000'000 && !ad.delayCheckDone(); ++i) {
            engine.Step(1.0 / 60);
            std::this_thread::yield();
        }
        return ad.delayCheckDone();
    }
    void Seconds(double s) {
        // Quarter seconds add up exactly on the driven clock.
        for (int i = 0; i < static_cast<int>(s * 4); ++i) {
            engine.Step(0.25);
        }
    }
    int Shown() const { return host.Count("ShowMyNativeAd"); }
};

class UI_ShowAdOnlineTest : public UI_ShowAdTest {
protected:
    // The fixture is built anew for each test, so the hit counts start at zero.
    LoopbackServer server{Routes};
};

TEST_F(UI_ShowAdOnlineTest, TheDocumentSettlesTheSwitch) {
    struct Case {
        const char* path;
        bool on;
        const char* line;  // a log line the check writes, or null
    };
    // The verdict is compared without regard to case but with its blanks, so "hide " does not
    // hide. The platform must match exactly, so Huawei is not huawei, and of two matching verdicts
    // the later one counts. A failed fetch or an empty body switches off, whereas a body that
    // cannot be parsed leaves the switch on.
    const Case cases[] = {
        {"/hide", false, "读取到平台:huawei  showORhide 显示:hide"},
        {"/Hide", false, "逻辑判断结果+isShowInterstitial:False"},
        {"/HIDE", false, nullptr},
        {"/show", true, "逻辑判断结果+isShowInterstitial:True"},
        {"/hide-blank", true, "读取到平台:huawei  showORhide 显示:hide "},
        {"/capital-name", true, nullptr},  // "Ninja" is searched as "ninja"
        {"/other-platform", true, nullptr},
        {"/other-app", true, nullptr},
        {"/hide-then-show", true, nullptr},
        {"/show-then-hide", false, nullptr},
        {"/error", false, "获取XML错误+isShowInterstitial = false+详情：HTTP 500"},
        {"/empty", false, "获取到的xml为空：isShowInterstitial：False"},
        {"/malformed", true, "UI_ShowAd 读取XML出错"},
        {"/missing", false, "获取XML错误+isShowInterstitial = false+详情：HTTP 404"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        log.Clear();
        UI_ShowAd& ad = Make([&](UI_ShowAd& a) {
            a.strDateTime = kFuture;
            a.delayURL = server.Url(c.path);
        });
        ASSERT_TRUE(RunCheck(ad));
        EXPECT_EQ(ad.isShowInterstitial, c.on);
        // Each path occurs in one case only, so a count of 1 means a single request for that case.
        EXPECT_EQ(server.Hits(c.path), 1);
        if (c.line != nullptr) {
            EXPECT_TRUE(log.Contains(c.line));
        }
        engine.DestroyImmediate(ad.gameObject());
    }
}

TEST_F(UI_ShowAdOnlineTest, AnEmptyAppNameCountsEveryApp) {
    UI_ShowAd& ad = Make([&](UI_ShowAd& a) {
        // The document hides only the app shot, which the name Ninja would pass over; with no name
        // to compare, its verdict applies.
        a.appName = "";
        a.strDateTime = kFuture;
        a.delayURL = server.Url("/other-app");
    });
    ASSERT_TRUE(RunCheck(ad));
    EXPECT_FALSE(ad.isShowInterstitial);
}

TEST_F(UI_ShowAdOnlineTest, AnAddressWithoutSchemeIsFetchedOverHttp) {
    UI_ShowAd& ad = Make([&](UI_ShowAd& a) {
        a.strDateTime = kFuture;
        a.delayURL = "127.0.0.1:" + std::to_string(server.port()) + "/hide";
    });
    ASSERT_TRUE(RunCheck(ad));
    EXPECT_FALSE(ad.isShowInterstitial);
    EXPECT_EQ(server.Hits("/hide"), 1);
}

TEST_F(UI_ShowAdOnlineTest, ADateInThePastMakesNoRequest) {
    for (const char* date : {kPast, "2025-12-31 23:59:59"}) {
        SCOPED_TRACE(date);
        log.Clear();
        UI_ShowAd& ad = Make([&](UI_ShowAd& a) {
            a.strDateTime = date;
            a.delayURL = server.Url("/hide");
        });
        ASSERT_TRUE(RunCheck(ad));
        EXPECT_TRUE(ad.isShowInterstitial);
        EXPECT_TRUE(log.Contains("时间戳已经过期"));
        engine.DestroyImmediate(ad.gameObject());
    }
    // Counted over both dates, so neither of them reached the server.
    EXPECT_EQ(server.TotalHits(), 0);
}

TEST_F(UI_ShowAdOnlineTest, AnUnreadableDateMakesNoRequestAndLeavesTheSwitchOn) {
    UI_ShowAd& ad = Make([&](UI_ShowAd& a) {
        a.strDateTime = "someday";
        a.delayURL = server.Url("/hide");
    });
    ASSERT_TRUE(RunCheck(ad));
    // Differs from InitDelayOnline, which switches off when it cannot read the date.
    EXPECT_TRUE(ad.isShowInterstitial);
    EXPECT_EQ(server.TotalHits(), 0);
}

TEST_F(UI_ShowAdOnlineTest, TheCheckNeverBlocksTheFrameLoop) {
    UI_ShowAd& ad = Make([&](UI_ShowAd& a) {
        a.strDateTime = kFuture;
        a.delayURL = server.Url("/slow");
    });
    // A fetch made inside a frame would stall this call, as the answer is being held back.
    engine.StepFrames(30);  // frames go on while the server holds its answer
    EXPECT_TRUE(ad.delayCheckPending());
    EXPECT_FALSE(ad.delayCheckDone());
    // Until an answer arrives the switch keeps its starting value.
    EXPECT_TRUE(ad.isShowInterstitial);
}

// The one test that waits in real time, for the short time-out it sets.
TEST_F(UI_ShowAdOnlineTest, ATimeOutSwitchesOff) {
    UI_ShowAd& ad = Make([&](UI_ShowAd& a) {
        a.strDateTime = kFuture;
        a.delayURL = server.Url("/slow");
        a.delayTimeout = 0.2;
    });
    ASSERT_TRUE(RunCheck(ad));
    EXPECT_FALSE(ad.isShowInterstitial);
    // Only the fixed start of the line is compared; the reason that follows it is left open.
    EXPECT_TRUE(log.Contains("获取XML错误+isShowInterstitial = false+详情："));
}

TEST_F(UI_ShowAdOnlineTest, TheSynchronousCheckReadsTheOlderShape) {
    struct Case {
        const char* path;
        const char* date;
        bool on;
        const char* line;
    };
    // Stricter than the frame-driven check: a body that cannot be parsed, an app without its
    // plaform element and an unreadable date all switch off. The app name is compared as given, so
    // here Ninja matches and ninja does not, the reverse of the other check. A date that has
    // passed leaves the switch on.
    const Case cases[] = {
        {"/old-hide", kFuture, false, "p.plaform 平台:huawei  showORhide 显示:hide"},
        {"/old-show", kFuture, true, "isShowInterstitial:True"},
        {"/old-lower", kFuture, true, "isShowInterstitial:True"},  // "Ninja" is searched as given
        {"/old-broken", kFuture, false, "an app element has no plaform 详情：UI_ShowAd::InitDelayOnline"},
        {"/empty", kFuture, false, "网络出错不能：isShowInterstitialFalse"},
        {"/error", kFuture, false, "HTTP 500 详情："},
        {"/malformed", kFuture, false, " 详情："},
        {"/old-hide", kPast, true, "isShowInterstitial:时间过了，直接默认设置True"},
        {"/old-hide", "never", false, " 详情："},
    };
    // One controller serves all the cases. No frame is stepped in this test, so its own check does
    // not start, and the hits counted come from InitDelayOnline alone.
    UI_ShowAd& ad = Make([](UI_ShowAd&) {});
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.path) + " " + c.date);
        log.Clear();
        // Put back for each case, as the one before may have switched it off.
        ad.isShowInterstitial = true;
        ad.strDateTime = c.date;
        ad.delayURL = server.Url(c.path);
        // The path /old-hide is used by three cases, so the hits are compared as a difference and
        // not as a total.
        const int before = server.Hits(c.path);
        ad.InitDelayOnline();
        EXPECT_EQ(ad.isShowInterstitial, c.on);
        EXPECT_TRUE(log.Contains(c.line));
        EXPECT_EQ(server.Hits(c.path) - before, std::string(c.date) == kFuture ? 1 : 0);
    }
}

TEST_F(UI_ShowAdOnlineTest, GetHttpResponseSendsItsContentTypeAndNoUserAgent) {
    // Nothing follows the bar, so no User-Agent was sent.
    EXPECT_EQ(UI_ShowAd::GetHttpResponse(server.Url("/content-type"), 1500), "text/html;charset=UTF-8|");
    // An error status and an address that is not HTTP are both reported by exception, so a
    // returned string is the body of an answer.
    EXPECT_THROW(UI_ShowAd::GetHttpResponse(server.Url("/error"), 1500), std::runtime_error);
    EXPECT_THROW(UI_ShowAd::GetHttpResponse("file:///etc/passwd", 1500), std::runtime_error);
}

// --- showing ads ----------------------------------------------------------------------------------

class UI_ShowAdShowTest : public UI_ShowAdTest {
protected:
    UI_ShowAd& ad = Make([](UI_ShowAd& a) { a.strDateTime = kPast; });

    // Quarter-second frames only, so that wall-clock differences come out exact.
    void SetUp() override {
        // The first frame runs the controller's start, and with a past date the check is over
        // within it.
        engine.Step(0.25);
        ASSERT_TRUE(ad.delayCheckDone());
    }
};

TEST_F(UI_ShowAdShowTest, LoadsAtOnceAndShowsOnALaterFrame) {
    ad.LoadNShow(true);
    // Loading happens inside the call; showing waits for a frame, so at this point only the load
    // is recorded.
    EXPECT_EQ(host.Methods(), (std::vector<std::string>{"LoadMyNativeAd"}));
    engine.SetTimeScale(0);  // a paused game gets its ad too
    engine.StepFrames(1);
    EXPECT_EQ(host.Methods(), (std::vector<std::string>{"LoadMyNativeAd", "ShowMyNativeAd"}));
    EXPECT_TRUE(log.Contains("弹插屏"));
}

TEST_F(UI_ShowAdShowTest, AtMostOneAdEvery40Seconds) {
    ad.LoadNShow(false);
    engine.Step(0.25);
    ASSERT_EQ(Shown(), 1);
    // The first show falls in the frame ending at 0.25 s, and the later attempts in those ending
    // at 30.25, 40.25 and 40.35 s. They lie 30, 40 and 40.1 s after it, and only the last exceeds
    // 40. The refused attempts do not restart the interval, or the last would be refused too.
    Seconds(30 - 0.25);
    ad.LoadNShow(false);  // 30 s after the first
    engine.Step(0.25);
    EXPECT_EQ(host.Count("LoadMyNativeAd"), 2);
    EXPECT_EQ(Shown(), 1);

    Seconds(10 - 0.25);
    ad.LoadNShow(false);  // exactly 40 s after the first
    engine.Step(0.25);
    EXPECT_EQ(Shown(), 1);

    ad.LoadNShow(false);  // 40.1 s
    engine.Step(0.1);
    EXPECT_EQ(Shown(), 2);
    // All four calls loaded an ad, although only two of them led to a show.
    EXPECT_EQ(host.Count("LoadMyNativeAd"), 4);
}

TEST_F(UI_ShowAdShowTest, TheIntervalRunsOnTheWallClockNotGameTime) {
    ad.LoadNShow(false);
    engine.Step(0.25);
    engine.SetTimeScale(0);
    // Game time stands still for these 164 frames, so an interval measured in it would still
    // refuse the second ad.
    Seconds(41);
    ad.LoadNShow(false);
    engine.Step(0.25);
    EXPECT_EQ(Shown(), 2);
}

TEST_F(UI_ShowAdShowTest, NothingShowsWhileForbidden) {
    ad.isShowNative = false;
    for (int i = 0; i < 3; ++i) {
        ad.LoadNShow(false);
        // Longer than the 40 s interval, so the interval cannot be what holds the next ad back.
        Seconds(50);
    }
    EXPECT_EQ(host.Count("LoadMyNativeAd"), 3);
    EXPECT_EQ(Shown(), 0);
    EXPECT_EQ(log.Count("已禁止广告"), 3u);
}

TEST_F(UI_ShowAdShowTest, NothingShowsWhileTheSwitchIsOff) {
    ad.isShowInterstitial = false;
    ad.LoadNShow(false);
    engine.Step(0.25);
    EXPECT_EQ(Shown(), 0);
    EXPECT_TRUE(log.Contains("网络时间戳未到"));
    // The switch is looked at for each show, so turning it on takes effect with the next call on
    // the same controller.
    ad.isShowInterstitial = true;
    ad.LoadNShow(false);
    engine.Step(0.25);
    EXPECT_EQ(Shown(), 1) << "a refused show does not start the interval";
}

TEST_F(UI_ShowAdShowTest, HideNativeHidesAllAds) {
    ad.HideNative();
    EXPECT_EQ(host.Methods(), (std::vector<std::string>{"HideAllAds"}));
}

TEST_F(UI_ShowAdShowTest, ItOutlivesSceneLoads) {
    engine.RegisterScene("Next", [](engine::Scene&) {});
    engine.LoadScene("Next");
    engine.StepFrames(2);
    // Had the controller gone with its scene, Instance would have to supply another one; the same
    // address shows that it stayed.
    EXPECT_EQ(&UI_ShowAd::Instance(), &ad);
}

TEST(UI_ShowAdNoHostTest, WithoutAHostNothingBreaks) {
    // No host is attached to this engine, so both the load and the later show have to cope without
    // one, and ajc stays null.
    engine::Engine engine;
    UI_ShowAd& ad = UI_ShowAd::Instance();
    ad.strDateTime = kPast;
    engine.StepFrames(1);
    ad.LoadNShow(false);
    engine.StepFrames(2);
    EXPECT_EQ(ad.ajc, nullptr);
}

TEST(UI_ShowAdConfigTest, TheConfigResourceOverridesTheScenesValues) {
    // Declared before the engine, so the folder is still there for as long as the engine may read
    // from it.
    engine::test::TempDir assets;
    std::filesystem::create_directories(assets / "Config");
    // The stream is a temporary that closes at the end of this statement, so the file is complete
    // before the engine looks for it.
    std::ofstream(assets / "Config" / "UI_ShowAd.json")
        << R"({"strDateTime": "2020-01-01", "delayURL": "https://ads.example/delay.xml", "appName": "shot",
             "isShowNative": false, "comment": "ignored"})";
    engine::EngineConfig config;
    config.assetDir = assets.Path();
    engine::Engine engine(config);
    UI_ShowAd& ad = UI_ShowAd::Instance();
    // These values are in place before the first frame, in which the file is applied over them. It
    // names an app, so Ninja becomes shot; it has no platformName, so oppo stays. The extra key
    // comment does no harm.
    ad.appName = "Ninja";
    ad.platformName = "oppo";
    engine.StepFrames(1);
    EXPECT_EQ(ad.strDateTime, "2020-01-01");
    EXPECT_EQ(ad.delayURL, "https://ads.example/delay.xml");
    EXPECT_EQ(ad.appName, "shot");
    EXPECT_EQ(ad.platformName, "oppo");
    EXPECT_FALSE(ad.isShowNative);
    EXPECT_TRUE(ad.delayCheckDone()) << "the date has passed: no request";
}

}  // namespace
