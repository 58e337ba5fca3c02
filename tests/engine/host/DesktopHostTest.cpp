/*
 * Drives a DesktopHost the way the game does, by calling named methods on its activity object, and
 * checks ads, rewarded videos, gated links, analytics and exit. The fixture builds the host from
 * settings whose callbacks write into the fixture: opened links go to a list, exits to a counter,
 * and replies to a Receiver on the "Dialog" object. Time moves only when a test steps frames, at
 * 60 to the second, so delays are counted in frames. Host state such as adShown() changes within
 * the call or tap, while replies and the removal of overlay objects are checked a frame later.
 */
#include "engine/host/DesktopHost.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/host/HostOverlay.h"
#include "engine/host/ParentalGate.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "tests/engine/data/TempDir.h"
#include "tests/engine/host/HostTestKit.h"
#include "tests/engine/ui/UITestKit.h"

namespace {

using engine::Vec2;

// Member order matters: the host comes after the engine, the UI system and the records its
// callbacks write to, so it is destroyed before all of them.
class DesktopHostTest : public ::testing::Test {
protected:
    engine::Engine engine;
    engine::UISystem ui{engine};
    std::vector<std::string> opened;
    int exits = 0;
    std::unique_ptr<engine::DesktopHost> host;
    // Belongs to the engine's Dialog object, not to the host, so it stays valid when a host is
    // replaced or dropped. Null only until the first Make.
    hosttest::Receiver* receiver = nullptr;

    // Gives every test a default host. A test that needs other settings calls Make again, which
    // replaces it.
    void SetUp() override { Make({}); }

