/*
 * Moves rigidbodies by forces, velocities, transforms and MovePosition, and checks the pose and
 * velocity after a known number of physics steps. Steps counts physics steps, while
 * engine.StepFrames counts frames of a sixtieth of a second, from which the engine works out how
 * many steps are due. Gravity is off unless a test turns it on, so a change of velocity comes from
 * the test's own calls. Tests that loop over cases end each one with Clear, so bodies of one case
 * cannot meet those of the next.
 */
#include "PhysicsTestKit.h"

namespace {

using engine::ForceMode2D;
using engine::RigidbodyType2D;
using physicstest::PhysicsFixture;
using physicstest::Recorder;
using physicstest::Vec2;
using physicstest::Vec3;

// The fixed step in seconds that the expected values are built on; 50 of them make one second.
constexpr float kStep = 0.02f;

class RigidbodyTest : public PhysicsFixture {
protected:
    RigidbodyTest() { physics.SetGravity({0, 0}); }
};

TEST_F(RigidbodyTest, AForceActsForOneStepAndAnImpulseAtOnce) {
    struct Case {
        float mass;
        Vec2 size;  // shapes of any size: the mass is the body's own
        Vec2 force;
    };
    const Case cases[] = {
        {1, {1, 1}, {10, 0}}, {2, {1, 1}, {10, -4}}, {0.5f, {3, 0.2f}, {0, 7}}, {4, {0.1f, 0.1f}, {-8, 2}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "mass " << c.mass);
        engine::GameObject& g = BoxAt("body", {}, c.size);
        engine::Rigidbody2D& rb = Body(g);
        rb.SetMass(c.mass);
        Steps(1);
        rb.AddForce(c.force);
        Steps(1);
        // A force changes velocity by force * step / mass: {10, -4} on mass 2 gives {0.1, -0.04}.
        // The same vector as an impulse gives {5, -2}, with no step length in it.
        const Vec2 dv = c.force * (kStep / c.mass);
        EXPECT_NEAR(rb.velocity().x, dv.x, 1e-5f);
        EXPECT_NEAR(rb.velocity().y, dv.y, 1e-5f);
        Steps(3);  // acted once: the velocity holds
        EXPECT_NEAR(rb.velocity().x, dv.x, 1e-5f);
        EXPECT_NEAR(rb.velocity().y, dv.y, 1e-5f);

        // The velocity is cleared so that the impulse can be read alone. No step follows it,
        // because an impulse has to show in the velocity straight away.
        rb.SetVelocity({});
        rb.AddForce(c.force, ForceMode2D::Impulse);
        EXPECT_NEAR(rb.velocity().x, c.force.x / c.mass, 1e-5f);
        EXPECT_NEAR(rb.velocity().y, c.force.y / c.mass, 1e-5f);
        Clear();
    }
}

TEST_F(RigidbodyTest, ForcesAddedBetweenTwoStepsAddUp) {
    engine::GameObject& g = BoxAt("body", {});
    engine::Rigidbody2D& rb = Body(g);
    Steps(1);
    rb.AddForce({5, 0});
    // This frame is shorter than a fixed step, so the force has to be kept. The next 0.015 seconds
    // complete 0.02, and the one step that runs uses the sum of 10, for a velocity of 0.2.
    engine.Step(0.005);  // no step in this frame
    ASSERT_EQ(physics.stepCount(), 1);
    rb.AddForce({5, 0});
    engine.Step(0.015);
    ASSERT_EQ(physics.stepCount(), 2);
    EXPECT_NEAR(rb.velocity().x, 10 * kStep, 1e-5f);
}

TEST_F(RigidbodyTest, ForcesAndVelocityWaitWhileTheBodyIsOutOfTheWorld) {
    engine::GameObject& g = BoxAt("body", {});
    engine::Rigidbody2D& rb = Body(g);
    g.SetActive(false);
    // While the object is inactive the velocity can be set and read back, and the force is stored.
    // The first step after activation applies it: 4 * 0.02 = 0.08 along x, with y still 1.
    rb.AddForce({4, 0});
    rb.SetVelocity({0, 1});
    EXPECT_EQ(rb.velocity(), (Vec2{0, 1}));
    g.SetActive(true);
    Steps(1);
    EXPECT_NEAR(rb.velocity().x, 4 * kStep, 1e-5f);
    EXPECT_NEAR(rb.velocity().y, 1, 1e-5f);
    // Deactivating keeps the motion for when it comes back.
    g.SetActive(false);
    g.SetActive(true);
    EXPECT_NEAR(rb.velocity().y, 1, 1e-5f);
}

TEST_F(RigidbodyTest, AtTimeScaleZeroNoStepRuns) {
    physics.SetGravity({0, -9.81f});
    engine::GameObject& ground = BoxAt("ground", {0, -1}, {10, 1});
    engine::GameObject& ball = BallAt("ball", {0, 2});
    Body(ball);
    Record(ground);
    Steps(1);
    const Vec3 before = ball.transform().position();
    engine.SetTimeScale(0);
    const long long steps = physics.stepCount();
    // Two seconds of frames at scale 0 must not pile up as owed time: the later second runs 50
    // steps, not 150.
    engine.StepFrames(120);
    EXPECT_EQ(physics.stepCount(), steps);
    EXPECT_EQ(ball.transform().position(), before);
    EXPECT_TRUE(Take().empty());
    engine.SetTimeScale(1);
    // A second of free fall covers about 4.9 units, more than enough to reach the ground, whose
    // top is at y -0.5.
    engine.StepFrames(60);
    EXPECT_EQ(physics.stepCount(), steps + 50);
    EXPECT_EQ(Take(), (physicstest::Journal{"ground.collisionEnter(ball)"}));
}

TEST_F(RigidbodyTest, PhysicsStepsEveryFixedStepOfScaledTime) {
    struct Case {
        float timeScale;
        float fixedStep;
        int frames;
        long long steps;
    };
    // Steps are frames / 60 * scale / fixed step: 60 frames at half speed give 0.5 / 0.02 = 25,
    // and 30 frames with a step of 0.01 give 50.
    const Case cases[] = {{1, 0.02f, 60, 50}, {0.5f, 0.02f, 60, 25}, {2, 0.02f, 60, 100}, {1, 0.01f, 30, 50}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "scale " << c.timeScale << ", step " << c.fixedStep);
        // Both settings outlast a case, so each case sets both.
        engine.SetTimeScale(c.timeScale);
        engine.time().fixedDeltaTime = c.fixedStep;
        engine::GameObject& g = BoxAt("body", {});
        engine::Rigidbody2D& rb = Body(g);
        rb.SetVelocity({1, 0});
        Steps(1);
        const long long before = physics.stepCount();
        const float x0 = g.transform().position().x;
        engine.StepFrames(c.frames);
        EXPECT_EQ(physics.stepCount() - before, c.steps);
        // At a velocity of 1 the distance equals the simulated time, so this also shows that the
        // body moves by the changed step length.
        EXPECT_NEAR(g.transform().position().x - x0, static_cast<float>(c.steps) * c.fixedStep, 1e-4f);
        Clear();
    }
}

