/*
 * Keeps a Box2D world in step with the scene. A fixed step attaches waiting colliders, copies
 * transforms into bodies, steps Box2D, writes the results back and then hands over to the contact
 * tracker. Enabling a collider only queues it; Attach later puts it on the nearest live
 * Rigidbody2D body at or above it, or on a static body of its own. The body states belong to
 * components, while bodies_ and overlapDirty_ hold plain pointers to them, so DestroyBody has to
 * take a state out of both.
 */
#include "engine/physics/PhysicsWorld.h"

#include "engine/core/Engine.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/ContactTracker.h"
#include "engine/physics/PhysicsState.h"
#include "engine/physics/PointerDispatcher2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace engine {

using physics_detail::BodyState;
using physics_detail::ColliderOf;
using physics_detail::ColliderState;
using physics_detail::Placement2D;

namespace physics_detail {

/// Layers and the collision matrix decide which fixtures Box2D pairs.
class LayerFilter final : public b2ContactFilter {
public:
    explicit LayerFilter(const PhysicsWorld& world) : world_(world) {}
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;

private:
    const PhysicsWorld& world_;
};

}  // namespace physics_detail

namespace {

PhysicsWorld* g_current = nullptr;

// Shapes thinner than this are left out: Box2D cannot make a polygon of them.
constexpr float kMinExtent = b2_linearSlop;

// Keeps a layer usable as a row of the matrix and as a shift count: -3 becomes 0 and 40 becomes
// the last layer.
int LayerIndex(int layer) {
    return std::clamp(layer, 0, PhysicsWorld::kLayerCount - 1);
}

b2BodyType ToBox2D(RigidbodyType2D type) {
    switch (type) {
        case RigidbodyType2D::Dynamic:
            return b2_dynamicBody;
        case RigidbodyType2D::Kinematic:
            return b2_kinematicBody;
        case RigidbodyType2D::Static:
            break;
    }
    return b2_staticBody;
}

// Creates the fixtures of one collider from its shapes, mapped into the body frame.
class FixtureBuilder final : public ShapeSink {
public:
    // The placement and the output list are held by reference and must outlive the builder.
    // BuildFixtures passes members of the collider's state, which do.
    FixtureBuilder(b2Body& body, Collider2D& collider, const Placement2D& toBody,
                   std::vector<b2Fixture*>& out)
        : body_(body), collider_(collider), toBody_(toBody), out_(out) {}

    void AddCircle(Vec2 center, float radius) override {
        // A circle stays a circle under uneven scale and takes the longer axis: radius 0.5 at
        // scale (2, 3) becomes 1.5.
        const float r = std::fabs(radius) * toBody_.MaxAxisScale();
        // Written as a negation so that a NaN radius, which fails every comparison, is left out
        // too.
        if (!(r >= kMinExtent)) {
            return;
        }
        b2CircleShape shape;
        const Vec2 at = toBody_.Apply(center);
        shape.m_p.Set(at.x, at.y);
        shape.m_radius = r;
        Create(shape);
    }

    void AddPolygon(std::span<const Vec2> points) override {
        if (points.size() < 3 || points.size() > b2_maxPolygonVertices) {
            return;
        }
        std::array<b2Vec2, b2_maxPolygonVertices> v;
        const int n = static_cast<int>(points.size());
        for (int i = 0; i < n; ++i) {
            const Vec2 p = toBody_.Apply(points[static_cast<size_t>(i)]);
            v[static_cast<size_t>(i)].Set(p.x, p.y);
        }
        if (!Sound(v.data(), n)) {
            return;
        }
        b2PolygonShape shape;
        shape.Set(v.data(), n);
        Create(shape);
    }

private:
    // What b2PolygonShape::Set accepts: three points apart by more than its weld distance and an area.
    static bool Sound(const b2Vec2* v, int n) {
        const float weld = 0.5f * b2_linearSlop;
        int distinct = 0;
        for (int i = 0; i < n; ++i) {
            bool unique = true;
            for (int j = 0; j < i && unique; ++j) {
                // A point counts only if it keeps its distance from every earlier one, so a quad
                // with two coinciding corners still has three distinct points and may pass.
                unique = b2DistanceSquared(v[i], v[j]) >= weld * weld;
            }
            distinct += unique ? 1 : 0;
        }
        // The cross products sum to twice the signed area. Mirroring flips the winding and with it
        // the sign, hence the absolute value below. A unit square gives 2 or -2, an area of 1.
        float twiceArea = 0;
        for (int i = 0; i < n; ++i) {
            twiceArea += b2Cross(v[i], v[(i + 1) % n]);
        }
        return distinct >= 3 && std::fabs(twiceArea) * 0.5f >= kMinExtent * kMinExtent;
    }

