#include "tests/game/shell/ShellSceneTest.h"

#include "engine/core/KeyValueStore.h"
#include "engine/ui/Button.h"
#include "game/shell/SceneMgr.h"

namespace {

class LevelSelectTest : public ShellSceneTest {
protected:
    std::string Showing(int level) const {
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

// A closed level answers a tap with its padlock alone: no sound, no scene, and it stays closed.
TEST_F(LevelSelectTest, TappingAClosedLevelWigglesItsLockAndDoesNothingElse) {
    e->store().SetInt("Levelindex", 2);
    Open("关卡选择");
    Frames(static_cast<int>(Figure("Level2")->Duration("Unlock") * 60) + 5);
    log.Clear();
    for (int closed = 3; closed <= 5; ++closed) {
        SCOPED_TRACE(closed);
        Tap("关卡" + std::to_string(closed));
        EXPECT_EQ(Showing(closed), "Locked");
        EXPECT_GT(Figure("Level" + std::to_string(closed))->Duration("Locked"), 0.f);
    }
    Frames(static_cast<int>(Figure("Level3")->Duration("Locked") * 60) + 5);
    EXPECT_FALSE(log.Contains("点击关卡"));
    EXPECT_FALSE(log.Contains("加载场景"));
    for (int closed = 3; closed <= 5; ++closed) {
        EXPECT_FALSE(Figure("Level" + std::to_string(closed))->IsPlaying()) << "the wiggle plays once";
    }
    EXPECT_EQ(Showing(1), "Idle");
    EXPECT_EQ(Showing(2), "Idle");
    EXPECT_EQ(e->store().GetInt("Levelindex"), 2);
}

TEST_F(LevelSelectTest, TheNewestLevelUnlocksThenEveryOpenLevelIdles) {
    e->store().SetInt("Levelindex", 3);
    Open("关卡选择");
    EXPECT_EQ(Showing(1), "Idle");
    EXPECT_EQ(Showing(2), "Idle");
    EXPECT_EQ(Showing(3), "Unlock");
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
        log.Clear();
        LevelManager::RaiseLevelindex(*e, c.raise);
        EXPECT_EQ(e->store().GetInt("Levelindex"), c.want) << c.stored << " raised to " << c.raise;
        EXPECT_EQ(log.Contains("第" + std::to_string(c.raise) + "关"), c.logged);
    }
}

TEST_F(LevelSelectTest, TheMascotGreetsWhenTappedOnTheHeadAndLaughsLowerDown) {
    Open("关卡选择");
    engine::SkeletonFigure* mascot = Figure("豆丁");
    // His feet stand at his origin; greeting starts at world y -2.5, wherever he stands.
    const engine::Vec3 feet = e->Find("豆丁")->transform().position();
    ASSERT_GT(feet.y + 2.5f * e->Find("豆丁")->transform().localScale().y, -2.5f + 0.5f)
        << "room for a head tap";
    TapWorld(feet.x, -2.2f);
    EXPECT_EQ(mascot->LastAnimationName(), "Greet");
    EXPECT_EQ(voiceLines.back(), "入口_大家好我是豆丁");
    Frames(static_cast<int>(mascot->Duration("Greet") * 60) + 5);
    EXPECT_EQ(mascot->LastAnimationName(), "Idle");

    TapWorld(feet.x, feet.y + 0.6f);
    EXPECT_EQ(mascot->LastAnimationName(), "Laugh");
    EXPECT_EQ(voiceLines.back(), "豆丁笑声");
    Frames(static_cast<int>(mascot->Duration("Laugh") * 60) + 5);
    EXPECT_EQ(mascot->LastAnimationName(), "Idle");
}

// Regression: 豆丁 stood half off the left edge, over the first level's name plate.
TEST_F(LevelSelectTest, TheMascotStandsOnScreenClearOfTheNamePlates) {
    Open("关卡选择");
    const engine::Transform& mascot = e->Find("豆丁")->transform();
    const float scale = mascot.localScale().x;
    // Hand to hand 3.2 units at full size, 2.5 tall from the feet.
    const float left = mascot.position().x - 1.6f * scale;
    const float right = mascot.position().x + 1.6f * scale;
    const float top = mascot.position().y + 2.5f * scale;
    EXPECT_GT(left, -16.f / 9 * 5);
    EXPECT_LT(right, 16.f / 9 * 5);
    for (int level = 1; level <= 5; ++level) {
        SCOPED_TRACE(level);
        // The 320 x 100 plate hangs 1.62 units under its badge (108 px a unit).
        const engine::Vec3 plate =
            e->Find("Level" + std::to_string(level))->transform().position() - engine::Vec3{0, 1.62f, 0};
        const engine::Vec2 half = {1.48f, 0.46f};
        const bool apart = right < plate.x - half.x || left > plate.x + half.x || top < plate.y - half.y ||
                           mascot.position().y > plate.y + half.y;
        EXPECT_TRUE(apart);
    }
}

TEST_F(LevelSelectTest, AddLevelindexFromALaterSceneReachesNoDestroyedManager) {
    Open("关卡选择");
    Open("食物健康");
    MessageCenter::DispatchMessage(MsgKeys::AddLevelindex, MessageEntity(std::nullopt, {3}));
    EXPECT_EQ(e->store().GetInt("Levelindex"), 1);
}

}  // namespace
