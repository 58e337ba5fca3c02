#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

#include <memory>
#include <span>

namespace engine {

class ContactTracker;
class PhysicsWorld;
class Rigidbody2D;

namespace physics_detail {
struct ColliderState;
}

/// Receives a collider's shapes in its object's local space (offset included, before the object's scale).
class ShapeSink {
public:
    virtual void AddCircle(Vec2 center, float radius) = 0;
    /// A convex polygon of 3 to 8 points, in either winding.
    virtual void AddPolygon(std::span<const Vec2> points) = 0;

protected:
    ~ShapeSink() = default;
};

/// Base of the 2D colliders. A collider sits on the Rigidbody2D of its object, or of the nearest ancestor
/// that has one (decided when the collider or a body comes into the world); without any, it is fixed in
/// the world and follows its transform when code moves it. The object's world scale scales the shapes (a
/// negative scale mirrors them), and its layer decides what it meets (PhysicsWorld's collision matrix).
///
/// What meets what: anything meets a dynamic body; colliders that are not on a dynamic body meet each
/// other (trigger or solid) once one of them is a kinematic body or has been moved by code since it came
/// into the world, so scenery that never moved reports nothing against scenery. Contacts go to
/// ContactListener2D components, pointer events to PointerListener2D components.
///
/// A collider enabled in a frame takes part from the next physics step or query on.
class Collider2D : public Component {
public:
    Collider2D();
    ~Collider2D() override;

    /// A trigger reports overlaps and pushes nothing. Changing it ends the collider's contacts.
    bool isTrigger() const { return trigger_; }
    void SetTrigger(bool trigger);
    /// Shift of the shape in the object's local space, before its scale.
    Vec2 offset() const { return offset_; }
    void SetOffset(Vec2 offset);
    /// Coulomb friction; two colliders use the square root of the product of theirs.
    float friction() const { return friction_; }
    void SetFriction(float friction);
    /// Restitution 0..1; two colliders use the larger of theirs.
    float bounciness() const { return bounciness_; }
    void SetBounciness(float bounciness);

    /// The body the collider is on, or null when it is fixed in the world (or not in the world).
    Rigidbody2D* attachedRigidbody() const;
    /// Whether its shapes are in the world now (enabled, active, a world exists, not of zero size).
    bool IsInWorld() const;
    /// Whether a world point lies inside the collider (as of the last physics step or query).
    bool OverlapPoint(Vec2 worldPoint) const;

protected:
    void OnEnable() override;
    void OnDisable() override;

    /// Appends the collider's shapes in its object's local space, offset included.
    virtual void AppendShapes(ShapeSink& sink) const = 0;
    /// Subclasses call this when their geometry changed; the shapes are rebuilt.
    void ShapeChanged();

private:
    friend class ContactTracker;
    friend class PhysicsWorld;

    std::unique_ptr<physics_detail::ColliderState> state_;
    Vec2 offset_;
    bool trigger_ = false;
    float friction_ = 0.4f;
    float bounciness_ = 0;
};

}  // namespace engine
