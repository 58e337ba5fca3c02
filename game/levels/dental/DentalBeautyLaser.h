#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/physics/PointerListener2D.h"

namespace engine {
class BoxCollider2D;
class CircleCollider2D;
class SkeletonFigure;
}  // namespace engine

/// The laser that bonds the set pieces. The first press takes it out of its holder (the holder drops out
/// of view); while held it shines ("Shoot", the looping sound "激光") and only the small circle at its
/// light's end touches anything; released, it goes dark ("Static") and stays where it was let go.
/// Its object is tagged "Laser".
class DentalBeautyLaser : public engine::Component, public engine::PointerListener2D {
public:
    /// World y the holder drops to when the laser is taken out.
    static constexpr float kHolderDownY = -10.0f;
    static constexpr float kHolderDownSeconds = 0.5f;

    /// Its skeletal animation ("Shoot", "Static"), taken before the first frame from itself or its first
    /// child that shows a figure.
    engine::Weak<engine::SkeletonFigure> DB;
    /// Its circle collider (the light's end) and its box collider (the body), taken before the first frame.
    engine::Weak<engine::CircleCollider2D> collider2d;
    engine::Weak<engine::BoxCollider2D> boxcollider2d;
    /// The laser still sits in its holder.
    bool _parentbool = true;

protected:
    void Start() override;
    void OnEnable() override;
    void OnMouseDown() override;
    void OnMouseDrag() override;
    void OnMouseUp() override;

private:
    void Play(const char* animation);
};
