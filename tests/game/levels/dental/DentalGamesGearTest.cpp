/*
 * Checks the gear that screws two teeth into their sockets, first its angle arithmetic alone, then
 * in the scene with a simulated finger circling it. The fixture sets the teeth in place directly
 * instead of playing the earlier steps, so the progress count starts at 0 and each seated tooth
 * adds one.
 */
#include "game/levels/dental/DentalGamesGear.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/game/levels/dental/DentalGamesKit.h"

namespace {

using engine::Vec2;
using engine::Vec3;

TEST(DentalGamesGearAngleTest, TheGearPointsAtThePointerAndClockwiseStepsAreTold) {
    // Straight left must give 180, not -180, and a pointer exactly on the centre, which has no
    // direction, gives 0.
    const struct {
        Vec2 towards;
        float angle;
    } points[] = {{{1, 0}, 0},  {{0, 1}, 90},     {{-1, 0}, 180}, {{0, -1}, -90},
                  {{1, 1}, 45}, {{-1, -1}, -135}, {{0, 0}, 0}};
    for (const auto& p : points) {
        EXPECT_NEAR(DentalGamesGear::PointingAngle({0, 0}, p.towards), p.angle, 1e-3)
            << p.towards.x << "," << p.towards.y;
    }
    // The sign of the difference is not enough: 90 to -90 falls by 180 degrees and counts, while
    // 179 to -179 falls by 358 and must be refused.
    const struct {
        float from;
        float to;
        bool clockwise;
    } steps[] = {
        {10, 5, true},      {5, 10, false},     {-170, -175, true},
        {90, -90, true},    {-179, 179, false},  // clockwise across -180: a jump of the turn, dropped
        {179, -179, false},                      // anticlockwise across 180
        {30, 30, false},
    };
    for (const auto& s : steps) {
        const float delta = DentalGamesGear::TurnOf(engine::Quat::Euler(0, 0, s.to)) -
                            DentalGamesGear::TurnOf(engine::Quat::Euler(0, 0, s.from));
        EXPECT_EQ(DentalGamesGear::IsClockwiseStep(delta), s.clockwise) << s.from << " -> " << s.to;
    }
}

/// Both good teeth set in their sockets, waiting for the gear.
class DentalGamesGearTest : public DentalGamesKit {
protected:
    DentalGamesGearTest() {
        Obj("口腔/托盘").SetActive(true);
        for (int i = 1; i <= 2; ++i) {
            const std::string n = std::to_string(i);
            engine::GameObject& tooth = Obj("口腔/托盘/好牙" + n);
            tooth.SetActive(true);
            tooth.SetParent(&Obj("口腔/牙槽" + n));
            // Set after the reparenting, because the offset is measured from the socket, whose
            // seat is local (0, 0). Equal x and y put the tooth on the diagonal it moves along.
            tooth.transform().SetLocalPosition({0.3f, 0.3f, 0});
            teeth_[i - 1] = &tooth;
        }
        Obj("口腔/齿轮").SetActive(true);
        Frames(1);
        gear_ = At("口腔/齿轮");
    }
    float x(int i) { return teeth_[i]->transform().localPosition().x; }
    // Negative `turns` go clockwise. The press lands right of the centre, so the circle starts at
    // angle 0.
    void Turn(float turns, double seconds) {
        Press(gear_ + Vec3{1, 0, 0});
        Circle(gear_, 1, turns, seconds);
        Release();
    }

    engine::GameObject* teeth_[2] = {};
    Vec3 gear_;
};

TEST_F(DentalGamesGearTest, TurningBackOrFlingingMovesNoTooth) {
    const struct {
        const char* name;
        float turns;
        // The second case makes 25 turns a second; the seating test below makes one.
        double seconds;
    } cases[] = {{"anticlockwise", 3, 3}, {"clockwise, too fast", -5, 0.2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Turn(c.turns, c.seconds);
        EXPECT_EQ(x(0), 0.3f);
        EXPECT_EQ(x(1), 0.3f);
    }
    EXPECT_EQ(count(), 0);
    EXPECT_TRUE(log.Contains("转动齿轮"));
}

// Clockwise turns screw both teeth down together; each is seated once, at local (0, 0), and then takes no
// further part however long the turning goes on.
TEST_F(DentalGamesGearTest, ClockwiseTurnsSeatEachToothOnce) {
    Turn(-2, 2);
    EXPECT_LT(x(0), 0.3f);
    EXPECT_EQ(x(0), x(1)) << "both move together";
    EXPECT_EQ(teeth_[0]->transform().localPosition().y, x(0)) << "down along the diagonal";
    Turn(-10, 10);
    EXPECT_EQ(count(), 2);
    // Turning on after both are seated would push the count past 2 if a tooth could report again.
    Turn(-4, 4);
    EXPECT_EQ(count(), 2);
    // Compared exactly, so a tooth that stops just short of its seat or overshoots it fails.
    for (engine::GameObject* t : teeth_) {
        EXPECT_EQ(t->transform().localPosition().x, 0);
        EXPECT_EQ(t->transform().localPosition().y, 0);
    }
}

}  // namespace
