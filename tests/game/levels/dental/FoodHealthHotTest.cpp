/*
 * Covers the hot-food branch: the wobble and spray of the extinguisher, the way a fire goes from
 * flame to smoke to out, and the close of the branch after the third fire. ChooseHot brings a test
 * to the point where the extinguisher has appeared. One test hits a fire by calling
 * OnParticleCollision itself, which makes the hits countable, while the last one lets the real
 * spray do the work. A fire that goes out raises the manager's firecount, and the third starts the
 * delayed close.
 */
#include <cmath>

#include "engine/render/ParticleSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/levels/dental/FoodHealthExtinguisher.h"
#include "game/levels/dental/FoodHealthFire.h"
#include "game/levels/dental/FoodHealthMouseManager.h"
#include "tests/game/levels/dental/FoodHealthKit.h"

namespace {

using engine::Vec3;

class FoodHealthHotTest : public FoodHealthKit {
protected:
    static constexpr const char* kTool = "口腔/热口腔背景/灭火器";
    static constexpr const char* kMist = "口腔/热口腔背景/灭火器/雾";

    FoodHealthMouseManager& manager() { return Get<FoodHealthMouseManager>("口腔"); }
    FoodHealthFire& fire(int n) { return Get<FoodHealthFire>("口腔/热口腔背景/火" + std::to_string(n)); }
    engine::ParticleSystem& smoke(int n) {
        return Get<engine::ParticleSystem>("口腔/热口腔背景/火" + std::to_string(n) + "/烟");
    }
    // Turns an Euler angle of 0 to 360 into a signed tilt, so that 352 reads as -8 and can be
    // compared with the wobble's value.
    float angle() {
        float z = Obj(kTool).transform().localEulerAngles().z;
        return z > 180 ? z - 360 : z;
    }
    void ChooseHot() {
        OpenMouthStage();
        TapUI("食物选择/热食品");
        Seconds(1.3);  // "Sweat" once, then the extinguisher
    }
};

TEST_F(FoodHealthHotTest, HotFoodBurnsTheMouthThenBringsTheExtinguisher) {
    OpenMouthStage();
    TapUI("食物选择/热食品");
    EXPECT_TRUE(log.Contains("擦汗动作+语音"));
    EXPECT_FALSE(Obj("食物选择").activeSelf());
    EXPECT_TRUE(Obj("口腔/热口腔背景").activeSelf());
    EXPECT_EQ(Get<engine::SkeletonFigure>("口腔/牙齿").LastAnimationName(), "Sweat");
    EXPECT_FALSE(Obj(kTool).activeSelf());
    Seconds(1.3);
    EXPECT_TRUE(Obj(kTool).activeSelf());
}

// The extinguisher shakes for 30 frames of every 100, between -8 and 8 degrees (plus at most one step).
TEST_F(FoodHealthHotTest, TheExtinguisherWobblesThirtyFramesInEveryHundred) {
    ChooseHot();
    auto& tool = Get<FoodHealthExtinguisher>(kTool);
    // Line up with the start of a cycle.
    while (tool._time != 0) {
        Frames(1);
    }
    for (int cycle = 0; cycle < 3; ++cycle) {
        int wobbling = 0;
        int first = -1;
        int last = -1;
        float widest = 0;
        for (int frame = 1; frame <= 100; ++frame) {
            // A frame counts as wobbling if _variable changed in it. In the resting frames the
            // value stays as it was while the tool itself stands upright, so the angle alone is
            // compared with 0 there.
            const float before = tool._variable;
            Frames(1);
            if (tool._variable != before) {
                ++wobbling;
                first = first < 0 ? frame : first;
                last = frame;
                EXPECT_NEAR(angle(), tool._variable, 1e-3f) << "cycle " << cycle << " frame " << frame;
            } else {
                EXPECT_NEAR(angle(), 0, 1e-4f) << "cycle " << cycle << " frame " << frame;
            }
            widest = std::max(widest, std::fabs(angle()));
        }
        EXPECT_EQ(wobbling, 30) << "cycle " << cycle;
        // Counted from _time 0, the wobble fills frames 70 to 99, which makes 30, and frame 100
        // rests again.
        EXPECT_EQ(first, 70) << "cycle " << cycle;
        EXPECT_EQ(last, 99) << "cycle " << cycle;
        // One step is 200 / 60, about 3.33 degrees, so the tilt may reach roughly 11.33. The lower
        // bound of 5 makes sure that the tool really swings.
        EXPECT_LE(widest, 8 + 200.0f / 60 + 1e-3f);
        EXPECT_GT(widest, 5);
    }
}

TEST_F(FoodHealthHotTest, TheFirstPressStopsTheWobbleForGoodEvenWithoutADrag) {
    ChooseHot();
    auto& tool = Get<FoodHealthExtinguisher>(kTool);
    // A count of 80 lies inside the wobbling part of the cycle, so the press catches the tool
    // while it is tilted.
    while (tool._time != 80) {
        Frames(1);
    }
    const float tilt = angle();
    ASSERT_GT(std::fabs(tilt), 1e-3f);
    Tap(At(kTool));
    EXPECT_TRUE(log.Contains("开启灭火器"));
    EXPECT_TRUE(log.Contains("停止灭火器"));
    EXPECT_FALSE(tool._variablebool);
    // Three whole cycles pass without movement. The tilt is kept as it was at the press and not
    // set back to 0.
    Frames(300);
    EXPECT_FLOAT_EQ(angle(), tilt);
}

TEST_F(FoodHealthHotTest, SprayingSendsFromTheHornAndStopsOnRelease) {
    ChooseHot();
    auto& spray = Get<engine::ParticleSystem>(kMist);
    const Vec3 from = At(kTool);
    Press(from);
    MoveTo(from, {6, 3, 0});
    EXPECT_TRUE(spray.IsPlaying());
    // Unlike a mere tap, a drag sets the tool upright, and it follows the pointer while it sprays.
    EXPECT_NEAR(angle(), 0, 1e-4f);
    EXPECT_NEAR(At(kTool).x, 6, 1e-3);
    Release({6, 3, 0});
    EXPECT_FALSE(spray.IsPlaying());
}

// A fire under spray: the flame fades 0.5 alpha a second while the smoke grows; once the flame is gone the
// smoke shrinks, and below 0.5 the fire is out, once.
TEST_F(FoodHealthHotTest, AFireFadesSmokesThenGoesOutOnce) {
    ChooseHot();
    FoodHealthFire& f = fire(1);
    engine::GameObject& mist = Obj(kMist);
    // The smoke of another fire serves as a collider that is not the spray and must leave the
    // flame untouched.
    engine::GameObject& other = Obj("口腔/热口腔背景/火2/烟");
    const float dt = engine.time().deltaTime;
    ASSERT_FLOAT_EQ(dt, 1.0f / 60);

    f.OnParticleCollision(other);
    EXPECT_FLOAT_EQ(f.flameAlpha(), 1) << "only the spray puts a fire out";

    log.Clear();
    // Each call counts as one frame's worth of spray, so 60 calls make one second: alpha drops
    // from 1 to 0.5 and the smoke grows from 1 to 4. No frame passes between the calls, so the
    // smoke's own settling does not disturb the sums.
    for (int i = 0; i < 60; ++i) {
        f.OnParticleCollision(mist);
    }
    EXPECT_NEAR(f.flameAlpha(), 0.5f, 1e-4);
    EXPECT_NEAR(smoke(1).startSize.max, 1 + 3.0f, 1e-3);
    EXPECT_EQ(log.Count("冒烟"), 60u);

    // An alpha of exactly 0 still counts as burning here; the loop ends once the value is
    // negative.
    while (f.flameAlpha() >= 0) {
        f.OnParticleCollision(mist);
    }
    const float biggest = smoke(1).startSize.max;
    log.Clear();
    int hits = 0;
    // The limit on hits stops the loop if the fire never goes out.
    while (!f.isOut() && hits < 10000) {
        f.OnParticleCollision(mist);
        ++hits;
    }
    EXPECT_FALSE(log.Contains("冒烟")) << "a flame that is out makes no more smoke";
    // The smoke shrinks by 1 a second until it falls below 0.5. From a peak of 7 that would take
    // about 6.5 s, or 390 hits, and two frames of rounding are allowed.
    EXPECT_NEAR(static_cast<float>(hits) * dt, biggest - 0.5f, 2 * dt);
    EXPECT_FALSE(Obj("口腔/热口腔背景/火1").activeSelf());
    EXPECT_EQ(manager().firecount, 1);
    // A late hit on a fire that is already out must not be counted again, or the branch could
    // close with a fire still burning.
    f.OnParticleCollision(mist);
    EXPECT_EQ(manager().firecount, 1);
}

TEST_F(FoodHealthHotTest, SmokeSettlesBackToItsRestSize) {
    ChooseHot();
    // Oversized smoke loses 1 a second without any spray: 3 becomes 2 after one second, then 1,
    // where it stops. The last check allows one frame's step of 1/60.
    smoke(2).startSize = {3};
    Seconds(1.0);
    EXPECT_NEAR(smoke(2).startSize.max, 2, 0.05);
    Seconds(2.0);
    EXPECT_NEAR(smoke(2).startSize.max, 1, 1.0 / 60 + 1e-4);
}

// The real spray, held 2.5 units to the right of each fire, puts out all three; the third finishes the
// branch 0.7 s later, switches its button off and brings the panel back.
TEST_F(FoodHealthHotTest, SprayingTheThreeFiresFinishesTheHotBranch) {
    ChooseHot();
    // Remembers where the extinguisher was left, since the next press has to start on it and it
    // does not return to its first place.
    Vec3 hand = At(kTool);
    for (int n = 1; n <= 3; ++n) {
        const Vec3 spot = At("口腔/热口腔背景/火" + std::to_string(n)) + Vec3{2.5f, -1.05f, 0};
        Press(hand);
        MoveTo(hand, spot);
        int frames = 0;
        // The loop gives up after 600 frames, but the check below is stricter and wants each fire
        // out in under 420, which is 7 s.
        while (!fire(n).isOut() && frames < 600) {
            Frames(1);
            ++frames;
        }
        Release(spot);
        hand = spot;
        EXPECT_TRUE(fire(n).isOut()) << "fire " << n;
        EXPECT_LT(frames, 7 * 60) << "fire " << n;
    }
    EXPECT_EQ(manager().firecount, 3);
    EXPECT_EQ(manager().levelcount, 0);
    // The checks at 0.6 s and 0.8 s lie on either side of the 0.7 s delay.
    Seconds(0.6);
    EXPECT_FALSE(log.Contains("灭火完成"));
    Seconds(0.2);
    EXPECT_TRUE(log.Contains("灭火完成"));
    EXPECT_EQ(manager().levelcount, 1);
    EXPECT_FALSE(Obj("口腔/热口腔背景").activeSelf());
    EXPECT_EQ(Get<engine::SkeletonFigure>("口腔/牙齿").LastAnimationName(), "Joy");
    EXPECT_TRUE(Obj("口腔/庆祝").activeSelf());
    Seconds(1.6);
    EXPECT_FALSE(Obj("口腔/庆祝").activeSelf());
    EXPECT_TRUE(Obj("食物选择").activeSelf());
    EXPECT_FALSE(Get<engine::Button>("食物选择/热食品").interactable());
    EXPECT_TRUE(Get<engine::Button>("食物选择/冷食品").interactable());
    // Regression: the mouth showed through the greyed card, and the tick covered the start of its words.
    EXPECT_FLOAT_EQ(Get<engine::Image>("食物选择/热食品").drawColor().a, 1.f);
    const auto& tick = Get<engine::RectTransform>("食物选择/热食品/完成勾");
    EXPECT_TRUE(tick.gameObject().activeInHierarchy());
    // Position plus half the width gives the tick's right edge, measured from the centre of the
    // card.
    EXPECT_LE(tick.anchoredPosition().x + tick.sizeDelta().x / 2, 11.f)
        << "the words start 11 px right of the centre";

    // The first choice of hot food logged the same words, so the log is emptied before the greyed
    // button is tapped.
    log.Clear();
    TapUI("食物选择/热食品");
    EXPECT_FALSE(log.Contains("擦汗动作+语音")) << "a finished branch cannot be played again";
    EXPECT_TRUE(Obj("食物选择").activeSelf());
}

}  // namespace
