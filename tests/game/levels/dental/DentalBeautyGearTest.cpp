#include "game/levels/dental/DentalBeautyGear.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/anim/SkeletonFigure.h"
#include "engine/core/KeyValueStore.h"
#include "tests/game/levels/dental/DentalBeautyKit.h"

namespace {

using engine::Vec3;

TEST(DentalBeautyGearApproachTest, OnlyATurnNearerZeroDegreesCounts) {
    const auto z = [](float degrees) { return engine::Quat::Euler(0, 0, degrees).z; };
    const struct {
        float from;
        float to;
        bool progress;
    } turns[] = {
        {30, 20, true},     {-30, -20, true},   // towards 0 from either side
        {20, 30, false},    {-20, -30, false},  // away from 0
        {10, -5, true},     {5, -10, false},    // across 0: what counts is the distance from it
        {179, -179, false}, {30, 30, false},
    };
    for (const auto& t : turns) {
        EXPECT_EQ(DentalBeautyGear::Approach(z(t.from), z(t.to)) > 0, t.progress) << t.from << " -> " << t.to;
    }
}

/// Step 3: the braces on the tray, waiting to be put on.
class DentalBeautyBracesTest : public DentalBeautyKit {
protected:
    DentalBeautyBracesTest() {
        AwaitStep();
        SetAll();
        AwaitStep();
        BondAll();
        AwaitStep();
    }
    DentalBeautyGear& gear() { return Get<DentalBeautyGear>("齿轮"); }
    engine::SkeletonFigure& Braces(const char* row, const char* look) {
        return Get<engine::SkeletonFigure>(std::string("矫正/") + row + "/" + look);
    }
    /// Turns the gear from `fromDegrees` (where it is made to point first: it points at the finger at once,
    /// which counts as a turn of its own) to `toDegrees` in `seconds`, radius 1.
    void Turn(float fromDegrees, float toDegrees, double seconds) {
        Obj("齿轮").transform().SetLocalEulerAngles({0, 0, fromDegrees});
        const Vec3 centre = At("齿轮");
        const float a = fromDegrees * engine::kPi / 180;
        Press(centre + Vec3{std::cos(a), std::sin(a), 0});
        Circle(centre, 1, (toDegrees - fromDegrees) / 360, seconds);
        Release();
    }
};

// Each set has a holder of its own: putting one on sends the tray away with the other two still on it.
TEST_F(DentalBeautyBracesTest, PuttingOnOneSetKeepsTheOthersOnTheTray) {
    ASSERT_EQ(count(), 6);
    EXPECT_NEAR(At("托盘").x, DentalBeautyManager::kTrayInX, 1e-3);
    EXPECT_NEAR(At("矫正器1").x, DentalBeautyManager::kTrayInX, 1e-3) << "its place on the slid-in tray";
    PutOnBraces(3);
    EXPECT_TRUE(log.Contains("带上牙套"));
    Seconds(1.1);
    EXPECT_EQ(engine.activeScene()->FindPath("托盘/矫正器组/矫正器托3"), nullptr);
    EXPECT_NE(engine.Find("矫正器1"), nullptr);
    EXPECT_NE(engine.Find("矫正器2"), nullptr);
    EXPECT_NEAR(At("托盘").x, DentalBeautyManager::kTrayOutX, 1e-3);
    EXPECT_TRUE(Obj("齿轮").activeInHierarchy());
    // Of the variants only the star pair shows; "矫正器3" plays the star look on the lower braces.
    EXPECT_FALSE(Obj("矫正/上牙套/草莓").activeSelf());
    EXPECT_TRUE(Obj("矫正/上牙套/星星").activeSelf());
    EXPECT_EQ(Braces("上牙套", "星星").LastAnimationName(), "TeethStrawberryBefore");
    EXPECT_EQ(Braces("下牙套", "星星").LastAnimationName(), "TeethStarBefore");
    EXPECT_TRUE(log.Contains("齿轮带动矫正器3"));
}

TEST_F(DentalBeautyBracesTest, ABracesSetLetGoOffTheMouthGoesBackToTheTray) {
    const Vec3 home = At("矫正器2");
    Press(home);
    MoveTo(home + Vec3{2, 0.5f, 0});
    Release();
    Seconds(0.6);
    EXPECT_NEAR(Vec3::Distance(At("矫正器2"), home), 0, 1e-3);
    EXPECT_FALSE(log.Contains("带上牙套"));
}

// The gear straightens only while it turns nearer 0 degrees, from either side; the level ends once.
TEST_F(DentalBeautyBracesTest, TheGearGivesProgressOnlyTowardsZeroAndEndsTheLevelOnce) {
    PutOnBraces(2);
    Frames(2);
    const struct {
        const char* name;
        float from;
        float to;
        bool progress;
    } cases[] = {
        {"away from 0, anticlockwise", 10, 170, false},
        {"away from 0, clockwise", -10, -170, false},
        {"towards 0 from above", 170, 10, true},
        {"towards 0 from below", -170, -10, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const float before = gear()._schedule;
        Turn(c.from, c.to, 1);
        EXPECT_EQ(gear()._schedule > before, c.progress)
            << before << " -> " << gear()._schedule << " at " << Obj("齿轮").transform().localEulerAngles().z;
    }
    EXPECT_GT(gear()._schedule, 0);
    // The sun set drives the upper braces with the sun look and the lower with the strawberry one.
    EXPECT_EQ(Braces("下牙套", "太阳").LastAnimationName(), "Rotate");
    EXPECT_NEAR(Braces("上牙套", "太阳").CurrentTime(), gear()._schedule, 1e-3);

    for (int i = 0; i < 20 && gear()._schedule < 1; ++i) {
        Turn(-170, -10, 0.5);
        Turn(170, 10, 0.5);
    }
    ASSERT_EQ(gear()._schedule, 1.0f);
    EXPECT_TRUE(log.Contains("牙齿矫正成功"));
    EXPECT_FALSE(LevelManager::Levebool);
    for (int i = 0; i < 4; ++i) {
        Turn(170, 10, 0.5);
    }
    EXPECT_EQ(gear()._schedule, 1.0f);
    Seconds(2.5);
    // The finale's listener logs each "PLAY_GAMEOVER_ANIM" it hears.
    EXPECT_EQ(log.Count("结束动画：美容游戏"), 1u);
    EXPECT_EQ(log.Count("牙齿矫正成功"), 1u);
    EXPECT_EQ(engine.store().GetInt("Levelindex"), 0) << "this level leaves the counter alone";
}

// A drag before "OnOrthopaedic" has named the braces finds no braces to show, and no harm comes of it; the
// gear's handler goes when it is hidden, so a gear shown twice hears each message once.
TEST_F(DentalBeautyBracesTest, AGearShownTwiceHearsEachMessageOnceAndTurnsNothingUnnamed) {
    engine::GameObject& g = Obj("齿轮");
    g.SetActive(true);
    Frames(1);
    Turn(170, 10, 0.5);
    EXPECT_GT(gear()._schedule, 0);
    g.SetActive(false);
    g.SetActive(true);
    const MessageEntity msg(std::nullopt, {std::string("矫正器1")});
    MessageCenter::DispatchMessage(MsgKeys::OnOrthopaedic, msg);
    EXPECT_EQ(log.Count("齿轮带动矫正器1"), 1u);
    Turn(170, 10, 0.5);
    EXPECT_EQ(Braces("上牙套", "草莓").LastAnimationName(), "Rotate");
}

}  // namespace