    void Create(const b2Shape& shape) {
        b2FixtureDef def;
        def.shape = &shape;
        def.density = 1;  // the body's mass is set apart from the shapes
        def.friction = collider_.friction();
        def.restitution = collider_.bounciness();
        def.isSensor = collider_.isTrigger();
        // ColliderOf casts this back to the collider, so it has to be the Collider2D pointer
        // itself.
        def.userData.pointer = reinterpret_cast<std::uintptr_t>(&collider_);
        if (b2Fixture* f = body_.CreateFixture(&def)) {
            out_.push_back(f);
        }
    }

    b2Body& body_;
    Collider2D& collider_;
    const Placement2D& toBody_;
    std::vector<b2Fixture*>& out_;
};

// The turn about z by the angle whose cosine and sine Box2D keeps: the half angle without trigonometry.
Quat TurnOf(const b2Rot& r) {
    float ch;
    float sh;
    // The root is taken of whichever half-angle part is the larger, so the division never comes
    // near zero. For a half turn, c = -1 and s = 0 give sh = 1 and ch = 0, where the first branch
    // would divide 0 by 0.
    if (r.c >= 0) {
        ch = std::sqrt(0.5f * (1 + r.c));
        sh = r.s / (2 * ch);
    } else {
        sh = std::copysign(std::sqrt(0.5f * (1 - r.c)), r.s);
        ch = r.s / (2 * sh);
    }
    return {0, 0, sh, ch};
}

// `rotation` with a turn of `angle` radians about z taken out.
Quat WithoutTurn(Quat rotation, float angle) {
    // The inverse turn goes on the left, so TurnOf for the same angle times this result gives the
    // rotation back. SyncToTransforms relies on that.
    return Quat{0, 0, -std::sin(angle / 2), std::cos(angle / 2)} * rotation;
}

// Wakes the dynamic bodies whose fixtures overlap a box.
class WakeQuery final : public b2QueryCallback {
public:
    bool ReportFixture(b2Fixture* f) override {
        if (f->GetBody()->GetType() == b2_dynamicBody) {
            f->GetBody()->SetAwake(true);
        }
        // Returning true makes Box2D carry on to the next fixture; false would end the query at
        // the first one.
        return true;
    }
};

}  // namespace

bool physics_detail::LayerFilter::ShouldCollide(b2Fixture* a, b2Fixture* b) {
    Collider2D* ca = ColliderOf(a);
    Collider2D* cb = ColliderOf(b);
    // A fixture with no collider behind it may meet anything.
    return ca == nullptr || cb == nullptr || world_.Meet(*ca, *cb);
}

// --- life ----------------------------------------------------------------------------------------

PhysicsWorld::PhysicsWorld(Engine& engine) : engine_(engine) {
    assert(g_current == nullptr && "one physics world at a time");
    g_current = this;
    // All bits set: every pair of layers collides until SetLayerCollision says otherwise.
    matrix_.fill(~0u);
    layerNames_[0] = "Default";
    layerNames_[kIgnoreRaycastLayer] = "Ignore Raycast";
    world_ = std::make_unique<b2World>(b2Vec2(0, -9.81f));
    filter_ = std::make_unique<physics_detail::LayerFilter>(*this);
    contacts_ = std::make_unique<ContactTracker>(*this);
    world_->SetContactFilter(filter_.get());
    world_->SetContactListener(contacts_.get());
    hook_ = engine_.AddPhaseHook(FramePhase::AfterFixedUpdate, [this] { FixedStep(); });
    ParticleSystem::SetCollisionQuery([this](Vec2 point, int layerMask) -> GameObject* {
        Collider2D* c = FrontmostAt(point, {layerMask, false});
        return c != nullptr ? &c->gameObject() : nullptr;
    });
    // Bodies and colliders that were in the scenes before the world.
    for (Rigidbody2D* rb : engine_.FindObjectsOfType<Rigidbody2D>()) {
        BodyEnabled(*rb);
    }
    // Colliders that BodyEnabled has already queued are marked again here; the pending flag keeps
    // them from being listed twice.
    for (Collider2D* c : engine_.FindObjectsOfType<Collider2D>()) {
        ColliderEnabled(*c);
    }
    GameObject& pointer = engine_.persistentScene().CreateObject("PhysicsPointer");
    pointer.AddComponent<PointerDispatcher2D>();
    pointerObject_ = &pointer;
}

