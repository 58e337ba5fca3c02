#pragma once

// What the physics layer keeps beside its components and Box2D's objects. Private to engine/physics.

#include "engine/core/Math.h"

#include <box2d/box2d.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class Collider2D;
class Component;
class ContactListener2D;
class GameObject;
class Rigidbody2D;

namespace physics_detail {

/// A 2D affine map: x' = m00 x + m01 y + tx, y' = m10 x + m11 y + ty.
struct Placement2D {
    float m00 = 1, m01 = 0, m10 = 0, m11 = 1, tx = 0, ty = 0;

    Vec2 Apply(Vec2 p) const { return {m00 * p.x + m01 * p.y + tx, m10 * p.x + m11 * p.y + ty}; }
    float Determinant() const { return m00 * m11 - m01 * m10; }
    /// The longer of the two images of the unit axes (scales circle radii).
    float MaxAxisScale() const;
};

/// Equal up to float noise (1e-5, relative to the size of the entries).
bool NearlyEqual(const Placement2D& a, const Placement2D& b);

/// What a transform makes of a body: its position, its angle in radians, and the rest of the transform's
/// linear part (scale, mirroring) as a map from the object's local xy to the body's frame.
struct Pose2D {
    Vec2 position;
    float angle = 0;
    Placement2D shape;
};
Pose2D PoseOf(Vec3 position, Quat rotation, Vec3 scale);

/// Maps an object's local xy to world xy (through its world rotation and scale).
Placement2D WorldPlacement(Vec3 position, Quat rotation, Vec3 scale);

/// The contact listeners among an object's components. Listeners never change objects, so the list
/// holds until a listener is made or destroyed anywhere, which moves the world's listener epoch on.
class ListenerCache {
public:
    struct Entry {
        Component* component;
        ContactListener2D* listener;
    };

    /// Brings the cache up to date with `object` unless it already is for `epoch`.
    void Refresh(const GameObject& object, std::uint32_t epoch);
    const std::vector<Entry>& entries() const { return entries_; }
    void Invalidate() { epoch_ = 0; }

private:
    std::vector<Entry> entries_;
    std::uint32_t epoch_ = 0;  // 0: never filled
};

/// The contact pairs a collider is in, linked through the contact tracker's pair slots so that pairs
/// coming and going never allocate. It behaves as a vector whose removal moves the last entry into the
/// gap: the order in which a leaving collider's exits go out depends on it.
struct PairList {
    static constexpr std::uint32_t kEnd = ~0u;
    std::uint32_t head = kEnd;
    std::uint32_t tail = kEnd;
    std::uint32_t count = 0;

    bool empty() const { return count == 0; }
    void clear() {
        head = kEnd;
        tail = kEnd;
        count = 0;
    }
};

/// A Box2D body and the transform it follows. Owned by its Rigidbody2D, or by the one collider it carries
/// when no Rigidbody2D does (then a static body).
struct BodyState {
    b2Body* body = nullptr;
    GameObject* object = nullptr;
    Rigidbody2D* rigidbody = nullptr;
    std::vector<Collider2D*> colliders;
    int index = -1;               // in PhysicsWorld::bodies_
    int descendantColliders = 0;  // colliders on objects below `object`
    int objectLayer = 0;          // `object`'s layer as the colliders on it last saw it
    // The transform as last exchanged with the body.
    Vec3 position;
    Quat rotation;
    Vec3 scale{1, 1, 1};
    float angle = 0;            // radians: the body angle that goes with `rotation`
    b2Vec2 bodyPosition{0, 0};  // the body position that goes with `position`
    Placement2D shape;          // the object's local xy to the body frame, without the turn
    Quat turnBase;              // `rotation` with the body's turn about z taken out
    bool overlapDirty = false;  // listed in PhysicsWorld::overlapDirty_: its overlaps need a fresh look
    bool movedByCode = false;   // a non-dynamic body that code has moved since it came into the world
    ListenerCache listeners;    // of `object`, for colliders on objects below it
    // MovePosition / MoveRotation waiting for the next step.
    bool movePosition = false;
    bool moveRotation = false;
    Vec2 moveTarget;
    float moveAngle = 0;  // radians
    bool restoreVelocity = false;
    b2Vec2 savedVelocity{0, 0};
    float savedAngularVelocity = 0;
};

/// A collider's place in the world.
struct ColliderState {
    BodyState* body = nullptr;
    std::unique_ptr<BodyState> ownBody;  // the static body of a collider that no Rigidbody2D carries
    std::vector<b2Fixture*> fixtures;
    Placement2D placement;           // collider object's local xy to the body frame, at the last build
    int layer = 0;                   // the object's layer (clamped to 0..31), at the last filter update
    int rawLayer = 0;                // the object's layer as it read then
    std::uint32_t order = 0;         // when it first came into the world; later is nearer the front
    bool pending = false;            // waits for the world to put it on its body
    bool movedByCode = false;        // code has moved it while it was fixed or on a non-dynamic body
    ListenerCache listeners;         // of the collider's object
    PairList pairs;                  // the contact pairs it is in
    std::uint32_t hearingEpoch = 0;  // `hearing` holds for this listener epoch
    bool hearing = false;            // listeners on its object or its body's object
};

inline Collider2D* ColliderOf(b2Fixture* f) {
    return reinterpret_cast<Collider2D*>(f->GetUserData().pointer);
}

/// Whether an object is `ancestor` or lies below it.
bool IsSelfOrBelow(const GameObject& object, const GameObject& ancestor);

}  // namespace physics_detail
}  // namespace engine
