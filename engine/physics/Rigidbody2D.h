#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

#include <memory>

namespace engine {

class ContactTracker;
class PhysicsWorld;

namespace physics_detail {
struct BodyState;
}

enum class RigidbodyType2D {
    Dynamic,    // moved by forces, gravity and contacts
    Kinematic,  // moved by its velocity only; pushes dynamic bodies, is never pushed
    Static,     // does not move by itself
};

enum class ForceMode2D {
    Force,    // acts for one physics step: velocity changes by force / mass x step
    Impulse,  // changes the velocity at once by impulse / mass
};

/// A 2D rigid body on its object. The colliders of the object and of its descendants (down to any that
/// carry a body of their own) are its shapes. After each physics step a dynamic or kinematic body writes
/// its position (x, y; z is kept) and its turn about z back to the transform; moving the transform from
/// code moves the body (a teleport) before the next step or query.
///
/// Settings may be changed at any time, also while the object is inactive; they take effect when the
/// body is in the world. Units: world units, seconds, degrees, mass units.
class Rigidbody2D : public Component {
public:
    Rigidbody2D();
    explicit Rigidbody2D(RigidbodyType2D type);
    ~Rigidbody2D() override;

    RigidbodyType2D bodyType() const { return type_; }
    void SetBodyType(RigidbodyType2D type);
    bool isKinematic() const { return type_ == RigidbodyType2D::Kinematic; }

    /// Mass of the body whatever the size of its shapes (default 1); rotational inertia follows the
    /// shapes, scaled to this mass.
    float mass() const { return mass_; }
    void SetMass(float mass);
    float gravityScale() const { return gravityScale_; }
    void SetGravityScale(float scale);
    /// Linear damping, 1/s (0: none).
    float drag() const { return drag_; }
    void SetDrag(float drag);
    float angularDrag() const { return angularDrag_; }
    void SetAngularDrag(float drag);
    /// Keeps the body from turning.
    bool freezeRotation() const { return freezeRotation_; }
    void SetFreezeRotation(bool freeze);
    /// A body that is not simulated takes no part in physics: no motion, no contacts, no queries.
    /// Switching it off ends its contacts.
    bool simulated() const { return simulated_; }
    void SetSimulated(bool simulated);

    /// World units per second.
    Vec2 velocity() const;
    void SetVelocity(Vec2 velocity);
    /// Degrees per second, counter-clockwise.
    float angularVelocity() const;
    void SetAngularVelocity(float degreesPerSecond);

    /// Adds a force at the centre of mass for the next physics step, or an impulse now. Forces added
    /// between two steps add up; each acts in one step only.
    void AddForce(Vec2 force, ForceMode2D mode = ForceMode2D::Force);
    /// Counter-clockwise torque for the next step, or an angular impulse now.
    void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);
    /// Moves the body to `position` during the next physics step (sweeping through what lies between,
    /// for a kinematic body); a static body is placed at once.
    void MovePosition(Vec2 position);
    /// Turns the body to `degrees` about z during the next physics step.
    void MoveRotation(float degrees);

    /// The body's position and turn about z (degrees), as of the last step or teleport.
    Vec2 position() const;
    float rotation() const;

    bool IsAwake() const;
    bool IsSleeping() const { return !IsAwake(); }
    void WakeUp();
    void Sleep();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class ContactTracker;
    friend class PhysicsWorld;

    void ApplySettings();

    std::unique_ptr<physics_detail::BodyState> state_;
    RigidbodyType2D type_ = RigidbodyType2D::Dynamic;
    float mass_ = 1;
    float gravityScale_ = 1;
    float drag_ = 0;
    float angularDrag_ = 0.05f;
    bool freezeRotation_ = false;
    bool simulated_ = true;
    // Motion kept while the body is out of the world, and what waits for it to come in.
    Vec2 velocity_;
    float angularVelocity_ = 0;  // degrees per second
    Vec2 pendingForce_;
    float pendingTorque_ = 0;
};

}  // namespace engine
