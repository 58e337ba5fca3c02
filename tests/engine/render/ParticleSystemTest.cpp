/*
 * Drives particle systems inside a small seeded engine and reads back their counts, positions,
 * velocities and sizes. The shared fixture owns the engine and hands out quiet emitters, so a test
 * sees only the behaviour it switches on. Time moves in two ways: stepping engine frames covers
 * emission, scaling and lifetimes, while calling Simulate on a system advances it by a chosen span
 * in one go. The collision tests add a wall and a stand-alone query that is installed statically
 * for the whole ParticleSystem class, so it has to be removed again when a test ends.
 */
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/ParticleSystem.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using engine::Color;
using engine::Engine;
using engine::GameObject;
using engine::Particle;
using engine::ParticleSystem;
using engine::Vec3;

// Expected values treat one engine step as a sixtieth of a second, so StepFrames(60) counts as one
// second at time scale 1.
constexpr float kFrame = 1.0f / 60.0f;

class ParticleSystemTest : public ::testing::Test {
protected:
    // The scene has to be registered before it is loaded by name. Its build callback is empty, so
    // the objects under test come from the tests themselves.
    explicit ParticleSystemTest(std::uint64_t seed = 1) : engine_(Config(seed)) {
        engine_.RegisterScene("Test", [](engine::Scene&) {});
        engine_.LoadSceneNow("Test");
    }
    // Static because it runs in the initializer list, before engine_ or any other member exists.
    static engine::EngineConfig Config(std::uint64_t seed) {
        engine::EngineConfig c;
        c.seed = seed;
        return c;
    }
    /// A still emitter with no randomness unless a test adds it.
    ParticleSystem& MakeSystem(const std::string& name = "fx", Vec3 at = {}) {
        // AddComponent on an active object already starts playback, so the settings below reach a
        // system that is running. With rate 0 nothing is born until a test calls Emit or sets a
        // rate or burst, and a lifetime of 100 seconds outlasts the frames the tests step.
        GameObject& g = engine_.CreateObject(name);
        g.transform().SetPosition(at);
        auto& ps = g.AddComponent<ParticleSystem>();
        ps.rate = 0;
        ps.startSpeed = 0;
        ps.startLifetime = 100;
        return ps;
    }

    // Lives in the base fixture, so it is built before and destroyed after the members of a
    // derived fixture that refer to its objects.
    Engine engine_;
};

// At 10 per second, 60 frames give 10 particles and 30 more give 5. Scale 0 adds none, and at
// scale 2 thirty frames count as a full second, which brings 15 to 25.
TEST_F(ParticleSystemTest, EmitsAtItsRateOverScaledTime) {
    ParticleSystem& ps = MakeSystem();
    ps.rate = 10;
    EXPECT_TRUE(ps.IsPlaying());  // plays on awake
    engine_.StepFrames(60);
    EXPECT_EQ(ps.particleCount(), 10);
    engine_.StepFrames(30);
    EXPECT_EQ(ps.particleCount(), 15);
    engine_.SetTimeScale(0);
    engine_.StepFrames(60);
    EXPECT_EQ(ps.particleCount(), 15);
    engine_.SetTimeScale(2);
    engine_.StepFrames(30);
    EXPECT_EQ(ps.particleCount(), 25);
}

TEST_F(ParticleSystemTest, PlayOnAwakeOffWaitsForPlay) {
    GameObject& g = engine_.CreateObject("fx");
    // The object is inactive while the component is added, which holds back its awake until
    // SetActive(true) and leaves time to clear playOnAwake.
    g.SetActive(false);
    auto& ps = g.AddComponent<ParticleSystem>();
    ps.playOnAwake = false;
    g.SetActive(true);
    EXPECT_FALSE(ps.IsPlaying());
    engine_.StepFrames(60);
    EXPECT_EQ(ps.particleCount(), 0);
    ps.Play();
    engine_.StepFrames(60);
    // This system is not made by MakeSystem, so the 10 rests on the component's default rate and
    // lifetime.
    EXPECT_EQ(ps.particleCount(), 10);
}