    // Builds a new host from the common settings after `tune` has changed them. An empty function,
    // as SetUp passes with {}, leaves them as they are.
    void Make(const std::function<void(engine::DesktopHostSettings&)>& tune) {
        // The old host has to go first: assigning the new one directly would construct it while
        // the old one still lived on the same engine.
        host.reset();
        engine::DesktopHostSettings s;
        s.callbackObject = "Dialog";
        s.rewardedReply = "Rewarded";
        s.failedReply = "Failed";
        s.loadFailedReply = "LoadFailed";
        s.closedReply = "Closed";
        s.appPackage = "com.happyteeth.game";
        s.contactEmail = "hello@happyteeth.example";
        s.emailSubject = "Hi";
        s.onExit = [this] { ++exits; };
        s.openLink = [this](const std::string& url) { opened.push_back(url); };
        // The ad tests below are about the stand-in overlay; the default (no overlay) has its own test.
        s.showAdStandIn = true;
        if (tune) {
            tune(s);
        }
        host = std::make_unique<engine::DesktopHost>(engine, std::move(s));
        // Only the first Make creates the Dialog object. Later hosts reply to the same receiver,
        // so there is never a second object of that name to confuse the lookup.
        if (receiver == nullptr) {
            receiver = &engine.CreateObject("Dialog").AddComponent<hosttest::Receiver>();
            receiver->Answer({"Rewarded", "Failed", "LoadFailed", "Closed"});
        }
    }
    // Fetches the activity afresh for each call, so that after a Make it reaches the new host and
    // not the one before.
    void Call(const char* method) { Activity()->Call(method); }
    void Call(const char* method, const std::string& arg) { Activity()->Call(method, arg); }
    std::shared_ptr<engine::HostObject> Activity() {
        return host->GetStatic(engine::kHostPlayerClass, engine::kHostActivityField);
    }
    void Frames(int n) { engine.StepFrames(n); }
    /// Taps the centre of the active UI object at `path`; false if there is none.
    bool Tap(const std::string& path) { return TapAt(Centre(path)); }
    // Press and release go into separate frames, so a successful tap moves time on by two frames,
    // which tests that count frames have to allow for. Without a point it returns false and no
    // time passes.
    bool TapAt(std::optional<Vec2> at) {
        if (!at) {
            return false;
        }
        engine.input().QueuePointerDown(*at);
        Frames(1);
        engine.input().QueuePointerUp(*at);
        Frames(1);
        return true;
    }
    // Works from the object's rectangle on screen: one at (100, 200) that is 40 wide and 20 high
    // gives (120, 210). The result is empty if the object is not found, which makes Tap return
    // false.
    std::optional<Vec2> Centre(const std::string& path) {
        engine::GameObject* g = engine.Find(path);
        if (g == nullptr) {
            return std::nullopt;
        }
        const engine::ScreenRect r = engine::RectTransform::Of(*g).ScreenRect();
        return Vec2{r.x + r.w / 2, r.y + r.h / 2};
    }
    // Answers the open gate correctly by tapping its own sequence. A failed ASSERT in here ends
    // only this helper, not the test that called it.
    void PassGate() {
        const engine::ParentalGate* gate = host->gate();
        ASSERT_NE(gate, nullptr);
        // A copy, because the last right tap closes the gate and the loop should not depend on the
        // gate object by then.
        const auto digits = gate->sequence();
        for (int d : digits) {
            ASSERT_TRUE(Tap("ParentalGate/Panel/Digit" + std::to_string(d)));
        }
    }
};

// --- ads ------------------------------------------------------------------------------------------

TEST_F(DesktopHostTest, WithoutTheStandInAnAdIsOnlyRecordedAndNothingCoversTheGame) {
    engine::test::TempDir dir;
    const std::filesystem::path file = dir / "analytics.jsonl";
    Make([&](engine::DesktopHostSettings& s) {
        s.analyticsFile = file;
        s.showAdStandIn = false;
    });
    std::vector<std::string> logged;
    // The sink writes into the local `logged` by reference, so it must be removed before that
    // vector goes. This is done ahead of the first ASSERT that could leave the test early.
    const int sink =
        engine::Log::AddSink([&](engine::LogLevel, std::string_view line) { logged.emplace_back(line); });
    Call("LoadMyNativeAd");
    Call("ShowMyNativeAd");
    Frames(2);
    engine::Log::RemoveSink(sink);
    EXPECT_FALSE(host->adShown());
    EXPECT_EQ(engine.Find("HostAd"), nullptr);
    EXPECT_NE(std::find_if(logged.begin(), logged.end(),
                           [](const std::string& l) { return l.find("ad requested") != std::string::npos; }),
              logged.end());
    // The host is still alive here, so this also shows that a line reaches the file at once and
    // not only when the host shuts down.
    std::ifstream in(file);
    std::string line;
    ASSERT_TRUE(std::getline(in, line));
    const nlohmann::json j = nlohmann::json::parse(line);
    EXPECT_EQ(j["ad"], "requested");
    EXPECT_EQ(j["shown"], false);
    EXPECT_FALSE(std::getline(in, line)) << "one request, one line";
}

TEST_F(DesktopHostTest, AReadyAdShowsAndCanBeClosedAfterItsDelay) {
    Call("ShowMyNativeAd");
    EXPECT_FALSE(host->adShown()) << "nothing was loaded";

    Call("LoadMyNativeAd");
    Call("ShowMyNativeAd");
    ASSERT_TRUE(host->adShown());
    EXPECT_FALSE(host->adOverlay()->closeShown());
    EXPECT_EQ(engine.Find("HostAd/Panel/Close"), nullptr);

    engine.SetTimeScale(0);  // the close button comes on unscaled time, also in a paused game
    // Brackets the default delay of three seconds, 180 frames: after 178 frames there is no
    // button, after 181 there is. The margin keeps the test off the exact boundary.
    Frames(60 * 3 - 2);
    EXPECT_FALSE(host->adOverlay()->closeShown());
    Frames(3);
    EXPECT_TRUE(host->adOverlay()->closeShown());
    ASSERT_TRUE(Tap("HostAd/Panel/Close"));
    EXPECT_FALSE(host->adShown());
    Frames(1);
    EXPECT_EQ(engine.Find("HostAd"), nullptr);

    Call("ShowMyNativeAd");
    EXPECT_FALSE(host->adShown()) << "a shown ad is used up";
}

// The requested delay is capped: asking for 60 seconds still shows the button after 300 frames,
// which is five seconds, while 2 seconds is kept as 120 frames. A delay of 0 shows it without a
// single frame passing.
TEST_F(DesktopHostTest, TheCloseDelayIsFiveSecondsAtMost) {
    struct Case {
        double asked;
        int framesToClose;
    };
    for (const Case c : {Case{0, 0}, Case{2, 120}, Case{60, 300}}) {
        SCOPED_TRACE(c.asked);
        Make([&](engine::DesktopHostSettings& s) { s.adCloseDelay = c.asked; });
        Frames(1);  // the previous host's overlay goes
        Call("LoadMyNativeAd");
        Call("ShowMyNativeAd");
        ASSERT_TRUE(host->adShown());
        if (c.framesToClose > 0) {
            // Looks two frames before the expected moment and again one frame after it. For 2
            // seconds that means no button after 118 frames and a button after 121.
            Frames(c.framesToClose - 2);
            EXPECT_FALSE(host->adOverlay()->closeShown());
            Frames(3);
        }
        EXPECT_TRUE(host->adOverlay()->closeShown());
    }
}

TEST_F(DesktopHostTest, HideAllAdsClosesTheAd) {
    Call("LoadMyNativeAd");
    Call("ShowMyNativeAd");
    ASSERT_TRUE(host->adShown());
    // No frame is stepped after this, so the ad has to count as closed as soon as the call
    // returns.
    Call("HideAllAds");
    EXPECT_FALSE(host->adShown());
}

TEST_F(DesktopHostTest, OverlaysTakeEveryTapBeforeTheGame) {
    // A game button right under the ad's close button.
    engine::GameObject& canvasObj = engine.CreateObject("GameCanvas");
    canvasObj.AddComponent<engine::CanvasScaler>();
    // A high order, so that the overlay must come before even a game canvas that sorts itself far
    // to the front.
    canvasObj.AddComponent<engine::Canvas>().sortOrder = 1000;
    engine::RectTransform& full = engine::CreateUIChild(canvasObj, "Everywhere");
    full.StretchToParent();
    full.gameObject().AddComponent<engine::Image>();
    int gameClicks = 0;
    full.gameObject().AddComponent<engine::Button>().onClick.Add([&] { ++gameClicks; });
    Frames(1);
    // Proves that the button does react when nothing covers it. Otherwise a count that stays at 1
    // below would say nothing about the overlay.
    ASSERT_TRUE(TapAt(Vec2{100, 100}));
    EXPECT_EQ(gameClicks, 1);

    Make([](engine::DesktopHostSettings& s) { s.adCloseDelay = 0; });
    Call("LoadMyNativeAd");
    Call("ShowMyNativeAd");
    for (Vec2 p : {Vec2{100, 100}, Vec2{960, 540}, Vec2{1900, 1060}}) {
        EXPECT_TRUE(engine.input().IsOverUI(p));
        ASSERT_TRUE(TapAt(p));
    }
    EXPECT_EQ(gameClicks, 1);
    EXPECT_TRUE(host->adShown()) << "taps beside the close button do not close it";
    // Once the ad is closed and a frame has passed, the very point that was blocked before reaches
    // the game again, and the count goes from 1 to 2.
    ASSERT_TRUE(Tap("HostAd/Panel/Close"));
    Frames(1);
    ASSERT_TRUE(TapAt(Vec2{100, 100}));
    EXPECT_EQ(gameClicks, 2);
}

TEST_F(DesktopHostTest, OverlaysSurviveSceneLoads) {
    // This scene builds nothing, so a HostAd found after the load was not made by the scene.
    engine.RegisterScene("Other", [](engine::Scene&) {});
    Call("LoadMyNativeAd");
    Call("ShowMyNativeAd");
    engine.LoadScene("Other");
    Frames(2);
    EXPECT_TRUE(host->adShown());
    EXPECT_NE(engine.Find("HostAd"), nullptr);
}

TEST_F(DesktopHostTest, TheOverlayDrawsInTheGamesLook) {
    Call("LoadMyNativeAd");
    Call("ShowMyNativeAd");
    // Four seconds is past the three-second close delay, so the close button is part of what gets
    // drawn.
    Frames(60 * 4);
    uitest::FakeRenderContext ctx;
    ui.Draw(ctx);
    std::vector<std::string> names = ctx.Names();
    EXPECT_NE(std::find(names.begin(), names.end(), "Sprite/UI/面板"), names.end());
    EXPECT_NE(std::find(names.begin(), names.end(), "Sprite/UI/按钮"), names.end());
    // Starts false, so a title that is not drawn at all fails the test just as one in the wrong
    // colour does.
    bool inkTitle = false;
    for (const auto& c : ctx.calls) {
        if (c.kind == uitest::DrawCall::Kind::Text && c.text == "广告 · Ad") {
            inkTitle = c.color == engine::HostOverlay::kInk;
        }
    }
    EXPECT_TRUE(inkTitle);
}

// While an overlay shows, the back key is the overlay's: nothing of the game (the exit dialog) sees it,
// and it does what the overlay's close button does, once that shows.
TEST_F(DesktopHostTest, AnOverlayTakesTheBackKeyAndTheGamesPointer) {
    // Stands in for game code that listens to the back key, counting each frame in which the input
    // reports the key as pressed.
    struct BackReader : engine::Component {
        int presses = 0;
        void Update() override { presses += engine().input().GetKeyDown(engine::Key::Back) ? 1 : 0; }
    };
    auto& game = engine.CreateObject("UI_ExitGame").AddComponent<BackReader>();
    // Queues the key and steps one frame, so the press has been dealt with when this returns.
    auto back = [this] {
        engine.input().QueueKey(engine::Key::Back);
        Frames(1);
    };
    Call("LoadMyNativeAd");
    Call("ShowMyNativeAd");
    EXPECT_TRUE(engine.input().modalOpen());
    back();
    EXPECT_TRUE(host->adShown()) << "the ad plays on until it may be closed";
    // With the frame already stepped by back(), 181 frames have passed, one more than the 180 of
    // the close delay.
    Frames(60 * 3);
    back();
    EXPECT_FALSE(host->adShown());
    EXPECT_EQ(game.presses, 0);
    Frames(1);
    EXPECT_FALSE(engine.input().modalOpen());

    // Unlike the ad, a video can be left straight away. Leaving it with the back key counts as
    // closing it early, so the replies are Failed and then Closed.
    Call("ShowVideoAD");
    back();
    EXPECT_FALSE(host->videoShown());
    Frames(1);
    EXPECT_EQ(receiver->got, (std::vector<std::string>{"Failed", "Closed"}));

    Call("RateMe");
    ASSERT_TRUE(host->gateShown());
    back();
    EXPECT_FALSE(host->gateShown());
    EXPECT_TRUE(opened.empty());
    EXPECT_EQ(game.presses, 0);
    // Gives the closed gate a frame to go before the key is tried on the game.
    Frames(1);
    back();
    EXPECT_EQ(game.presses, 1) << "with every overlay gone the game has its key again";
}

// --- rewarded videos ------------------------------------------------------------------------------

TEST_F(DesktopHostTest, AVideoWatchedToItsEndEarnsTheReward) {
    Call("InitVideoAds");
    Call("ShowVideoAD");
    ASSERT_TRUE(host->videoShown());
    EXPECT_EQ(engine.Find("HostVideo/Panel/Finish"), nullptr);
    // With no collect button to find, Tap returns before stepping, so this costs no frames and the
    // count below still starts at zero.
    EXPECT_FALSE(Tap("HostVideo/Panel/Finish"));
    Frames(60);
    // The progress bar stands where the collect button will be and fills as the tip plays.
    engine::GameObject* bar = engine.Find("HostVideo/Panel/Progress");
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->activeSelf());
    // One second out of five has played, so the fraction should be near 0.2. The wide bounds leave
    // room for a frame more or less.
    const float early = host->videoOverlay()->played();
    EXPECT_GT(early, 0.0f);
    EXPECT_LT(early, 0.5f);
    // Together with the first 60 this makes 301 frames, one past the video's five seconds.
    Frames(60 * 4 + 1);
    ASSERT_TRUE(host->videoShown());
    EXPECT_TRUE(host->videoOverlay()->finishShown());
    EXPECT_FLOAT_EQ(host->videoOverlay()->played(), 1.0f);
    EXPECT_FALSE(bar->activeSelf()) << "the bar makes way for the collect button";
    ASSERT_TRUE(Tap("HostVideo/Panel/Finish"));
    EXPECT_FALSE(host->videoShown());
    Frames(1);
    EXPECT_EQ(receiver->got, (std::vector<std::string>{"Rewarded", "Closed"}));
}

