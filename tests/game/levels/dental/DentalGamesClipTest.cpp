#include "game/levels/dental/DentalGamesClip.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "tests/game/levels/dental/DentalGamesKit.h"

namespace {

using engine::Vec3;

class DentalGamesClipTest : public DentalGamesKit {
protected:
    static constexpr const char* kTooth = "口腔/牙槽1/坏牙1";

    DentalGamesClip& clip() { return Get<DentalGamesClip>("拔牙"); }

    /// A press on the gripping clip, a move by `by` in `frames` steps, a release.
    void Gesture(Vec3 by, int frames = 6) {
        const Vec3 at = At("拔牙");
        Press(at);
        MoveTo(at + by, frames);
        Release();
    }
    void GripFirstTooth() {
        Offer("拔牙");
        tooth_ = &Obj(kTooth);
        Grip(1);
        Release();
        ASSERT_EQ(clip()._badteeth.Get(), tooth_);
    }
    engine::GameObject& tooth() { return *tooth_; }
    engine::Vec3 toothAt() { return tooth_->transform().position(); }

    engine::GameObject* tooth_ = nullptr;
};

TEST_F(DentalGamesClipTest, GrippingTakesTheToothIntoTheJawAndLocksTheClip) {
    GripFirstTooth();
    EXPECT_TRUE(log.Contains("夹住坏牙"));
    EXPECT_EQ(tooth().parent(), clip()._toothclipDB.Get());
    EXPECT_TRUE(Obj("Tips_Touch/提示箭头").activeSelf()) << "the left arrow shows";
    const Vec3 still = At("拔牙");
    Gesture({-2, 1, 0});
    EXPECT_EQ(At("拔牙").x, still.x) << "a locked clip does not follow the finger";
}

// Only left, then right, then up loosens the tooth; every other move changes nothing.
TEST_F(DentalGamesClipTest, OnlyLeftThenRightThenUpLoosensTheTooth) {
    const Vec3 left{-0.6f, 0, 0};
    const Vec3 right{0.6f, 0, 0};
    const Vec3 up{0, 0.6f, 0};
    const Vec3 down{0, -0.6f, 0};
    const Vec3 still{0, 0, 0};
    struct Case {
        const char* name;
        std::vector<Vec3> gestures;
        int wiggles;
        int direction;
        bool risen;  // the clip moved up
    };
    const Case cases[] = {
        {"right first is the wrong way", {right}, 0, 1, false},
        {"a pull before any wiggle", {up}, 0, 1, false},
        {"a tap", {still}, 0, 1, false},
        {"left", {left}, 1, -1, false},
        {"left twice: the second is the wrong way", {left, left}, 1, -1, false},
        {"a pull after one wiggle", {left, up}, 1, -1, false},
        {"left, a tap, then right", {left, still, right}, 2, -1, false},
        {"left, right", {left, right}, 2, -1, false},
        {"left, right, then down", {left, right, down}, 2, -1, false},
        {"left, right, a short pull up", {left, right, up}, 2, -1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        GripFirstTooth();
        const float y = At("拔牙").y;
        for (const Vec3& g : c.gestures) {
            Gesture(g);
        }
        EXPECT_EQ(clip()._clampcount, c.wiggles);
        EXPECT_EQ(clip()._direction, c.direction);
        EXPECT_EQ(At("拔牙").y > y + 0.5f, c.risen);
        EXPECT_EQ(count(), 0);
        EXPECT_EQ(clip()._badteeth.Get(), tooth_);
    }
}

// The clip must rise above y 2: at 2 the tooth stays in, a little higher it comes out, drops into the
// trash can and counts; 1.5 s later the clip waits free at the middle of the mouth and the tooth is gone.
TEST_F(DentalGamesClipTest, APullAboveTwoTakesTheToothOutAndAtTwoKeepsIt) {
    GripFirstTooth();
    Gesture({-0.6f, 0, 0});
    Gesture({0.6f, 0, 0});
    // A pull of one unit in one frame, with the clip placed so that the pull ends exactly at y 2.
    Press(At("拔牙"));
    const Vec3 to = pointer_ + Vec3{0, 1, 0};
    const float rise =
        engine::ScreenToWorld(engine, Screen(to)).y - engine::ScreenToWorld(engine, Screen(pointer_)).y;
    engine::Transform& t = Obj("拔牙").transform();
    float start = DentalGamesClip::kPullOutY - rise;
    while (start + rise > DentalGamesClip::kPullOutY) {
        start = std::nextafter(start, -1.0f);
    }
    t.SetPosition({t.position().x, start, 0});
    MoveTo(to, 1);
    ASSERT_EQ(At("拔牙").y, DentalGamesClip::kPullOutY);
    EXPECT_EQ(count(), 0);
    EXPECT_EQ(tooth().parent(), clip()._toothclipDB.Get());

    MoveTo(pointer_ + Vec3{0, 0.02f, 0}, 1);
    EXPECT_EQ(count(), 1);
    EXPECT_TRUE(log.Contains("丢进垃圾桶"));
    EXPECT_TRUE(Obj("口腔/垃圾桶").activeSelf());
    EXPECT_NEAR(At("口腔/垃圾桶").x, toothAt().x, 1e-4);
    Release();
    Seconds(1.0);
    EXPECT_NEAR(toothAt().y, DentalGamesClip::kFallY, 1e-3);
    Seconds(0.6);
    EXPECT_EQ(engine.Find("坏牙1"), nullptr);
    EXPECT_FALSE(Obj("口腔/垃圾桶").activeSelf());
    EXPECT_EQ(clip()._clampcount, 0);
    EXPECT_EQ(clip()._direction, 1);
    Seconds(0.5);
    EXPECT_LT(At("拔牙").Length(), 1e-3f) << "free again at the world origin";
}

// Regression: a press at world x 0 was taken for "no wiggle in progress". Gripping the first tooth leaves
// the clip's middle about there, so the press a child makes on it must still wiggle.
TEST_F(DentalGamesClipTest, APressAtWorldXZeroStillWiggles) {
    GripFirstTooth();
    engine::Transform& t = Obj("拔牙").transform();
    t.SetPosition({0, t.position().y, 0});
    Gesture({-0.6f, 0, 0});
    EXPECT_EQ(clip()._clampcount, 1);
    // And a wiggle whose path crosses x 0 counts too.
    t.SetPosition({0.3f, t.position().y, 0});
    Gesture({0.6f, 0, 0});
    EXPECT_EQ(clip()._clampcount, 2);
}

// Regression: a clip that grips one tooth and passes over the other must not take the second as well.
TEST_F(DentalGamesClipTest, TheSecondBadToothIsNotGrippedWhileOneIsHeld) {
    GripFirstTooth();
    Press(At("拔牙"));
    // Brought over the second tooth with the finger down, as a long pull across the mouth would.
    const Vec3 second = At("口腔/牙槽2/坏牙2");
    Obj("拔牙").transform().SetPosition(ToolOn("拔牙", second));
    Frames(3);
    Release();
    EXPECT_EQ(log.Count("夹住坏牙"), 1u);
    EXPECT_EQ(Obj("口腔/牙槽2/坏牙2").parent(), &Obj("口腔/牙槽2"));
    EXPECT_EQ(clip()._badteeth.Get(), tooth_);
}

TEST_F(DentalGamesClipTest, TouchingABadToothWithTheFingerUpGripsNothing) {
    Offer("拔牙");
    Press(At("左手/拔牙"));
    MoveTo({7, 3, 0});  // clear of the teeth
    Release();
    Seconds(0.6);
    // The free clip, its grip over the tooth but no finger on the screen.
    Obj("拔牙").transform().SetPosition(At(kTooth) + Vec3{0.2f, 0.3f, 0});
    Frames(5);
    EXPECT_FALSE(log.Contains("夹住坏牙"));
    EXPECT_EQ(Obj(kTooth).parent(), &Obj("口腔/牙槽1"));
}

}  // namespace
