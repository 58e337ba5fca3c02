#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/minigames/basketball/PlayerCtrl.h"
#include "game/services/WatchVideoContinue.h"
#include "tests/game/minigames/basketball/BasketballKit.h"

namespace {

void Send(MsgKey key, int times = 1) {
    for (int i = 0; i < times; ++i) {
        MessageCenter::DispatchMessage(key, nullptr);
    }
}

void SendCleanShot(int index) {
    const MessageEntity msg(std::nullopt, {index});
    MessageCenter::DispatchMessage(MsgKeys::CleanShot, msg);
}

void SendLetter(const std::string& name) {
    const MessageEntity msg(name, {});
    MessageCenter::DispatchMessage(MsgKeys::GetLetter, msg);
}

}  // namespace

class BasketBallLevelTest : public BasketballTest {
protected:
    /// The letter objects' names, as the balls report them.
    std::string LetterName(int i) const { return std::string(basketballscene::kLetters[i]) + "(Clone)"; }
    std::string TimeLabel() const { return Obj("CountDown/时间").GetComponent<engine::Text>()->text; }
    /// Runs the clock down to `seconds` left at once (the next tick comes a second later).
    void SetClock(int seconds) { Countdown().TotalTime = seconds; }
    /// Plays until the scene has loaded again (its level set-up logs once a load).
    bool Reloaded() {
        const size_t before = log.Count("投篮游戏 第");
        return Until([&] { return log.Count("投篮游戏 第") > before; }, 6);
    }
};

TEST_F(BasketBallLevelTest, AStoredLevelOutsideOneToNineStartsLevelOne) {
    struct Case {
        std::optional<int> stored;
        int level;
    };
    for (const Case c :
         {Case{std::nullopt, 1}, Case{0, 1}, Case{10, 1}, Case{-3, 1}, Case{9, 9}, Case{4, 4}}) {
        Open(c.stored);
        EXPECT_EQ(Mgr().curLevel(), c.level) << c.stored.value_or(-100);
        EXPECT_EQ(StoredLevel(), c.level) << c.stored.value_or(-100);
    }
}

TEST_F(BasketBallLevelTest, TheLevelPicksBallShooterAndSceneryAndAnnouncesItsGoal) {
    struct Case {
        int level;
        int ball;
        const char* suffix;
        bool scene2;
        int goal;
    };
    const Case cases[] = {{1, 0, "", false, 5},   {3, 0, "", false, 15}, {4, 1, "2", false, 18},
                          {5, 1, "2", false, 25}, {6, 1, "2", true, 30}, {7, 2, "3", true, 35},
                          {9, 2, "3", true, 45}};
    for (const Case& c : cases) {
        Open(c.level);
        Frames(1);
        EXPECT_EQ(Ball().gameObject().prefabName(), basketballscene::kBalls[c.ball]) << c.level;
        EXPECT_EQ(Obj("Player").GetComponent<PlayerCtrl>()->animAdd(), c.suffix) << c.level;
        EXPECT_EQ(Active("场景2"), c.scene2) << c.level;
        EXPECT_EQ(Active("场景1"), !c.scene2) << c.level;
        EXPECT_EQ(UI().targetScore(), c.goal) << c.level;
        EXPECT_EQ(Obj("关卡数").GetComponent<engine::Text>()->text, std::to_string(c.level));
        Seconds(1.6);
        EXPECT_EQ(Obj("目标").GetComponent<engine::Text>()->text, std::to_string(c.goal)) << c.level;
    }
}

TEST_F(BasketBallLevelTest, TheClockRunsOnlyOnceStarted) {
    Open(1);
    Seconds(3);
    EXPECT_EQ(Countdown().TotalTime, 60);
    TapUI("篮球开始");
    EXPECT_FALSE(Active("投篮提示"));
    Seconds(2.05);
    EXPECT_EQ(Countdown().TotalTime, 58);
    EXPECT_EQ(TimeLabel(), "58");
}

