/*
 * Runs the continue dialog from its real prefab, with a recording host standing in for the video
 * ads. Opening it with SetContinueUI and answering yes, no or through a host callback must end in
 * one burst of messages: nine continue keys after a reward and its countdown, or eight exit keys
 * otherwise. Listeners on the keys write to gHeard and gIndexes, which the fixture resets for each
 * test. A test has to call ListenToBursts before the verdict it wants to observe, then step enough
 * frames for slides, replies and countdown to pass.
 */
#include "game/services/WatchVideoContinue.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/Subsystems.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/host/RecordingHost.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Button.h"
#include "game/core/MessageCenter.h"
#include "game/localisation/LanguageLocalization.h"
#include "game/services/HostBridge.h"
#include "scenes/prefabs/WatchVideoContinue.h"

namespace {

/// Every key of both bursts, as heard: its text, and whether a payload came with it.
struct Heard {
    std::string key;
    const MessageEntity* payload;
};
std::vector<Heard>* gHeard = nullptr;
std::vector<int> gIndexes;

// The delegate binds a plain static function, which receives the message but not the key it was
// registered for. Each index therefore instantiates its own listener type with its own static key,
// and On can record which key fired.
template <std::size_t N>
struct BurstListener {
    static inline std::string key;
    static void On(const MessageEntity* m) {
        gHeard->push_back({key, m});
        if (m != nullptr && m->Get<int>(0) != nullptr) {
            gIndexes.push_back(*m->Get<int>(0));
        }
    }
};

// Expands into one registration per index. Indexes at or past keys.size() fall into the void()
// branch, so a sequence longer than the list is harmless, while a shorter one would leave the last
// keys unheard.
template <std::size_t... I>
void ListenAll(const std::vector<MsgKey>& keys, std::index_sequence<I...>) {
    ((I < keys.size()
          ? (BurstListener<I>::key = std::string(keys[I].Text()),
             MessageCenter::AddMsgListener(keys[I], DelMessageDelivery::Bind<&BurstListener<I>::On>()))
          : void()),
     ...);
}

std::vector<std::string> Texts(const std::vector<MsgKey>& keys) {
    std::vector<std::string> out;
    for (const MsgKey& k : keys) {
        out.emplace_back(k.Text());
    }
    return out;
}

/// A scene with the real dialog prefab and a recording host that answers as each test tells it.
class WatchVideoContinueTest : public ::testing::Test {
protected:
    // The message centre is shared by the whole process, so listeners of an earlier test are
    // dropped before gHeard is pointed at this fixture's vector.
    WatchVideoContinueTest() {
        MessageCenter::ClearMsgListener();
        gHeard = &heard;
        gIndexes.clear();
        LanguageLocalization::IsChinese = true;
        engine.RegisterScene("Game", [](engine::Scene& scene) { AddWatchVideoContinue(scene); });
        engine.LoadSceneNow("Game");
        engine.Step(1.0 / 60);
        dialog = WatchVideoContinue::Instance.Get();
    }
    ~WatchVideoContinueTest() override {
        // The destructor body runs before the members are destroyed, so the listeners go while the
        // vector they write to still exists.
        MessageCenter::ClearMsgListener();
        gHeard = nullptr;
    }
    /// Listens to every key of both bursts.
    void ListenToBursts() {
        std::vector<MsgKey> keys = WatchVideoContinue::ContinueBurst();
        // begin() and end() come from two separate calls, which is valid only while ExitBurst
        // returns a reference to the same vector both times.
        keys.insert(keys.end(), WatchVideoContinue::ExitBurst().begin(),
                    WatchVideoContinue::ExitBurst().end());
        // 17 is the nine continue keys plus the eight exit keys; raise it if either burst grows,
        // or the added keys go unheard.
        ListenAll(keys, std::make_index_sequence<17>{});
    }
    void Frames(int n) { engine.StepFrames(n); }
    void Click(const char* name) {
        engine::GameObject* o = engine.Find(name);
        ASSERT_NE(o, nullptr) << name;
        o->GetComponent<engine::Button>()->onClick.Invoke();
    }
    std::vector<std::string> HeardKeys() const {
        std::vector<std::string> out;
        for (const Heard& h : heard) {
            out.push_back(h.key);
        }
        return out;
    }
    void Open() {
        // The index 5 is what the reward test later expects back as the payload of the burst's
        // second message.
        dialog->SetContinueUI(5, false);
        Frames(70);  // the slide-in and the buttons' fade
    }

