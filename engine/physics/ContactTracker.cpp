/*
 * Turns Box2D's contact callbacks, and an overlap test of its own for bodies that are not dynamic,
 * into enter, stay and exit calls per pair of colliders. The callbacks just update pairs and mark
 * them dirty; AfterStep then runs the overlap test, lets Evaluate queue events for the dirty
 * pairs, and has Round deliver them before the stays. Pairs live in reused slots, told apart by a
 * generation number, and are linked into a list for each of their two colliders. Since handlers
 * may remove things in mid-delivery, guards tell whether a pair or its colliders still exist.
 */
#include "engine/physics/ContactTracker.h"

#include "engine/core/CallListeners.h"
#include "engine/core/Component.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/ContactListener2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"

#include <algorithm>

namespace engine {

using physics_detail::BodyState;
using physics_detail::ColliderOf;
using physics_detail::ListenerCache;

namespace {

Vec2 ToVec(const b2Vec2& v) {
    return {v.x, v.y};
}

Vec2 Negated(Vec2 v) {
    return {-v.x, -v.y};
}

// Fixed covers static bodies and colliders without a body. A kinematic body counts as Awake or
// Resting, like a dynamic one.
enum class Mood { Fixed, Resting, Awake };

Mood MoodOf(const BodyState* s) {
    if (s == nullptr || s->body == nullptr || s->body->GetType() == b2_staticBody) {
        return Mood::Fixed;
    }
    return s->body->IsAwake() ? Mood::Awake : Mood::Resting;
}

// The manifold of two fixtures that Box2D did not pair itself; normal from `fa` towards `fb`.
bool ManifoldOf(b2Fixture& fa, b2Fixture& fb, b2WorldManifold& out, int& count) {
    const b2Transform& xa = fa.GetBody()->GetTransform();
    const b2Transform& xb = fb.GetBody()->GetTransform();
    const b2Shape* sa = fa.GetShape();
    const b2Shape* sb = fb.GetShape();
    const auto ta = sa->GetType();
    const auto tb = sb->GetType();
    b2Manifold m;
    // Set first because b2Manifold leaves it uninitialised; a combination of shapes not handled
    // below then reads as no contact.
    m.pointCount = 0;
    bool flipped = false;
    if (ta == b2Shape::e_circle && tb == b2Shape::e_circle) {
        b2CollideCircles(&m, static_cast<const b2CircleShape*>(sa), xa, static_cast<const b2CircleShape*>(sb),
                         xb);
    } else if (ta == b2Shape::e_polygon && tb == b2Shape::e_circle) {
        b2CollidePolygonAndCircle(&m, static_cast<const b2PolygonShape*>(sa), xa,
                                  static_cast<const b2CircleShape*>(sb), xb);
    } else if (ta == b2Shape::e_circle && tb == b2Shape::e_polygon) {
        b2CollidePolygonAndCircle(&m, static_cast<const b2PolygonShape*>(sb), xb,
                                  static_cast<const b2CircleShape*>(sa), xa);
        // Box2D's function takes the polygon first, so this manifold is computed with the two
        // sides swapped.
        flipped = true;
    } else if (ta == b2Shape::e_polygon && tb == b2Shape::e_polygon) {
        b2CollidePolygons(&m, static_cast<const b2PolygonShape*>(sa), xa,
                          static_cast<const b2PolygonShape*>(sb), xb);
    }
    if (m.pointCount == 0) {
        return false;
    }
    if (flipped) {
        // Transforms and radii must come in the order the manifold was computed in, here b before
        // a. The normal then points from `fb` to `fa` and is turned round to keep the promised
        // direction.
        out.Initialize(&m, xb, sb->m_radius, xa, sa->m_radius);
        out.normal = -out.normal;
    } else {
        out.Initialize(&m, xa, sa->m_radius, xb, sb->m_radius);
    }
    count = m.pointCount;
    return true;
}

}  // namespace

// Hands the fixtures near a non-dynamic fixture to ContactTracker::Consider.
class ContactTracker::OverlapQuery final : public b2QueryCallback {
public:
    OverlapQuery(ContactTracker& tracker, BodyState& s, Collider2D& c, b2Fixture& f)
        : tracker_(tracker), s_(s), c_(c), f_(f) {}
    bool ReportFixture(b2Fixture* g) override {
        tracker_.Consider(s_, c_, f_, *g);
        // Returning false would stop the query at the first fixture found.
        return true;
    }

private:
    ContactTracker& tracker_;
    BodyState& s_;
    Collider2D& c_;
    b2Fixture& f_;
};

ContactTracker::ContactTracker(PhysicsWorld& world) : world_(world) {}

ContactTracker::~ContactTracker() = default;

// --- pairs ---------------------------------------------------------------------------------------

std::uint32_t ContactTracker::SlotOf(Collider2D* x, Collider2D* y) const {
    // Each collider lists its pairs; the shorter list is searched (a body touches a handful of others).
    const physics_detail::ColliderState& sx = *x->state_;
    const physics_detail::ColliderState& sy = *y->state_;
    // Both colliders list a shared pair, so either list gives the answer. For a floor with 200
    // pairs and a crate with 3, at most 3 entries are looked at.
    const bool fromX = sx.pairs.count <= sy.pairs.count;
    const physics_detail::ColliderState& s = fromX ? sx : sy;
    const Collider2D* other = fromX ? y : x;
    for (std::uint32_t slot = s.pairs.head; slot != kNone;) {
        const Pair& p = pairs_[slot];
        const int side = SideOf(p, s);
        if ((side == 0 ? p.b : p.a) == other) {
            return slot;
        }
        // A pair sits in two lists at once and has one set of links per side, so the side must be
        // worked out again for each pair on the way.
        slot = p.next[side];
    }
    return kNone;
}

// Puts the pair at the end of this collider's list; the caller does the same for the other
// collider.
void ContactTracker::Append(physics_detail::ColliderState& s, std::uint32_t slot) {
    Pair& p = pairs_[slot];
    const int side = SideOf(p, s);
    p.prev[side] = s.pairs.tail;
    p.next[side] = kNone;
    if (s.pairs.tail != kNone) {
        Pair& last = pairs_[s.pairs.tail];
        last.next[SideOf(last, s)] = slot;
    } else {
        s.pairs.head = slot;
    }
    s.pairs.tail = slot;
    ++s.pairs.count;
}

// Takes the last pair off this collider's list. The list must not be empty, as the tail is used as
// an index unchecked.
void ContactTracker::PopBack(physics_detail::ColliderState& s) {
    Pair& last = pairs_[s.pairs.tail];
    const int side = SideOf(last, s);
    const std::uint32_t before = last.prev[side];
    if (before != kNone) {
        Pair& b = pairs_[before];
        b.next[SideOf(b, s)] = kNone;
    } else {
        s.pairs.head = kNone;
    }
    s.pairs.tail = before;
    last.prev[side] = kNone;
    --s.pairs.count;
}

void ContactTracker::Remove(physics_detail::ColliderState& s, std::uint32_t slot) {
    // As a vector's swap and pop: the last entry takes the place of the one removed.
    const std::uint32_t last = s.pairs.tail;
    // Popping before the links are copied matters when the last entry directly follows the one
    // removed: the pop clears that link, so the moved entry cannot end up pointing at itself.
    PopBack(s);
    if (last == slot) {
        return;
    }
    Pair& gone = pairs_[slot];
    const int gs = SideOf(gone, s);
    Pair& moved = pairs_[last];
    const int ms = SideOf(moved, s);
    // The moved entry takes over the links of the removed one, and its new neighbours, or head and
    // tail, are pointed at it. Removing 2 from 1, 2, 3, 4 leaves 1, 4, 3, so removal does not keep
    // the order.
    moved.prev[ms] = gone.prev[gs];
    moved.next[ms] = gone.next[gs];
    if (const std::uint32_t before = moved.prev[ms]; before != kNone) {
        Pair& b = pairs_[before];
        b.next[SideOf(b, s)] = last;
    } else {
        s.pairs.head = last;
    }
    if (const std::uint32_t after = moved.next[ms]; after != kNone) {
        Pair& a = pairs_[after];
        a.prev[SideOf(a, s)] = last;
    } else {
        s.pairs.tail = last;
    }
    gone.prev[gs] = kNone;
    gone.next[gs] = kNone;
}

std::uint32_t ContactTracker::FindOrCreate(Collider2D* x, Collider2D* y, bool trigger) {
    // A pair that exists is returned as it is; `trigger` counts for a new pair alone.
    if (const std::uint32_t found = SlotOf(x, y); found != kNone) {
        return found;
    }
    std::uint32_t slot;
    if (!free_.empty()) {
        slot = free_.back();
        free_.pop_back();
    } else {
        slot = static_cast<std::uint32_t>(pairs_.size());
        // Growing may move the pairs in memory, so callers take their reference after this method
        // has returned, not before.
        pairs_.emplace_back();
        // The per-slot lists can then never outgrow their room between two new peaks of pairs.
        if (free_.capacity() < pairs_.capacity()) {
            free_.reserve(pairs_.capacity());
            dirty_.reserve(pairs_.capacity());
            overlapList_.reserve(pairs_.capacity());
        }
    }
    // The collider that came into the world first is side a, so calls go out in the same order every run.
    if (y->state_->order < x->state_->order) {
        std::swap(x, y);
    }
    Pair& p = pairs_[slot];
    // The generation outlives the reset. Starting again from the default could make an old
    // reference to this slot match the new pair.
    const std::uint32_t generation = p.generation;
    p = Pair{};
    p.generation = generation;
    p.a = x;
    p.b = y;
    p.sa = x->state_.get();
    p.sb = y->state_.get();
    p.live = true;
    p.trigger = trigger;
    Append(*p.sa, slot);
    Append(*p.sb, slot);
    return slot;
}

void ContactTracker::Free(std::uint32_t slot) {
    Pair& p = pairs_[slot];
    // The lists are reached through the pair's collider states, so it is unlinked while it still
    // counts as live.
    if (p.live) {
        Remove(*p.sa, slot);
        Remove(*p.sb, slot);
    }
    p.live = false;
    p.active = false;
    p.inOverlapList = false;
    p.representative = nullptr;
    // Makes references held in the overlap list, the hearing list, queued events and guards stale,
    // without having to search for them.
    ++p.generation;
    free_.push_back(slot);
}

void ContactTracker::MarkDirty(std::uint32_t slot) {
    Pair& p = pairs_[slot];
    // The flag keeps a slot from being listed twice, however many fixtures of the pair begin or
    // end in a step.
    if (!p.dirty) {
        p.dirty = true;
        dirty_.push_back(slot);
    }
}

// --- Box2D's callbacks ---------------------------------------------------------------------------

void ContactTracker::BeginContact(b2Contact* contact) {
    b2Fixture* fa = contact->GetFixtureA();
    b2Fixture* fb = contact->GetFixtureB();
    Collider2D* x = ColliderOf(fa);
    Collider2D* y = ColliderOf(fb);
    if (x == nullptr || y == nullptr) {
        return;
    }
    const std::uint32_t slot = FindOrCreate(x, y, fa->IsSensor() || fb->IsSensor());
    Pair& p = pairs_[slot];
    // Counts touching fixture pairs, since a collider can have several fixtures. Details are
    // recorded just for the first touch of a pair that is not yet in contact by either route.
    if (p.touching++ == 0 && !p.active && !p.overlap) {
        // How the two met: points and normal now, velocities from before this step's solve.
        const bool flip = x != p.a;
        ContactInfo& info = p.first;
        info = {};
        if (!p.trigger) {
            b2WorldManifold wm{};
            contact->GetWorldManifold(&wm);
            info.pointCount = contact->GetManifold()->pointCount;
            for (int i = 0; i < info.pointCount; ++i) {
                info.points[static_cast<size_t>(i)] = ToVec(wm.points[i]);
            }
            // Box2D's normal runs from fixture A to fixture B, while the pair stores it from side
            // a to side b. The velocity below is likewise kept as b's minus a's.
            info.normal = flip ? Negated(ToVec(wm.normal)) : ToVec(wm.normal);
        }
        const Vec2 vx = ToVec(fa->GetBody()->GetLinearVelocity());
        const Vec2 vy = ToVec(fb->GetBody()->GetLinearVelocity());
        info.relativeVelocity = flip ? vx - vy : vy - vx;
        p.firstValid = true;
    }
    // One contact stands for the whole pair when a stay call needs points and a normal.
    if (p.representative == nullptr) {
        p.representative = contact;
    }
    // Remembers the touch even if EndContact brings the count back to 0 before Evaluate runs.
    p.touchedThisStep = true;
    MarkDirty(slot);
}

void ContactTracker::EndContact(b2Contact* contact) {
    Collider2D* x = ColliderOf(contact->GetFixtureA());
    Collider2D* y = ColliderOf(contact->GetFixtureB());
    if (x == nullptr || y == nullptr) {
        return;
    }
    const std::uint32_t slot = SlotOf(x, y);
    if (slot == kNone) {
        return;  // the pair was ended already (a collider leaving the world)
    }
    Pair& p = pairs_[slot];
    if (p.touching > 0) {
        --p.touching;
    }
    // Box2D may destroy the contact after this callback, so the pointer must go. If other fixtures
    // still touch, CurrentInfo works from the shapes until another contact begins.
    if (p.representative == contact) {
        p.representative = nullptr;
    }
    MarkDirty(slot);
}

// --- the overlap test ----------------------------------------------------------------------------

void ContactTracker::OverlapPass() {
    // Bodies that moved by code or by their kinematic velocity, or whose shapes or layers changed.
    std::vector<BodyState*>& dirtyBodies = world_.overlapDirty_;
    if (dirtyBodies.empty()) {
        return;
    }
    // Pairs that involve a body under review must be found again to go on touching.
    for (const SlotRef& r : overlapList_) {
        Pair& p = pairs_[r.slot];
        if (p.live && p.generation == r.generation) {
            // Pairs with neither body under review count as seen and stay as they are.
            p.seen = !(p.sa->body->overlapDirty || p.sb->body->overlapDirty);
        }
    }
    for (BodyState* s : dirtyBodies) {
        // Box2D pairs dynamic bodies itself. A disabled body is not searched from, so its overlaps
        // last only if the other side finds them.
        if (!s->body->IsEnabled() || s->body->GetType() == b2_dynamicBody) {
            continue;
        }
        for (Collider2D* c : s->colliders) {
            for (b2Fixture* f : c->state_->fixtures) {
                OverlapQuery query(*this, *s, *c, *f);
                // The query compares bounding boxes and so can report fixtures that do not touch;
                // Consider makes the exact test. Index 0 suffices because circles and polygons
                // have a single child shape.
                world_.world_->QueryAABB(&query, f->GetAABB(0));
            }
        }
    }
    size_t kept = 0;
    for (size_t i = 0; i < overlapList_.size(); ++i) {
        const SlotRef r = overlapList_[i];
        Pair& p = pairs_[r.slot];
        // Drops entries whose pair has ended, including those whose slot now belongs to a newer
        // pair.
        if (!p.live || p.generation != r.generation || !p.inOverlapList) {
            continue;
        }
        // Not found again, so this overlap is over. Evaluate still keeps the pair if Box2D
        // contacts hold it together.
        if (!p.seen) {
            p.overlap = false;
            p.inOverlapList = false;
            MarkDirty(r.slot);
            continue;
        }
        overlapList_[kept++] = r;
    }
    overlapList_.resize(kept);
    // Flags and list are cleared together, so the next pass reviews just the bodies marked after
    // this one.
    for (BodyState* s : dirtyBodies) {
        s->overlapDirty = false;
    }
    dirtyBodies.clear();
}

void ContactTracker::Consider(BodyState& s, Collider2D& c, b2Fixture& f, b2Fixture& g) {
    b2Body* other = g.GetBody();
    if (other == s.body || other->GetType() == b2_dynamicBody) {
        return;  // one body, or a pair Box2D tracks
    }
    Collider2D* o = ColliderOf(&g);
    if (o == nullptr || o->state_->body == nullptr) {
        return;
    }
    const BodyState& t = *o->state_->body;
    auto moves = [](const BodyState& b) { return b.movedByCode || b.body->GetType() == b2_kinematicBody; };
    if (!moves(s) && !moves(t)) {
        return;  // scenery meets scenery only once something moves
    }
    // The world's own rule comes first, then the exact shape test with both bodies' present
    // transforms.
    if (!world_.Meet(c, *o) ||
        !b2TestOverlap(f.GetShape(), 0, g.GetShape(), 0, s.body->GetTransform(), other->GetTransform())) {
        return;
    }
    const std::uint32_t slot = FindOrCreate(&c, o, c.isTrigger() || o->isTrigger());
    Pair& p = pairs_[slot];
    // A pair can turn up several times in one pass, through several fixtures or from both bodies.
    // The checks below make it one overlap with one list entry.
    p.seen = true;
    if (!p.overlap) {
        p.overlap = true;
        MarkDirty(slot);
    }
    if (!p.inOverlapList) {
        p.inOverlapList = true;
        overlapList_.push_back({slot, p.generation});
    }
}

// --- what changed --------------------------------------------------------------------------------

void ContactTracker::Evaluate(long long step) {
    // Ends go out first, so that a leaving and an entering object in one step read in that order.
    for (size_t i = 0; i < dirty_.size(); ++i) {
        const std::uint32_t slot = dirty_[i];
        Pair& p = pairs_[slot];
        // A slot can be listed twice if its pair was freed while dirty and the slot was then
        // reused. Clearing the flag at the first visit makes the second one pass over it.
        if (!p.live || !p.dirty || p.touching > 0 || p.overlap) {
            continue;
        }
        if (p.active) {
            p.dirty = false;
            // An exit is owed only if the enter was announced; a pair whose enter was dropped ends
            // silently.
            if (p.announced) {
                QueueExit(p);
            }
            Free(slot);
        } else if (!p.touchedThisStep) {
            p.dirty = false;
            Free(slot);
        }
    }
    for (size_t i = 0; i < dirty_.size(); ++i) {
        const std::uint32_t slot = dirty_[i];
        Pair& p = pairs_[slot];
        if (!p.live || !p.dirty) {
            continue;
        }
        p.dirty = false;
        const bool touching = p.touching > 0 || p.overlap;
        if (p.active || (!touching && !p.touchedThisStep)) {
            p.touchedThisStep = false;
            continue;  // a Box2D contact replaced by another one, or a rebuilt fixture
        }
        Event e;
        e.phase = Phase::Enter;
        e.trigger = p.trigger;
        // Details exist if Box2D reported the touch. For a pair found by the overlap test, Deliver
        // works them out.
        e.hasInfo = p.firstValid;
        e.info = p.first;
        e.slot = slot;
        e.generation = p.generation;
        e.a = p.a;
        e.b = p.b;
        if (touching) {
            p.active = true;
            // Kept so that stays begin with a later step than the enter.
            p.enterStep = step;
            p.touchedThisStep = false;
            queue_.push_back(std::move(e));
        } else {
            // Touched and parted within the step: both calls still go out.
            e.thenExit = true;
            queue_.push_back(std::move(e));
            Free(slot);
        }
    }
    dirty_.clear();
}

// Records an ended contact while its pair still exists. The bodies and the velocity are taken now,
// because by delivery a collider may be off its body; points and normal stay empty.
void ContactTracker::QueueExit(const Pair& p) {
    Event e;
    e.phase = Phase::Exit;
    e.trigger = p.trigger;
    e.a = p.a;
    e.b = p.b;
    e.bodyA = p.a->attachedRigidbody();
    e.bodyB = p.b->attachedRigidbody();
    e.info.relativeVelocity = VelocityOf(*p.b) - VelocityOf(*p.a);
    queue_.push_back(std::move(e));
}

void ContactTracker::EndContactsOf(Collider2D& c) {
    const physics_detail::PairList& mine = c.state_->pairs;
    // Freeing takes the pair off this list, so the loop ends when no pair is left. Working from
    // the tail makes each removal on this side a plain pop.
    while (!mine.empty()) {
        const std::uint32_t slot = mine.tail;
        Pair& p = pairs_[slot];
        if (p.active && p.announced) {
            QueueExit(p);
        }
        Free(slot);  // takes it off both lists
    }
}

// --- calls ---------------------------------------------------------------------------------------

void ContactTracker::AfterStep(long long step) {
    // The overlap test must come before Evaluate, which reads the overlap flags and empties the
    // dirty list. Otherwise those changes would wait for the next step.
    OverlapPass();
    Evaluate(step);
    Round(step, true);
}

void ContactTracker::DeliverQueued() {
    // Sends exits queued outside a step. During a round this does nothing, as the Drain under way
    // or the one after the stays picks them up; calls are not nested.
    if (!delivering_ && !queue_.empty()) {
        Round(-1, false);
    }
}

void ContactTracker::Round(long long step, bool stays) {
    delivering_ = true;
    world_.SettleListeners();
    Drain();
    if (stays) {
        DeliverStays(step);
        Drain();  // exits of what stay handlers removed
    }
    delivering_ = false;
}

void ContactTracker::Drain() {
    // Handlers may queue more (what they remove ends its contacts); the queue is walked as it grows.
    for (size_t i = 0; i < queue_.size(); ++i) {
        const Event e = std::move(queue_[i]);  // out first: handlers may make the queue grow
        Deliver(e);
    }
    queue_.clear();
}

bool ContactTracker::Guard::Holds() const {
    // Stay calls watch the pair itself, so they stop as soon as the contact ends. For enter and
    // exit calls the slot may already be freed, so these watch the colliders' handles instead.
    if (pairs != nullptr) {
        const Pair& p = (*pairs)[slot];
        return p.live && p.generation == generation;
    }
    return a->Get() != nullptr && b->Get() != nullptr;
}

void ContactTracker::Deliver(const Event& e) {
    Guard guard;
    guard.a = &e.a;
    guard.b = &e.b;
    if (!guard.Holds()) {
        return;
    }
    Collider2D& a = *e.a.Get();
    Collider2D& b = *e.b.Get();
    if (e.phase == Phase::Exit) {
        // Uses the bodies recorded by QueueExit, since the colliders may no longer be on them.
        NotifySide(a, b, e.bodyA.Get(), e.bodyB.Get(), Phase::Exit, e.trigger, e.info, true, guard);
        if (guard.Holds()) {
            NotifySide(b, a, e.bodyB.Get(), e.bodyA.Get(), Phase::Exit, e.trigger, e.info, false, guard);
        }
        return;
    }
    // An enter for a collider that left the world before its turn is dropped, with its exit.
    if (a.state_->body == nullptr || b.state_->body == nullptr) {
        return;
    }
    // Fails for a touch that began and ended within one step, whose slot Evaluate has already
    // freed.
    if (e.slot < pairs_.size() && pairs_[e.slot].live && pairs_[e.slot].generation == e.generation) {
        // Set before the handlers run: if one of them removes a collider, EndContactsOf sees the
        // mark and queues the matching exit.
        pairs_[e.slot].announced = true;
        // The hearing list is extended only while it is up to date. If listeners have changed
        // since, DeliverStays builds it again and finds this pair by its announced mark.
        if (hearingEpoch_ == world_.listenerEpoch_ &&
            (HasListeners(a, *a.state_) || HasListeners(b, *b.state_))) {
            hearing_.push_back({e.slot, e.generation});
        }
    }
    ContactInfo info = e.info;
    // Found by the overlap test: points and normal come from the shapes as they stand now, and a
    // trigger needs neither.
    if (!e.hasInfo) {
        if (!e.trigger) {
            ShapeInfo(a, b, info);
        }
        info.relativeVelocity = VelocityOf(b) - VelocityOf(a);
    }
    Rigidbody2D* ra = a.attachedRigidbody();
    Rigidbody2D* rb = b.attachedRigidbody();
    NotifySide(a, b, ra, rb, Phase::Enter, e.trigger, info, true, guard);
    if (!guard.Holds()) {
        return;
    }
    NotifySide(b, a, rb, ra, Phase::Enter, e.trigger, info, false, guard);
    // Completes a touch that parted within the step, provided both colliders survived the enter
    // calls. This exit carries no points and zero velocity.
    if (e.thenExit && guard.Holds()) {
        NotifySide(a, b, ra, rb, Phase::Exit, e.trigger, ContactInfo{}, true, guard);
        if (guard.Holds()) {
            NotifySide(b, a, rb, ra, Phase::Exit, e.trigger, ContactInfo{}, false, guard);
        }
    }
}

// A crate awake on a fixed floor gets stays; once it sleeps, Resting against Fixed gives false and
// they pause until it wakes.
bool ContactTracker::WantsStay(const Pair& p) const {
    const Mood ma = MoodOf(p.sa->body);
    const Mood mb = MoodOf(p.sb->body);
    if (ma == Mood::Awake || mb == Mood::Awake) {
        return true;
    }
    return ma == Mood::Fixed && mb == Mood::Fixed;  // colliders that code moves never sleep
}

bool ContactTracker::HasListeners(Collider2D& c, physics_detail::ColliderState& s) {
    // The live epoch, not one taken at the start of the round: a handler may destroy listeners.
    const std::uint32_t epoch = world_.listenerEpoch_;
    // The answer is worked out once per listener epoch and then reused, so asking for each pair in
    // each step stays cheap.
    if (s.hearingEpoch != epoch) {
        GameObject& g = c.gameObject();
        s.listeners.Refresh(g, epoch);
        s.hearing = !s.listeners.entries().empty();
        // If the collider's own object has no listener, the object carrying its body is tried, as
        // NotifySide calls that one too. When both are the same object a second look would add
        // nothing.
        if (BodyState* body = s.body;
            !s.hearing && body != nullptr && body->rigidbody != nullptr && body->object != &g) {
            body->listeners.Refresh(*body->object, epoch);
            s.hearing = !body->listeners.entries().empty();
        }
        s.hearingEpoch = epoch;
    }
    return s.hearing;
}

void ContactTracker::DeliverStays(long long step) {
    // Only pairs that someone hears are visited; the list is made again when listeners come or go.
    if (hearingEpoch_ != world_.listenerEpoch_) {
        hearingEpoch_ = world_.listenerEpoch_;
        hearing_.clear();
        // Goes through the whole slot table, which is why it is done just when the epoch has
        // changed.
        for (std::uint32_t slot = 0; slot < pairs_.size(); ++slot) {
            Pair& p = pairs_[slot];
            if (p.live && p.announced && (HasListeners(*p.a, *p.sa) || HasListeners(*p.b, *p.sb))) {
                hearing_.push_back({slot, p.generation});
            }
        }
    }
    // No pair is made while calls go out, so the slots stay put; a handler may end pairs.
    size_t kept = 0;
    for (size_t i = 0; i < hearing_.size(); ++i) {
        const SlotRef r = hearing_[i];
        Pair& p = pairs_[r.slot];
        if (!p.live || p.generation != r.generation) {
            continue;
        }
        // Kept before the checks below, because a pair that is asleep or has just entered may want
        // stays in a later step.
        hearing_[kept++] = r;
        // A pair that entered in step 10 gets its first stay in step 11.
        if (!p.active || p.enterStep == step || !WantsStay(p)) {
            continue;
        }
        const bool toA = HasListeners(*p.a, *p.sa);
        const bool toB = HasListeners(*p.b, *p.sb);
        ContactInfo info;
        CurrentInfo(p, info);
        Guard guard;
        guard.pairs = &pairs_;
        guard.slot = r.slot;
        guard.generation = r.generation;
        // Copied out before the calls, because a handler may end the pair and free its slot. The
        // guard then decides whether side b may still be called.
        Collider2D* a = p.a;
        Collider2D* b = p.b;
        Rigidbody2D* ra = p.sa->body->rigidbody;
        Rigidbody2D* rb = p.sb->body->rigidbody;
        const bool trigger = p.trigger;
        if (toA) {
            NotifySide(*a, *b, ra, rb, Phase::Stay, trigger, info, true, guard);
        }
        if (toB && guard.Holds()) {
            NotifySide(*b, *a, rb, ra, Phase::Stay, trigger, info, false, guard);
        }
    }
    hearing_.resize(kept);
}

void ContactTracker::NotifySide(Collider2D& self, Collider2D& other, Rigidbody2D* selfBody,
                                Rigidbody2D* otherBody, Phase phase, bool trigger, const ContactInfo& info,
                                bool selfIsA, const Guard& guard) {
    Collision2D collision;
    // Trigger calls hand over just the other collider, so the collision is left empty for them.
    if (!trigger) {
        collision.collider = &other;
        collision.rigidbody = otherBody;
        collision.gameObject = &other.gameObject();
        collision.ownCollider = &self;
        collision.ownRigidbody = selfBody;
        collision.points = info.points;
        collision.pointCount = info.pointCount;
        // Stored values run from a to b and each side wants its own view. With a on the left and b
        // on the right the stored normal is (1, 0): a gets (-1, 0) and b gets (1, 0), each
        // pointing from the other towards itself.
        collision.normal = selfIsA ? Negated(info.normal) : info.normal;
        collision.relativeVelocity = selfIsA ? info.relativeVelocity : Negated(info.relativeVelocity);
    }
    NotifyObject(self.gameObject(), self.state_->listeners, other, phase, trigger, collision, guard);
    // Listeners on the object of the body that carries the collider hear it too.
    if (selfBody != nullptr && guard.Holds() && &selfBody->gameObject() != &self.gameObject()) {
        NotifyObject(selfBody->gameObject(), selfBody->state_->listeners, other, phase, trigger, collision,
                     guard);
    }
}

void ContactTracker::NotifyObject(GameObject& object, ListenerCache& cache, Collider2D& other, Phase phase,
                                  bool trigger, const Collision2D& collision, const Guard& guard) {
    // Inactive objects and those being destroyed hear nothing, exits included.
    if (!object.activeInHierarchy() || object.IsDestroying()) {
        return;
    }
    cache.Refresh(object, world_.listenerEpoch_);
    // A handler that takes one of the two colliders away ends the call (their state goes with them).
    const std::vector<ListenerCache::Entry>& entries = cache.entries();
    CallEachListener<ContactListener2D>(
        object, entries.size(),
        [&entries](size_t i) {
            // The count was fixed before the calls began, so each index is checked against the
            // list as it is now; past its end an empty pair is returned.
            return i < entries.size() ? std::pair{entries[i].component, entries[i].listener}
                                      : std::pair<Component*, ContactListener2D*>{};
        },
        "contact call",
        [&](ContactListener2D& l) {
            switch (phase) {
                case Phase::Enter:
                    trigger ? l.OnTriggerEnter2D(other) : l.OnCollisionEnter2D(collision);
                    break;
                case Phase::Stay:
                    trigger ? l.OnTriggerStay2D(other) : l.OnCollisionStay2D(collision);
                    break;
                case Phase::Exit:
                    trigger ? l.OnTriggerExit2D(other) : l.OnCollisionExit2D(collision);
                    break;
            }
        },
        [&guard] { return guard.Holds(); });
}

// --- contact details -----------------------------------------------------------------------------

Vec2 ContactTracker::VelocityOf(const Collider2D& c) {
    // This is the linear velocity of the body as a whole, without what its spin adds at the point
    // of contact. A collider without a body counts as standing still.
    const BodyState* s = c.state_->body;
    if (s == nullptr || s->body == nullptr) {
        return {};
    }
    return ToVec(s->body->GetLinearVelocity());
}

void ContactTracker::CurrentInfo(const Pair& p, ContactInfo& out) const {
    out = {};
    if (!p.trigger) {
        // Box2D's own contact is preferred, as its manifold is already computed. Overlap pairs
        // have none and take the slower way through the shapes.
        if (b2Contact* c = p.representative) {
            b2WorldManifold wm{};
            c->GetWorldManifold(&wm);
            out.pointCount = c->GetManifold()->pointCount;
            for (int i = 0; i < out.pointCount; ++i) {
                out.points[static_cast<size_t>(i)] = ToVec(wm.points[i]);
            }
            // The contact may have been made with the fixtures the other way round from the pair,
            // so the normal is turned to run from a to b.
            const bool flip = ColliderOf(c->GetFixtureA()) != p.a;
            out.normal = flip ? Negated(ToVec(wm.normal)) : ToVec(wm.normal);
        } else {
            ShapeInfo(*p.a, *p.b, out);
        }
    }
    out.relativeVelocity = VelocityOf(*p.b) - VelocityOf(*p.a);
}

// Takes the first two fixtures that yield contact points; those of further fixtures are not merged
// in. If none do, `out` is left untouched, so callers pass it in empty and a mere touch shows 0
// points.
bool ContactTracker::ShapeInfo(Collider2D& a, Collider2D& b, ContactInfo& out) {
    for (b2Fixture* fa : a.state_->fixtures) {
        for (b2Fixture* fb : b.state_->fixtures) {
            b2WorldManifold wm{};
            int count = 0;
            if (ManifoldOf(*fa, *fb, wm, count)) {
                out.pointCount = count;
                for (int i = 0; i < count; ++i) {
                    out.points[static_cast<size_t>(i)] = ToVec(wm.points[i]);
                }
                out.normal = ToVec(wm.normal);
                return true;
            }
        }
    }
    return false;
}

}  // namespace engine