TEST_F(BasketBallLevelTest, TheGoalWinsTheLevel) {
    OpenAndStart(1);
    Send(MsgKeys::Score, 4);
    EXPECT_FALSE(Active("胜利界面"));
    EXPECT_EQ(Obj("得分").GetComponent<engine::Text>()->text, "4");
    Send(MsgKeys::Score);
    EXPECT_TRUE(Active("胜利界面"));
    EXPECT_FALSE(Countdown().isStartCountdown());
    EXPECT_EQ(StoredLevel(), 2);
    // No new ball or basket once play has ended.
    engine::GameObject* ball = Mgr().curBall();
    Send(MsgKeys::NextBall);
    EXPECT_EQ(Mgr().curBall(), ball);
    const size_t loads = log.Count("投篮游戏 第");
    Seconds(3.5);  // 3 s, then the mask's 1 s fade
    EXPECT_EQ(log.Count("投篮游戏 第"), loads);
    EXPECT_TRUE(Reloaded());
    EXPECT_EQ(Mgr().curLevel(), 2);
}

// A clean shot adds a point but does not check the goal: only a "Score" ends the level.
TEST_F(BasketBallLevelTest, ACleanShotScoresButOnlyAGoalEndsTheLevel) {
    OpenAndStart(1);
    Send(MsgKeys::Score, 4);
    SendCleanShot(0);
    EXPECT_EQ(UI().curScore(), 5);
    EXPECT_FALSE(UI().levelLoading());
    Send(MsgKeys::Score);
    EXPECT_EQ(UI().curScore(), 5);
    EXPECT_TRUE(Active("胜利界面"));
}

TEST_F(BasketBallLevelTest, ACleanShotAddsItsTimeAndShowsItsBadgeAboveTheBackboard) {
    struct Case {
        int index;
        int seconds;
        const char* badge;  // "" for none
    };
    for (const Case c :
         {Case{0, 2, "加时2"}, Case{1, 4, "加时4"}, Case{2, 8, "加时8"}, Case{3, 0, ""}, Case{-1, 0, ""}}) {
        OpenAndStart(9);
        engine::GameObject& bonus = Obj("徽章/加时");
        const int before = Countdown().TotalTime;
        SendCleanShot(c.index);
        EXPECT_EQ(Countdown().TotalTime - before, c.seconds) << c.index;
        EXPECT_EQ(UI().curScore(), 1) << c.index;
        Seconds(0.5);
        if (*c.badge != 0) {
            EXPECT_EQ(bonus.GetComponent<engine::Image>()->sprite.texture,
                      std::string("Sprite/Basketball/") + c.badge);
            const engine::Vec3 board = e->FindWithTag("Backboard")->transform().position();
            EXPECT_NEAR(bonus.transform().position().y, board.y + 2, 1e-3);
            EXPECT_NEAR(bonus.transform().localScale().x, 1, 1e-3);
        } else {
            EXPECT_EQ(bonus.transform().localScale().x, 0) << c.index;
        }
        EXPECT_NEAR(Obj("徽章/空心球").transform().localScale().x, 1, 1e-3);
        // It rises, fades and goes back to the middle, hidden.
        Seconds(1.1);
        EXPECT_EQ(Obj("徽章/空心球").transform().localScale().x, 0);
        EXPECT_EQ(Obj("徽章/空心球").transform().position(), engine::Vec3{});
    }
}

TEST_F(BasketBallLevelTest, TheFourthLetterWinsWithoutTheVictoryPanel) {
    OpenAndStart(1);
    for (int i : {2, 0, 3}) {
        SendLetter(LetterName(i));
    }
    EXPECT_EQ(Mgr().lettersCollected(), 3);
    EXPECT_TRUE(Active("字母C"));
    EXPECT_TRUE(Active("字母A"));
    EXPECT_TRUE(Active("字母D"));
    EXPECT_FALSE(Active("字母B"));
    EXPECT_FALSE(Active("庆祝"));
    SendLetter(LetterName(1));
    EXPECT_TRUE(Active("字母B"));
    EXPECT_TRUE(Active("庆祝"));
    EXPECT_FALSE(Active("胜利界面"));
    EXPECT_FALSE(Countdown().isStartCountdown());
    EXPECT_EQ(StoredLevel(), 2);
    Seconds(4.5);  // 4 s, then the mask's 1 s fade
    EXPECT_FALSE(log.Contains("投篮游戏 第 2"));
    EXPECT_TRUE(Reloaded());
}