PhysicsWorld::~PhysicsWorld() {
    // The hook and the particle query both captured this world, so they are taken away before
    // anything they use.
    engine_.RemovePhaseHook(hook_);
    ParticleSystem::SetCollisionQuery(nullptr);
    if (GameObject* pointer = pointerObject_.Get()) {
        engine_.DestroyImmediate(*pointer);
    }
    // From here on Box2D calls back into neither the tracker nor the filter, so both can go before
    // the world does.
    world_->SetContactListener(nullptr);
    world_->SetContactFilter(nullptr);
    // Components outlive the world: they forget their Box2D objects, which go with it.
    for (Collider2D* c : pending_) {
        c->state_->pending = false;
    }
    pending_.clear();
    // Only the links are undone. The states stay with their components, and a null body lets a
    // later world create a new one for them.
    for (BodyState* s : bodies_) {
        for (Collider2D* c : s->colliders) {
            c->state_->body = nullptr;
            c->state_->fixtures.clear();
            c->state_->pairs.clear();
        }
        s->colliders.clear();
        s->descendantColliders = 0;
        s->body = nullptr;
        s->index = -1;
        s->overlapDirty = false;
    }
    bodies_.clear();
    overlapDirty_.clear();
    contacts_.reset();
    world_.reset();
    g_current = nullptr;
}

PhysicsWorld* PhysicsWorld::Current() {
    return g_current;
}

Vec2 PhysicsWorld::gravity() const {
    const b2Vec2 g = world_->GetGravity();
    return {g.x, g.y};
}

void PhysicsWorld::SetGravity(Vec2 gravity) {
    world_->SetGravity({gravity.x, gravity.y});
    // Box2D applies no gravity to a sleeping body, so a resting one would ignore the new value
    // until something else woke it.
    for (BodyState* s : bodies_) {
        if (s->body != nullptr && s->body->GetType() == b2_dynamicBody) {
            s->body->SetAwake(true);
        }
    }
}

// --- layers --------------------------------------------------------------------------------------

void PhysicsWorld::SetLayerName(int layer, std::string name) {
    if (layer >= 0 && layer < kLayerCount) {
        layerNames_[static_cast<size_t>(layer)] = std::move(name);
    }
}

const std::string& PhysicsWorld::LayerName(int layer) const {
    // The function returns a reference, so a layer out of range needs a string that outlives the
    // call.
    static const std::string none;
    return layer >= 0 && layer < kLayerCount ? layerNames_[static_cast<size_t>(layer)] : none;
}

int PhysicsWorld::NameToLayer(std::string_view name) const {
    // An empty name would otherwise match the first layer that has no name.
    if (name.empty()) {
        return -1;
    }
    for (int i = 0; i < kLayerCount; ++i) {
        if (layerNames_[static_cast<size_t>(i)] == name) {
            return i;
        }
    }
    return -1;
}

int PhysicsWorld::GetMask(std::initializer_list<std::string_view> names) const {
    std::uint32_t mask = 0;
    for (std::string_view n : names) {
        // Unknown names add nothing, and a repeated name sets the same bit again. "Default" alone
        // gives 1, since it is layer 0.
        if (int layer = NameToLayer(n); layer >= 0) {
            mask |= 1u << layer;
        }
    }
    return static_cast<int>(mask);
}

void PhysicsWorld::SetLayerCollision(int a, int b, bool collide) {
    // An unchanged setting stops here as well, which spares the refilter of every fixture.
    if (a < 0 || a >= kLayerCount || b < 0 || b >= kLayerCount || GetLayerCollision(a, b) == collide) {
        return;
    }
    const auto ua = static_cast<size_t>(a);
    const auto ub = static_cast<size_t>(b);
    // Both rows change together so that Meet gets the same answer in either order. Switching off 2
    // and 5 clears bit 5 in row 2 and bit 2 in row 5.
    if (collide) {
        matrix_[ua] |= 1u << b;
        matrix_[ub] |= 1u << a;
    } else {
        matrix_[ua] &= ~(1u << b);
        matrix_[ub] &= ~(1u << a);
    }
    RefilterAll();
}

bool PhysicsWorld::GetLayerCollision(int a, int b) const {
    if (a < 0 || a >= kLayerCount || b < 0 || b >= kLayerCount) {
        return false;
    }
    return ((matrix_[static_cast<size_t>(a)] >> b) & 1u) != 0;
}

// Reads the clamped layer kept in the collider's state, not the object's current one. A layer
// change therefore counts once Attach or a transform sync has copied it.
bool PhysicsWorld::Meet(const Collider2D& a, const Collider2D& b) const {
    // Colliders of one object never meet, whichever bodies carry them.
    return &a.gameObject() != &b.gameObject() &&
           ((matrix_[static_cast<size_t>(a.state_->layer)] >> b.state_->layer) & 1u) != 0;
}

void PhysicsWorld::RefilterAll() {
    for (BodyState* s : bodies_) {
        for (Collider2D* c : s->colliders) {
            for (b2Fixture* f : c->state_->fixtures) {
                // This only flags the fixture; Box2D filters its pairs again during the next step.
                f->Refilter();
            }
        }
        MarkOverlapDirty(*s);
        WakeAround(*s);
    }
}

// --- stepping ------------------------------------------------------------------------------------