TEST_F(RigidbodyTest, ABodyWritesItsPoseBackKeepingZAndWhatCodeMovesTeleportsIt) {
    engine::GameObject& g = BoxAt("body", {1, 2, 5});
    engine::Rigidbody2D& rb = Body(g);
    rb.SetVelocity({1, 0});
    rb.SetAngularVelocity(90);
    // Drag would slow the turn, and 50 steps would then fall short of the full 90 degrees.
    rb.SetAngularDrag(0);
    Steps(50);
    EXPECT_NEAR(g.transform().position().x, 2, 1e-3f);
    EXPECT_NEAR(g.transform().position().y, 2, 1e-5f);
    EXPECT_EQ(g.transform().position().z, 5);
    EXPECT_NEAR(g.transform().eulerAngles().z, 90, 0.05f);
    EXPECT_NEAR(rb.rotation(), 90, 0.05f);

    // A pose written by code replaces the body's own before the next step, which then moves on
    // from there with the old velocities: x -4 + 0.02, rotation 10 + 1.8 degrees. The body writes
    // back x, y and the turn, and z stays whatever code last set.
    g.transform().SetPosition({-4, 3, 7});
    g.transform().SetEulerAngles({0, 0, 10});
    Steps(1);
    EXPECT_NEAR(rb.position().x, -4 + kStep, 1e-4f);  // the velocity was kept
    EXPECT_NEAR(rb.position().y, 3, 1e-5f);
    EXPECT_EQ(g.transform().position().z, 7);
    EXPECT_NEAR(rb.rotation(), 10 + 90 * kStep, 0.01f);
}