// Regression: the fourth letter and the goal on one ball ran both ways to the next level and raised
// "CurLevel" by two.
TEST_F(BasketBallLevelTest, ALetterAndTheGoalOnOneBallRaiseTheLevelOnce) {
    OpenAndStart(1);
    Send(MsgKeys::Score, 4);
    for (int i : {0, 1, 2}) {
        SendLetter(LetterName(i));
    }
    SendLetter(LetterName(3));  // as the ball sends it, just before its "Score"
    Send(MsgKeys::Score);
    EXPECT_EQ(StoredLevel(), 2);
    EXPECT_FALSE(Active("胜利界面"));
    EXPECT_EQ(UI().curScore(), 4);  // the ball's "Score" came after the visit ended
    EXPECT_TRUE(Reloaded());
    EXPECT_EQ(Mgr().curLevel(), 2);
}

// Regression: key A pressed twice raised "CurLevel" twice.
TEST_F(BasketBallLevelTest, KeyATwiceRaisesTheLevelOnce) {
    OpenAndStart(3);
    e->input().QueueKey(engine::Key::A);
    Frames(1);
    e->input().QueueKey(engine::Key::A);
    Frames(1);
    EXPECT_EQ(StoredLevel(), 4);
    EXPECT_TRUE(Active("庆祝"));
    EXPECT_TRUE(Reloaded());
    EXPECT_EQ(Mgr().curLevel(), 4);
}

// Regression: a ball still in the air after the time ran out scored and could win the level from the
// continue dialog (or the defeat's delay); its clean shot put time back on the clock and ran it out again.
TEST_F(BasketBallLevelTest, NothingScoresAfterTheTimeRunsOutUntilAContinue) {
    OpenAndStart(1);
    Send(MsgKeys::Score, 2);
    SetClock(1);
    Seconds(1.05);
    ASSERT_EQ(Countdown().TotalTime, 0);
    ASSERT_TRUE(Active("继续界面"));
    EXPECT_TRUE(Ball().isFreezing());
    Send(MsgKeys::Score, 5);
    SendCleanShot(2);
    SendLetter(LetterName(0));
    EXPECT_EQ(UI().curScore(), 2);
    EXPECT_EQ(Countdown().TotalTime, 0);
    EXPECT_EQ(Mgr().lettersCollected(), 0);
    EXPECT_FALSE(Active("胜利界面"));
    EXPECT_EQ(StoredLevel(), 1);
    // After the continue, play scores again.
    Send(MsgKeys::WVContinueBasketball);
    Send(MsgKeys::Score);
    EXPECT_EQ(UI().curScore(), 3);
}

