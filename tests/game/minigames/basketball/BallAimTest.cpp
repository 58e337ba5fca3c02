#include <cmath>

#include "engine/ui/ModalPanel.h"
#include "tests/game/minigames/basketball/BasketballKit.h"

namespace {

constexpr float kPi = 3.14159265f;

engine::Vec2 Dir(float degrees, float length) {
    return {std::cos(degrees * kPi / 180) * length, std::sin(degrees * kPi / 180) * length};
}

}  // namespace

/// Aiming on the real ball of level 1, the goal panel closed. The ball waits at "BallPoint".
class BallAimTest : public BasketballTest {
protected:
    BallAimTest() {
        OpenAndStart();
        point = Ball().ballPoint();
    }
    int Dots() const { return static_cast<int>(Obj(BallCtrl::kPointContainer).childCount()); }

    engine::Vec2 point;
};

TEST_F(BallAimTest, TheBallWaitsAtTheBallPoint) {
    EXPECT_NEAR(point.x, basketballscene::kBallPointX, 1e-4);
    EXPECT_NEAR(point.y, basketballscene::kBallPointY, 1e-4);
    EXPECT_EQ(Ball().transform().position().xy(), point);
}

// A press 1 unit below the ball is moved 4 units above it at 55° (power 16, angle 85); the drag step of
// the same frame (dy -5) leaves power 6 and angle 55, so letting go at once does not shoot.
TEST_F(BallAimTest, APressBelowTheBallIsMovedAboveItAndTheSameFramesDragPullsItBack) {
    MessageCount cues(MsgKeys::PlayerAnim);
    Press(point + engine::Vec2{0, -1});
    EXPECT_NEAR(Ball()._power, 6, 1e-3);
    EXPECT_NEAR(Ball()._clickAngle, 55, 1e-3);
    Release(point + engine::Vec2{0, -1});
    EXPECT_FLOAT_EQ(Ball()._power, BallCtrl::kStartPower);
    EXPECT_FALSE(Ball().isFreezing());
    EXPECT_EQ(Dots(), 0);
    ASSERT_EQ(cues.keys.size(), 2u);
    EXPECT_EQ(cues.keys[0], "Ready");
    EXPECT_EQ(cues.keys[1], "Idle");
}

TEST_F(BallAimTest, OnlyAPowerAbove13Shoots) {
    struct Case {
        float power;
        bool shoots;
    };
    for (const Case c : {Case{13.0f, false}, Case{13.01f, true}}) {
        MessageCount cues(MsgKeys::PlayerAnim);
        Press(point);
        Ball()._power = c.power;
        Release(point);
        EXPECT_EQ(Ball().isFreezing(), c.shoots) << c.power;
        EXPECT_EQ(cues.keys.back(), c.shoots ? "Shot" : "Idle") << c.power;
        Seconds(BallCtrl::kLaunchDelay + 0.05);
        EXPECT_EQ(Ball().isShot(), c.shoots) << c.power;
        if (!c.shoots) {
            EXPECT_FLOAT_EQ(Ball()._power, BallCtrl::kStartPower);
        }
    }
}

// Up adds 2 power and 6° a unit, left 7° a unit; the launch direction stays within 25° and 88°.
TEST_F(BallAimTest, DraggingTunesPowerAndAngleWithinTheirLimits) {
    const engine::Vec2 start = point + engine::Vec2{2, 2};  // 45° from the ball: angle 75
    struct Case {
        engine::Vec2 move;
        float power;  // change
        float angle;  // stored angle, from 75
        float launchAngle;
    };
    const Case cases[] = {
        {{0, 1}, 2, 81, 81},    // one unit up
        {{-1, 0}, 0, 82, 82},   // one unit left
        {{4, -4}, -8, 25, 25},  // far right and down: 75 - 28 - 24 clamps at 25
        {{-2, 3}, 6, 107, 88},  // far up and left: stored 107, launched at most at 88
    };
    for (const Case& c : cases) {
        Press(start);
        const float power = Ball()._power;
        EXPECT_NEAR(Ball()._clickAngle, 75, 1e-3);
        MoveTo(start, start + c.move);
        EXPECT_NEAR(Ball()._power - power, c.power, 1e-3) << c.move.x << "," << c.move.y;
        EXPECT_NEAR(Ball()._clickAngle, c.angle, 1e-3) << c.move.x << "," << c.move.y;
        const engine::Vec3 v = Ball().MoveSpeed();
        EXPECT_NEAR(std::atan2(v.y, v.x) * 180 / kPi, c.launchAngle, 1e-3);
        EXPECT_NEAR(v.Length(), Ball()._power, 1e-3);
        Ball()._power = BallCtrl::kShootPower;  // let go without shooting, for the next case
        Release(start + c.move);
    }
}

