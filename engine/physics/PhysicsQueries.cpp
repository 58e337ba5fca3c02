// Ray casts and point and circle queries of PhysicsWorld.

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsState.h"
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>

namespace engine {

using physics_detail::ColliderOf;

namespace {

// Rays longer than this are cut here; scenes are tens of units across.
constexpr float kLongestRay = 1e5f;

bool OnMask(const Collider2D& c, int layerMask) {
    // The clamp keeps the shift below from being negative or too large, so a layer of -3 is tested
    // as layer 0. With mask 5 (binary 101), layer 2 gives 5 >> 2 = 1 and passes, while layer 1
    // gives 5 >> 1 = 2, whose low bit is 0, and fails.
    const int layer = std::clamp(c.gameObject().layer(), 0, PhysicsWorld::kLayerCount - 1);
    return ((static_cast<std::uint32_t>(layerMask) >> layer) & 1u) != 0;
}

// Box2D reports fixtures by their bounding boxes alone, so `test` makes the exact decision.
// Results go straight into the caller's vector, which must outlive the query.
template <class Test>
class CollectQuery final : public b2QueryCallback {
public:
    CollectQuery(int layerMask, bool triggers, std::vector<Collider2D*>& out, Test test)
        : layerMask_(layerMask), triggers_(triggers), out_(out), test_(test) {}

    bool ReportFixture(b2Fixture* f) override {
        Collider2D* c = ColliderOf(f);
        if (c == nullptr || (!triggers_ && c->isTrigger()) || !OnMask(*c, layerMask_) || !test_(*f)) {
            return true;
        }
        if (std::find(out_.begin(), out_.end(), c) == out_.end()) {
            out_.push_back(c);  // a collider of several pieces is listed once
        }
        // True keeps the query running; false would end it at the first collider found.
        return true;
    }

private:
    int layerMask_;
    bool triggers_;
    std::vector<Collider2D*>& out_;
    Test test_;
};

class NearestRay final : public b2RayCastCallback {
public:
    NearestRay(int layerMask, bool triggers) : layerMask_(layerMask), triggers_(triggers) {}

    float ReportFixture(b2Fixture* f, const b2Vec2& point, const b2Vec2& normal, float fraction) override {
        Collider2D* c = ColliderOf(f);
        if (c == nullptr || (!triggers_ && c->isTrigger()) || !OnMask(*c, layerMask_)) {
            return -1;  // not there: go on as if it were not
        }
        // Box2D does not report fixtures in order of distance, so the nearest so far is kept.
        if (fraction < fraction_) {
            hit_ = c;
            point_ = point;
            normal_ = normal;
            fraction_ = fraction;
        }
        return fraction;  // only nearer hits matter from now on
    }

