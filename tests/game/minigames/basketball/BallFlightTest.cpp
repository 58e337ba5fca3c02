#include <algorithm>
#include <cmath>
#include <map>

#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "tests/game/minigames/basketball/BasketballKit.h"

/// Flights of the real balls of level 9 (a goal of 45, so no test ends the level by scoring).
class BallFlightTest : public BasketballTest {
protected:
    BallFlightTest() { OpenAndStart(9); }

    /// Carries the waiting ball along `path` (world points) in steps of 0.1 units, two frames at each so
    /// that every step sees a physics step: the ball's triggers report as they would in flight.
    void Carry(std::initializer_list<engine::Vec2> path) {
        engine::GameObject& ball = Ball().gameObject();
        engine::Vec2 at = ball.transform().position().xy();
        for (engine::Vec2 p : path) {
            const int steps = std::max(1, static_cast<int>(std::ceil(engine::Vec2::Distance(at, p) / 0.1f)));
            for (int i = 1; i <= steps; ++i) {
                const engine::Vec2 q = at + (p - at) * (static_cast<float>(i) / static_cast<float>(steps));
                ball.transform().SetPosition({q.x, q.y, 0});
                Frames(2);
            }
            at = p;
        }
    }
    /// Puts the waiting ball at `p` at once.
    void Put(engine::Vec2 p) {
        Ball().transform().SetPosition({p.x, p.y, 0});
        Frames(2);
    }
    static constexpr engine::Vec2 kBelowGoal{0, -1.2f};

    MessageCount score{MsgKeys::Score};
    MessageCount clean{MsgKeys::CleanShot};
    MessageCount next{MsgKeys::NextBall};
    MessageCount letter{MsgKeys::GetLetter};
};

// Dot k shows where the ball is 0.1 k s after the launch. The dots fall at 10 units/s²; the ball falls under
// its scripted -10 and the world's -9.81 at scale 1.1, 10.4 units/s² in all, stepped every 0.02 s, so it
// runs 0.3955 t² + 0.208 t below the dots: 0.34 units at the seventh dot, a ball's radius.
TEST_F(BallFlightTest, TheDotsShowTheFlight) {
    engine::PhysicsWorld* world = engine::PhysicsWorld::Current();
    ASSERT_NE(world, nullptr);
    EXPECT_NEAR(world->gravity().y, -9.81f, 1e-4);
    PlaceBasket({3, 9});  // out of the way
    const engine::Vec2 from = Ball().ballPoint();
    const engine::Vec2 press = from + engine::Vec2{6.44f, 1.725f};  // 15°, 6.67 units: 45°, power 20
    Press(press);
    std::vector<engine::Vec3> dots;
    engine::GameObject& container = Obj(BallCtrl::kPointContainer);
    for (size_t k = 0; k < container.childCount(); ++k) {
        dots.push_back(container.child(k)->transform().position());
    }
    ASSERT_EQ(dots.size(), 8u);
    Release(press);
    BallCtrl& ball = Ball();
    long long launch = -1;
    std::map<long long, engine::Vec3> flight;  // by physics steps since the launch
    for (int i = 0; i < 120; ++i) {
        Frames(1);
        if (launch < 0 && ball.isShot()) {
            launch = world->stepCount();  // this frame's step came before the launch
        }
        if (launch >= 0) {
            flight[world->stepCount() - launch] = ball.transform().position();
        }
    }
    for (size_t k = 1; k < dots.size(); ++k) {
        const long long steps = static_cast<long long>(k) * 5;  // 0.1 k s in steps of 0.02 s
        ASSERT_TRUE(flight.count(steps)) << k;
        const float t = 0.1f * static_cast<float>(k);
        EXPECT_NEAR(flight[steps].x, dots[k].x, 1e-3) << k;
        EXPECT_NEAR(dots[k].y - flight[steps].y, 0.3955f * t * t + 0.2079f * t, 0.01f) << k;
        EXPECT_LT(dots[k].y - flight[steps].y, 0.35f) << k;
    }
}

TEST_F(BallFlightTest, OneScorePerBasket) {
    for (engine::Vec2 rim : {engine::Vec2{1.5f, 0}, engine::Vec2{3, -2.5f}, engine::Vec2{1, 4}}) {
        PlaceBasket(rim);
        const int scored = score.count;
        const int balls = next.count;
        const int points = UI().curScore();
        Shoot(AimAt(rim));
        ASSERT_TRUE(Until([&] { return next.count > balls; }));
        Seconds(BallCtrl::kDestroyDelay);
        EXPECT_EQ(score.count - scored, 1) << rim.x << "," << rim.y;
        EXPECT_EQ(next.count - balls, 1) << rim.x << "," << rim.y;
        // A clean shot scores its extra point as well.
        EXPECT_EQ(UI().curScore() - points, 1 + (clean.count > 0 ? 1 : 0));
        clean.count = 0;
    }
}

