/*
 * Exercises the sliding level list and the pause panel of the ninja scene. The list tests step or
 * drag between three pages and compare the page number, the list's position, the arrows and the
 * dots. The pause tests follow the panel in and out while watching the time scale and the level's
 * timer. Frames are stepped by count, so waits go on at full length even while the game's time
 * scale is 0.
 */
#include <string>
#include <vector>

#include "engine/anim/SkeletonFigure.h"
#include "engine/ui/Image.h"
#include "game/minigames/ninja/NinjaPause.h"
#include "tests/game/minigames/ninja/NinjaKit.h"

namespace {

class NinjaListAndPause : public NinjaKit {
protected:
    // At rest, page p puts the list at 750 - 750 * p: 750, 0 and -750 for pages 0, 1 and 2.
    float ListX() { return List().transform().localPosition().x; }
    /// Screen pixels of one world unit (the drags measure the pointer in world units).
    float Unit() { return Screen({1, 0}).x - Screen({0, 0}).x; }
    // Looked up on each call, because Open builds a new scene and a kept reference would belong to
    // the old one.
    NinjaPause& Pause() { return *Obj("Canvas/暂停").GetComponent<NinjaPause>(); }
    float PanelY() { return Pause().transform().localPosition().y; }
};

}  // namespace

TEST_F(NinjaListAndPause, ArrowStepsStayOnTheThreePagesAndWaitForTheirSlide) {
    // A gap of 0.5 s lets a slide finish and 0.1 s does not: "LL" from page 0 reaches page 2 with
    // the first but stays on page 1 with the second.
    const struct {
        int from;           // the page it starts on
        const char* steps;  // L: a left step (the next page), R: a right step (the previous one)
        double gap;         // seconds between two steps
        int page;
        float x;
    } cases[] = {
        {0, "R", 0.5, 0, 750},  {0, "L", 0.5, 1, 0},    {0, "LL", 0.1, 1, 0}, {0, "LL", 0.5, 2, -750},
        {2, "L", 0.5, 2, -750}, {2, "RR", 0.5, 0, 750}, {1, "RL", 0.1, 1, 0},  // steps of the two kinds wait
                                                                               // only for their own kind
    };
    for (const auto& c : cases) {
        NewRun();
        Open();
        // NewRun always starts on page 0, so the starting page is reached by real steps, each
        // given time to settle.
        for (int i = 0; i < c.from; ++i) {
            List().LeftMove();
            Seconds(0.5);
        }
        for (const char* s = c.steps; *s != '\0'; ++s) {
            if (*s == 'L') {
                List().LeftMove();
            } else {
                List().RightMove();
            }
            Seconds(c.gap);
        }
        Seconds(0.5);
        const std::string what = std::to_string(c.from) + c.steps;
        EXPECT_EQ(NinjaScrollRect::Pages, c.page) << what;
        EXPECT_NEAR(ListX(), c.x, 0.01f) << what;
        // The arrow towards a missing page is hidden; the current page's dot is the big one.
        EXPECT_EQ(Active("上一页"), c.page != 0) << what;
        EXPECT_EQ(Active("下一页"), c.page != 2) << what;
        EXPECT_NEAR(List()._pagesPos[static_cast<size_t>(c.page)]->transform().localScale().x, 1.5f, 1e-3)
            << what;
    }
}

TEST_F(NinjaListAndPause, DragsStepAPagePerWorldUnit) {
    Open();
    // Taken while page 0 shows and then used as a fixed screen position, also for the second drag,
    // when the list stands elsewhere.
    const engine::Vec2 start = engine::ObjectToScreen(engine, Obj("Canvas/选关面板/关卡列表/第1页/关卡2"));
    // A drag left of 1.2 units steps one page on.
    PressAt(start);
    // Moves 0.04 units a frame, passing one unit at about the 25th move; the 0.2 left over is too
    // short for another step.
    for (int i = 1; i <= 30; ++i) {
        MoveTo(start - engine::Vec2{1.2f * Unit() * static_cast<float>(i) / 30, 0});
    }
    ReleaseAt(start - engine::Vec2{1.2f * Unit(), 0});
    Seconds(0.6);
    EXPECT_EQ(NinjaScrollRect::Pages, 1);
    EXPECT_NEAR(ListX(), 0, 0.01f);
    List().LeftMove();
    Seconds(0.6);
    ASSERT_EQ(NinjaScrollRect::Pages, 2);
    // A slow drag right of 2.5 units steps twice, measuring again from each step.
    PressAt(start);
    // Passes one unit near move 36 and two near move 72. The 36 frames between (0.6 s) let the
    // first slide end, since a step of the same kind during it would be ignored.
    for (int i = 1; i <= 90; ++i) {
        MoveTo(start + engine::Vec2{2.5f * Unit() * static_cast<float>(i) / 90, 0});
    }
    ReleaseAt(start + engine::Vec2{2.5f * Unit(), 0});
    Seconds(0.6);
    EXPECT_EQ(NinjaScrollRect::Pages, 0);
    EXPECT_NEAR(ListX(), 750, 0.01f);
}