TEST_F(ParticleSystemTest, ParticlesDieAtTheEndOfTheirLifetime) {
    ParticleSystem& ps = MakeSystem();
    ps.startLifetime = 0.55f;  // 33 frames
    ps.Emit(1);
    ASSERT_EQ(ps.particleCount(), 1);
    EXPECT_FLOAT_EQ(ps.particles()[0].remainingLifetime, 0.55f);
    engine_.StepFrames(32);
    ASSERT_EQ(ps.particleCount(), 1);
    EXPECT_NEAR(ps.particles()[0].remainingLifetime, 0.55f - 32 * kFrame, 1e-4f);
    // Two steps rather than one: 0.55 s ends right at frame 33, where rounding could leave a
    // sliver of life, so the check waits for frame 34.
    engine_.StepFrames(2);
    EXPECT_EQ(ps.particleCount(), 0);
}

// Each particle grows (or shrinks) from its own start size to endSizeScale times it, in step with its age.
TEST_F(ParticleSystemTest, SizeFollowsTheParticlesAgeToItsEndScale) {
    struct Case {
        float endScale;
        float atHalf;  // size at half its life, for a start size of 0.4
    };
    // Half way through life the scale is midway between 1 and endScale: for 3 it is 2, so 0.4
    // becomes 0.8; for 0 it is 0.5, giving 0.2.
    for (const Case c : {Case{1, 0.4f}, Case{3, 0.8f}, Case{0.5f, 0.3f}, Case{0, 0.2f}}) {
        SCOPED_TRACE(c.endScale);
        ParticleSystem& ps = MakeSystem();
        ps.startLifetime = 1;
        ps.startSize = 0.4f;
        ps.endSizeScale = c.endScale;
        ps.Emit(1);
        EXPECT_FLOAT_EQ(ps.particles()[0].size, 0.4f);
        engine_.StepFrames(30);
        ASSERT_EQ(ps.particleCount(), 1);
        EXPECT_NEAR(ps.particles()[0].size, c.atHalf, 1e-4f);
        engine_.StepFrames(29);
        // After 59 of 60 frames the size is still one sixtieth of the change short of its end. The
        // tolerance allows twice that, and shrinks to zero for endScale 1, where the size must not
        // move.
        EXPECT_NEAR(ps.particles()[0].size, 0.4f * c.endScale, 0.4f * std::abs(c.endScale - 1) / 30);
        engine_.Destroy(ps.gameObject());
        engine_.StepFrames(1);
    }
}

TEST_F(ParticleSystemTest, MaxParticlesCapsEmissionBurstsAndWrites) {
    ParticleSystem& ps = MakeSystem();
    ps.rate = 1000;
    ps.maxParticles = 25;
    engine_.StepFrames(60);
    EXPECT_EQ(ps.particleCount(), 25);
    ps.Emit(100);
    EXPECT_EQ(ps.particleCount(), 25);
    std::vector<Particle> many(40);
    ps.SetParticles(many);
    EXPECT_EQ(ps.particleCount(), 25);
    // Lowering the cap comes first, so that the steps after Clear, which at this rate would
    // otherwise refill the system, have no room to emit.
    ps.maxParticles = 0;
    ps.Clear();
    engine_.StepFrames(10);
    EXPECT_EQ(ps.particleCount(), 0);
}

TEST_F(ParticleSystemTest, StopEndsEmissionAndLetsParticlesPlayOut) {
    ParticleSystem& ps = MakeSystem();
    ps.rate = 10;
    ps.startLifetime = 0.5f;
    engine_.StepFrames(30);
    const int live = ps.particleCount();
    ASSERT_GT(live, 0);
    ps.Stop();
    EXPECT_FALSE(ps.IsPlaying());
    EXPECT_TRUE(ps.IsAlive());
    engine_.StepFrames(1);
    // Not an exact count, because the oldest particles reach their 0.5 s lifetime around this
    // frame.
    EXPECT_LE(ps.particleCount(), live);
    engine_.StepFrames(40);
    EXPECT_EQ(ps.particleCount(), 0);
    EXPECT_FALSE(ps.IsAlive());

    ps.Play();
    engine_.StepFrames(12);
    EXPECT_EQ(ps.particleCount(), 2);
    // The first argument extends the stop to child systems, the second removes the live particles
    // at once instead of letting them play out.
    ps.Stop(true, true);  // and clear
    EXPECT_EQ(ps.particleCount(), 0);
}

