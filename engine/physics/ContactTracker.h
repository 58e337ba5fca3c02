#pragma once

// Which pairs of colliders touch, and the begin / stay / end calls that follow. Private to engine/physics.
//
// Box2D reports touching fixture pairs when one body is dynamic; the tracker runs its own overlap test for
// pairs of non-dynamic bodies where one of them moves (a kinematic body, or a collider that code moves).
// Box2D's callbacks only record; calls to components go out after the step, when the world is unlocked.

#include "engine/core/Handle.h"
#include "engine/physics/PhysicsState.h"

#include <box2d/box2d.h>

#include <array>
#include <cstdint>
#include <vector>

namespace engine {

class PhysicsWorld;
struct Collision2D;

class ContactTracker final : public b2ContactListener {
public:
    explicit ContactTracker(PhysicsWorld& world);
    ~ContactTracker() override;

    // Box2D's listener; called inside b2World::Step and when fixtures or contacts go away.
    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override;

    /// After a physics step: the overlap test, then every call the step brought.
    void AfterStep(long long step);
    /// Ends every contact of a collider that leaves the world; its exit calls are queued.
    void EndContactsOf(Collider2D& c);
    /// Sends the queued calls now, unless a round of calls is running (which then sends them).
    void DeliverQueued();

private:
    static constexpr std::uint32_t kNone = physics_detail::PairList::kEnd;

    struct ContactInfo {
        std::array<Vec2, 2> points{};
        int pointCount = 0;
        Vec2 normal;            // from collider a towards collider b
        Vec2 relativeVelocity;  // velocity of b minus velocity of a
    };

    struct Pair {
        Collider2D* a = nullptr;  // the one that came into the world first
        Collider2D* b = nullptr;
        physics_detail::ColliderState* sa = nullptr;  // their states, for the hot loops
        physics_detail::ColliderState* sb = nullptr;
        b2Contact* representative = nullptr;  // one touching Box2D contact of the pair, or null
        ContactInfo first;                    // as the pair began to touch in Box2D (when firstValid)
        long long enterStep = -1;
        std::uint32_t generation = 0;
        int touching = 0;  // Box2D contacts of the pair touching now
        bool live = false;
        bool overlap = false;  // the overlap test says they touch
        bool seen = false;     // overlap test bookkeeping
        bool inOverlapList = false;
        bool trigger = false;
        bool active = false;     // touching as far as the components know (enter queued)
        bool announced = false;  // enter delivered
        bool dirty = false;
        bool touchedThisStep = false;
        bool firstValid = false;
        // Links of the two colliders' pair lists: [0] for a's, [1] for b's.
        std::array<std::uint32_t, 2> prev{kNone, kNone};
        std::array<std::uint32_t, 2> next{kNone, kNone};
    };

    enum class Phase : std::uint8_t { Enter, Stay, Exit };

    struct Event {
        Phase phase = Phase::Enter;
        bool trigger = false;
        bool hasInfo = false;
        bool thenExit = false;  // an enter whose pair stopped touching in the same step
        std::uint32_t slot = 0;
        std::uint32_t generation = 0;
        Weak<Collider2D> a;
        Weak<Collider2D> b;
        Weak<Rigidbody2D> bodyA;  // exits: the bodies the colliders were on
        Weak<Rigidbody2D> bodyB;
        ContactInfo info;
    };

    struct SlotRef {
        std::uint32_t slot;
        std::uint32_t generation;
    };

    class OverlapQuery;

    // Whether both colliders of a call are still there: a handler may destroy either at once.
    struct Guard {
        const std::vector<Pair>* pairs = nullptr;  // a stay: the pair still live
        std::uint32_t slot = 0;
        std::uint32_t generation = 0;
        const Weak<Collider2D>* a = nullptr;  // a queued call: both handles still set
        const Weak<Collider2D>* b = nullptr;
        bool Holds() const;
    };

    std::uint32_t SlotOf(Collider2D* x, Collider2D* y) const;  // kNone if no such pair
    static int SideOf(const Pair& p, const physics_detail::ColliderState& s) { return p.sa == &s ? 0 : 1; }
    void Append(physics_detail::ColliderState& s, std::uint32_t slot);
    void Remove(physics_detail::ColliderState& s, std::uint32_t slot);
    void PopBack(physics_detail::ColliderState& s);
    std::uint32_t FindOrCreate(Collider2D* x, Collider2D* y, bool trigger);
    void Free(std::uint32_t slot);
    void MarkDirty(std::uint32_t slot);
    void OverlapPass();
    void Consider(physics_detail::BodyState& s, Collider2D& c, b2Fixture& f, b2Fixture& g);
    void Evaluate(long long step);
    void QueueExit(const Pair& p);
    void Round(long long step, bool stays);
    void Drain();
    void DeliverStays(long long step);
    void Deliver(const Event& e);
    void NotifySide(Collider2D& self, Collider2D& other, Rigidbody2D* selfBody, Rigidbody2D* otherBody,
                    Phase phase, bool trigger, const ContactInfo& info, bool selfIsA, const Guard& guard);
    void NotifyObject(GameObject& object, physics_detail::ListenerCache& cache, Collider2D& other,
                      Phase phase, bool trigger, const Collision2D& collision, const Guard& guard);
    bool WantsStay(const Pair& p) const;
    bool HasListeners(Collider2D& c, physics_detail::ColliderState& s);
    void CurrentInfo(const Pair& p, ContactInfo& out) const;
    static bool ShapeInfo(Collider2D& a, Collider2D& b, ContactInfo& out);
    static Vec2 VelocityOf(const Collider2D& c);

    PhysicsWorld& world_;
    std::vector<Pair> pairs_;
    std::vector<std::uint32_t> free_;
    std::vector<std::uint32_t> dirty_;
    std::vector<SlotRef> overlapList_;
    std::vector<SlotRef> hearing_;    // announced pairs with a listener on either side, for stays
    std::uint32_t hearingEpoch_ = 0;  // the listener epoch `hearing_` was made for
    std::vector<Event> queue_;
    bool delivering_ = false;
};

}  // namespace engine