TEST_F(DesktopHostTest, TheVideoIsATipInTheGamesLanguageTakenInTurn) {
    Make([](engine::DesktopHostSettings& s) {
        // The third field is the key handed to `caption`, so "brush" is shown as "tip brush". With
        // two tips and three videos, the third video must wrap round to the first tip.
        s.tips = {{"Sprite/A", "", "brush"}, {"Sprite/B", "", "sweets"}};
        s.english = [] { return true; };
        s.caption = [](std::string_view key) { return "tip " + std::string(key); };
    });
    auto text = [this](const char* path) {
        engine::GameObject* g = engine.Find(std::string("HostVideo/Panel/") + path);
        return g != nullptr ? g->GetComponent<engine::Text>()->text : std::string("<none>");
    };
    for (const char* expected : {"tip brush", "tip sweets", "tip brush"}) {
        Call("ShowVideoAD");
        ASSERT_TRUE(host->videoShown());
        EXPECT_EQ(text("Tip"), expected);
        EXPECT_EQ(text("Title"), "Tooth-care tip");
        EXPECT_EQ(text("Status"), "5 s left") << "the countdown shows from the start";
        Frames(60 * 2);
        EXPECT_EQ(text("Status"), "3 s left");
        // Closing and stepping a frame clears the way for the next round, since a request made
        // while a video shows is ignored.
        host->videoOverlay()->Close();
        Frames(1);
    }
}