void PhysicsWorld::FixedStep() {
    const float dt = engine_.time().fixedDeltaTime;
    // Attaching and syncing come before the moves, so that ApplyMoves measures the distance from
    // where code last put the body.
    FlushPending();
    SyncFromTransforms();
    if (movesQueued_) {
        ApplyMoves(dt);
    }
    world_->Step(dt, velocityIterations, positionIterations);
    ++stepCount_;
    if (movesQueued_) {
        FinishMoves();
    }
    // Velocities and transforms are both settled before the tracker runs, so contact handlers see
    // the positions after the step and not the velocities borrowed for a move.
    SyncToTransforms();
    contacts_->AfterStep(stepCount_);
    // Colliders enabled by contact handlers join now, to meet others from the next step on.
    FlushPending();
}

void PhysicsWorld::PrepareQuery() {
    FlushPending();
    // Queries share one transform pass per frame. A transform changed after that pass shows up in
    // the same frame only through SyncTransforms or a fixed step.
    if (engine_.time().frameCount != querySyncFrame_) {
        querySyncFrame_ = engine_.time().frameCount;
        SyncFromTransforms();
    }
}

void PhysicsWorld::SyncTransforms() {
    FlushPending();
    SyncFromTransforms();
}

void PhysicsWorld::FlushPending() {
    if (pending_.empty()) {
        return;
    }
    // Anything marked while the loop runs lands in pending_ and not in the list being walked, and
    // waits for the next flush.
    std::swap(pending_, attaching_);
    for (Collider2D* c : attaching_) {
        if (c->state_->pending) {
            c->state_->pending = false;
            if (c->isActiveAndEnabled()) {
                Attach(*c);
            }
        }
    }
    attaching_.clear();
    // Exits of colliders that changed bodies go out with the next round of calls, never from a query.
}

void PhysicsWorld::SyncFromTransforms() {
    for (size_t i = 0; i < bodies_.size(); ++i) {
        SyncBodyFromTransform(*bodies_[i]);
    }
}

void PhysicsWorld::SyncBodyFromTransform(BodyState& s) {
    // A root's world pose is its local one, read without the cache walk.
    const Transform& t = s.object->transform();
    const bool root = s.object->parent() == nullptr;
    const Vec3 p = root ? t.localPosition() : t.position();
    const Quat q = root ? t.localRotation() : t.rotation();
    const Vec3 sc = root ? t.localScale() : t.lossyScale();
    // An exact comparison is enough here, because the stored values are the ones last read from
    // this transform.
    if (!(p == s.position && q == s.rotation && sc == s.scale)) {
        const physics_detail::Pose2D pose = physics_detail::PoseOf(p, q, sc);
        // A turn about z changes the angle but leaves the shape alone, so spinning an object moves
        // its body without rebuilding fixtures. Changes of scale, mirroring or tilt do rebuild
        // them.
        const bool reshaped = !physics_detail::NearlyEqual(pose.shape, s.shape);
        s.position = p;
        s.rotation = q;
        s.scale = sc;
        s.angle = pose.angle;
        s.shape = pose.shape;
        s.turnBase = WithoutTurn(q, pose.angle);
        s.bodyPosition = {pose.position.x, pose.position.y};
        // Places the body at once and leaves its velocity as it was.
        s.body->SetTransform(s.bodyPosition, s.angle);
        // Box2D makes no contacts between two non-dynamic bodies, so a move of one is recorded and
        // its overlaps are listed for a fresh look.
        if (s.body->GetType() != b2_dynamicBody) {
            s.movedByCode = true;
            MarkOverlapDirty(s);
            for (Collider2D* c : s.colliders) {
                c->state_->movedByCode = true;
            }
        }
        if (reshaped) {
            for (Collider2D* c : s.colliders) {
                RebuildFixtures(*c);
            }
        }
        WakeAround(s);
    }
    // Layers, and colliders on objects below the body's that code moved relative to it.
    const int objectLayer = s.object->layer();
    // Colliders on the body's own object share its layer and placement. With that layer unchanged
    // and no colliders below, nothing is left to compare.
    if (objectLayer == s.objectLayer && s.descendantColliders == 0) {
        return;
    }
    s.objectLayer = objectLayer;
    for (size_t k = 0; k < s.colliders.size(); ++k) {
        Collider2D& c = *s.colliders[k];
        ColliderState& cs = *c.state_;
        if (const int raw = c.gameObject().layer(); raw != cs.rawLayer) {
            cs.rawLayer = raw;
            cs.layer = LayerIndex(raw);
            for (b2Fixture* f : cs.fixtures) {
                f->Refilter();
            }
            MarkOverlapDirty(s);
            WakeAround(s);
        }
        // Only colliders on objects below can shift against the body. Those rebuilt above already
        // store their new placement and compare equal here.
        if (s.descendantColliders > 0 && &c.gameObject() != s.object) {
            // A collider that left is queued and not attached at once, because Attach would take
            // it out of the list this loop is walking.
            if (!physics_detail::IsSelfOrBelow(c.gameObject(), *s.object)) {
                MarkForAttach(c);  // moved out from under the body
            } else if (!physics_detail::NearlyEqual(PlacementOf(c, s), cs.placement)) {
                RebuildFixtures(c);
            }
        }
    }
}

