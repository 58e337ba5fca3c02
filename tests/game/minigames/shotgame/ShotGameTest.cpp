#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/KeyValueStore.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/MessageCenter.h"
#include "game/minigames/shotgame/NormalProgress.h"
#include "game/minigames/shotgame/ShotGameBasketball.h"
#include "game/minigames/shotgame/ShotGameManager.h"
#include "tests/game/shell/ShellSceneTest.h"

namespace {

/// The real scene "ShotGame". The ball's taps and the baskets' places repeat with the run's seed, so the
/// tap rhythms below drop the ball through the first (right-hand) hoop in a known way.
class ShotGameTest : public ShellSceneTest {
protected:
    void OpenGame() {
        Open("ShotGame");
        Frames(99);  // the first basket has slid in
    }
    ShotGameManager& Manager() const { return *ShotGameManager::Instance.Get(); }
    NormalProgress& Bar() const { return *NormalProgress::Instance.Get(); }
    ShotGameBasketball& Ball() const { return *e->Find("篮球")->GetComponent<ShotGameBasketball>(); }
    float TimeScale() const { return e->time().timeScale; }
    void TapScreen() { TapAt({960, 540}); }
    /// Taps, each followed by that many frames after its own two, then a last tap (as a scenario's rhythm).
    void Rhythm(const std::vector<int>& gaps) {
        for (int gap : gaps) {
            TapScreen();
            Frames(gap);
        }
        TapScreen();
    }
    void PlainBasket() {
        Rhythm({10, 13});
        Frames(60);
    }
    /// Steps until `holds` or `limit` frames have passed; whether it held.
    template <class F>
    bool Until(F holds, int limit = 1200) {
        for (int i = 0; i < limit && !holds(); ++i) {
            e->Step(1.0 / 60);
        }
        return holds();
    }
    int Stored() const { return e->store().GetInt(ShotGameManager::kRecordKey, -1); }
};

TEST_F(ShotGameTest, StreakPointsGrowWithEachSpecialShotAndAPlainBasketEndsThem) {
    enum Shot { Plain, Special };
    const struct Case {
        const char* name;
        int record;
        std::vector<Shot> shots;
        std::vector<int> marks;  // the score after each shot
        std::vector<int> badge;  // the streak badge's number after each shot, 0 when hidden
        int stored;
        bool celebrated;
    } cases[] = {
        {"a first plain basket beats a record of 0", 0, {Plain}, {1}, {0}, 1, true},
        {"a first special shot passes 0 + 1 without the celebration", 0, {Special}, {2}, {2}, 2, false},
        {"clean, clean, plain: the plain basket lands on the new best + 1",
         0,
         {Special, Special, Plain},
         {2, 5, 6},
         {2, 3, 0},
         6,
         true},
        {"below the record nothing is stored", 10, {Plain, Special, Plain}, {1, 3, 4}, {0, 2, 0}, 10, false},
        {"a streak jumping past the record stores it; the next basket celebrates",
         2,
         {Plain, Plain, Special, Special, Plain},
         {1, 2, 4, 7, 8},
         {0, 0, 2, 3, 0},
         8,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        e->store().SetInt(ShotGameManager::kRecordKey, c.record);
        OpenGame();
        log.Clear();
        ShotGameManager& m = Manager();
        engine::GameObject* badge = m._TexiaoMarkUI->gameObject().parent();
        for (size_t i = 0; i < c.shots.size(); ++i) {
            if (c.shots[i] == Plain) {
                m.AddMark(1);
            } else {
                m.CreateBallUI(0);
            }
            EXPECT_EQ(m.mark(), c.marks[i]) << "shot " << i;
            const bool shown = badge->activeSelf();
            EXPECT_EQ(shown ? std::stoi(m._TexiaoMarkUI->text) : 0, c.badge[i]) << "shot " << i;
        }
        EXPECT_EQ(Stored(), c.stored);
        EXPECT_EQ(log.Contains("破纪录了"), c.celebrated);
        EXPECT_EQ(m._marktext->text, std::to_string(c.marks.back()));
    }
}

TEST_F(ShotGameTest, RecordTenReachedByAStreakCelebratesOnlyAtTheNextBasket) {
    e->store().SetInt(ShotGameManager::kRecordKey, 10);
    OpenGame();
    ShotGameManager& m = Manager();
    m.AddMark(7);
    m.CreateBallUI(0);  // 7 -> 9
    m.CreateBallUI(1);  // 9 -> 12: past 11 without landing on it
    EXPECT_EQ(m.mark(), 12);
    EXPECT_EQ(Stored(), 12);
    EXPECT_FALSE(log.Contains("破纪录了"));
    m.AddMark(1);  // 13 = 12 + 1
    EXPECT_TRUE(log.Contains("破纪录了"));
    EXPECT_TRUE(log.Contains("历史新纪录"));
    EXPECT_EQ(Stored(), 13);
}

TEST_F(ShotGameTest, TheBarDrainsFasterAsTheScoreGrows) {
    OpenGame();
    const struct {
        int mark;
        float speed;
    } steps[] = {{5, 0.6f}, {6, 0.8f}, {7, 1.0f}, {12, 1.0f}};
    int total = 0;
    for (const auto& s : steps) {
        Manager().AddMark(s.mark - total);
        total = s.mark;
        EXPECT_FLOAT_EQ(Bar().speed(), s.speed) << "score " << s.mark;
    }
}

TEST_F(ShotGameTest, TheBallWrapsAroundAtTheSides) {
    OpenGame();
    const struct {
        float x;
        float after;
    } cases[] = {{-5, 5}, {-5.3f, 5}, {5.05f, 5.05f}, {5.2f, -5}, {0, 0}};
    engine::GameObject* ball = e->Find("篮球");
    for (const auto& c : cases) {
        ball->transform().SetPosition({c.x, -4.3f, 0});
        ball->GetComponent<engine::Rigidbody2D>()->SetVelocity({0, 0});
        Frames(1);
        EXPECT_NEAR(ball->transform().position().x, c.after, 0.02f) << "from " << c.x;
    }
}

TEST_F(ShotGameTest, APlainBasketScoresOneRefillsTheBarAndBringsTheNextBasketFromTheLeft) {
    OpenGame();
    EXPECT_FALSE(Bar().isStart()) << "no time limit before the first basket";
    engine::Weak<engine::GameObject> first(Manager().currentBasket());
    PlainBasket();
    EXPECT_TRUE(log.Contains("进球了"));
    EXPECT_EQ(Manager().mark(), 1);
    EXPECT_EQ(Stored(), 1);
    EXPECT_TRUE(Bar().isStart());
    EXPECT_EQ(Manager().side(), -1);
    EXPECT_LT(Ball()._ballXForce, 0);
    Frames(90);
    EXPECT_FALSE(first) << "the scored basket has gone";
    ASSERT_NE(Manager().currentBasket(), nullptr);
    EXPECT_NEAR(Manager().currentBasket()->transform().position().x, -5 + 0.78f, 0.05f);
}

TEST_F(ShotGameTest, ACleanShotScoresTwoAndSlowsTheGameUntilItsZoomEnds) {
    OpenGame();
    Rhythm({10, 10});
    ASSERT_TRUE(Until([&] { return log.Contains("空心球"); }, 120));
    EXPECT_EQ(Manager().mark(), 2);
    EXPECT_FLOAT_EQ(TimeScale(), 0.4f);
    Frames(5);
    EXPECT_FLOAT_EQ(TimeScale(), 0.4f) << "the refill does not end a clean shot's slow motion";
    Frames(30);
    EXPECT_FLOAT_EQ(TimeScale(), 1.0f);
}

TEST_F(ShotGameTest, TimeUpSlowsTheGameIgnoresTapsAndTheFallenBallOffersTheContinueOnce) {
    OpenGame();
    PlainBasket();
    ASSERT_TRUE(Until([&] { return Bar().curProgress() <= 0.15f; }));
    Frames(1);
    EXPECT_TRUE(log.Contains("时间条用完"));
    // The ball lies on the floor: the game is over at once and the dialog opens.
    ASSERT_TRUE(Until([&] { return Active("奖励界面UI"); }, 120));
    EXPECT_FLOAT_EQ(TimeScale(), 1.0f);
    EXPECT_FALSE(Manager()._suspendbtn[0]->interactable());
    EXPECT_FALSE(Active("结束界面"));
    EXPECT_FALSE(Ball()._isballStart);

    MessageCenter::DispatchMessage(MsgKeys::WVContinueShotGame, nullptr);
    Frames(2);
    EXPECT_TRUE(Ball()._isballStart);
    EXPECT_TRUE(Manager()._suspendbtn[0]->interactable());
    EXPECT_FLOAT_EQ(TimeScale(), 1.0f);
    EXPECT_FALSE(ShotGameBasketball::_isSentryball);

    ASSERT_TRUE(Until([&] { return Active("结束界面"); }));
    EXPECT_TRUE(log.Contains("无限篮球失败广告"));
}

TEST_F(ShotGameTest, WithoutTheVideoContinueTheFirstGameOverShowsTheFailPanel) {
    OpenGame();
    Manager()._watchVideoContinue = false;
    Manager().SetAgainBtn(true);
    Frames(40);
    EXPECT_TRUE(Active("结束界面"));
    EXPECT_FALSE(Active("奖励界面UI"));
    EXPECT_TRUE(log.Contains("无限篮球失败广告"));
}

TEST_F(ShotGameTest, APauseTapDuringItsSlideIsIgnored) {
    OpenGame();
    Tap("暂停按钮");
    EXPECT_FALSE(Manager().issuspend());
    Tap("暂停按钮");  // the panel is still sliding in
    EXPECT_FALSE(Manager().issuspend());
    Frames(15);
    EXPECT_FLOAT_EQ(TimeScale(), 0.0f);
    Tap("暂停按钮");
    EXPECT_TRUE(Manager().issuspend());
    EXPECT_FLOAT_EQ(TimeScale(), 1.0f);
}

// Regression: the buzzer flag is static; a game left during time-up made the next visit's first basket a
// buzzer-beater worth 2 + 1.
TEST_F(ShotGameTest, NoFalseBuzzerBeaterAfterReentry) {
    ShotGameBasketball::_isSentryball = true;
    OpenGame();
    EXPECT_FALSE(ShotGameBasketball::_isSentryball);
    PlainBasket();
    EXPECT_TRUE(log.Contains("进球了"));
    EXPECT_FALSE(log.Contains("压哨球"));
    EXPECT_EQ(Manager().mark(), 1);
}

// Regression: the time-up phase wrote its time scale of 0.4 every frame, so a pause did not hold; the ball
// fell beneath the panel and the game ended with the resume button disabled.
TEST_F(ShotGameTest, PauseDuringTimeUpHoldsTimeScaleZero) {
    OpenGame();
    PlainBasket();
    // Keep the ball up as the bar runs out.
    ASSERT_TRUE(Until([&] { return Bar().curProgress() < 2.0f; }));
    for (int i = 0; i < 6; ++i) {
        TapScreen();
        Frames(10);
    }
    ASSERT_TRUE(Until([&] { return TimeScale() < 1.0f; }, 120));
    const float y = e->Find("篮球")->transform().position().y;
    ASSERT_GT(y, NormalProgress::kFallenY);
    Tap("暂停按钮");
    Frames(60);
    EXPECT_FLOAT_EQ(TimeScale(), 0.0f);
    const float pausedAt = e->Find("篮球")->transform().position().y;
    Frames(600);
    EXPECT_FLOAT_EQ(TimeScale(), 0.0f);
    EXPECT_FLOAT_EQ(e->Find("篮球")->transform().position().y, pausedAt);
    EXPECT_GT(pausedAt, NormalProgress::kFallenY);
    EXPECT_FALSE(log.Contains("篮球落地"));
    EXPECT_TRUE(Manager()._suspendbtn[0]->interactable());

    Tap("暂停按钮");
    Frames(2);
    EXPECT_FLOAT_EQ(TimeScale(), 0.4f) << "the time-up goes on after the resume";
    ASSERT_TRUE(Until([&] { return Active("奖励界面UI"); }, 600));
}

// Regression: the scored basket's removal half a second later must not reach into the next scene after a
// direct reload ("again" or restart).
TEST_F(ShotGameTest, TheScoredBasketsRemovalDoesNotOutliveADirectReload) {
    OpenGame();
    Rhythm({10, 13});
    ASSERT_TRUE(Until([&] { return log.Contains("进球了"); }, 120));
    e->LoadScene("ShotGame");
    Frames(1);
    Frames(200);
    ASSERT_NE(ShotGameManager::Instance.Get(), nullptr);
    engine::GameObject* basket = Manager().currentBasket();
    ASSERT_NE(basket, nullptr);
    EXPECT_NEAR(basket->transform().position().x, 5 - 0.78f, 0.05f);
    EXPECT_EQ(Manager().mark(), 0);
}

}  // namespace
