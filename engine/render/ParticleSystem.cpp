/*
 * Runs a particle effect, with `Simulate` as its core: it ages, moves and collides the live
 * particles, removes the dead, emits for the time that passed and last tells the objects that were
 * hit. `Update` feeds it the frame's time, while `Play` and `Stop` set the two flags that decide
 * whether it emits. Particles are stored in the simulation space, so births, gravity and collision
 * tests convert from or to world space. The collision query is a single one shared by all systems.
 */
#include "engine/render/ParticleSystem.h"

#include "engine/core/CallListeners.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Room for rounding when a rate adds up to a whole particle over many frames (10/s over 60 frames).
constexpr double kCarryEpsilon = 1e-6;

// A function-local static is built on first use, so the query can be installed or read at any time
// without depending on the order of static initialisation.
ParticleSystem::CollisionQuery& QuerySlot() {
    static ParticleSystem::CollisionQuery query;
    return query;
}

}  // namespace

float MinMax::Pick(Random& random) const {
    return random.Range(min, max);
}

void ParticleSystem::SetCollisionQuery(CollisionQuery query) {
    QuerySlot() = std::move(query);
}
const ParticleSystem::CollisionQuery& ParticleSystem::collisionQuery() {
    return QuerySlot();
}

// --- lifecycle -------------------------------------------------------------------------------------

void ParticleSystem::OnEnable() {
    if (playOnAwake) {
        Play(false);
    }
}

void ParticleSystem::OnDisable() {
    // Clears as well, so that an object enabled again does not show particles from before.
    Stop(false, true);
}

void ParticleSystem::Update() {
    Simulate(engine().time().deltaTime);
}

void ParticleSystem::Play(bool withChildren) {
    // A one-shot system whose emission has ended still counts as playing while particles remain,
    // so `Play` does not restart it until the last one has died.
    if (!playing_) {
        playing_ = true;
        emitting_ = true;
        cycleTime_ = 0;
        emitCarry_ = 0;
    }
    if (withChildren) {
        std::vector<ParticleSystem*> below;
        gameObject().GetComponentsInChildren<ParticleSystem>(below);
        for (ParticleSystem* ps : below) {
            if (ps != this) {
                ps->Play(false);
            }
        }
    }
}

void ParticleSystem::Stop(bool withChildren, bool clear) {
    playing_ = false;
    emitting_ = false;
    if (clear) {
        particles_.clear();
    }
    if (withChildren) {
        std::vector<ParticleSystem*> below;
        gameObject().GetComponentsInChildren<ParticleSystem>(below, true);
        for (ParticleSystem* ps : below) {
            if (ps != this) {
                ps->Stop(false, clear);
            }
        }
    }
}

// Removes particles but leaves the playing state alone, so a playing system goes on emitting.
void ParticleSystem::Clear(bool withChildren) {
    particles_.clear();
    if (withChildren) {
        std::vector<ParticleSystem*> below;
        gameObject().GetComponentsInChildren<ParticleSystem>(below, true);
        for (ParticleSystem* ps : below) {
            ps->particles_.clear();
        }
    }
}

// --- spaces ----------------------------------------------------------------------------------------

void ParticleSystem::SetSimulationTarget(Weak<GameObject> target) {
    // Live particles are not converted: their stored coordinates are read in the new space from
    // now on.
    target_ = std::move(target);
    simulationSpace = target_ ? ParticleSpace::Custom : ParticleSpace::World;
}

// The transform that particle coordinates are relative to; nullptr stands for world space, and the
// conversions below then return their input unchanged.
const Transform* ParticleSystem::SpaceTransform() const {
    switch (simulationSpace) {
        case ParticleSpace::Local:
            return &transform();
        case ParticleSpace::Custom:
            if (GameObject* t = target_.Get()) {
                return &t->transform();
            }
            return nullptr;  // the target is gone: world space
        case ParticleSpace::World:
            break;
    }
    return nullptr;
}

Vec3 ParticleSystem::ToWorld(Vec3 p) const {
    const Transform* t = SpaceTransform();
    return t != nullptr ? t->TransformPoint(p) : p;
}

Vec3 ParticleSystem::FromWorld(Vec3 world) const {
    const Transform* t = SpaceTransform();
    return t != nullptr ? t->InverseTransformPoint(world) : world;
}