void PhysicsWorld::SyncToTransforms() {
    for (BodyState* s : bodies_) {
        b2Body* b = s->body;
        // A step moves neither static nor disabled bodies, so their transforms are left alone.
        if (b->GetType() == b2_staticBody || !b->IsEnabled()) {
            continue;
        }
        const b2Vec2 bp = b->GetPosition();
        const float a = b->GetAngle();
        // A body at rest still matches the last exchange, and its transform is not written.
        if (bp == s->bodyPosition && a == s->angle) {
            continue;
        }
        Transform& t = s->object->transform();
        // Turned about world z, so that an object mirrored about y stays mirrored.
        if (s->object->parent() == nullptr) {
            // Box2D knows no depth, so z comes from the last transform read.
            t.SetLocalPosition({bp.x, bp.y, s->position.z});
            if (a != s->angle) {
                t.SetLocalRotation(TurnOf(b->GetTransform().q) * s->turnBase);
                // Stored as read back, not as computed. SyncBodyFromTransform compares exactly, so
                // a value that the transform had rounded, above all by way of a parent, would look
                // like a move made by code.
                s->rotation = t.localRotation();
            }
            s->position = t.localPosition();
        } else {
            t.SetPosition({bp.x, bp.y, s->position.z});
            if (a != s->angle) {
                t.SetRotation(TurnOf(b->GetTransform().q) * s->turnBase);
                s->rotation = t.rotation();
            }
            s->position = t.position();
        }
        // The scale stays as it was.
        s->bodyPosition = bp;
        s->angle = a;
        // Static bodies were skipped above, and Box2D itself pairs up dynamic ones, which leaves
        // the kinematic bodies to list.
        if (b->GetType() == b2_kinematicBody) {
            MarkOverlapDirty(*s);
        }
    }
}

void PhysicsWorld::ApplyMoves(float dt) {
    for (BodyState* s : bodies_) {
        if (!s->movePosition && !s->moveRotation) {
            continue;
        }
        b2Body* b = s->body;
        // The move borrows the velocities for one step; FinishMoves puts these back afterwards.
        s->savedVelocity = b->GetLinearVelocity();
        s->savedAngularVelocity = b->GetAngularVelocity();
        s->restoreVelocity = true;
        if (s->movePosition) {
            const b2Vec2 p = b->GetPosition();
            const b2Vec2 target(s->moveTarget.x, s->moveTarget.y);
            // The factor 0.9 keeps a margin below Box2D's limit on travel per step.
            if (b2Distance(p, target) > 0.9f * b2_maxTranslation) {
                // Farther than Box2D lets a body travel in one step: placed there instead.
                b->SetTransform(target, b->GetAngle());
                MarkOverlapDirty(*s);
                WakeAround(*s);
            } else {
                // The velocity that covers the gap in exactly one step: 0.1 units at a dt of 0.02
                // gives 5 units per second. Travelling there, unlike being placed, lets the body
                // push and be stopped on its way.
                b2Vec2 v = (1 / dt) * (target - p);
                if (b->GetType() == b2_dynamicBody) {
                    // The step adds gravity to the velocity before it moves the body, so that
                    // share is taken off first. With gravity -9.81, scale 1 and dt 0.02, v.y goes
                    // up by about 0.196.
                    v -= dt * b->GetGravityScale() * world_->GetGravity();  // gravity acts in the same step
                }
                b->SetLinearVelocity(v);
            }
        }
        if (s->moveRotation) {
            // Turning from 0.1 to 0.3 radians at a dt of 0.02 asks for 10 radians per second.
            b->SetAngularVelocity((s->moveAngle - b->GetAngle()) / dt);
        }
        // A sleeping body is not moved by the step, and setting a zero velocity does not wake it.
        b->SetAwake(true);
        s->movePosition = false;
        s->moveRotation = false;
    }
}

void PhysicsWorld::FinishMoves() {
    movesQueued_ = false;
    for (BodyState* s : bodies_) {
        if (s->restoreVelocity) {
            s->restoreVelocity = false;
            if (s->body != nullptr) {
                s->body->SetLinearVelocity(s->savedVelocity);
                s->body->SetAngularVelocity(s->savedAngularVelocity);
            }
        }
    }
}

// --- bodies and colliders ------------------------------------------------------------------------

void PhysicsWorld::ColliderEnabled(Collider2D& c) {
    MarkForAttach(c);
}

void PhysicsWorld::ColliderDisabled(Collider2D& c) {
    // Both entry points end the contacts in the same way. This one also sends the queued exits out
    // before it returns, while ColliderForgotten leaves them queued.
    ColliderForgotten(c);
    contacts_->DeliverQueued();
}