TEST_F(DesktopHostTest, AVideoClosedEarlyEarnsNothing) {
    Call("ShowVideoAD");
    // One second into a five-second video, well short of the end that earns the reward.
    Frames(60);
    ASSERT_TRUE(Tap("HostVideo/Panel/Close"));
    Frames(1);
    EXPECT_EQ(receiver->got, (std::vector<std::string>{"Failed", "Closed"}));
}

TEST_F(DesktopHostTest, NoVideoAnswersLoadFailedInTheNextFrame) {
    Make([](engine::DesktopHostSettings& s) { s.videosAvailable = false; });
    Call("ShowVideoAD");
    EXPECT_FALSE(host->videoShown());
    // The reply must not arrive from inside ShowVideoAD itself, so code that makes the call is not
    // called back before it returns.
    EXPECT_TRUE(receiver->got.empty());
    Frames(1);
    EXPECT_EQ(receiver->got, (std::vector<std::string>{"LoadFailed"}));
}

TEST_F(DesktopHostTest, ASecondVideoRequestWhileOneShowsIsIgnored) {
    Call("ShowVideoAD");
    engine::VideoOverlay* first = host->videoOverlay();
    Call("ShowVideoAD");
    // The same pointer means the running video was not replaced. The empty reply list below shows
    // that the extra request gets no answer of its own, not even a failure.
    EXPECT_EQ(host->videoOverlay(), first);
    Frames(2);
    EXPECT_TRUE(receiver->got.empty());
}

