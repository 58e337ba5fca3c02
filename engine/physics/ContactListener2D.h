#pragma once

#include "engine/core/Math.h"

#include <array>

namespace engine {

class Collider2D;
class GameObject;
class Rigidbody2D;

/// A solid contact as one side sees it. The pointers are valid for the duration of the call only; keep
/// weak handles to hold on to any of them.
struct Collision2D {
    Collider2D* collider = nullptr;       // the other collider
    Rigidbody2D* rigidbody = nullptr;     // the body the other collider is on, or null
    GameObject* gameObject = nullptr;     // the other collider's object
    Collider2D* ownCollider = nullptr;    // this side's collider
    Rigidbody2D* ownRigidbody = nullptr;  // this side's body, or null
    std::array<Vec2, 2> points{};         // world points of contact; `pointCount` of them are set
    int pointCount = 0;                   // 0 on exit, and for shapes that only just touch
    Vec2 normal;                          // unit vector from the other collider towards this one
    /// The other body's velocity minus this one's, world units per second (when the contact began, for
    /// an enter call; now, for stay and exit calls).
    Vec2 relativeVelocity;
};

/// Implemented by components that want to hear of 2D contacts of their object's colliders (and of the
/// colliders of the body on their object). Components inherit it beside Component; every method has an
/// empty default.
///
/// Calls come after the physics step that found the change, in this order: ends, begins, then stays.
/// "Stay" comes once per physics step while the two touch, from the step after "enter" on; pairs whose
/// rigid bodies have all fallen asleep get no stay calls until one wakes. Removing a collider or body
/// (disabling it, deactivating or destroying its object) ends its contacts at once: the other side always
/// hears "exit"; the removed side hears it too when its object stays active.
///
/// Only enabled components of active objects hear these calls. A handler may create, destroy, enable,
/// disable and move anything, including the two objects of the contact; what it removes gets its exit
/// calls before this round of calls ends (but an object destroyed at once, with DestroyImmediate, takes
/// the calls still owed to it, and about it, with it).
class ContactListener2D {
public:
    // Making or destroying a listener tells the world, which then looks again at whom to call.
    ContactListener2D();
    ContactListener2D(const ContactListener2D&);
    ContactListener2D& operator=(const ContactListener2D&) = default;
    virtual ~ContactListener2D();

    virtual void OnCollisionEnter2D(const Collision2D&) {}
    virtual void OnCollisionStay2D(const Collision2D&) {}
    virtual void OnCollisionExit2D(const Collision2D&) {}
    /// `other` is the other collider; one of the two colliders is a trigger.
    virtual void OnTriggerEnter2D(Collider2D&) {}
    virtual void OnTriggerStay2D(Collider2D&) {}
    virtual void OnTriggerExit2D(Collider2D&) {}
};

}  // namespace engine
