/*
 * Splits an object's world transform into what a Box2D body can hold, a position and an angle, and
 * a leftover linear map that goes into the fixtures instead. PoseOf derives both from
 * WorldPlacement, and NearlyEqual tells a real change of such a map from rounding. The rest finds
 * an object's contact listeners and tests its ancestry.
 */
#include "engine/physics/PhysicsState.h"

#include "engine/core/Component.h"
#include "engine/physics/ContactListener2D.h"

#include <algorithm>
#include <cmath>

namespace engine::physics_detail {

float Placement2D::MaxAxisScale() const {
    return std::max(std::sqrt(m00 * m00 + m10 * m10), std::sqrt(m01 * m01 + m11 * m11));
}

bool NearlyEqual(const Placement2D& a, const Placement2D& b) {
    auto near = [](float x, float y) {
        return std::fabs(x - y) <= 1e-5f * (1 + std::max(std::fabs(x), std::fabs(y)));
    };
    return near(a.m00, b.m00) && near(a.m01, b.m01) && near(a.m10, b.m10) && near(a.m11, b.m11) &&
           near(a.tx, b.tx) && near(a.ty, b.ty);
}

Placement2D WorldPlacement(Vec3 position, Quat rotation, Vec3 scale) {
    const Vec3 ex = rotation.Rotate({scale.x, 0, 0});
    const Vec3 ey = rotation.Rotate({0, scale.y, 0});
    return {ex.x, ey.x, ex.y, ey.y, position.x, position.y};
}

Pose2D PoseOf(Vec3 position, Quat rotation, Vec3 scale) {
    const Placement2D w = WorldPlacement(position, rotation, scale);
    Pose2D pose;
    pose.position = {position.x, position.y};
    // The body turns with the image of the local x axis (of y when x is squashed flat).
    if (w.m00 * w.m00 + w.m10 * w.m10 > 1e-12f) {
        pose.angle = std::atan2(w.m10, w.m00);
    } else if (w.m01 * w.m01 + w.m11 * w.m11 > 1e-12f) {
        pose.angle = std::atan2(-w.m01, w.m11);
    }
    const float c = std::cos(pose.angle);
    const float s = std::sin(pose.angle);
    // Turning both columns back by the angle leaves scale and mirroring. Unrotated at scale (-2,
    // 1), the x image is (-2, 0), the angle is pi, and the shape becomes m00 = 2, m11 = -1.
    pose.shape = {
        c * w.m00 + s * w.m10, c * w.m01 + s * w.m11, -s * w.m00 + c * w.m10, -s * w.m01 + c * w.m11, 0, 0};
    return pose;
}

void ListenerCache::Refresh(const GameObject& object, std::uint32_t epoch) {
    // Invalidate stores 0, so the next refresh at a nonzero epoch scans the components again.
    if (epoch_ == epoch) {
        return;
    }
    epoch_ = epoch;
    entries_.clear();
    for (const auto& owned : object.components()) {
        if (auto* l = dynamic_cast<ContactListener2D*>(owned.get())) {
            entries_.push_back({owned.get(), l});
        }
    }
}

bool IsSelfOrBelow(const GameObject& object, const GameObject& ancestor) {
    for (const GameObject* g = &object; g != nullptr; g = g->parent()) {
        if (g == &ancestor) {
            return true;
        }
    }
    return false;
}

}  // namespace engine::physics_detail