// --- links behind the parental gate ---------------------------------------------------------------

TEST_F(DesktopHostTest, LinksOpenOnlyOnceAGrownUpPassesTheGate) {
    // An empty `argument` selects the call without one. RateMe uses the host's own package name,
    // while RateUs takes the package it is given.
    struct Case {
        const char* method;
        std::optional<std::string> argument;
        std::string url;
    };
    const Case cases[] = {
        {"RateMe", std::nullopt, "https://play.google.com/store/apps/details?id=com.happyteeth.game"},
        {"RateUs", "com.maker.ninja", "https://play.google.com/store/apps/details?id=com.maker.ninja"},
        {"SendEmail", std::nullopt, "mailto:hello@happyteeth.example?subject=Hi"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.method);
        // Emptied for each case, so the comparison below proves that exactly one link was opened,
        // and only after the gate.
        opened.clear();
        c.argument ? Call(c.method, *c.argument) : Call(c.method);
        ASSERT_TRUE(host->gateShown());
        EXPECT_TRUE(opened.empty());
        PassGate();
        EXPECT_FALSE(host->gateShown());
        EXPECT_EQ(opened, (std::vector<std::string>{c.url}));
        Frames(1);
    }
}

TEST_F(DesktopHostTest, AWrongDigitOrTheCloseButtonOpensNothing) {
    Call("RateMe");
    const auto digits = host->gate()->sequence();
    // Picks a digit that cannot be the right first one: 1, or 2 if the sequence begins with 1.
    int wrong = 1;
    while (wrong == digits[0]) {
        ++wrong;
    }
    ASSERT_TRUE(Tap("ParentalGate/Panel/Digit" + std::to_string(wrong)));
    // The gate says the answer was wrong, ignores further taps, then closes by itself.
    ASSERT_TRUE(host->gateShown());
    EXPECT_EQ(engine.Find("ParentalGate/Panel/Progress")->GetComponent<engine::Text>()->text,
              engine::ParentalGate::WrongText(false));
    // After a miss even the full right sequence must not open the gate. The overlay stays up to
    // show its message, so these taps still find their buttons.
    for (int d : digits) {
        ASSERT_TRUE(Tap("ParentalGate/Panel/Digit" + std::to_string(d)));
    }
    EXPECT_TRUE(host->gateOverlay()->failed());
    // The cast drops any part of a frame, and the extra frame makes up for it.
    Frames(static_cast<int>(engine::GateOverlay::kWrongSeconds * 60) + 1);
    EXPECT_FALSE(host->gateShown());
    Frames(1);

    Call("RateMe");
    ASSERT_TRUE(Tap("ParentalGate/Panel/Close"));
    EXPECT_FALSE(host->gateShown());
    EXPECT_TRUE(opened.empty());
}