Vec3 ParticleSystem::DirectionToSpace(Vec3 worldDelta, Vec3 worldAt) const {
    const Transform* t = SpaceTransform();
    if (t == nullptr) {
        return worldDelta;
    }
    // Subtracting two transformed points cancels the translation and leaves rotation and scale.
    // With an unrotated transform at x = 10 and scale 2, a delta of 4 at x = 12 gives 3 - 1 = 2.
    return t->InverseTransformPoint(worldAt + worldDelta) - t->InverseTransformPoint(worldAt);
}

// --- particles -------------------------------------------------------------------------------------

int ParticleSystem::GetParticles(std::vector<Particle>& out) const {
    out.assign(particles_.begin(), particles_.end());
    return static_cast<int>(particles_.size());
}

void ParticleSystem::SetParticles(std::span<const Particle> particles) {
    // A negative `maxParticles` counts as zero; whatever lies beyond the limit is dropped from the
    // end.
    const size_t n = std::min(particles.size(), static_cast<size_t>(std::max(0, maxParticles)));
    particles_.assign(particles.begin(), particles.begin() + static_cast<std::ptrdiff_t>(n));
}

// The order of the random draws matters: reordering them, or adding one, changes what a given seed
// produces. The disc draws happen only with a positive radius.
void ParticleSystem::SpawnOne(Random& random, Vec3 emitterWorld, float baseDeg) {
    const float deg = baseDeg + random.Range(-spread * 0.5f, spread * 0.5f);
    const float speed = startSpeed.Pick(random);
    Particle p;
    p.startLifetime = std::max(0.0f, startLifetime.Pick(random));
    p.remainingLifetime = p.startLifetime;
    p.size = std::max(0.0f, startSize.Pick(random));
    p.startSize = p.size;
    p.color = startColor;
    Vec3 at = emitterWorld;
    if (shapeRadius > 0) {
        // Uniform over the disc: the square root keeps the centre from crowding.
        const float r = shapeRadius * std::sqrt(random.Value());
        const float a = random.Range(0.0f, 360.0f) * kDeg2Rad;
        at += Vec3{std::cos(a) * r, std::sin(a) * r, 0};
    }
    const Vec3 velocity{std::cos(deg * kDeg2Rad) * speed, std::sin(deg * kDeg2Rad) * speed, 0};
    // Both are converted at birth, with `at` still in world space as the reference point for the
    // velocity.
    p.position = FromWorld(at);
    p.velocity = DirectionToSpace(velocity, at);
    particles_.push_back(p);
}

void ParticleSystem::Emit(int count) {
    // With a limit of 1000 and 990 alive, a request for 25 emits 10. The room is negative if the
    // limit was lowered below the live count, and then nothing is emitted.
    const int room = std::max(0, maxParticles) - static_cast<int>(particles_.size());
    count = std::min(count, room);
    if (count <= 0) {
        return;
    }
    const Transform& t = transform();
    const Vec3 at = t.position();
    // The cone's axis turned (and, by a half turn about y, mirrored) with the emitter.
    const Vec3 axis =
        t.rotation().Rotate({std::cos(direction * kDeg2Rad), std::sin(direction * kDeg2Rad), 0});
    // Direction 0 becomes 90 degrees when the emitter is turned a quarter about z, and 180 when it
    // is turned half about y. The axis's z part is ignored, so particles spread in the world's xy
    // plane.
    const float baseDeg = std::atan2(axis.y, axis.x) * kRad2Deg;
    Random& random = engine().effectsRandom();
    for (int i = 0; i < count; ++i) {
        SpawnOne(random, at, baseDeg);
    }
}