void PhysicsWorld::ColliderForgotten(Collider2D& c) {
    ColliderState& cs = *c.state_;
    if (cs.pending) {
        cs.pending = false;
        std::erase(pending_, &c);
    }
    Detach(c);
}

void PhysicsWorld::ColliderShapeChanged(Collider2D& c) {
    RebuildFixtures(c);
}

void PhysicsWorld::ColliderKindChanged(Collider2D& c) {
    // A trigger turned solid (or back) is another contact: end the old ones, meet again from scratch.
    Detach(c);
    // The collider has no body and no fixtures until the next flush.
    MarkForAttach(c);
    contacts_->DeliverQueued();
}

void PhysicsWorld::MarkForAttach(Collider2D& c) {
    // The flag mirrors membership in pending_, which saves a search and keeps duplicates out.
    if (!c.state_->pending) {
        c.state_->pending = true;
        pending_.push_back(&c);
    }
}

Rigidbody2D* PhysicsWorld::CarrierOf(const Collider2D& c) const {
    // The walk goes upwards from the collider's own object, so the nearest body wins. A
    // Rigidbody2D without a live body is passed over, and the collider goes to one further up or
    // to none.
    for (const GameObject* g = &c.gameObject(); g != nullptr; g = g->parent()) {
        for (const auto& owned : g->components()) {
            if (auto* rb = dynamic_cast<Rigidbody2D*>(owned.get());
                rb != nullptr && rb->state_ && rb->state_->body) {
                return rb;
            }
        }
    }
    return nullptr;
}

void PhysicsWorld::Attach(Collider2D& c) {
    ColliderState& cs = *c.state_;
    Rigidbody2D* carrier = CarrierOf(c);
    BodyState* target = carrier != nullptr ? carrier->state_.get() : nullptr;
    // A collider queued again while already on the right body keeps its fixtures and contacts.
    // Otherwise it leaves the old body first, which ends its contacts there.
    if (cs.body != nullptr) {
        const bool fixedAndStays = target == nullptr && cs.body == cs.ownBody.get();
        if (cs.body == target || fixedAndStays) {
            return;
        }
        Detach(c);
    }
    // Given once and kept through later detaching, so a collider that is switched off and on holds
    // its place in front or behind.
    if (cs.order == 0) {
        cs.order = nextOrder_++;
    }
    if (target == nullptr) {
        if (!cs.ownBody) {
            cs.ownBody = std::make_unique<BodyState>();
        }
        target = cs.ownBody.get();
        target->object = &c.gameObject();
        target->rigidbody = nullptr;
        CreateBody(*target, b2_staticBody);
        // This has to follow CreateBody, which clears the flag.
        target->movedByCode = cs.movedByCode;  // what code moved once stays a mover
    }
    cs.body = target;
    target->colliders.push_back(&c);
    // Detach makes the same test to count down again. While the count is above zero, each sync
    // compares the placements of colliders below the body.
    if (&c.gameObject() != target->object) {
        ++target->descendantColliders;
    }
    // The layer is set before the fixtures exist because Box2D's filter asks Meet, which reads it.
    // The mass follows the fixtures because it is worked out from them.
    cs.rawLayer = c.gameObject().layer();
    cs.layer = LayerIndex(cs.rawLayer);
    cs.listeners.Invalidate();  // caches from another world, or another body, count for nothing
    cs.hearingEpoch = 0;
    BuildFixtures(c);
    ApplyMass(*target);
    MarkOverlapDirty(*target);
    WakeAround(*target);
}

void PhysicsWorld::Detach(Collider2D& c) {
    ColliderState& cs = *c.state_;
    BodyState* s = cs.body;
    if (s == nullptr) {
        return;
    }
    contacts_->EndContactsOf(c);
    // Neighbours are found through the body's contact list, and contacts go with their fixtures,
    // so waking comes before the loop.
    WakeAround(*s);
    for (b2Fixture* f : cs.fixtures) {
        s->body->DestroyFixture(f);
    }
    cs.fixtures.clear();
    std::erase(s->colliders, &c);
    if (&c.gameObject() != s->object) {
        --s->descendantColliders;
    }
    cs.body = nullptr;
    // A static body of its own lasts only as long as its collider is attached; the BodyState stays
    // for the next Attach. A Rigidbody2D's body lives on with the mass of the remaining shapes
    // spread anew.
    if (s == cs.ownBody.get()) {
        DestroyBody(*s);
    } else {
        ApplyMass(*s);
        MarkOverlapDirty(*s);
    }
}

