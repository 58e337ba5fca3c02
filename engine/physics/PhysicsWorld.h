#pragma once

#include "engine/core/Handle.h"
#include "engine/core/Math.h"

#include <array>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class b2World;

namespace engine {

class Collider2D;
class ContactTracker;
class Engine;
class GameObject;
class Rigidbody2D;

namespace physics_detail {
class LayerFilter;
struct BodyState;
struct Placement2D;
}  // namespace physics_detail

/// The first collider a ray meets.
struct RaycastHit2D {
    Collider2D* collider = nullptr;
    Rigidbody2D* rigidbody = nullptr;  // the body the collider is on, or null
    GameObject* object = nullptr;      // the collider's object
    Vec2 point;                        // world point where the ray enters the collider
    Vec2 normal;                       // unit surface normal there, facing the ray's origin
    float distance = 0;                // world units from the origin along the ray
    explicit operator bool() const { return collider != nullptr; }
};

/// The 2D physics of a run (Box2D 2.4): bodies, colliders, layers and their collision matrix, contacts
/// and pointer events on colliders, ray and point queries.
///
/// Made by whoever sets up the run, after the engine and before the first scene loads, and destroyed
/// before the engine; `Current()` reaches it while it lives (one at a time). It steps once per physics
/// step of the engine (after the FixedUpdate calls, by the engine's fixed step of scaled time, so never
/// while the time scale is 0): transforms moved by code teleport their bodies, the world steps, dynamic
/// and kinematic bodies write their poses back, and contacts are delivered. No component code runs inside
/// Box2D's step (its callbacks only record), so contact handlers may add, remove and change bodies and
/// colliders; what they enable joins the world when their round of calls is over. Box2D moves a body at
/// most 2 world units per step (100 units per second at the default step). Making it also puts an
/// object "PhysicsPointer" in the persistent scene, whose Update (the first of the frame, when the world
/// is made before any scene) sends pointer events to colliders; and it gives particle systems their
/// collision query (solid colliders only).
///
/// Queries see bodies where the last physics step left them, or where code moved their transforms before
/// the first query of the frame.
class PhysicsWorld {
public:
    static constexpr int kLayerCount = 32;
    static constexpr int kAllLayers = ~0;
    static constexpr int kIgnoreRaycastLayer = 2;
    /// Every layer but "Ignore Raycast".
    static constexpr int kDefaultRaycastLayers = ~(1 << kIgnoreRaycastLayer);
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    explicit PhysicsWorld(Engine& engine);
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    static PhysicsWorld* Current();
    Engine& engine() const { return engine_; }

    /// World units per second squared; default (0, -9.81).
    Vec2 gravity() const;
    void SetGravity(Vec2 gravity);
    /// Solver iterations per step.
    int velocityIterations = 8;
    int positionIterations = 3;
    /// Whether ray casts and point queries (pointer picking included) see triggers.
    bool queriesHitTriggers = true;
    /// Layers whose colliders take pointer events.
    int pointerLayerMask = kDefaultRaycastLayers;

    // --- layers -----------------------------------------------------------------------------------
    /// Layers 0..31; 0 is "Default" and 2 is "Ignore Raycast", the rest are unnamed until named.
    void SetLayerName(int layer, std::string name);
    const std::string& LayerName(int layer) const;
    /// -1 for a name no layer carries.
    int NameToLayer(std::string_view name) const;
    /// The mask of the named layers; unknown names add nothing.
    int GetMask(std::initializer_list<std::string_view> names) const;
    /// Whether colliders on layers `a` and `b` meet (default: every pair does). Symmetric.
    void SetLayerCollision(int a, int b, bool collide);
    bool GetLayerCollision(int a, int b) const;

    // --- queries ----------------------------------------------------------------------------------
    /// The nearest collider on a layer of `layerMask` along the ray from `origin` in `direction` (any
    /// length; zero tests the origin only), up to `distance` world units. A collider that holds the
    /// origin is hit at distance 0 (the front-most one, as for OverlapPoint).
    RaycastHit2D Raycast(Vec2 origin, Vec2 direction, float distance = kInfinity,
                         int layerMask = kDefaultRaycastLayers);
    /// Colliders that hold a world point, front-most first: smaller world z first (nearer a camera that
    /// looks along +z), then the one that entered the world later.
    std::vector<Collider2D*> OverlapPoint(Vec2 point, int layerMask = kDefaultRaycastLayers);
    /// The front-most of them, or null; allocates nothing.
    Collider2D* OverlapPointFirst(Vec2 point, int layerMask = kDefaultRaycastLayers);
    /// Colliders that overlap a circle, in the same order.
    std::vector<Collider2D*> OverlapCircle(Vec2 center, float radius, int layerMask = kDefaultRaycastLayers);
    /// Teleports every body whose transform code moved since the last step, now.
    void SyncTransforms();