TEST_F(ParticleSystemTest, ACycleThatDoesNotLoopStopsPlayingOnceItsParticlesAreGone) {
    ParticleSystem& ps = MakeSystem();
    ps.loop = false;
    ps.duration = 1;
    ps.rate = 10;
    ps.startLifetime = 0.75f;
    engine_.StepFrames(90);  // 1.5 s: emission ended at 1 s; the last particles live on
    EXPECT_TRUE(ps.IsPlaying());
    EXPECT_FALSE(ps.IsEmitting());
    // Particles born near 1 s live until about 1.75 s, or frame 105. By frame 130 they are gone,
    // which is what finally turns IsPlaying false; IsEmitting had already ended with the cycle.
    engine_.StepFrames(40);
    EXPECT_EQ(ps.particleCount(), 0);
    EXPECT_FALSE(ps.IsPlaying());
}

TEST_F(ParticleSystemTest, BurstsFireOncePerCycle) {
    ParticleSystem& ps = MakeSystem();
    ps.duration = 1;
    // Each entry is a time within the cycle and a count. Frame 1 fires 7, frame 31 (0.52 s) adds
    // 3, frame 61 (1.02 s) starts the next cycle with 7 more, and frame 96 (1.6 s) has added its
    // 3, for 20.
    ps.bursts = {{0, 7}, {0.5f, 3}};
    engine_.StepFrames(1);
    EXPECT_EQ(ps.particleCount(), 7);
    engine_.StepFrames(30);
    EXPECT_EQ(ps.particleCount(), 10);
    engine_.StepFrames(30);  // into the second cycle
    EXPECT_EQ(ps.particleCount(), 17);
    engine_.StepFrames(35);
    EXPECT_EQ(ps.particleCount(), 20);
}

// Angles are in degrees, and expectedVelocity is for a start speed of 2. Direction 0 points along
// +x and 90 along +y before the emitter's own rotation is applied.
struct MotionCase {
    const char* what;
    Vec3 emitterEuler;
    float direction;
    Vec3 expectedVelocity;
};

TEST_F(ParticleSystemTest, StartSpeedFollowsTheDirectionTurnedWithTheEmitter) {
    const MotionCase cases[] = {
        {"to +x", {0, 0, 0}, 0, {2, 0, 0}},
        {"up", {0, 0, 0}, 90, {0, 2, 0}},
        {"emitter turned a quarter", {0, 0, 90}, 0, {0, 2, 0}},
        {"emitter mirrored by a half turn about y", {0, 180, 0}, 0, {-2, 0, 0}},
        {"mirrored keeps up as up", {0, 180, 0}, 90, {0, 2, 0}},
    };
    for (const MotionCase& c : cases) {
        ParticleSystem& ps = MakeSystem(c.what);
        ps.transform().SetEulerAngles(c.emitterEuler);
        ps.startSpeed = 2;
        ps.direction = c.direction;
        ps.Emit(1);
        ASSERT_EQ(ps.particleCount(), 1) << c.what;
        const Vec3 v = ps.particles()[0].velocity;
        EXPECT_NEAR(v.x, c.expectedVelocity.x, 1e-4f) << c.what;
        EXPECT_NEAR(v.y, c.expectedVelocity.y, 1e-4f) << c.what;
        // The emitter sits at the origin and has no gravity here, so half a second moves the
        // particle by exactly half its velocity.
        ps.Simulate(0.5f);
        EXPECT_NEAR(ps.particles()[0].position.x, c.expectedVelocity.x * 0.5f, 1e-4f) << c.what;
        EXPECT_NEAR(ps.particles()[0].position.y, c.expectedVelocity.y * 0.5f, 1e-4f) << c.what;
    }
}

TEST_F(ParticleSystemTest, GravityAcceleratesInWorldUnitsPerSecondSquared) {
    ParticleSystem& ps = MakeSystem();
    ps.gravity = {0, -10};
    ps.Emit(1);
    // Velocity is updated before position within a step: it becomes -5 first, then carries the
    // particle 5 * 0.5 = 2.5 down. Moving first would leave the particle at 0.
    ps.Simulate(0.5f);
    EXPECT_NEAR(ps.particles()[0].velocity.y, -5, 1e-4f);
    EXPECT_NEAR(ps.particles()[0].position.y, -2.5f, 1e-4f);
    for (int i = 0; i < 30; ++i) {
        ps.Simulate(kFrame);
    }
    // Thirty further frames add another half second and so another -5; the looser tolerance covers
    // rounding summed over the steps.
    EXPECT_NEAR(ps.particles()[0].velocity.y, -10, 1e-3f);
}