    static engine::EngineConfig Config() {
        engine::EngineConfig c;
        c.assetDir = HT_SOURCE_ASSET_DIR;
        return c;
    }

    // Order matters: the log exists before the engine is built, and the subsystems and host take a
    // reference to the engine, so they are declared after it and destroyed before it.
    engine::LogCapture log;
    engine::Engine engine{Config()};
    engine::Subsystems sys{engine};
    engine::RecordingHost host{engine};
    WatchVideoContinue* dialog = nullptr;
    std::vector<Heard> heard;
};

TEST_F(WatchVideoContinueTest, TheDialogIsTheHostsCallbackObjectAndPreparesVideos) {
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->gameObject().name(), HostBridge::kCallbackObject);
    EXPECT_EQ(host.Methods(), (std::vector<std::string>{"InitVideoAds"}));
    EXPECT_FALSE(engine.Find("继续界面") != nullptr);
}

TEST_F(WatchVideoContinueTest, ARewardCountsDownThenSendsTheContinueBurstWithTheIndexInPlaceTwo) {
    ListenToBursts();
    host.AnswerNext("ShowVideoAD", HostBridge::kCallbackObject, {"AfterVideoBasketBall", "CloseWatchVideo"});
    // Opened with time stopped, as over a paused game: the dialog must still work, and the reward
    // must set the scale back to 1.
    engine.SetTimeScale(0);
    Open();
    Click("是");
    EXPECT_EQ(host.Count("ShowVideoAD"), 1);
    Frames(2);
    EXPECT_EQ(engine.time().timeScale, 1);
    EXPECT_EQ(engine.Find("继续界面"), nullptr) << "closed on the reward";
    EXPECT_NE(engine.Find("倒计时"), nullptr);
    // Three countdown numbers take about 180 frames. With the 2 frames above this makes 172, just
    // short of the end; the 20 below bring it to 192, just past it.
    Frames(60 * 3 - 10);
    EXPECT_TRUE(heard.empty()) << "one second per countdown number";
    Frames(20);
    EXPECT_EQ(HeardKeys(), Texts(WatchVideoContinue::ContinueBurst()));
    ASSERT_EQ(heard.size(), 9u);
    for (std::size_t i = 0; i < heard.size(); ++i) {
        EXPECT_EQ(heard[i].payload != nullptr, i == 1) << "place " << i + 1;
    }
    EXPECT_EQ(gIndexes, (std::vector<int>{5}));
    EXPECT_EQ(WatchVideoContinue::ContinueBurst()[2], MsgKeys::WVContinueShotGame);
    EXPECT_EQ(WatchVideoContinue::ContinueBurst()[8], MsgKeys::WVContinueBasketball);
}

TEST_F(WatchVideoContinueTest, NoFailureAndTheLoadFailPanelEachSendTheEightExitKeysOnce) {
    struct Case {
        const char* what;
        std::vector<std::string> replies;
        const char* thenClick;
    };
    const Case cases[] = {
        {"no button", {}, "否"},
        {"video closed early", {"FailVideoBasketBall", "CloseWatchVideo"}, nullptr},
        {"no video", {"ShowLoadFail"}, "确定"},
    };
    ListenToBursts();
    for (const Case& c : cases) {
        heard.clear();
        engine.SetTimeScale(0);
        Open();
        // The "no" case has no replies and never asks for a video. An early close sends the exit
        // burst from the host's reply itself, whereas a failed load waits for its panel's confirm
        // button.
        if (!c.replies.empty()) {
            host.AnswerNext("ShowVideoAD", HostBridge::kCallbackObject, c.replies);
            Click("是");
            Frames(2);
        }
        if (c.thenClick != nullptr) {
            Click(c.thenClick);
        }
        // Longer than the 180 frames of a full countdown, so a continue burst started by mistake
        // would also show up in the heard keys.
        Frames(200);
        EXPECT_EQ(HeardKeys(), Texts(WatchVideoContinue::ExitBurst())) << c.what;
        for (const Heard& h : heard) {
            EXPECT_EQ(h.payload, nullptr) << c.what;
        }
        EXPECT_EQ(engine.time().timeScale, 1) << c.what;
        EXPECT_EQ(engine.Find("继续界面"), nullptr) << c.what;
        EXPECT_EQ(engine.Find("加载失败界面"), nullptr) << c.what;
    }
    EXPECT_EQ(WatchVideoContinue::ExitBurst()[2], MsgKeys::WVExitShotGame);
    EXPECT_EQ(WatchVideoContinue::ExitBurst()[7], MsgKeys::WVExitBasketball);
}