    Collider2D* hit_ = nullptr;
    b2Vec2 point_{0, 0};
    b2Vec2 normal_{0, 0};
    // Above the 0 to 1 range of real fractions, so the first accepted hit is stored even at the
    // very end of the ray.
    float fraction_ = 2;

private:
    int layerMask_;
    bool triggers_;
};

// Nearer the camera first (smaller world z), then the collider that came into the world later.
bool InFront(float za, float zb, std::uint32_t oa, std::uint32_t ob) {
    return za != zb ? za < zb : oa > ob;
}

}  // namespace

// Leaves `out` unsorted and does not call PrepareQuery, so callers must do that first.
void PhysicsWorld::CollectAtPoint(Vec2 point, QueryOptions options, std::vector<Collider2D*>& out) {
    out.clear();
    const b2Vec2 p(point.x, point.y);
    auto holds = [p](b2Fixture& f) { return f.TestPoint(p); };
    CollectQuery<decltype(holds)> query(options.layerMask, options.triggers, out, holds);
    // The small box only picks candidates; TestPoint on the exact point decides.
    b2AABB box;
    box.lowerBound = p - b2Vec2(1e-4f, 1e-4f);
    box.upperBound = p + b2Vec2(1e-4f, 1e-4f);
    world_->QueryAABB(&query, box);
}

void PhysicsWorld::SortFrontFirst(std::vector<Collider2D*>& colliders) const {
    std::stable_sort(colliders.begin(), colliders.end(), [](const Collider2D* a, const Collider2D* b) {
        return InFront(a->transform().position().z, b->transform().position().z, a->state_->order,
                       b->state_->order);
    });
}

Collider2D* PhysicsWorld::FrontmostAt(Vec2 point, QueryOptions options) {
    // Raycast also relies on this call, since it reaches FrontmostAt before it casts its own ray.
    PrepareQuery();
    CollectAtPoint(point, options, scratch_);
    Collider2D* best = nullptr;
    float bestZ = 0;
    for (Collider2D* c : scratch_) {
        const float z = c->transform().position().z;
        // Same order as SortFrontFirst, but one pass is enough when only the front collider is
        // wanted.
        if (best == nullptr || InFront(z, bestZ, c->state_->order, best->state_->order)) {
            best = c;
            bestZ = z;
        }
    }
    // The shared buffer keeps no collider pointers between queries.
    scratch_.clear();
    return best;
}

std::vector<Collider2D*> PhysicsWorld::OverlapPoint(Vec2 point, int layerMask) {
    PrepareQuery();
    std::vector<Collider2D*> out;
    CollectAtPoint(point, {layerMask, queriesHitTriggers}, out);
    SortFrontFirst(out);
    return out;
}

Collider2D* PhysicsWorld::OverlapPointFirst(Vec2 point, int layerMask) {
    return FrontmostAt(point, {layerMask, queriesHitTriggers});
}

std::vector<Collider2D*> PhysicsWorld::OverlapCircle(Vec2 center, float radius, int layerMask) {
    PrepareQuery();
    std::vector<Collider2D*> out;
    // Written as a negation so that NaN is turned away along with negative radii.
    if (!(radius >= 0)) {
        return out;
    }
    b2CircleShape circle;
    circle.m_p.Set(center.x, center.y);
    // A radius of zero still tests as a tiny circle.
    circle.m_radius = std::max(radius, 1e-6f);
    // The circle's centre is already in world coordinates, so its own transform must change
    // nothing.
    b2Transform identity;
    identity.SetIdentity();
    auto touches = [&circle, &identity](b2Fixture& f) {
        return b2TestOverlap(&circle, 0, f.GetShape(), 0, identity, f.GetBody()->GetTransform());
    };
    CollectQuery<decltype(touches)> query(layerMask, queriesHitTriggers, out, touches);
    b2AABB box;
    box.lowerBound.Set(center.x - circle.m_radius, center.y - circle.m_radius);
    box.upperBound.Set(center.x + circle.m_radius, center.y + circle.m_radius);
    world_->QueryAABB(&query, box);
    SortFrontFirst(out);
    return out;
}

RaycastHit2D PhysicsWorld::Raycast(Vec2 origin, Vec2 direction, float distance, int layerMask) {
    const QueryOptions options{layerMask, queriesHitTriggers};
    const float length = direction.Length();
    RaycastHit2D hit;
    // A ray that starts inside a collider hits it where it starts.
    if (Collider2D* inside = FrontmostAt(origin, options)) {
        hit.collider = inside;
        hit.rigidbody = inside->attachedRigidbody();
        hit.object = &inside->gameObject();
        hit.point = origin;
        // Points back along the ray: direction (0, -2) has length 2 and gives (0, 1). A zero
        // direction gives a zero normal instead of a division by zero.
        hit.normal = length > 0 ? direction * (-1 / length) : Vec2{};
        return hit;
    }
    // Box2D needs a ray of non-zero length; NaN fails these tests too.
    if (!(length > 0) || !(distance > 0)) {
        return hit;
    }
    const float reach = std::min(distance, kLongestRay);
    // The direction need not be a unit vector: (3, 4) has length 5, so a reach of 10 scales it by
    // 2 to (6, 8).
    const Vec2 end = origin + direction * (reach / length);
    NearestRay ray(options.layerMask, options.triggers);
    world_->RayCast(&ray, {origin.x, origin.y}, {end.x, end.y});
    if (ray.hit_ != nullptr) {
        hit.collider = ray.hit_;
        hit.rigidbody = ray.hit_->attachedRigidbody();
        hit.object = &ray.hit_->gameObject();
        hit.point = {ray.point_.x, ray.point_.y};
        hit.normal = {ray.normal_.x, ray.normal_.y};
        // The fraction is of the shortened ray, hence `reach` and not `distance`: 0.25 of a reach
        // of 10 is 2.5 units.
        hit.distance = ray.fraction_ * reach;
    }
    return hit;
}

}  // namespace engine
