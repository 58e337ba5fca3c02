#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/render/ParticleCollisionReceiver.h"
#include "engine/render/Sprite.h"

#include <functional>
#include <span>
#include <vector>

namespace engine {

class Random;

/// One live particle. Position and velocity are in the system's simulation space (world, or the local
/// space of the emitter or of the simulation target).
struct Particle {
    Vec3 position;
    Vec3 velocity;                // units per second
    float remainingLifetime = 0;  // seconds; the particle dies when this reaches zero
    float startLifetime = 0;      // seconds it was born with
    Color color = Color::White();
    float size = 0.1f;       // world units across
    float startSize = 0.1f;  // ... when it was born
};

/// A value picked at random between `min` and `max` for each new particle; one number sets both.
struct MinMax {
    float min = 0;
    float max = 0;
    constexpr MinMax() = default;
    constexpr MinMax(float v) : min(v), max(v) {}
    constexpr MinMax(float lo, float hi) : min(lo), max(hi) {}
    float Pick(Random& random) const;
};

/// A number of particles emitted at once, `time` seconds into each emission cycle.
struct ParticleBurst {
    float time = 0;
    int count = 0;
};

enum class ParticleSpace {
    World,   // particles stay where they were born when the emitter moves
    Local,   // particles move with the emitter
    Custom,  // particles move with the simulation target (`SetSimulationTarget`)
};

enum class ParticleCollisionMode { Kill, Bounce };

/// A particle effect: emits small sprites (or soft round dots) at a rate and in bursts, moves them with
/// a start speed and gravity, fades them and lets them die. Simulated every frame on scaled time;
/// drawn by the renderer at `sortingOrder` like a sprite. Randomness comes from the engine's seeded effects
/// generator, so a headless run repeats exactly.
class ParticleSystem : public Component {
public:
    // --- emission ---------------------------------------------------------------------------------
    bool playOnAwake = true;  // plays each time the object becomes active
    bool loop = true;
    float duration = 5;  // seconds of one emission cycle
    float rate = 10;     // particles per second
    std::vector<ParticleBurst> bursts;
    MinMax startLifetime{1};  // seconds
    MinMax startSpeed{2};     // world units per second
    MinMax startSize{0.2f};   // world units across
    Color startColor = Color::White();
    float direction = 90;    // degrees in the emitter's plane; 0 is +x, 90 is up
    float spread = 0;        // full width of the cone of directions, degrees
    float shapeRadius = 0;   // particles start anywhere within this many world units of the emitter
    Vec2 gravity{};          // world units per second squared, in world axes
    bool fadeOut = false;    // alpha falls linearly to zero over each particle's life
    float endSizeScale = 1;  // size at the end of a particle's life over its start size, reached linearly
    int maxParticles = 1000;
    ParticleSpace simulationSpace = ParticleSpace::World;

    // --- drawing ----------------------------------------------------------------------------------
    Sprite sprite;  // empty: a soft round dot
    int sortingOrder = 0;
    int orderInLayer = 0;

    // --- collisions (through the query set with SetCollisionQuery) ---------------------------------
    bool collisions = false;
    int collisionLayerMask = ~0;
    ParticleCollisionMode collisionMode = ParticleCollisionMode::Kill;
    float bounciness = 0.5f;  // share of the speed kept by a bounce

    /// Starts emitting (from the start of the cycle) unless already playing; `withChildren` also plays
    /// the systems on the objects below.
    void Play(bool withChildren = true);
    /// Stops emitting; live particles play out unless `clear` removes them.
    void Stop(bool withChildren = true, bool clear = false);
    void Clear(bool withChildren = true);
    /// Emitting, or (once a cycle that does not loop has ended) still showing particles. False after Stop.
    bool IsPlaying() const { return playing_; }
    bool IsEmitting() const { return playing_ && emitting_; }
    /// Playing or showing particles.
    bool IsAlive() const { return playing_ || !particles_.empty(); }
    /// Emits `count` particles now (capped by `maxParticles`).
    void Emit(int count);
    /// Advances the system by `seconds`; the frame does this on scaled time.
    void Simulate(float seconds);

    /// Makes particle positions relative to `target`'s transform (simulation space Custom). An empty
    /// handle returns to world space.
    void SetSimulationTarget(Weak<GameObject> target);
    GameObject* simulationTarget() const { return target_.Get(); }

    int particleCount() const { return static_cast<int>(particles_.size()); }
    const std::vector<Particle>& particles() const { return particles_; }
    /// Copies the live particles into `out` (no allocation when it has the capacity); returns the count.
    int GetParticles(std::vector<Particle>& out) const;
    /// Replaces the live particles (at most `maxParticles` of them).
    void SetParticles(std::span<const Particle> particles);

    /// A point of the simulation space in world space, and back.
    Vec3 ToWorld(Vec3 p) const;
    Vec3 FromWorld(Vec3 world) const;

    /// What particles collide with: the object whose collider holds a world point on one of the layers
    /// of `layerMask`, or nullptr. The physics layer installs this; tests install a fake. Empty: no
    /// collisions anywhere.
    using CollisionQuery = std::function<GameObject*(Vec2 worldPoint, int layerMask)>;
    static void SetCollisionQuery(CollisionQuery query);
    static const CollisionQuery& collisionQuery();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    const Transform* SpaceTransform() const;
    Vec3 DirectionToSpace(Vec3 worldDelta, Vec3 worldAt) const;
    void SpawnOne(Random& random, Vec3 emitterWorld, float baseDeg);
    void Collide(float seconds);

    std::vector<Particle> particles_;
    std::vector<Weak<GameObject>> hits_;
    std::vector<Weak<GameObject>> dispatching_;
    Weak<GameObject> target_;
    bool playing_ = false;
    bool emitting_ = false;
    float cycleTime_ = 0;   // seconds into the current emission cycle
    double emitCarry_ = 0;  // fraction of a particle owed by the rate
};

}  // namespace engine
