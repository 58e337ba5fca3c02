/*
 * Asks the physics world what lies along a ray, at a point or inside a circle, over a fixed row of
 * colliders that the fixture builds anew for each test. Masks pick layers, and the expected
 * distances follow from where the shapes begin and end. No test here runs a frame, so the queries
 * themselves have to see objects just created or moved. The last test reaches the same world
 * through the particle system's collision query.
 */
#include "PhysicsTestKit.h"

#include "engine/render/ParticleSystem.h"

namespace {

using engine::PhysicsWorld;
using engine::RigidbodyType2D;
using physicstest::PhysicsFixture;
using physicstest::Vec2;
using physicstest::Vec3;

// Along +x from the origin: a box on layer 8 at x 2..3, a trigger on layer 9 at x 4..5, a ball on layer 10
// centred at x 7, and a box on "Ignore Raycast" at x 9..10.
class RaycastTest : public PhysicsFixture {
protected:
    // Each object has a layer of its own, so a mask can single it out. Only the ball gets a
    // rigidbody, kept in ballBody to compare with the one a hit reports.
    RaycastTest() {
        physics.SetGravity({0, 0});
        BoxAt("near", {2.5f, 0}).SetLayer(8);
        BoxAt("zone", {4.5f, 0}, {1, 1}, true).SetLayer(9);
        engine::GameObject& ball = BallAt("ball", {7, 0}, 0.5f);
        ball.SetLayer(10);
        ballBody = &Body(ball, RigidbodyType2D::Kinematic);
        BoxAt("ignored", {9.5f, 0}).SetLayer(PhysicsWorld::kIgnoreRaycastLayer);
    }
    // One bit per layer: Mask({9, 10}) is 512 + 1024 = 1536.
    static int Mask(std::initializer_list<int> layers) {
        int m = 0;
        for (int l : layers) {
            m |= 1 << l;
        }
        return m;
    }
    engine::Rigidbody2D* ballBody = nullptr;
};

TEST_F(RaycastTest, TheNearestColliderOnTheMaskIsHit) {
    struct Case {
        const char* name;
        Vec2 origin;
        Vec2 direction;
        float distance;
        int mask;
        const char* hit;  // null: nothing
        float at;         // distance of the hit
    };
    // Distances run to the first face met: 2 to the box at 2..3, 7 - 0.5 = 6.5 to the ball, and 6
    // - 3 = 3 when the ray comes back from x 6. The length of the direction does not stretch the
    // distance, as {40, 0} shows. A ray that starts inside a shape, or has no direction, hits at
    // distance 0.
    const Case cases[] = {
        {"everything",
         {0, 0},
         {1, 0},
         PhysicsWorld::kInfinity,
         PhysicsWorld::kDefaultRaycastLayers,
         "near",
         2},
        {"direction of any length",
         {0, 0},
         {40, 0},
         PhysicsWorld::kInfinity,
         PhysicsWorld::kAllLayers,
         "near",
         2},
        {"past the first layer", {0, 0}, {1, 0}, 20, Mask({9, 10}), "zone", 4},
        {"only the ball", {0, 0}, {1, 0}, 20, Mask({10}), "ball", 6.5f},
        {"too short", {0, 0}, {1, 0}, 1.5f, PhysicsWorld::kAllLayers, nullptr, 0},
        {"ignore raycast only when asked",
         {8, 0},
         {1, 0},
         5,
         PhysicsWorld::kDefaultRaycastLayers,
         nullptr,
         0},
        {"ignore raycast asked for", {8, 0}, {1, 0}, 5, PhysicsWorld::kAllLayers, "ignored", 1},
        {"backwards", {6, 0}, {-1, 0}, 10, Mask({8}), "near", 3},
        {"missing above", {0, 2}, {1, 0}, 20, PhysicsWorld::kAllLayers, nullptr, 0},
        {"from inside", {2.5f, 0.2f}, {1, 0}, 20, Mask({8}), "near", 0},
        {"a point (no direction)", {7.2f, 0.1f}, {0, 0}, 1, PhysicsWorld::kAllLayers, "ball", 0},
        {"a point on nothing", {6, 0}, {0, 0}, 1, PhysicsWorld::kAllLayers, nullptr, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const engine::RaycastHit2D hit = physics.Raycast(c.origin, c.direction, c.distance, c.mask);
        // A miss converts to false and has no object to look at, so the case ends here.
        if (c.hit == nullptr) {
            EXPECT_FALSE(hit);
            continue;
        }
        ASSERT_TRUE(hit);
        EXPECT_EQ(hit.object->name(), c.hit);
        EXPECT_EQ(hit.collider, hit.object->GetComponent<engine::Collider2D>());
        EXPECT_NEAR(hit.distance, c.at, 2e-3f);
        // A hit at distance 0 is checked only for its point, which is the origin itself. The zero
        // direction of the point cases could not be normalised below.
        if (c.at > 0) {
            const Vec2 d = c.direction * (1 / c.direction.Length());
            EXPECT_NEAR(hit.point.x, c.origin.x + d.x * c.at, 2e-3f);
            EXPECT_NEAR(hit.normal.x, -d.x, 1e-4f);  // the face turned towards the ray
        } else {
            EXPECT_EQ(hit.point, c.origin);
        }
    }
    EXPECT_EQ(physics.Raycast({0, 0}, {1, 0}, 20, Mask({10})).rigidbody, ballBody);
}

TEST_F(RaycastTest, TriggersCanBeLeftOutOfQueries) {
    physics.queriesHitTriggers = false;
    // The ray starts at 3.5, between the box and the trigger. With triggers left out it passes
    // through the zone at 4..5 and reaches the ball.
    EXPECT_EQ(physics.Raycast({3.5f, 0}, {1, 0}).object->name(), "ball");
    EXPECT_TRUE(physics.OverlapPoint({4.5f, 0}).empty());
    physics.queriesHitTriggers = true;
    EXPECT_EQ(physics.Raycast({3.5f, 0}, {1, 0}).object->name(), "zone");
}

TEST_F(RaycastTest, PointAndCircleQueriesListFrontFirst) {
    // These three lie within "near", which is at z 0. Smaller z comes first, and at equal z the
    // one made later, hence "later" before "near".
    BoxAt("front", {2.5f, 0, -2}, {0.5f, 0.5f}).SetLayer(8);
    BoxAt("back", {2.5f, 0, 3}, {0.5f, 0.5f}).SetLayer(8);
    BoxAt("later", {2.5f, 0, 0}, {0.5f, 0.5f}).SetLayer(8);
    auto names = [](const std::vector<engine::Collider2D*>& list) {
        std::vector<std::string> out;
        for (engine::Collider2D* c : list) {
            out.push_back(c->name());
        }
        return out;
    };
    using Names = std::vector<std::string>;
    EXPECT_EQ(names(physics.OverlapPoint({2.5f, 0})), (Names{"front", "later", "near", "back"}));
    EXPECT_EQ(physics.OverlapPointFirst({2.5f, 0})->name(), "front");
    EXPECT_EQ(physics.OverlapPointFirst({2.5f, 0}, Mask({9})), nullptr);
    // The circle spans x 2.9 to 4.1, touching the end of "near" at 3 and the start of "zone" at 4.
    // The small boxes end at 2.75 and stay out.
    EXPECT_EQ(names(physics.OverlapCircle({3.5f, 0}, 0.6f, PhysicsWorld::kAllLayers)),
              (Names{"zone", "near"}));
    // From 5.6 to 6.4 the circle fits between the zone's end at 5 and the ball's start at 6.5.
    EXPECT_EQ(names(physics.OverlapCircle({6, 0}, 0.4f, PhysicsWorld::kAllLayers)), (Names{}));
}

TEST_F(RaycastTest, QueriesSeeWhatCodeMovedBeforeTheFirstQueryOfTheFrame) {
    engine::GameObject& near = *engine.Find("near");
    // No step runs between this move and the queries. The box must be found at its new place at
    // once, and must be gone from the old one.
    near.transform().SetPosition({-5, 0, 0});
    EXPECT_EQ(physics.Raycast({0, 0}, {-1, 0}, 10).object, &near);
    EXPECT_EQ(physics.OverlapPointFirst({2.5f, 0}, Mask({8})), nullptr);
}

TEST_F(RaycastTest, ParticlesCollideWithSolidCollidersThroughTheWorld) {
    // The test does not install this query: it must already be there once the fixture is built,
    // and the assertion guards the calls below.
    const engine::ParticleSystem::CollisionQuery& query = engine::ParticleSystem::collisionQuery();
    ASSERT_TRUE(query);
    EXPECT_EQ(query({2.5f, 0}, PhysicsWorld::kAllLayers), engine.Find("near"));
    EXPECT_EQ(query({2.5f, 0}, Mask({9})), nullptr);
    // The mask includes layer 9, so it is being a trigger that leaves the zone out.
    EXPECT_EQ(query({4.5f, 0}, PhysicsWorld::kAllLayers), nullptr);  // a trigger
    EXPECT_EQ(query({7, 0}, Mask({10})), engine.Find("ball"));
}

}  // namespace