Placement2D PhysicsWorld::PlacementOf(const Collider2D& c, const BodyState& s) const {
    if (&c.gameObject() == s.object) {
        return s.shape;
    }
    // The world map is moved to the body's origin and turned back by its angle. With the body at
    // (3, 1) turned by 90 degrees and the collider's object at (3, 2), dx = 0 and dy = 1 give tx =
    // 1 and ty = 0: one unit along the body's own x axis.
    const Transform& t = c.gameObject().transform();
    const Placement2D w = physics_detail::WorldPlacement(t.position(), t.rotation(), t.lossyScale());
    const b2Vec2 origin = s.body->GetPosition();
    const float angle = s.body->GetAngle();
    const float cs = std::cos(angle);
    const float sn = std::sin(angle);
    const float dx = w.tx - origin.x;
    const float dy = w.ty - origin.y;
    return {cs * w.m00 + sn * w.m10,  cs * w.m01 + sn * w.m11, -sn * w.m00 + cs * w.m10,
            -sn * w.m01 + cs * w.m11, cs * dx + sn * dy,       -sn * dx + cs * dy};
}

void PhysicsWorld::BuildFixtures(Collider2D& c) {
    ColliderState& cs = *c.state_;
    BodyState& s = *cs.body;
    // Stored before the builder takes a reference to it, and kept so that later syncs can tell
    // whether the collider has shifted against the body.
    cs.placement = PlacementOf(c, s);
    FixtureBuilder builder(*s.body, c, cs.placement, cs.fixtures);
    c.AppendShapes(builder);
}

void PhysicsWorld::RebuildFixtures(Collider2D& c) {
    ColliderState& cs = *c.state_;
    BodyState* s = cs.body;
    if (s == nullptr) {
        return;
    }
    // The contacts of the old fixtures end in Box2D and those of the new ones begin in the next step;
    // the tracker sees the pair go on touching. Sleeping neighbours are woken so that Box2D looks.
    WakeAround(*s);
    for (b2Fixture* f : cs.fixtures) {
        s->body->DestroyFixture(f);
    }
    cs.fixtures.clear();
    BuildFixtures(c);
    ApplyMass(*s);
    MarkOverlapDirty(*s);
    // The first call reached sleepers around the old shapes; this one reaches those around the
    // new.
    WakeAround(*s);
}

void PhysicsWorld::CreateBody(BodyState& s, int type) {
    const Transform& t = s.object->transform();
    // Recorded together with the body, these values are what the next sync compares the transform
    // against.
    s.position = t.position();
    s.rotation = t.rotation();
    s.scale = t.lossyScale();
    const physics_detail::Pose2D pose = physics_detail::PoseOf(s.position, s.rotation, s.scale);
    s.angle = pose.angle;
    s.shape = pose.shape;
    s.turnBase = WithoutTurn(s.rotation, pose.angle);
    s.bodyPosition = {pose.position.x, pose.position.y};
    s.movedByCode = false;
    s.descendantColliders = 0;
    b2BodyDef def;
    def.type = static_cast<b2BodyType>(type);
    def.position = s.bodyPosition;
    def.angle = s.angle;
    def.userData.pointer = reinterpret_cast<std::uintptr_t>(&s);
    s.body = world_->CreateBody(&def);
    // The state knows its own slot, so DestroyBody can remove it without a search.
    s.index = static_cast<int>(bodies_.size());
    bodies_.push_back(&s);
    s.objectLayer = s.object->layer();
    s.overlapDirty = false;
    MarkOverlapDirty(s);
}

void PhysicsWorld::MarkOverlapDirty(BodyState& s) {
    if (!s.overlapDirty) {
        s.overlapDirty = true;
        overlapDirty_.push_back(&s);
    }
}

void PhysicsWorld::DestroyBody(BodyState& s) {
    if (s.body == nullptr) {
        return;
    }
    WakeAround(s);
    world_->DestroyBody(s.body);
    s.body = nullptr;
    // The list holds plain pointers, so the state must leave it together with its body.
    if (s.overlapDirty) {
        s.overlapDirty = false;
        std::erase(overlapDirty_, &s);
    }
    // The last body fills the gap: removing B from A, B, C leaves A, C with C's index set to 1. If
    // the state is itself the last, it overwrites itself and is popped, and for that reason its
    // index is reset only afterwards.
    BodyState* last = bodies_.back();
    bodies_[static_cast<size_t>(s.index)] = last;
    last->index = s.index;
    bodies_.pop_back();
    s.index = -1;
}

void PhysicsWorld::ApplyMass(BodyState& s) {
    if (s.rigidbody == nullptr || s.body == nullptr || s.body->GetType() != b2_dynamicBody) {
        return;
    }
    // Box2D's mass comes from the shapes at density 1; keep their proportions, at the body's own mass.
    s.body->ResetMassData();
    b2MassData md;
    s.body->GetMassData(&md);
    const float mass = s.rigidbody->mass_;
    const float centred = md.I - md.mass * b2Dot(md.center, md.center);
    // A body whose shapes give no mass gets no inertia, which also avoids dividing by zero.
    const float inertia = md.mass > 0 ? centred * (mass / md.mass) : 0;
    md.I = inertia + mass * b2Dot(md.center, md.center);
    md.mass = mass;
    s.body->SetMassData(&md);
}

