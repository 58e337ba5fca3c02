/*
 * Keeps a body's settings in fields and mirrors them to a Box2D body while one exists. Setters
 * store the value, then touch the live body or tell the world; without a body the stored value
 * waits until ApplySettings copies it over. Velocity and pose getters prefer the live body, since
 * the simulation changes it without updating the fields here. OnEnable and OnDisable hand the
 * component to the current PhysicsWorld, and without a world they do nothing. Angles are degrees
 * here and radians in Box2D.
 */
#include "engine/physics/Rigidbody2D.h"

#include "engine/core/Engine.h"
#include "engine/physics/PhysicsState.h"
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>

namespace engine {
namespace {

// Keeps a mass given to SetMass above zero, because AddForce divides by it: SetMass(0) stores
// 0.0001.
constexpr float kMinMass = 1e-4f;

// Null both when there is no state and when the state has no body. The methods below use it to
// tell whether the body is in the world.
b2Body* BodyOf(const std::unique_ptr<physics_detail::BodyState>& s) {
    return s ? s->body : nullptr;
}

}  // namespace

Rigidbody2D::Rigidbody2D() = default;

Rigidbody2D::Rigidbody2D(RigidbodyType2D type) : type_(type) {}

Rigidbody2D::~Rigidbody2D() {
    // Normally out of the world since OnDisable; this covers a body freed without it.
    if (PhysicsWorld* w = PhysicsWorld::Current(); w != nullptr && BodyOf(state_) != nullptr) {
        w->BodyDisabled(*this, false);
    }
}

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
    if (type_ == type) {
        return;
    }
    type_ = type;
    // A static body keeps no stored velocity: it is cleared here and the velocity setters ignore
    // calls while the type is Static. Turning it dynamic again therefore does not bring back the
    // old motion.
    if (type_ == RigidbodyType2D::Static) {
        velocity_ = {};
        angularVelocity_ = 0;
    }
    if (PhysicsWorld* w = PhysicsWorld::Current(); w != nullptr && BodyOf(state_) != nullptr) {
        w->BodyTypeChanged(*this);
    }
}

void Rigidbody2D::SetMass(float mass) {
    mass_ = std::max(mass, kMinMass);
    if (PhysicsWorld* w = PhysicsWorld::Current(); w != nullptr && BodyOf(state_) != nullptr) {
        w->BodyMassChanged(*this);
    }
}

void Rigidbody2D::SetGravityScale(float scale) {
    gravityScale_ = scale;
    if (b2Body* b = BodyOf(state_)) {
        b->SetGravityScale(scale);
        // Box2D skips sleeping bodies, so one at rest would not react to the new gravity scale
        // until something else woke it. The drag setters need no wake, as a sleeping body has no
        // velocity to damp.
        b->SetAwake(true);
    }
}

void Rigidbody2D::SetDrag(float drag) {
    drag_ = std::max(drag, 0.0f);
    if (b2Body* b = BodyOf(state_)) {
        b->SetLinearDamping(drag_);
    }
}

void Rigidbody2D::SetAngularDrag(float drag) {
    angularDrag_ = std::max(drag, 0.0f);
    if (b2Body* b = BodyOf(state_)) {
        b->SetAngularDamping(angularDrag_);
    }
}

void Rigidbody2D::SetFreezeRotation(bool freeze) {
    if (freezeRotation_ == freeze) {
        return;
    }
    freezeRotation_ = freeze;
    if (b2Body* b = BodyOf(state_)) {
        b->SetFixedRotation(freeze);  // resets the mass data, so it is set again
        if (PhysicsWorld* w = PhysicsWorld::Current()) {
            w->BodyMassChanged(*this);
        }
    }
}

void Rigidbody2D::SetSimulated(bool simulated) {
    if (simulated_ == simulated) {
        return;
    }
    simulated_ = simulated;
    if (PhysicsWorld* w = PhysicsWorld::Current(); w != nullptr && BodyOf(state_) != nullptr) {
        w->BodySimulatedChanged(*this);
    }
}

Vec2 Rigidbody2D::velocity() const {
    if (b2Body* b = BodyOf(state_)) {
        const b2Vec2 v = b->GetLinearVelocity();
        return {v.x, v.y};
    }
    return velocity_;
}

void Rigidbody2D::SetVelocity(Vec2 velocity) {
    if (type_ == RigidbodyType2D::Static) {
        return;
    }
    velocity_ = velocity;
    if (b2Body* b = BodyOf(state_)) {
        b->SetLinearVelocity({velocity.x, velocity.y});
    }
}

float Rigidbody2D::angularVelocity() const {
    if (b2Body* b = BodyOf(state_)) {
        return b->GetAngularVelocity() * kRad2Deg;
    }
    return angularVelocity_;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
    if (type_ == RigidbodyType2D::Static) {
        return;
    }
    // A frozen body stores 0, so a spin requested while frozen does not appear once rotation is
    // freed.
    angularVelocity_ = freezeRotation_ ? 0 : degreesPerSecond;
    if (b2Body* b = BodyOf(state_)) {
        b->SetAngularVelocity(angularVelocity_ * kDeg2Rad);
    }
}