// Builds a separate engine per call, so no random state carries over between runs. The particles
// are returned by value, since the system holding them dies with the engine here.
std::vector<Particle> RunSeeded(std::uint64_t seed) {
    engine::EngineConfig c;
    c.seed = seed;
    Engine e(c);
    GameObject& g = e.CreateObject("fx");
    auto& ps = g.AddComponent<ParticleSystem>();
    ps.rate = 30;
    ps.spread = 360;
    ps.startSpeed = {1, 3};
    ps.startLifetime = {0.5f, 2};
    ps.startSize = {0.1f, 0.4f};
    ps.shapeRadius = 0.5f;
    ps.gravity = {0, -1};
    e.StepFrames(45);
    return ps.particles();
}

// Compares index by index, so the same particles in another order count as different, and lifetime
// and size must match without tolerance.
bool SameParticles(const std::vector<Particle>& a, const std::vector<Particle>& b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (size_t i = 0; i < a.size(); ++i) {
        if (a[i].position != b[i].position || a[i].velocity != b[i].velocity ||
            a[i].remainingLifetime != b[i].remainingLifetime || a[i].size != b[i].size) {
            return false;
        }
    }
    return true;
}

TEST(ParticleSystemSeedTest, TheSameSeedRepeatsExactlyAndAnotherDiffers) {
    const std::vector<Particle> first = RunSeeded(7);
    const std::vector<Particle> again = RunSeeded(7);
    const std::vector<Particle> other = RunSeeded(8);
    // Guards the comparisons below: two empty runs would match without showing anything.
    ASSERT_FALSE(first.empty());
    EXPECT_TRUE(SameParticles(first, again));
    EXPECT_FALSE(SameParticles(first, other));
    for (const Particle& p : first) {
        EXPECT_GE(p.size, 0.1f);
        EXPECT_LE(p.size, 0.4f);
        EXPECT_LE(p.startLifetime, 2.0f);
    }
}

TEST_F(ParticleSystemTest, ParticlesRelativeToATargetMoveWithIt) {
    GameObject& target = engine_.CreateObject("target");
    target.transform().SetPosition({5, 0, 0});
    ParticleSystem& ps = MakeSystem("fx", {6, 1, 0});
    ps.SetSimulationTarget(&target);
    EXPECT_EQ(ps.simulationSpace, engine::ParticleSpace::Custom);
    ps.Emit(1);
    // Emitter at (6, 1) minus target at (5, 0) is stored as (1, 1). Moving the target to x = 10
    // changes no stored position, only what ToWorld makes of it: (11, 1).
    EXPECT_EQ(ps.particles()[0].position, (Vec3{1, 1, 0}));  // relative to the target
    target.transform().SetPosition({10, 0, 0});
    EXPECT_EQ(ps.ToWorld(ps.particles()[0].position), (Vec3{11, 1, 0}));

    // Pulling the particles to the target's origin, the way a follow effect does.
    std::vector<Particle> buffer;
    buffer.reserve(static_cast<size_t>(ps.maxParticles));
    ASSERT_EQ(ps.GetParticles(buffer), 1);
    // Halves the offset from (1, 1) to (0.5, 0.5), which is (10.5, 0.5) in the world. The buffer
    // is the caller's own vector, so the edit counts only after SetParticles.
    buffer[0].position = Vec3::Lerp(buffer[0].position, {}, 0.5f);
    ps.SetParticles(buffer);
    EXPECT_EQ(ps.ToWorld(ps.particles()[0].position), (Vec3{10.5f, 0.5f, 0}));

    engine_.Destroy(target);
    engine_.StepFrames(1);
    EXPECT_EQ(ps.simulationTarget(), nullptr);
    EXPECT_EQ(ps.ToWorld({1, 2, 0}), (Vec3{1, 2, 0}));  // world space once the target is gone
}

