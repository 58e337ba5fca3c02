/*
 * Keeps world values as a lazily filled cache over the local ones. A local write only marks the
 * node and its subtree stale; the next world read goes through Refresh, which updates the
 * ancestors first. World setters convert into the parent's space and store a local value.
 */
#include "engine/core/Transform.h"

#include "engine/core/GameObject.h"

namespace engine {

Transform* Transform::parent() const {
    GameObject* p = owner_.parent();
    return p != nullptr ? &p->transform() : nullptr;
}

void Transform::MarkTreeDirty() const {
    dirty_ = true;
    for (size_t i = 0; i < owner_.childCount(); ++i) {
        // The walk stops at a child that is already stale, since its own subtree is stale too.
        owner_.child(i)->transform().MarkWorldDirty();
    }
}

void Transform::Refresh() const {
    if (!dirty_) {
        return;
    }
    if (const Transform* p = parent()) {
        p->Refresh();
        worldRotation_ = p->worldRotation_ * localRotation_;
        worldScale_ = Vec3::Scale(p->worldScale_, localScale_);
        worldPosition_ =
            p->worldPosition_ + p->worldRotation_.Rotate(Vec3::Scale(p->worldScale_, localPosition_));
    } else {
        worldRotation_ = localRotation_;
        worldScale_ = localScale_;
        worldPosition_ = localPosition_;
    }
    dirty_ = false;
}

Vec3 Transform::position() const {
    Refresh();
    return worldPosition_;
}

Quat Transform::rotation() const {
    Refresh();
    return worldRotation_;
}

Vec3 Transform::lossyScale() const {
    Refresh();
    return worldScale_;
}

namespace {
float SafeInv(float v) {
    // An axis scaled to zero has no inverse, so it maps to 0 instead of infinity.
    return v == 0 ? 0 : 1 / v;
}
}  // namespace

Vec3 Transform::InverseTransformPoint(Vec3 world) const {
    Refresh();
    Vec3 d = worldRotation_.Inverse().Rotate(world - worldPosition_);
    return {d.x * SafeInv(worldScale_.x), d.y * SafeInv(worldScale_.y), d.z * SafeInv(worldScale_.z)};
}

Vec3 Transform::TransformPoint(Vec3 local) const {
    Refresh();
    return worldPosition_ + worldRotation_.Rotate(Vec3::Scale(worldScale_, local));
}

void Transform::SetPosition(Vec3 p) {
    if (const Transform* par = parent()) {
        // With an unrotated parent at x = 10 and scale 2, a target of x = 14 is stored as (14 -
        // 10) * 0.5 = 2.
        SetLocalPosition(par->InverseTransformPoint(p));
    } else {
        SetLocalPosition(p);
    }
}

void Transform::SetRotation(Quat q) {
    if (const Transform* par = parent()) {
        SetLocalRotation(par->rotation().Inverse() * q);
    } else {
        SetLocalRotation(q);
    }
}

}  // namespace engine