// Only dynamic bodies respond. Without a Box2D body, forces add up in pendingForce_ until
// ApplySettings, while an impulse becomes velocity at once: an impulse of 6 on a mass of 2 adds 3.
// A later SetVelocity replaces that velocity but leaves the waiting force alone.
void Rigidbody2D::AddForce(Vec2 force, ForceMode2D mode) {
    if (type_ != RigidbodyType2D::Dynamic) {
        return;
    }
    if (b2Body* b = BodyOf(state_)) {
        if (mode == ForceMode2D::Force) {
            b->ApplyForceToCenter({force.x, force.y}, true);
        } else {
            b->ApplyLinearImpulseToCenter({force.x, force.y}, true);
        }
        return;
    }
    if (mode == ForceMode2D::Force) {
        pendingForce_ += force;
    } else {
        velocity_ += force / mass_;
    }
}

// A waiting impulse is divided by the fixed step, so that one step of the resulting torque adds up
// to the same impulse: 1 at a step of 0.02 waits as a torque of 50. The lower bound keeps a zero
// step from dividing by zero.
void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
    if (type_ != RigidbodyType2D::Dynamic || freezeRotation_) {
        return;
    }
    if (b2Body* b = BodyOf(state_)) {
        if (mode == ForceMode2D::Force) {
            b->ApplyTorque(torque, true);
        } else {
            b->ApplyAngularImpulse(torque, true);
        }
        return;
    }
    // Out of the world the inertia is unknown: an angular impulse waits too, as a torque of one step.
    pendingTorque_ +=
        mode == ForceMode2D::Force ? torque : torque / std::max(1e-6f, engine().time().fixedDeltaTime);
}

// Without a Box2D body, or for a static one, the transform moves at once and keeps its z.
// Otherwise only a target is recorded, so position() is unchanged on return and a second call
// before the target is used replaces the first.
void Rigidbody2D::MovePosition(Vec2 position) {
    b2Body* b = BodyOf(state_);
    if (b == nullptr || type_ == RigidbodyType2D::Static) {
        const Vec3 at = transform().position();
        transform().SetPosition({position.x, position.y, at.z});
        return;
    }
    state_->movePosition = true;
    state_->moveTarget = position;
    if (PhysicsWorld* w = PhysicsWorld::Current()) {
        w->movesQueued_ = true;
    }
}

void Rigidbody2D::MoveRotation(float degrees) {
    b2Body* b = BodyOf(state_);
    if (b == nullptr || type_ == RigidbodyType2D::Static) {
        const Vec3 e = transform().eulerAngles();
        transform().SetEulerAngles({e.x, e.y, degrees});
        return;
    }
    // Checked after the transform branch, so freezing blocks queued turns but not a direct turn of
    // a static body or one out of the world.
    if (freezeRotation_) {
        return;
    }
    state_->moveRotation = true;
    state_->moveAngle = degrees * kDeg2Rad;
    if (PhysicsWorld* w = PhysicsWorld::Current()) {
        w->movesQueued_ = true;
    }
}

Vec2 Rigidbody2D::position() const {
    if (b2Body* b = BodyOf(state_)) {
        const b2Vec2 p = b->GetPosition();
        return {p.x, p.y};
    }
    return transform().position().xy();
}

// Box2D does not wrap its angle, so a body that has spun twice can report 720. Compare headings
// modulo 360.
float Rigidbody2D::rotation() const {
    if (b2Body* b = BodyOf(state_)) {
        return b->GetAngle() * kRad2Deg;
    }
    return transform().eulerAngles().z;
}

bool Rigidbody2D::IsAwake() const {
    b2Body* b = BodyOf(state_);
    return b != nullptr && b->IsAwake();
}

void Rigidbody2D::WakeUp() {
    if (b2Body* b = BodyOf(state_)) {
        b->SetAwake(true);
    }
}

// Box2D also zeroes the velocity and drops accumulated forces when a body is put to sleep, so
// waking it does not resume the motion.
void Rigidbody2D::Sleep() {
    if (b2Body* b = BodyOf(state_)) {
        b->SetAwake(false);
    }
}

// Does nothing without a body. Mass is not set here, and the stored velocity replaces whatever the
// body had.
void Rigidbody2D::ApplySettings() {
    b2Body* b = BodyOf(state_);
    if (b == nullptr) {
        return;
    }
    b->SetGravityScale(gravityScale_);
    b->SetLinearDamping(drag_);
    b->SetAngularDamping(angularDrag_);
    // Must come before the velocities: Box2D zeroes the angular velocity when this flag changes.
    b->SetFixedRotation(freezeRotation_);
    b->SetSleepingAllowed(true);
    if (type_ != RigidbodyType2D::Static) {
        b->SetLinearVelocity({velocity_.x, velocity_.y});
        b->SetAngularVelocity(freezeRotation_ ? 0 : angularVelocity_ * kDeg2Rad);
    }
    if (type_ == RigidbodyType2D::Dynamic) {
        if (pendingForce_.x != 0 || pendingForce_.y != 0) {
            b->ApplyForceToCenter({pendingForce_.x, pendingForce_.y}, true);
        }
        if (pendingTorque_ != 0) {
            b->ApplyTorque(pendingTorque_, true);
        }
    }
    // Cleared for every body type, so a waiting force is applied once at most, and one queued
    // before a change to kinematic or static is dropped.
    pendingForce_ = {};
    pendingTorque_ = 0;
}

void Rigidbody2D::OnEnable() {
    if (PhysicsWorld* w = PhysicsWorld::Current()) {
        w->BodyEnabled(*this);
    }
}

void Rigidbody2D::OnDisable() {
    if (PhysicsWorld* w = PhysicsWorld::Current()) {
        w->BodyDisabled(*this);
    }
}

}  // namespace engine