TEST_F(ParticleSystemTest, LocalSpaceParticlesFollowTheEmitterAndGravityStaysWorldDown) {
    ParticleSystem& ps = MakeSystem("fx", {2, 0, 0});
    ps.simulationSpace = engine::ParticleSpace::Local;
    ps.transform().SetEulerAngles({0, 0, 90});
    ps.gravity = {0, -4};
    ps.Emit(1);
    EXPECT_EQ(ps.particles()[0].position, (Vec3{0, 0, 0}));
    // With the emitter turned 90 degrees, world down is local -x. Half a second at -4 gives a
    // speed of 2 and a shift of 1, which ToWorld turns back into y = -1 with x still 2.
    ps.Simulate(0.5f);
    const Vec3 world = ps.ToWorld(ps.particles()[0].position);
    EXPECT_NEAR(world.x, 2, 1e-4f);
    EXPECT_NEAR(world.y, -1, 1e-4f);
    ps.transform().SetPosition({5, 0, 0});
    EXPECT_NEAR(ps.ToWorld(ps.particles()[0].position).x, 5, 1e-4f);
}

TEST_F(ParticleSystemTest, PlayAndStopReachChildSystems) {
    ParticleSystem& parent = MakeSystem("parent");
    GameObject& kid = parent.gameObject().CreateChild("kid");
    auto& child = kid.AddComponent<ParticleSystem>();
    parent.Stop();
    EXPECT_FALSE(child.IsPlaying());
    parent.Play(false);
    EXPECT_FALSE(child.IsPlaying());
    // Stops the parent alone, so the Play below starts from a stopped parent and has to reach the
    // child, which is still stopped from the first Stop.
    parent.Stop(false);
    parent.Play();
    EXPECT_TRUE(child.IsPlaying());
}

TEST_F(ParticleSystemTest, DeactivatingClearsAndReactivatingPlaysAgain) {
    ParticleSystem& ps = MakeSystem();
    ps.rate = 10;
    engine_.StepFrames(30);
    ASSERT_GT(ps.particleCount(), 0);
    ps.gameObject().SetActive(false);
    // Checked without stepping a frame: deactivation itself clears the particles.
    EXPECT_EQ(ps.particleCount(), 0);
    EXPECT_FALSE(ps.IsPlaying());
    ps.gameObject().SetActive(true);
    EXPECT_TRUE(ps.IsPlaying());
}

// --- collisions ------------------------------------------------------------------------------------

class HitCounter : public engine::Component, public engine::ParticleCollisionReceiver {
public:
    void OnParticleCollision(GameObject& emitter) override {
        ++hits;
        // Keeps a copy of the name, not the emitter, so it can be read after the emitter has been
        // destroyed.
        lastEmitter = emitter.name();
    }
    int hits = 0;
    std::string lastEmitter;
};

/// Installs a collision query for one test: everything right of x = 1.05 is `wall`.
class FakeQuery {
public:
    // The callback captures this, so the object must stay where it was built while the query is
    // installed. A returned object means a hit and null means free space; the mask is recorded but
    // does not affect the answer.
    explicit FakeQuery(GameObject& wall) {
        ParticleSystem::SetCollisionQuery([this, &wall](engine::Vec2 p, int mask) -> GameObject* {
            ++queries;
            lastMask = mask;
            return p.x > 1.05f ? &wall : nullptr;
        });
    }
    // The query is static and would outlive this object, leaving later tests to call through a
    // dangling pointer.
    ~FakeQuery() { ParticleSystem::SetCollisionQuery(nullptr); }
    int queries = 0;
    int lastMask = 0;
};

class ParticleCollisionTest : public ParticleSystemTest {
protected:
    ParticleCollisionTest()
        : wall_(engine_.CreateObject("wall")), counter_(wall_.AddComponent<HitCounter>()), query_(wall_) {}

    ParticleSystem& Spray() {
        ParticleSystem& ps = MakeSystem("雾");
        // Frame 10 ends at x = 1.0 and frame 11 at 1.1. The wall's edge at 1.05 lies midway, so
        // rounding cannot move the hit to another frame.
        ps.startSpeed = 6;  // 0.1 units per frame: reaches the wall on the 11th frame
        ps.direction = 0;
        ps.collisions = true;
        ps.collisionLayerMask = 1 << 3;
        return ps;
    }

    // Declaration order matters: counter_ and query_ are both initialized from wall_, and query_
    // is destroyed first, before the engine that owns the wall.
    GameObject& wall_;
    HitCounter& counter_;
    FakeQuery query_;
};