TEST_F(RigidbodyTest, AMirroredObjectStaysMirroredAsItTurns) {
    engine::GameObject& g = BoxAt("body", {}, {2, 1});
    // The mirroring is a half turn about y. If the body wrote back a bare z angle, that half turn
    // would be lost and the local z axis would point to +1 again.
    g.transform().SetEulerAngles({0, 180, 0});
    engine::Rigidbody2D& rb = Body(g);
    rb.SetAngularVelocity(90);
    rb.SetAngularDrag(0);
    Steps(50);
    // The local x axis, mirrored to -x, turned a quarter counter-clockwise: pointing down.
    const Vec3 x = g.transform().rotation().Rotate({1, 0, 0});
    EXPECT_NEAR(x.x, 0, 2e-3f);
    EXPECT_NEAR(x.y, -1, 2e-3f);
    const Vec3 z = g.transform().rotation().Rotate({0, 0, 1});
    EXPECT_NEAR(z.z, -1, 1e-4f);
}

TEST_F(RigidbodyTest, KinematicBodiesFollowTheirVelocityAndStaticOnesStay) {
    engine::GameObject& k = BoxAt("kinematic", {0, 0});
    engine::Rigidbody2D& kinematic = Body(k, RigidbodyType2D::Kinematic);
    kinematic.SetVelocity({2, 0});
    kinematic.AddForce({100, 0});  // forces move only dynamic bodies
    engine::GameObject& s = BoxAt("static", {0, 3});
    engine::Rigidbody2D& still = Body(s, RigidbodyType2D::Static);
    still.SetVelocity({2, 0});
    // The zone spans x 0.75 to 1.25. The box, half a unit to each side, enters when its centre
    // passes 0.25 and leaves at 1.75, before the 50 steps end at 2, so one enter and one exit are
    // due.
    engine::GameObject& zone = BoxAt("zone", {1, 0}, {0.5f, 2}, true);
    Recorder& onZone = Record(zone);
    Steps(50);
    EXPECT_NEAR(k.transform().position().x, 2, 1e-3f);
    EXPECT_EQ(kinematic.velocity(), (Vec2{2, 0}));
    EXPECT_EQ(s.transform().position(), (Vec3{0, 3, 0}));
    EXPECT_EQ(still.velocity(), (Vec2{}));
    // It swept through the trigger on its way.
    EXPECT_EQ(onZone.Count("triggerEnter"), 1);
    EXPECT_EQ(onZone.Count("triggerExit"), 1);
}

TEST_F(RigidbodyTest, MovePositionArrivesWithinTheStep) {
    struct Case {
        RigidbodyType2D type;
        Vec2 to;
        bool gravity;
    };
    const Case cases[] = {
        {RigidbodyType2D::Kinematic, {1.5f, 0.5f}, false},
        {RigidbodyType2D::Kinematic, {30, -20}, false},  // farther than a step can take it: placed there
        {RigidbodyType2D::Dynamic, {1, 1}, true},
        {RigidbodyType2D::Static, {2, 2}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "to " << c.to.x << ", " << c.to.y);
        // Gravity during one step would shift the body by 9.81 * 0.02 * 0.02, about 0.004, far
        // beyond the tolerance of 1e-4. The dynamic case therefore shows that the move ends on its
        // target despite gravity.
        physics.SetGravity(c.gravity ? Vec2{0, -9.81f} : Vec2{});
        engine::GameObject& g = BoxAt("body", {});
        engine::Rigidbody2D& rb = Body(g, c.type);
        Steps(1);
        rb.MovePosition(c.to);
        Steps(1);
        EXPECT_NEAR(g.transform().position().x, c.to.x, 1e-4f);
        EXPECT_NEAR(g.transform().position().y, c.to.y, 1e-4f);
        // The speed needed to arrive in one step must not stay behind as velocity, or the body
        // would drift on in the next.
        if (c.type == RigidbodyType2D::Kinematic) {
            EXPECT_EQ(rb.velocity(), (Vec2{}));
        }
        Clear();
    }
}