void PhysicsWorld::WakeAround(BodyState& s) {
    b2Body* b = s.body;
    if (b == nullptr) {
        return;
    }
    b->SetAwake(true);  // a static body stays as it is
    // Box2D keeps a contact while the bounding boxes overlap, so this wakes near neighbours as
    // well as touching ones.
    for (b2ContactEdge* e = b->GetContactList(); e != nullptr; e = e->next) {
        e->other->SetAwake(true);
    }
    // A disabled body has no entries in the broad phase and thus no box to ask for.
    if (b->GetType() == b2_staticBody && b->IsEnabled()) {
        // Box2D leaves a sleeping body alone when a static one moves into it.
        WakeQuery query;
        for (b2Fixture* f = b->GetFixtureList(); f != nullptr; f = f->GetNext()) {
            // Index 0 is enough, because circles and polygons have a single child shape.
            world_->QueryAABB(&query, f->GetAABB(0));
        }
    }
}

void PhysicsWorld::BodyEnabled(Rigidbody2D& rb) {
    if (!rb.state_) {
        rb.state_ = std::make_unique<BodyState>();
    }
    BodyState& s = *rb.state_;
    // A body that is already live is kept, so enabling twice does no harm.
    if (s.body != nullptr) {
        return;
    }
    s.object = &rb.gameObject();
    s.rigidbody = &rb;
    s.listeners.Invalidate();
    CreateBody(s, ToBox2D(rb.type_));
    rb.ApplySettings();
    s.body->SetEnabled(rb.simulated_);
    // No fixtures hang on the body yet; each Attach works the mass out again.
    ApplyMass(s);
    // The colliders here and below (down to those under a nearer body) move onto this body.
    std::vector<Collider2D*> below;
    rb.gameObject().GetComponentsInChildren<Collider2D>(below);
    for (Collider2D* c : below) {
        if (c->isActiveAndEnabled()) {
            // Marking is enough, since Attach looks up the carrier itself. A collider that sits
            // under a nearer live body stays where it is.
            MarkForAttach(*c);
        }
    }
}

void PhysicsWorld::BodyDisabled(Rigidbody2D& rb, bool call) {
    BodyState* s = rb.state_.get();
    if (s == nullptr || s->body == nullptr) {
        return;
    }
    // The body that holds the velocities is destroyed below, so they are kept on the component.
    // The angular one is stored in degrees: pi radians per second becomes 180.
    const b2Vec2 v = s->body->GetLinearVelocity();
    rb.velocity_ = {v.x, v.y};
    rb.angularVelocity_ = s->body->GetAngularVelocity() * kRad2Deg;
    // A copy, because Detach erases from the state's own list during the loop.
    const std::vector<Collider2D*> colliders = s->colliders;
    for (Collider2D* c : colliders) {
        Detach(*c);
        if (c->isActiveAndEnabled()) {
            MarkForAttach(*c);  // onto a body further up, or fixed in the world
        }
    }
    // Once the body is gone, CarrierOf passes this Rigidbody2D over when the marked colliders are
    // attached.
    DestroyBody(*s);
    s->movePosition = s->moveRotation = s->restoreVelocity = false;
    // Without the call, the exits stay queued in the tracker until a later delivery.
    if (call) {
        contacts_->DeliverQueued();
    }
}

void PhysicsWorld::BodyTypeChanged(Rigidbody2D& rb) {
    BodyState& s = *rb.state_;
    // Changing the type makes Box2D work the mass out from the shapes again, so the Rigidbody2D's
    // own mass is put back right after.
    s.body->SetType(ToBox2D(rb.type_));
    ApplyMass(s);
    MarkOverlapDirty(s);
    WakeAround(s);
}

void PhysicsWorld::BodySimulatedChanged(Rigidbody2D& rb) {
    BodyState& s = *rb.state_;
    if (!rb.simulated_) {
        // The colliders stay attached with their fixtures; only their contacts end. This and the
        // waking come first, because disabling the body drops the contact list they depend on.
        for (Collider2D* c : s.colliders) {
            contacts_->EndContactsOf(*c);
        }
        WakeAround(s);
        s.body->SetEnabled(false);
        contacts_->DeliverQueued();
    } else {
        // Enabled first, because WakeAround looks for sleepers around a static body only while
        // that body is enabled.
        s.body->SetEnabled(true);
        MarkOverlapDirty(s);
        WakeAround(s);
    }
}

void PhysicsWorld::BodyMassChanged(Rigidbody2D& rb) {
    ApplyMass(*rb.state_);
}

}  // namespace engine