TEST_F(DesktopHostTest, InvalidOrMissingAddressesShowNoGate) {
    Make([](engine::DesktopHostSettings& s) {
        s.contactEmail = "not an address";
        s.qqNumber = "";
    });
    engine::LogCapture log;
    // Each of the five calls fails for its own reason: unsafe characters, an empty package, no
    // package at all, a malformed e-mail address and an empty QQ number. Each logs the message
    // once, hence the count of 5.
    Call("RateUs", "com.maker.app\" --flag");
    Call("RateUs", "");
    Call("RateUs");
    Call("SendEmail");
    Call("SendQQMsg");
    EXPECT_FALSE(host->gateShown());
    EXPECT_TRUE(opened.empty());
    EXPECT_EQ(log.Count("not set up or not valid"), 5u);
}

TEST_F(DesktopHostTest, QQChatOpensForASetNumber) {
    Make([](engine::DesktopHostSettings& s) { s.qqNumber = "12345678"; });
    Call("SendQQMsg");
    PassGate();
    EXPECT_EQ(opened,
              (std::vector<std::string>{"https://wpa.qq.com/msgrd?v=3&uin=12345678&site=qq&menu=yes"}));
}

TEST_F(DesktopHostTest, TheGateSpeaksTheGamesLanguageAndShowsItsProgress) {
    struct Case {
        bool english;
        const char* title;
    };
    for (const Case c : {Case{false, "家长确认"}, Case{true, "For grown-ups"}}) {
        SCOPED_TRACE(c.title);
        Make([&](engine::DesktopHostSettings& s) {
            s.gateSeed = 42;
            s.english = [&c] { return c.english; };
        });
        Call("RateMe");
        // A generator with the seed given to the host builds an equal gate, so the expected digits
        // and prompt are known independently of the host.
        std::mt19937_64 same(42);
        const engine::ParentalGate expected(same);
        ASSERT_EQ(host->gate()->sequence(), expected.sequence());
        auto text = [this](const char* path) {
            engine::GameObject* g = engine.Find(std::string("ParentalGate/Panel/") + path);
            return g != nullptr ? g->GetComponent<engine::Text>()->text : std::string("<none>");
        };
        EXPECT_EQ(text("Title"), c.title);
        EXPECT_EQ(text("Prompt"), expected.Prompt(c.english));
        EXPECT_EQ(text("Progress"), "");
        // Two right digits are enough to show some progress without finishing the sequence, so the
        // gate is still there to be read.
        ASSERT_TRUE(Tap("ParentalGate/Panel/Digit" + std::to_string(expected.sequence()[0])));
        ASSERT_TRUE(Tap("ParentalGate/Panel/Digit" + std::to_string(expected.sequence()[1])));
        EXPECT_EQ(text("Progress"), host->gate()->Progress(c.english));
        EXPECT_NE(text("Progress"), "");
        host->gateOverlay()->Close();
        Frames(1);
    }
}