// With MoveSpeed (14.14, 14.14) the press lays out 66 dots and keeps the rising ones, k = 0..7: dot 8 lies
// lower than dot 7. The first drag step of the press adds one more try (dot 8 again), also dropped.
TEST_F(BallAimTest, ThePressShowsTheRisingPartOfTheArc) {
    Press(point + Dir(15, 20.0f / 3));
    BallCtrl& ball = Ball();
    EXPECT_NEAR(ball._power, 20, 1e-3);
    EXPECT_NEAR(ball.MoveSpeed().x, 14.142f, 1e-3);
    EXPECT_NEAR(ball.MoveSpeed().y, 14.142f, 1e-3);
    EXPECT_EQ(static_cast<int>(std::floor(ball.MoveSpeed().Length() / 0.3f)), 66);
    Frames(1);
    ASSERT_EQ(Dots(), 8);
    EXPECT_EQ(ball.lineStep(), 8);
    engine::GameObject& container = Obj(BallCtrl::kPointContainer);
    for (int k = 0; k < 8; ++k) {
        // ballPoint + 0.1 k v + (0, 0.01 G k²), G = -10
        const engine::Vec3 want{point.x + 1.4142f * static_cast<float>(k),
                                point.y + 1.4142f * static_cast<float>(k) - 0.1f * static_cast<float>(k * k),
                                0};
        const engine::Vec3 at = container.child(static_cast<size_t>(k))->transform().position();
        EXPECT_NEAR(at.x, want.x, 2e-3) << k;
        EXPECT_NEAR(at.y, want.y, 2e-3) << k;
    }
    Release(point);
    Frames(1);
    EXPECT_EQ(Dots(), 0);
}

// The line gains a dot for each 0.5 units the finger moves away from the ball (while the arc rises there)
// and loses one for each 0.5 units it comes back, never going below 4.
TEST_F(BallAimTest, TheLineGrowsAndShrinksWithTheFingerButKeepsFourDots) {
    const engine::Vec2 start = point + engine::Vec2{2, 0.5f};
    Press(start);
    Frames(1);
    const int first = Dots();
    ASSERT_GE(first, BallCtrl::kMinDots);
    // Up, away from the ball: more power and angle, so the arc rises higher, and the finger's new
    // distance adds a dot for each 0.5 units.
    const engine::Vec2 out = start + engine::Vec2{0, 2.5f};
    MoveTo(start, out, 25);
    Frames(1);
    EXPECT_GT(Dots(), first);
    // Back in to the ball: a dot goes for each 0.5 units, down to four.
    MoveTo(out, point + engine::Vec2{0.01f, 0.2f}, 40);
    Frames(1);
    EXPECT_EQ(Dots(), BallCtrl::kMinDots);
    EXPECT_EQ(Ball().lineStep(), BallCtrl::kMinDots);
}

// Regression: letting go over a button left the dots and carried the power into the next press.
TEST_F(BallAimTest, ReleaseOverUICancelsTheAim) {
    MessageCount cues(MsgKeys::PlayerAnim);
    const engine::Vec2 start = point + engine::Vec2{3, 2};
    Press(start);
    Frames(1);
    ASSERT_GT(Dots(), 0);
    const engine::Vec2 pause = engine::ObjectToScreen(*e, Obj("暂停"));
    e->input().QueuePointerMove(pause);
    Frames(1);
    e->input().QueuePointerUp(pause);
    Frames(2);
    EXPECT_EQ(Dots(), 0);
    EXPECT_FLOAT_EQ(Ball()._power, BallCtrl::kStartPower);
    EXPECT_FALSE(Ball().isFreezing());
    EXPECT_EQ(cues.keys.back(), "Idle");
    EXPECT_FALSE(Active("暂停界面"));  // pressed elsewhere: no click on the button either
    Seconds(BallCtrl::kLaunchDelay + 0.1);
    EXPECT_FALSE(Ball().isShot());
    Press(start);
    EXPECT_NEAR(Ball()._power, BallCtrl::kStartPower + 1.5f * engine::Vec2::Distance(start, point), 1e-2);
}

// A press that began on a button is no aim, even when the finger then slides into the field.
TEST_F(BallAimTest, APressOnAButtonIsNoAim) {
    MessageCount cues(MsgKeys::PlayerAnim);
    const engine::Vec2 pause = engine::ObjectToScreen(*e, Obj("暂停"));
    e->input().QueuePointerDown(pause);
    Frames(1);
    e->input().QueuePointerMove(Screen(point + engine::Vec2{3, 3}));
    Frames(2);
    e->input().QueuePointerUp(Screen(point + engine::Vec2{3, 3}));
    Frames(2);
    EXPECT_EQ(Dots(), 0);
    EXPECT_EQ(cues.count, 0);
    Seconds(0.5);
    EXPECT_FALSE(Ball().isShot());
    EXPECT_FALSE(Ball().isFreezing());
}

// While the goal panel shows (the countdown has not started) a tap on the field aims nothing: the panel
// covers the screen.
TEST_F(BasketballTest, TheGoalPanelTakesTapsMeantForTheField) {
    Open(1);
    Seconds(1.6);
    ASSERT_TRUE(Active("投篮提示"));
    MessageCount cues(MsgKeys::PlayerAnim);
    const engine::Vec2 at = Ball().ballPoint() + engine::Vec2{3, 3};
    Press(at);
    Release(at);
    EXPECT_EQ(cues.count, 0);
    EXPECT_FALSE(Countdown().isStartCountdown());
}
