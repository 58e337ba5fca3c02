/*
 * Keeps a collider's settings and passes changes on to the current PhysicsWorld, which puts the
 * collider on a body and gives it fixtures. Each setter stores its value first, so it holds even
 * with no world or body to tell. Offset and geometry go through ShapeChanged, a trigger change has
 * a notice of its own, and friction and bounciness are written straight to the fixtures.
 */
#include "engine/physics/Collider2D.h"

#include "engine/physics/PhysicsState.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {

Collider2D::Collider2D() : state_(std::make_unique<physics_detail::ColliderState>()) {}

Collider2D::~Collider2D() {
    // Normally gone from the world since OnDisable; this covers a collider freed without it.
    if (PhysicsWorld* w = PhysicsWorld::Current();
        w != nullptr && (state_->body != nullptr || state_->pending)) {
        w->ColliderForgotten(*this);
    }
}

void Collider2D::SetTrigger(bool trigger) {
    if (trigger_ == trigger) {
        return;
    }
    trigger_ = trigger;
    if (PhysicsWorld* w = PhysicsWorld::Current(); w != nullptr && state_->body != nullptr) {
        w->ColliderKindChanged(*this);
    }
}

void Collider2D::SetOffset(Vec2 offset) {
    if (offset_ == offset) {
        return;
    }
    offset_ = offset;
    ShapeChanged();
}

void Collider2D::SetFriction(float friction) {
    // A negative friction is stored as 0.
    friction_ = friction < 0 ? 0 : friction;
    for (b2Fixture* f : state_->fixtures) {
        f->SetFriction(friction_);
    }
}

void Collider2D::SetBounciness(float bounciness) {
    bounciness_ = Clamp01(bounciness);
    for (b2Fixture* f : state_->fixtures) {
        f->SetRestitution(bounciness_);
    }
}

void Collider2D::ShapeChanged() {
    // Off a body there are no shapes to renew, so the stored values are enough.
    if (PhysicsWorld* w = PhysicsWorld::Current(); w != nullptr && state_->body != nullptr) {
        w->ColliderShapeChanged(*this);
    }
}

Rigidbody2D* Collider2D::attachedRigidbody() const {
    // A body state may have no Rigidbody2D, as for a collider fixed in the world, and then this is
    // null as well.
    return state_->body != nullptr ? state_->body->rigidbody : nullptr;
}

bool Collider2D::IsInWorld() const {
    return !state_->fixtures.empty();
}

bool Collider2D::OverlapPoint(Vec2 worldPoint) const {
    // One fixture containing the point is enough; without fixtures the answer is false.
    for (b2Fixture* f : state_->fixtures) {
        if (f->TestPoint({worldPoint.x, worldPoint.y})) {
            return true;
        }
    }
    return false;
}

void Collider2D::OnEnable() {
    if (PhysicsWorld* w = PhysicsWorld::Current()) {
        w->ColliderEnabled(*this);
    }
}

void Collider2D::OnDisable() {
    if (PhysicsWorld* w = PhysicsWorld::Current()) {
        w->ColliderDisabled(*this);
    }
}

}  // namespace engine