TEST_F(BallFlightTest, StraightThroughTheHoopIsACleanShot) {
    const engine::Vec2 rim{1.5f, 2};
    PlaceBasket(rim);
    Put(rim + engine::Vec2{0, 1});
    Carry({rim + kBelowGoal});
    EXPECT_EQ(clean.count, 1);
    EXPECT_EQ(score.count, 1);
    EXPECT_TRUE(log.Contains("空心球"));
}

// Regression: a ball that touched the rim, bounced up out of the hoop and came down into it again counted
// the first zone twice and made a clean shot.
TEST_F(BallFlightTest, NoCleanShotAfterTheRim) {
    const engine::Vec2 rim{1.5f, 2};
    PlaceBasket(rim);
    // Down past the back rim's end, 0.40 from it: inside its trigger, clear of the rim itself; then up
    // out of the hoop and down through it.
    Put(rim + engine::Vec2{0.22f, 1});
    Carry({rim + engine::Vec2{0.22f, 0.05f}});
    EXPECT_FALSE(Active("空心区2"));
    Carry({rim + engine::Vec2{0, 0.9f}, rim + kBelowGoal});
    EXPECT_EQ(clean.count, 0);
    EXPECT_EQ(score.count, 1);
}

TEST_F(BallFlightTest, ABallThroughTheGoalTwiceScoresOnce) {
    const engine::Vec2 rim{1.5f, 2};
    PlaceBasket(rim);
    Put(rim + engine::Vec2{0, 1});
    Carry({rim + kBelowGoal, rim + engine::Vec2{0, 0.9f}, rim + kBelowGoal});
    EXPECT_EQ(score.count, 1);
    EXPECT_EQ(UI().curScore(), 2);  // the clean shot's point and the goal's
}

TEST_F(BallFlightTest, ALetterComesWithTheGoalAndIsLostOnAMiss) {
    const engine::Vec2 rim{1.5f, 2};
    PlaceBasket(rim);
    const std::string& first = Mgr()._letters[static_cast<size_t>(Mgr().letterOrder()[0])];
    engine::GameObject* made = e->Instantiate(first, {-1, 2, 0}, engine::Quat());
    ASSERT_NE(made, nullptr);
    const std::string name = made->name();
    Frames(1);
    // Through the letter and into the floor: the letter is gone and nothing is collected.
    BallCtrl& missed = Ball();
    Put({-1, 2});
    Put({-1, -4.75f});
    EXPECT_EQ(e->Find(name), nullptr);
    EXPECT_TRUE(missed.isGetLetter());
    EXPECT_EQ(next.count, 1);
    EXPECT_EQ(letter.count, 0);
    EXPECT_EQ(Mgr().lettersCollected(), 0);

    // The next ball takes another and scores with it: "GetLetter" with the letter's name, then "Score".
    Frames(2);
    PlaceBasket(rim);
    ASSERT_NE(e->Instantiate(first, {-1, 2, 0}, engine::Quat()), nullptr);
    Frames(1);
    MessageCount order(MsgKeys::Score);
    Put({-1, 2});
    Put(rim + engine::Vec2{0, 1});
    Carry({rim + kBelowGoal});
    ASSERT_EQ(letter.count, 1);
    EXPECT_EQ(letter.keys[0], name);
    EXPECT_EQ(order.count, 1);
    EXPECT_EQ(Mgr().lettersCollected(), 1);
}

// A ball that comes to rest off the floor (on the rim, on top of the backboard) leaves play as one touching
// a wall does, so the game never waits for a ball that will not fall.
TEST_F(BallFlightTest, ABallAtRestOffTheFloorLeavesPlay) {
    PlaceBasket({3, 9});
    // A shelf under the ball's start and a bar just above it: the ball's flight ends at once and it lies
    // on the shelf.
    const engine::Vec2 from = Ball().ballPoint();
    engine::GameObject& shelf = e->CreateObject("架子");
    shelf.transform().SetPosition({from.x, from.y - 0.6f, 0});
    shelf.AddComponent<engine::BoxCollider2D>(engine::Vec2{3, 0.3f});
    engine::GameObject& bar = e->CreateObject("横杆");
    bar.transform().SetPosition({from.x + 0.3f, from.y + 0.5f, 0});
    bar.AddComponent<engine::BoxCollider2D>(engine::Vec2{1.2f, 0.2f});
    Frames(2);
    const engine::Vec2 press = from + engine::Vec2{3, 2};
    Shoot({press, 0, 0});
    ASSERT_TRUE(Until([&] { return Ball().launched() && !Ball().isShot(); }, 2));
    engine::GameObject& resting = Ball().gameObject();
    EXPECT_TRUE(Until([&] { return next.count > 0; }, 4));
    EXPECT_TRUE(log.Contains("球停住了"));
    EXPECT_NE(Mgr().curBall(), &resting);
}