void ParticleSystem::Simulate(float seconds) {
    // Written as a negation so that NaN is turned away along with zero and negative times.
    if (!(seconds > 0)) {
        return;
    }
    // Move, age and collide the live particles.
    const Vec3 at = transform().position();
    // The change in velocity for this step, converted once and shared by all particles.
    const Vec3 g = DirectionToSpace(Vec3{gravity.x, gravity.y, 0} * seconds, at);
    const CollisionQuery& query = collisionQuery();
    const bool collide = collisions && query;
    GameObject* self = &gameObject();
    hits_.clear();
    for (Particle& p : particles_) {
        p.remainingLifetime -= seconds;
        // Dead particles are only skipped here; erasing them inside the loop would invalidate the
        // iteration, so they are removed together afterwards.
        if (p.remainingLifetime <= 0) {
            continue;
        }
        if (endSizeScale != 1 && p.startLifetime > 0) {
            const float age = 1 - p.remainingLifetime / p.startLifetime;
            // Computed from `startSize`, so steps do not compound: with an end scale of 0.5, a
            // particle at half its life has 1 - 0.5 * 0.5 = 0.75 of its start size.
            p.size = std::max(0.0f, p.startSize * (1 + (endSizeScale - 1) * age));
        }
        const Vec3 before = p.position;
        p.velocity += g;
        p.position += p.velocity * seconds;
        if (!collide) {
            continue;
        }
        const Vec3 world = ToWorld(p.position);
        GameObject* hit = query(world.xy(), collisionLayerMask);
        // The emitter's own object is ignored, so particles born inside its collider are not
        // killed at once.
        if (hit == nullptr || hit == self) {
            continue;
        }
        if (collisionMode == ParticleCollisionMode::Kill) {
            p.remainingLifetime = 0;
        } else {
            // The query gives no surface normal, so a bounce steps back to the last position and
            // reverses the whole velocity: 4 units per second at bounciness 0.5 becomes -2.
            p.position = before;
            p.velocity = p.velocity * -bounciness;
        }
        // Keeps each object once, so ten particles hitting it in one step lead to one
        // notification.
        if (std::none_of(hits_.begin(), hits_.end(), [hit](const Weak<GameObject>& w) { return w == hit; })) {
            hits_.emplace_back(hit);
        }
    }
    std::erase_if(particles_, [](const Particle& p) { return p.remainingLifetime <= 0; });

    // Emit for the time that passed.
    if (playing_ && emitting_) {
        const float before = cycleTime_;
        float after = before + seconds;
        int count = 0;
        float emitTime = seconds;
        // The last step of a one-shot cycle emits only for the time left: at 4.9 s of a 5 s cycle,
        // a step of 0.2 s counts as 0.1 s. Clearing `emitting_` here also makes the burst check
        // below include the end.
        if (!loop && duration > 0 && after >= duration) {
            emitTime = std::max(0.0f, duration - before);
            after = duration;
            emitting_ = false;
        }
        emitCarry_ += static_cast<double>(rate) * emitTime;
        // The fraction is carried over, so 10 per second at 0.016 s adds 0.16 each step until a
        // whole particle is due. The epsilon may round up slightly early, hence the clamp at zero
        // below.
        const double whole = std::floor(emitCarry_ + kCarryEpsilon);
        if (whole > 0) {
            count += static_cast<int>(whole);
            emitCarry_ = std::max(0.0, emitCarry_ - whole);
        }
        // Sums the bursts from `from` up to but not including `to`, so a burst on the border of
        // two steps fires once. The end counts only when asked for, which lets a burst at exactly
        // `duration` fire in a one-shot cycle.
        auto burstsIn = [this](float from, float to, bool includeEnd) {
            int n = 0;
            for (const ParticleBurst& b : bursts) {
                if (b.time >= from && (b.time < to || (includeEnd && b.time <= to))) {
                    n += b.count;
                }
            }
            return n;
        };
        // A step across the loop point is split in two: from 4.9 s with a step of 0.3 s and a
        // duration of 5 s, bursts are taken from 4.9 to 5 and then from 0 to 0.2.
        if (loop && duration > 0 && after >= duration) {
            count += burstsIn(before, duration, false);
            after = std::fmod(after - duration, duration);
            count += burstsIn(0, after, false);
        } else {
            count += burstsIn(before, after, !emitting_);
        }
        cycleTime_ = after;
        // Emitted after the move loop, so new particles are first aged and moved in the next step.
        Emit(count);
    }
    // Checked after emitting, since the final step may still have added particles.
    if (playing_ && !emitting_ && particles_.empty()) {
        playing_ = false;  // a cycle that does not loop has played out
    }

    // Tell the objects hit; they may change this system, so the list is swapped out first.
    if (!hits_.empty()) {
        std::swap(hits_, dispatching_);
        hits_.clear();
        for (const Weak<GameObject>& w : dispatching_) {
            // Resolved just before each call, because a receiver called earlier may have affected
            // the objects later in the list.
            if (GameObject* hit = w.Get()) {
                CallListeners<ParticleCollisionReceiver>(
                    *hit, "OnParticleCollision",
                    [self](ParticleCollisionReceiver& r) { r.OnParticleCollision(*self); });
            }
        }
        dispatching_.clear();
    }
}

}  // namespace engine