TEST_F(NinjaListAndPause, TheListReopensWhereItWasAndANewRunStartsOnPageZero) {
    Open();
    List().LeftMove();
    Seconds(0.6);
    // No NewRun before this load: the page and position are statics and carry over.
    Open();
    EXPECT_EQ(NinjaScrollRect::Pages, 1);
    EXPECT_NEAR(ListX(), 0, 0.01f);
    EXPECT_TRUE(Active("上一页"));
    NewRun();
    Open();
    EXPECT_EQ(NinjaScrollRect::Pages, 0);
    EXPECT_NEAR(ListX(), 750, 0.01f);
}

TEST_F(NinjaListAndPause, SetPosSettlesOnTheButtonsPageASecondLater) {
    // Three buttons to a page, so the page is index / 3: 7 gives 2, while 3 and 5 give 1.
    for (const auto& [index, page] : {std::pair{7, 2}, std::pair{3, 1}, std::pair{5, 1}}) {
        NewRun();
        Open();
        List().SetPos(index);
        Seconds(0.9);
        EXPECT_EQ(NinjaScrollRect::Pages, 0) << index;
        Seconds(0.2);
        EXPECT_EQ(NinjaScrollRect::Pages, page) << index;
    }
}

TEST_F(NinjaListAndPause, PauseFreezesTheGameOnceThePanelIsIn) {
    NinjaTips::TipsBool = false;
    Open();
    Play(0);
    Tap("暂停按钮");
    Seconds(0.3);
    EXPECT_FLOAT_EQ(engine.time().timeScale, 1) << "not before the buttons are in";
    Seconds(0.5);
    ASSERT_FLOAT_EQ(engine.time().timeScale, 0);
    EXPECT_NEAR(PanelY(), NinjaPause::kShownY, 0.01f);
    EXPECT_TRUE(Active("暂停动画"));
    EXPECT_NEAR(Pause()._images[0]->color().a, NinjaPause::kBackdropAlpha, 0.01f);
    // Read once time is frozen; the half second below still steps 30 frames, so a timer that
    // ignored the time scale would show.
    const float left = UI()._time;
    engine::SkeletonFigure& resting = *Pause()._pauseDB.Get();
    const float posed = resting.CurrentTime();
    Seconds(0.5);
    EXPECT_FLOAT_EQ(UI()._time, left) << "the timer stands still";
    EXPECT_NE(resting.CurrentTime(), posed) << "the animation goes on in unscaled time";

    Tap("继续");
    EXPECT_FLOAT_EQ(engine.time().timeScale, 1);
    Seconds(1);
    EXPECT_NEAR(PanelY(), 0, 0.01f);
    EXPECT_FALSE(Active("暂停动画"));
    EXPECT_LT(UI()._time, left);
}

TEST_F(NinjaListAndPause, PauseThenAQuickContinueLeavesTimeScaleOne) {
    // The test above finds time still running 0.3 s after the tap and frozen by 0.8 s, so these
    // moments cover continuing before the freeze and later in the panel's arrival.
    for (const double after : {0.1, 0.3, 0.6}) {
        NinjaTips::TipsBool = false;
        Open();
        Play(0);
        Tap("暂停按钮");
        Seconds(after);
        // Called directly, so it does not depend on the button being in place for a tap.
        Pause().Continue();
        // Long enough for a freeze left over from the pause to strike, which would leave the time
        // scale at 0.
        Seconds(2);
        EXPECT_FLOAT_EQ(engine.time().timeScale, 1) << after;
        EXPECT_NEAR(PanelY(), 0, 0.01f) << after;
        EXPECT_FALSE(Active("暂停遮罩")) << after;
        const float left = UI()._time;
        Frames(10);
        EXPECT_LT(UI()._time, left) << after;
    }
}

TEST_F(NinjaListAndPause, ReturnCancelsThePendingResultPanelsAndGoesToTheEntrance) {
    NinjaTips::TipsBool = false;
    Open();
    Play(0);
    // Starting a level may log delayed actions of its own; from here on the lines belong to the
    // pending result.
    log.Clear();
    Manager().SetAgainUI();  // the lose panel is due in 2 s
    // All waits and taps up to the cancel check add up to 118 frames, just under the 120 of the
    // lose panel, so the action is cancelled before it is due.
    Seconds(0.5);
    Tap("暂停按钮");
    Seconds(0.9);
    Tap("返回");
    Seconds(0.5);
    EXPECT_TRUE(log.Contains("取消全部延时动作"));
    EXPECT_FLOAT_EQ(engine.time().timeScale, 1);
    ASSERT_TRUE(ArriveAt("游戏入口"));
    EXPECT_EQ(engine.screen().orientation(), engine::ScreenOrientation::LandscapeLeft);
    EXPECT_FALSE(log.Contains("执行延时动作"));
}