// --- analytics and exit ---------------------------------------------------------------------------

TEST_F(DesktopHostTest, PageEventsAreAppendedWithTheWallClock) {
    engine::test::TempDir dir;
    const std::filesystem::path file = dir / "analytics.jsonl";
    Make([&](engine::DesktopHostSettings& s) { s.analyticsFile = file; });
    Call("PageBegin", "Lotus1_Shoot");
    Frames(60);
    // The quotes must be escaped when written, or the line would not parse. Parsing it gives back
    // the name exactly as passed.
    Call("PageBegin", "Lotus1_\"Default\"");
    std::ifstream in(file);
    std::vector<nlohmann::json> lines;
    for (std::string line; std::getline(in, line);) {
        lines.push_back(nlohmann::json::parse(line));
    }
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["event"], "Lotus1_Shoot");
    EXPECT_EQ(lines[1]["event"], "Lotus1_\"Default\"");
    // No frame was stepped before the first event, so it carries the clock's starting value. The
    // second comes 60 frames later and must be one second on, which shows that the clock follows
    // stepped frames.
    EXPECT_DOUBLE_EQ(lines[0]["time"].get<double>(), 1'767'225'600.0);
    EXPECT_NEAR(lines[1]["time"].get<double>() - lines[0]["time"].get<double>(), 1.0, 1e-3);
}

TEST_F(DesktopHostTest, ExitGameClosesTheGame) {
    Call("ExitGame");
    EXPECT_EQ(exits, 1);
}

TEST_F(DesktopHostTest, UnknownMethodsAndFieldsAreRefusedQuietly) {
    engine::LogCapture log;
    Call("LaunchMissiles");
    EXPECT_TRUE(log.Contains("unknown method LaunchMissiles"));
    EXPECT_EQ(host->GetStatic("java.lang.System", "out"), nullptr);
}

TEST_F(DesktopHostTest, OverlaysGoWithTheirHost) {
    Call("ShowVideoAD");
    Call("RateMe");
    host.reset();
    // Time for the overlays' objects to go, and for any reply still waiting to show up in the
    // receiver.
    Frames(2);
    EXPECT_EQ(engine.Find("HostVideo"), nullptr);
    EXPECT_EQ(engine.Find("ParentalGate"), nullptr);
    EXPECT_TRUE(receiver->got.empty()) << "no answer from a host that is gone";
}

}  // namespace

namespace {

// The engine here has no UISystem, so no overlay can appear. Ads and links then do nothing, but a
// video request is still answered with LoadFailed, so the game is not left waiting for a reply.
TEST(DesktopHostWithoutUITest, NothingShowsAndVideosFailToLoad) {
    engine::Engine engine;
    engine::DesktopHostSettings s;
    s.callbackObject = "Dialog";
    s.loadFailedReply = "LoadFailed";
    // With no gate to pass, no link may open, so any call here fails the test at once.
    s.openLink = [](const std::string& url) { ADD_FAILURE() << "opened " << url; };
    engine::DesktopHost host(engine, s);
    auto& r = engine.CreateObject("Dialog").AddComponent<hosttest::Receiver>();
    r.Answer({"LoadFailed"});
    auto ajc = host.GetStatic(engine::kHostPlayerClass, engine::kHostActivityField);
    ajc->Call("LoadMyNativeAd");
    ajc->Call("ShowMyNativeAd");
    ajc->Call("ShowVideoAD");
    ajc->Call("RateUs", "com.maker.app");
    engine.StepFrames(2);
    EXPECT_FALSE(host.adShown());
    EXPECT_FALSE(host.videoShown());
    EXPECT_FALSE(host.gateShown());
    EXPECT_EQ(r.got, (std::vector<std::string>{"LoadFailed"}));
}

}  // namespace