// The first time-out offers the continue dialog; the continue puts 30 s on the clock (the label keeps
// showing 0 until the next tick shows 29) with a fresh ball and basket; the second time-out is a defeat.
TEST_F(BasketBallLevelTest, TheFirstTimeOutOffersAContinueAndTheSecondIsADefeat) {
    OpenAndStart(1);
    SetClock(1);
    Seconds(1.05);
    ASSERT_TRUE(Active("继续界面"));
    EXPECT_EQ(Countdown().watchVedioCount(), 1);
    EXPECT_FALSE(Active("失败界面"));
    engine::GameObject* ball = Mgr().curBall();
    engine::GameObject* basket = Mgr().curBasket();
    WatchVideoContinue::Instance->AfterVideoBasketBall();
    ASSERT_TRUE(Until([&] { return log.Contains("看完视频继续"); }, 4));
    EXPECT_EQ(Countdown().TotalTime, BasketBallMgr::kContinueTime);
    EXPECT_EQ(TimeLabel(), "0");
    Frames(1);
    EXPECT_NE(Mgr().curBall(), ball);
    EXPECT_NE(Mgr().curBasket(), basket);
    EXPECT_FALSE(Ball().isFreezing());
    ASSERT_TRUE(Until([&] { return TimeLabel() != "0"; }, 1.1));
    EXPECT_EQ(TimeLabel(), "29");
    Send(MsgKeys::Score);
    EXPECT_EQ(UI().curScore(), 1);

    SetClock(1);
    Seconds(1.05);
    EXPECT_EQ(Countdown().watchVedioCount(), 2);
    EXPECT_TRUE(Active("失败界面"));
    EXPECT_FALSE(Active("继续界面"));
    EXPECT_EQ(StoredLevel(), 1);
    EXPECT_TRUE(Reloaded());
    EXPECT_EQ(Mgr().curLevel(), 1);
}

TEST_F(BasketBallLevelTest, GivingUpTheContinueIsADefeat) {
    OpenAndStart(2);
    SetClock(1);
    Seconds(1.05);
    ASSERT_TRUE(Active("继续界面"));
    TapUI("否");
    EXPECT_TRUE(Active("失败界面"));
    EXPECT_EQ(StoredLevel(), 2);
    EXPECT_TRUE(Reloaded());
    EXPECT_EQ(Mgr().curLevel(), 2);
}

TEST_F(BasketBallLevelTest, WithoutTheContinueATimeOutIsADefeatAtOnce) {
    OpenAndStart(1);
    Countdown().IsWatchVedio = false;
    SetClock(1);
    Seconds(1.05);
    EXPECT_FALSE(Active("继续界面"));
    EXPECT_TRUE(Active("失败界面"));
}

// A continue unfreezes every ball, but one that has left play (and waits to go) aims no more.
TEST_F(BasketBallLevelTest, AContinueLeavesABallThatLeftPlayAlone) {
    OpenAndStart(9);
    BallCtrl& first = Ball();
    first.transform().SetPosition({0, -4.75f, 0});  // onto the floor
    Frames(3);
    ASSERT_TRUE(first.isDestroy());
    Send(MsgKeys::WVContinueBasketball);
    Frames(1);
    const engine::Vec2 at = Ball().ballPoint() + engine::Vec2{3, 2};
    Press(at);
    Frames(1);
    EXPECT_EQ(first.dotCount(), 0);
    EXPECT_GT(Ball().dotCount(), 0);
}

// Every place a basket can take (x 0 to 3, y -2.5 to 6, moving up to 1.5 left or 0.8 up and down) shows
// whole, its backboard and countdown included, below the top bar.
TEST_F(BasketBallLevelTest, TheCameraShowsEveryPlaceOfTheBasket) {
    Open(1);
    const float barBottom = 1920 - 280;  // the top bar's lower edge, in screen pixels from the bottom
    for (float x : {-1.5f, 0.0f, 3.0f}) {
        for (float y : {-3.3f, 6.8f}) {
            const engine::Vec2 corners[] = {
                {x - 0.66f, y - 0.9f},                  // the net's foot, left
                {x + 1.16f, y + 1.85f},                 // the backboard's top right
                {x + 0.9f + 0.75f + 0.75f, y + 2.02f},  // the countdown plate's top right
            };
            for (engine::Vec2 c : corners) {
                const engine::Vec2 at = Screen(c);
                EXPECT_GE(at.x, 0) << x << "," << y;
                EXPECT_LE(at.x, 1080) << x << "," << y;
                EXPECT_GE(at.y, 0) << x << "," << y;
                EXPECT_LE(at.y, barBottom) << x << "," << y;
            }
        }
    }
    EXPECT_EQ(e->screen().width(), 1080);
    EXPECT_EQ(e->screen().height(), 1920);
}