TEST_F(RigidbodyTest, ASleepingBodyWakesWhenWhatItLiesOnMovesAway) {
    physics.SetGravity({0, -9.81f});
    engine::GameObject& shelf = BoxAt("shelf", {0, -1}, {4, 1});
    // The box starts 0.01 above the shelf's top at -0.5, so it settles quickly and has time to
    // fall asleep.
    engine::GameObject& box = BoxAt("box", {0, 0.01f});
    engine::Rigidbody2D& rb = Body(box);
    Steps(60);
    // Without this the rest would prove nothing, since a body that never slept falls anyway.
    ASSERT_TRUE(rb.IsSleeping());
    // The shelf has no rigidbody and is moved through its transform alone; that has to wake the
    // box resting on it. Thirty steps of free fall are about 1.8 units.
    shelf.transform().SetPosition({10, -1, 0});
    Steps(30);
    EXPECT_TRUE(rb.IsAwake());
    EXPECT_LT(box.transform().position().y, -0.5f);
}

TEST_F(RigidbodyTest, TheBodyTypeCanChangeInPlay) {
    physics.SetGravity({0, -9.81f});
    engine::GameObject& g = BoxAt("body", {});
    engine::Rigidbody2D& rb = Body(g, RigidbodyType2D::Static);
    Steps(10);
    EXPECT_EQ(g.transform().position().y, 0);
    rb.SetBodyType(RigidbodyType2D::Dynamic);
    rb.SetMass(3);
    Steps(10);
    // Ten steps of gravity give about -1.96, whatever the mass.
    EXPECT_LT(rb.velocity().y, -1);
    // Turning static again drops the velocity and holds the body where it had fallen to.
    rb.SetBodyType(RigidbodyType2D::Static);
    const float y = g.transform().position().y;
    Steps(10);
    EXPECT_EQ(g.transform().position().y, y);
    EXPECT_EQ(rb.velocity(), (Vec2{}));
}

// Three bodies share one run of 50 steps, set 5 units apart so that they do not touch. Half of
// gravity 10 for one second gives the first a velocity of -5.
TEST_F(RigidbodyTest, GravityScaleDragAndFrozenRotation) {
    physics.SetGravity({0, -10});
    engine::GameObject& a = BoxAt("a", {});
    engine::Rigidbody2D& light = Body(a);
    light.SetGravityScale(0.5f);
    engine::GameObject& b = BoxAt("b", {5, 0});
    engine::Rigidbody2D& frozen = Body(b);
    frozen.SetFreezeRotation(true);
    // The torque would spin a free body; with rotation frozen neither the angular velocity nor the
    // angle may change.
    frozen.AddTorque(50);
    frozen.SetGravityScale(0);
    engine::GameObject& c = BoxAt("c", {10, 0});
    engine::Rigidbody2D& damped = Body(c);
    damped.SetGravityScale(0);
    damped.SetDrag(1);
    damped.SetVelocity({1, 0});
    Steps(50);
    EXPECT_NEAR(light.velocity().y, -5, 1e-3f);
    EXPECT_EQ(frozen.angularVelocity(), 0);
    EXPECT_NEAR(b.transform().eulerAngles().z, 0, 1e-4f);
    EXPECT_LT(damped.velocity().x, 0.7f);  // 1 / (1 + 0.02)^50 is about 0.37
    EXPECT_GT(damped.velocity().x, 0.3f);
}

}  // namespace