    /// Physics steps taken so far.
    long long stepCount() const { return stepCount_; }

private:
    friend class Collider2D;
    friend class ContactListener2D;
    friend class ContactTracker;
    friend class Rigidbody2D;
    friend class physics_detail::LayerFilter;

    using BodyState = physics_detail::BodyState;

    struct QueryOptions {
        int layerMask = kAllLayers;
        bool triggers = true;
    };

    /// A listener was made (`made`) or destroyed: the listener caches are out of date. A listener made
    /// now may not be on its object yet, so the next round of calls looks once more.
    void ListenersChanged(bool made) {
        NextListenerEpoch();
        listenerMade_ = listenerMade_ || made;
    }
    /// At the start of a round of calls; returns the epoch the round uses.
    std::uint32_t SettleListeners() {
        if (listenerMade_) {
            listenerMade_ = false;
            NextListenerEpoch();
        }
        return listenerEpoch_;
    }
    void NextListenerEpoch() {
        if (++listenerEpoch_ == 0) {
            listenerEpoch_ = 1;  // 0 marks a cache never filled
        }
    }

    // Stepping.
    void FixedStep();
    void PrepareQuery();
    void FlushPending();
    void SyncFromTransforms();
    void SyncBodyFromTransform(BodyState& s);
    void SyncToTransforms();
    void ApplyMoves(float dt);
    void FinishMoves();

    // Bodies and colliders (the components call these).
    void ColliderEnabled(Collider2D& c);
    void ColliderDisabled(Collider2D& c);
    /// Takes a collider out without calling anyone (it is being freed).
    void ColliderForgotten(Collider2D& c);
    void ColliderShapeChanged(Collider2D& c);
    void ColliderKindChanged(Collider2D& c);
    void BodyEnabled(Rigidbody2D& rb);
    /// `call`: send the exit calls now (not while the body is being freed).
    void BodyDisabled(Rigidbody2D& rb, bool call = true);
    void BodyTypeChanged(Rigidbody2D& rb);
    void BodySimulatedChanged(Rigidbody2D& rb);
    void BodyMassChanged(Rigidbody2D& rb);
    void MarkForAttach(Collider2D& c);
    void Attach(Collider2D& c);
    /// Takes a collider's fixtures out and ends its contacts (the exit calls are queued).
    void Detach(Collider2D& c);
    physics_detail::Placement2D PlacementOf(const Collider2D& c, const BodyState& s) const;
    void BuildFixtures(Collider2D& c);
    void RebuildFixtures(Collider2D& c);
    void RefilterAll();
    /// Whether two colliders may touch: not of one object, and their layers meet.
    bool Meet(const Collider2D& a, const Collider2D& b) const;
    Rigidbody2D* CarrierOf(const Collider2D& c) const;
    void CreateBody(BodyState& s, int type);
    void DestroyBody(BodyState& s);
    void ApplyMass(BodyState& s);
    /// The body's overlaps with other non-dynamic bodies need a fresh look after this step.
    void MarkOverlapDirty(BodyState& s);
    void WakeAround(BodyState& s);

    // Queries.
    void CollectAtPoint(Vec2 point, QueryOptions options, std::vector<Collider2D*>& out);
    void SortFrontFirst(std::vector<Collider2D*>& colliders) const;
    Collider2D* FrontmostAt(Vec2 point, QueryOptions options);

    Engine& engine_;
    std::unique_ptr<b2World> world_;
    std::unique_ptr<physics_detail::LayerFilter> filter_;
    std::unique_ptr<ContactTracker> contacts_;
    std::array<std::uint32_t, kLayerCount> matrix_;  // bit b of row a: layers a and b meet
    std::array<std::string, kLayerCount> layerNames_;
    std::vector<BodyState*> bodies_;
    std::vector<BodyState*> overlapDirty_;  // bodies marked by MarkOverlapDirty
    std::vector<Collider2D*> pending_;      // waiting to be put on their body
    std::vector<Collider2D*> attaching_;
    bool movesQueued_ = false;
    std::uint32_t nextOrder_ = 1;
    int hook_ = 0;
    Weak<GameObject> pointerObject_;
    long long stepCount_ = 0;
    long long querySyncFrame_ = -1;
    std::uint32_t listenerEpoch_ = 1;
    bool listenerMade_ = false;
    std::vector<Collider2D*> scratch_;
};

}  // namespace engine
