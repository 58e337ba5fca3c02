/*
 * Steps the finger hint through slides, loops and circling in frames of 1/60 s and checks where
 * its root object stands after a known number of them. SetUp builds the level and runs one frame,
 * so most tests begin with a finger that has woken and hidden itself. The last test loads a scene
 * of its own to show the finger before that first wake.
 */
#include <algorithm>
#include <cmath>

#include "engine/core/Component.h"
#include "game/hints/Finger_Tips.h"
#include "tests/game/hints/HintsTestKit.h"

namespace {

using engine::Vec2;

class FingerTipsTest : public HintsTest {
protected:
    void SetUp() override { Load(); }
    Finger_Tips& Finger() const { return Finger_Tips::Instance(); }
    engine::Vec3 At() const { return hints.finger->transform().position(); }
};

TEST_F(FingerTipsTest, HiddenUntilShown) {
    EXPECT_FALSE(hints.finger->activeSelf());
    EXPECT_EQ(&Finger().gameObject(), hints.finger);
    EXPECT_NE(hints.finger->FindChild("Finger"), nullptr);
}

TEST_F(FingerTipsTest, ALoopingSlideRestartsFromItsStartUntilClosed) {
    // The path rises 3 over a run of 5, which gives the 0.6 slope checked in each frame.
    Finger().ShowFinger({-2, -1}, {3, 2}, 1.0f, true);
    EXPECT_TRUE(hints.finger->activeInHierarchy());
    EXPECT_NEAR2(At(), -2, -1);
    // Each loop runs from the start to the end in a second, then jumps back to the start.
    int restarts = 0;
    float highest = -10;
    float previous = At().x;
    // 185 frames are just over three seconds, enough for three restarts of a one-second loop but
    // not a fourth.
    for (int frame = 0; frame < 185; ++frame) {
        Frames(1);
        const float x = At().x;
        EXPECT_NEAR(At().y, -1 + 0.6f * (x + 2), 1e-3f) << "on the straight path";
        // The path is 5 wide, so falling back more than 4 within one frame can only be the jump to
        // the start.
        if (x < previous - 4) {
            ++restarts;
            EXPECT_GT(highest, 2.95f) << "reached the end before loop " << restarts;
            EXPECT_LT(x, -1.8f);
            highest = -10;
        }
        highest = std::max(highest, x);
        previous = x;
    }
    EXPECT_EQ(restarts, 3);
    Frames(10);
    const engine::Vec3 stopped = At();
    Finger().CloseFinger();
    EXPECT_FALSE(hints.finger->activeSelf());
    // Showing the object again proves that closing ended the slide; one merely paused by hiding
    // would move on from here.
    hints.finger->SetActive(true);
    Frames(30);
    EXPECT_NEAR2(At(), stopped.x, stopped.y);
}

TEST_F(FingerTipsTest, ASingleSlideGoesFromWhereTheFingerStandsAndStays) {
    // With equal start and end this only places the finger at (1, 1), the start of the next slide.
    Finger().ShowFinger({1, 1}, {1, 1}, 0.1f, false);
    Frames(10);
    Finger().ShowFinger(Vec2{4, -2}, 0.5f, false);
    // 15 of the slide's 30 frames: the finger must be under way, neither still at 1 nor already at
    // 4.
    Frames(15);
    EXPECT_GT(At().x, 1.5f);
    EXPECT_LT(At().x, 3.99f);
    Frames(20);
    EXPECT_NEAR2(At(), 4, -2);
    Frames(60);
    EXPECT_NEAR2(At(), 4, -2);
}

// A new slide replaces the one running, so an old loop cannot keep pulling the finger back to its path.
TEST_F(FingerTipsTest, ANewSlideReplacesALoopingOne) {
    Finger().ShowFinger({0, 0}, {5, 0}, 1.0f, true);
    Frames(20);
    Finger().ShowFinger({0, 3}, {0, -3}, 0.5f, false);
    Frames(120);
    EXPECT_NEAR2(At(), 0, -3);
}

TEST_F(FingerTipsTest, CirclingGoesThreeDegreesAFrameAroundThePointWhileStayingUpright) {
    const Vec2 centre{2, -1};
    Finger().ShowRotateFinger(centre);
    EXPECT_TRUE(Finger().IsRotating());
    EXPECT_NEAR2(At(), 3, 0);
    Frames(30);  // 90 degrees clockwise: from up-right of the centre to down-right of it
    EXPECT_NEAR2(At(), 3, -2);
    engine::GameObject& picture = *hints.finger->FindChild("Finger");
    EXPECT_NEAR2(picture.transform().rotation().Rotate({1, 0, 0}), 1, 0);
    // 90 more frames at 3 degrees bring the total to 360, back to the first point.
    Frames(90);
    EXPECT_NEAR2(At(), 3, 0);

    Finger().CloseFinger();
    EXPECT_FALSE(Finger().IsRotating());
    EXPECT_FALSE(hints.finger->activeSelf());
}

TEST_F(FingerTipsTest, ClosingWithNothingRunningOnlyHides) {
    Finger().CloseFinger();
    Finger().CloseFinger();
    EXPECT_FALSE(hints.finger->activeSelf());
    EXPECT_FALSE(Finger().IsRotating());
}

// A level may ask for the finger in its own Awake, before the finger's root woke and hid itself.
class ShowsFingerOnWake : public engine::Component {
protected:
    void Awake() override { Finger_Tips::Instance().ShowFinger({0, 0}, {1, 1}, 1.0f, true); }
};

TEST_F(FingerTipsTest, AFingerShownBeforeItWokeStaysShown) {
    engine.RegisterScene("Early", [this](engine::Scene& scene) {
        // Created ahead of the hints so that its Awake comes before the finger's.
        scene.CreateObject("关卡").AddComponent<ShowsFingerOnWake>();
        hints = AddDentalHints(scene);
    });
    engine.LoadScene("Early");
    Frames(2);
    EXPECT_EQ(engine.activeSceneName(), "Early");
    EXPECT_TRUE(hints.finger->activeInHierarchy());
    EXPECT_EQ(&Finger().gameObject(), hints.finger);
}

}  // namespace
