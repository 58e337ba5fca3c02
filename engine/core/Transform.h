#pragma once

#include "engine/core/Math.h"

namespace engine {

class GameObject;

/// Position, rotation and scale of a scene object, local to its parent. World values are derived
/// through the parents and cached until something above changes.
class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(owner) {}

    GameObject& gameObject() const { return owner_; }
    Transform* parent() const;

    Vec3 localPosition() const { return localPosition_; }
    Quat localRotation() const { return localRotation_; }
    Vec3 localScale() const { return localScale_; }
    Vec3 localEulerAngles() const { return localRotation_.EulerAngles(); }
    // Inline, and nothing to tell the children while they are stale already: tweens write these for
    // thousands of objects a frame, most of which nobody reads in between.
    void SetLocalPosition(Vec3 p) {
        localPosition_ = p;
        MarkWorldDirty();
    }
    void SetLocalRotation(Quat q) {
        localRotation_ = q.Normalized();
        MarkWorldDirty();
    }
    void SetLocalEulerAngles(Vec3 deg) { SetLocalRotation(Quat::Euler(deg)); }
    void SetLocalScale(Vec3 s) {
        localScale_ = s;
        MarkWorldDirty();
    }

    /// World position, rotation and (approximate, rotation ignored) scale.
    Vec3 position() const;
    Quat rotation() const;
    Vec3 lossyScale() const;
    Vec3 eulerAngles() const { return rotation().EulerAngles(); }
    void SetPosition(Vec3 p);
    void SetRotation(Quat q);
    void SetEulerAngles(Vec3 deg) { SetRotation(Quat::Euler(deg)); }

    void Translate(Vec3 delta) { SetPosition(position() + delta); }
    /// Local point to world, and back.
    Vec3 TransformPoint(Vec3 local) const;
    Vec3 InverseTransformPoint(Vec3 world) const;

    /// Called by the hierarchy when a parent changes or an ancestor moves.
    void MarkWorldDirty() const {
        if (!dirty_) {
            MarkTreeDirty();
        }
    }

private:
    void Refresh() const;
    // Marks this clean node and its subtree stale. A stale node's descendants are always stale: a node is
    // only ever refreshed after its parent.
    void MarkTreeDirty() const;

    GameObject& owner_;
    // Beside the local values, so that a write touches as few cache lines as it can.
    mutable bool dirty_ = true;
    Vec3 localPosition_{};
    Quat localRotation_{};
    Vec3 localScale_{1, 1, 1};

    mutable Vec3 worldPosition_{};
    mutable Quat worldRotation_{};
    mutable Vec3 worldScale_{1, 1, 1};
};

}  // namespace engine