// Regression: the host may answer twice (a reward, then a failure as the video closes); a game must never get
// both bursts from one opening.
TEST_F(WatchVideoContinueTest, OneVerdictPerOpeningLateAnswersIgnoredAndYesCanRetry) {
    ListenToBursts();
    Open();
    Click("是");  // the host never answers this one
    Frames(5);
    host.AnswerNext("ShowVideoAD", HostBridge::kCallbackObject,
                    {"AfterVideoBasketBall", "FailVideoBasketBall"});
    Click("是");  // yes again asks again
    EXPECT_EQ(host.Count("ShowVideoAD"), 2);
    // 240 frames outlast the three-second countdown, leaving time for a wrongly accepted failure
    // to add exit keys after the continue ones.
    Frames(60 * 4);
    EXPECT_EQ(HeardKeys(), Texts(WatchVideoContinue::ContinueBurst()))
        << "the failure after the reward is ignored";
    EXPECT_TRUE(log.Contains("a late answer is ignored"));

    // A reopening takes a verdict again.
    heard.clear();
    Open();
    // The button is fetched once and invoked twice, because Click looks it up by name each time
    // and may not find it after the first tap closes the dialog.
    engine::Button* no = engine.Find("否")->GetComponent<engine::Button>();
    no->onClick.Invoke();
    no->onClick.Invoke();  // a second tap in the same frame
    Frames(2);
    EXPECT_EQ(HeardKeys(), Texts(WatchVideoContinue::ExitBurst()));
}

TEST_F(WatchVideoContinueTest, OpeningTwiceReplaysTheSlideButStartsOneSetOfButtonAnimations) {
    Open();
    engine::GameObject* board = engine.Find("WatchVideoContinue/继续界面/面板");
    ASSERT_NE(board, nullptr);
    EXPECT_NEAR(board->transform().localPosition().y, 0, 0.5f);
    EXPECT_TRUE(engine.Find("是") != nullptr) << "the yes button shows with its animation";
    // Counted with the dialog open and settled, as the baseline for the second opening.
    const size_t tweensAfterFirst = sys.tweens().activeCount();
    Click("否");
    dialog->SetContinueUI(0, true);
    Frames(10);
    // Ten frames into the second opening the board must be off its resting place at 0 again;
    // without a restarted slide it would still sit there.
    EXPECT_GT(board->transform().localPosition().y, 1) << "the slide plays again from above";
    Frames(60);
    EXPECT_NEAR(board->transform().localPosition().y, 0, 0.5f);
    EXPECT_EQ(sys.tweens().activeCount(), tweensAfterFirst) << "no second set of endless loops";
}

}  // namespace

namespace {

TEST_F(WatchVideoContinueTest, WithNoCountdownNumbersTheRewardSendsTheBurstWithinTheCallback) {
    ListenToBursts();
    // With no numbers to show there is nothing to wait for. No frame is stepped between the
    // callback and the check, so the burst has to be sent before AfterVideoBasketBall returns.
    dialog->_reciprocalPres.clear();
    Open();
    dialog->AfterVideoBasketBall();
    EXPECT_EQ(HeardKeys(), Texts(WatchVideoContinue::ContinueBurst()));
}

}  // namespace