TEST_F(ParticleCollisionTest, HitsKillParticlesAndTellTheHitObjectOncePerStep) {
    ParticleSystem& ps = Spray();
    ps.Emit(5);
    engine_.StepFrames(10);
    EXPECT_EQ(counter_.hits, 0);
    EXPECT_EQ(ps.particleCount(), 5);
    engine_.StepFrames(1);
    EXPECT_EQ(counter_.hits, 1);  // five particles, one call
    EXPECT_EQ(counter_.lastEmitter, "雾");
    EXPECT_EQ(ps.particleCount(), 0);
    EXPECT_EQ(query_.lastMask, 1 << 3);
}

TEST_F(ParticleCollisionTest, BouncingParticlesTurnBackAndLive) {
    ParticleSystem& ps = Spray();
    ps.collisionMode = engine::ParticleCollisionMode::Bounce;
    ps.bounciness = 0.5f;
    ps.Emit(1);
    engine_.StepFrames(11);
    ASSERT_EQ(ps.particleCount(), 1);
    EXPECT_EQ(counter_.hits, 1);
    // The speed of 6 is reversed and scaled by the bounciness of 0.5.
    EXPECT_NEAR(ps.particles()[0].velocity.x, -3, 1e-4f);
    EXPECT_LT(ps.particles()[0].position.x, 1.05f);
}

TEST_F(ParticleCollisionTest, NothingCollidesWhenOffDisabledOrWithoutAQuery) {
    ParticleSystem& ps = Spray();
    ps.collisions = false;
    ps.Emit(1);
    engine_.StepFrames(20);
    EXPECT_EQ(query_.queries, 0);
    EXPECT_EQ(ps.particleCount(), 1);

    // After 20 frames the particle is already at x = 2, past the wall's edge, so the first step
    // with collisions on hits at once.
    ps.collisions = true;
    counter_.SetEnabled(false);
    engine_.StepFrames(1);
    EXPECT_EQ(counter_.hits, 0);  // the particle died on the wall, but nobody listened
    EXPECT_EQ(ps.particleCount(), 0);

    // Removes the query before the fixture does; the new particle then passes 1.05 unhindered even
    // though collisions are still on.
    ParticleSystem::SetCollisionQuery(nullptr);
    counter_.SetEnabled(true);
    ps.Emit(1);
    engine_.StepFrames(20);
    EXPECT_EQ(ps.particleCount(), 1);
    EXPECT_EQ(counter_.hits, 0);
}

TEST_F(ParticleCollisionTest, AReceiverMayDestroyTheEmitterDuringTheCallback) {
    ParticleSystem& ps = Spray();
    class Destroyer : public engine::Component, public engine::ParticleCollisionReceiver {
    public:
        void OnParticleCollision(GameObject& emitter) override { engine().Destroy(emitter); }
    };
    wall_.AddComponent<Destroyer>();
    // Once the steps have run, ps may refer to a destroyed component, so the outcome is read
    // through this weak handle and not through ps.
    engine::Weak<GameObject> emitter(&ps.gameObject());
    ps.Emit(3);
    engine_.StepFrames(11);
    EXPECT_FALSE(emitter);
    EXPECT_EQ(counter_.hits, 1);
}

TEST_F(ParticleCollisionTest, AThrowingReceiverIsLoggedAndTheReceiversAfterItStillHear) {
    ParticleSystem& ps = Spray();
    class Thrower : public engine::Component, public engine::ParticleCollisionReceiver {
    public:
        void OnParticleCollision(GameObject&) override { throw std::runtime_error("splash"); }
    };
    wall_.AddComponent<Thrower>();
    // Added after the Thrower, while counter_ was added before it, so the two counts cover
    // receivers on both sides of the exception.
    HitCounter& after = wall_.AddComponent<HitCounter>();
    // Must exist before the frames run, to catch the message. That message carries the name of the
    // object that was hit and the exception's text.
    engine::LogCapture log;
    ps.Emit(1);
    engine_.StepFrames(11);
    EXPECT_EQ(counter_.hits, 1);
    EXPECT_EQ(after.hits, 1);
    EXPECT_TRUE(log.Contains("OnParticleCollision of wall failed: splash"));
}

}  // namespace
