/*
 * Plays the level-select scene on the real assets and checks how the stored Levelindex decides
 * each level's animation and whether its button leads anywhere. Levels up to that number are open,
 * and the newest plays Unlock before it idles; with LevelManager::Levebool cleared, level 5 idles
 * from the start. Tests that need a given progress write it to the store before Open, because the
 * scene acts on it while opening. Log lines show which branch a click took, and ArriveAt confirms
 * the scene it leads to.
 */
#include "tests/game/shell/ShellSceneTest.h"

#include "engine/core/KeyValueStore.h"
#include "engine/ui/Button.h"
#include "game/shell/SceneMgr.h"

namespace {

class LevelSelectTest : public ShellSceneTest {
protected:
    std::string Showing(int level) const {
        // An empty name means that no animation has been played yet, which is how the tests
        // recognise a closed level. The figure must exist, as the pointer is not checked.
        return Figure("Level" + std::to_string(level))->LastAnimationName();
    }
    // The button's click as a tap delivers it, within the frame.
    void Click(const std::string& button) {
        e->Find(button)->GetComponent<engine::Button>()->onClick.Invoke();
    }
    // A world point seen through the scene's camera (size 5 on a 1920 x 1080 screen: 108 px a unit).
    void TapWorld(float x, float y) { TapAt({960 + x * 108, 540 + y * 108}); }
};

TEST_F(LevelSelectTest, TheFirstRunOpensOnlyFoodHealthWithItsUnlock) {
    Open("关卡选择");
    EXPECT_EQ(e->store().GetInt("Levelindex"), 1);
    EXPECT_TRUE(log.Contains("关卡解锁瞬间"));
    EXPECT_EQ(Showing(1), "Unlock");
    for (int closed = 2; closed <= 5; ++closed) {
        EXPECT_EQ(Showing(closed), "") << "a closed level keeps its default pose";
    }

    // Tap sends a real press and release over two frames, so this also covers the input path; the
    // extra frames give a wrongly started load time to show in the log.
    Tap("关卡2");
    Frames(5);
    EXPECT_FALSE(log.Contains("进入第二关"));
    EXPECT_FALSE(log.Contains("加载场景"));

    Click("关卡1");  // the scene goes at the end of the frame: look before it does
    EXPECT_TRUE(log.Contains("点击关卡"));
    EXPECT_TRUE(log.Contains("进入第一关"));
    EXPECT_EQ(Showing(1), "Idle");
    EXPECT_TRUE(ArriveAt("食物健康"));
}

TEST_F(LevelSelectTest, TheNewestLevelUnlocksThenEveryOpenLevelIdles) {
    e->store().SetInt("Levelindex", 3);
    Open("关卡选择");
    EXPECT_EQ(Showing(1), "Idle");
    EXPECT_EQ(Showing(2), "Idle");
    EXPECT_EQ(Showing(3), "Unlock");
    // The duration in seconds times 60 gives the clip's length in frames; the 5 extra cover the
    // truncation and the switch to Idle.
    Frames(static_cast<int>(Figure("Level3")->Duration("Unlock") * 60) + 5);
    for (int open = 1; open <= 3; ++open) {
        EXPECT_EQ(Showing(open), "Idle") << open;
        EXPECT_TRUE(Figure("Level" + std::to_string(open))->IsPlaying());
    }
    EXPECT_EQ(Showing(4), "");
}

TEST_F(LevelSelectTest, WithAllLevelsOpenEveryButtonWorksAndTheUnlockFollowsTheFlag) {
    e->store().SetInt("Levelindex", 5);
    Open("关卡选择");
    EXPECT_TRUE(log.Contains("关卡解锁瞬间"));
    EXPECT_EQ(Showing(5), "Unlock") << "until the last level has been completed in this run";

    // Expected result of each click: the log line, the animation that the clicked level shows
    // within the same frame, and the scene reached. Level 1 differs from the others in showing
    // Idle.
    struct Case {
        int level;
        const char* log;
        const char* animation;
        const char* scene;
    } cases[] = {
        {1, "进入第一关", "Idle", "食物健康"},   {2, "进入第二关", "Unlock", "刷牙游戏"},
        {3, "进入第三关", "Unlock", "色块游戏"}, {4, "进入第四关", "Unlock", "牙医游戏"},
        {5, "进入第五关", "Unlock", "牙齿美容"},
    };
    LevelManager::Levebool = false;
    // The opening above logged the unlock moment, which would make the first check in the loop
    // fail if it stayed in the log.
    log.Clear();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        Open("关卡选择");
        EXPECT_FALSE(log.Contains("关卡解锁瞬间"));
        EXPECT_EQ(Showing(5), "Idle");
        Click("关卡" + std::to_string(c.level));
        EXPECT_TRUE(log.Contains(c.log));
        EXPECT_EQ(Showing(c.level), c.animation);
        EXPECT_TRUE(ArriveAt(c.scene));
        log.Clear();
    }
}

TEST_F(LevelSelectTest, TheCounterOnlyEverRises) {
    struct Case {
        int stored;
        int raise;
        int want;
        bool logged;
    } cases[] = {{0, 2, 2, true}, {1, 2, 2, true}, {2, 2, 2, false}, {4, 3, 4, false}, {4, 5, 5, true}};
    for (const Case& c : cases) {
        e->store().SetInt("Levelindex", c.stored);
        // Without this, the line logged when 1 was raised to 2 would still be there for the case
        // of 2 raised to 2, which expects none.
        log.Clear();
        LevelManager::RaiseLevelindex(*e, c.raise);
        EXPECT_EQ(e->store().GetInt("Levelindex"), c.want) << c.stored << " raised to " << c.raise;
        EXPECT_EQ(log.Contains("第" + std::to_string(c.raise) + "关"), c.logged);
    }
}

TEST_F(LevelSelectTest, TheMascotGreetsWhenTappedOnTheHeadAndLaughsLowerDown) {
    Open("关卡选择");
    engine::SkeletonFigure* mascot = Figure("豆丁");
    // Maps to screen point (128.4, 302.4): 960 - 7.7 * 108 and 540 - 2.2 * 108. The lower tap
    // further down lands at y = 162.
    TapWorld(-7.7f, -2.2f);
    EXPECT_EQ(mascot->LastAnimationName(), "Greet");
    EXPECT_EQ(voiceLines.back(), "入口_大家好我是豆丁");
    Frames(static_cast<int>(mascot->Duration("Greet") * 60) + 5);
    EXPECT_EQ(mascot->LastAnimationName(), "Idle");

    TapWorld(-7.7f, -3.5f);
    EXPECT_EQ(mascot->LastAnimationName(), "Laugh");
    EXPECT_EQ(voiceLines.back(), "豆丁笑声");
    Frames(static_cast<int>(mascot->Duration("Laugh") * 60) + 5);
    EXPECT_EQ(mascot->LastAnimationName(), "Idle");
}

TEST_F(LevelSelectTest, AddLevelindexFromALaterSceneReachesNoDestroyedManager) {
    Open("关卡选择");
    Open("食物健康");
    // The message carries 3, yet the counter must keep the 1 stored when the first scene opened,
    // as the manager that listened there is gone.
    MessageCenter::DispatchMessage(MsgKeys::AddLevelindex, MessageEntity(std::nullopt, {3}));
    EXPECT_EQ(e->store().GetInt("Levelindex"), 1);
}

}  // namespace
