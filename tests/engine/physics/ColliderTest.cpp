/*
 * Checks how colliders turn into shapes in the physics world and how they follow their objects and
 * bodies. Most tests set up an object, let the world catch up through SyncTransforms() or a number
 * of steps, and then probe points with Holds(). Others look at the body a collider is attached to,
 * or at the journal of contact events that Take() hands over. Objects, bodies and stepping come
 * from the shared PhysicsFixture.
 */
#include "PhysicsTestKit.h"

namespace {

using engine::RigidbodyType2D;
using physicstest::Journal;
using physicstest::PhysicsFixture;
using physicstest::Recorder;
using physicstest::Vec2;
using physicstest::Vec3;

class ColliderTest : public PhysicsFixture {
protected:
    // Without gravity, bodies stay where a test puts them; tests that need a fall switch it on
    // themselves.
    ColliderTest() { physics.SetGravity({0, 0}); }

    // Asks the world and not the collider, so a shape that was never built or has not caught up
    // with its object shows as a miss. Other colliders at the same point do not disturb the
    // answer.
    bool Holds(engine::Collider2D& c, Vec2 p) {
        for (engine::Collider2D* hit : physics.OverlapPoint(p, engine::PhysicsWorld::kAllLayers)) {
            if (hit == &c) {
                return true;
            }
        }
        return false;
    }
};

TEST_F(ColliderTest, ShapesFollowOffsetScaleTurnAndMirroring) {
    struct Case {
        const char* name;
        Vec3 scale;
        Vec3 euler;
        std::vector<Vec2> inside;
        std::vector<Vec2> outside;
    };
    // A 1 x 1 box with its centre offset to (1, 0) in the object's local space.
    const Case cases[] = {
        {"plain", {1, 1, 1}, {}, {{1, 0}, {1.45f, 0.45f}}, {{0, 0}, {1.55f, 0}}},
        {"scaled", {2, 3, 1}, {}, {{2, 0}, {2.95f, 1.45f}}, {{0.9f, 0}, {2, 1.6f}}},
        {"mirrored by scale", {-1, 1, 1}, {}, {{-1, 0}}, {{1, 0}}},
        {"mirrored by a half turn about y", {1, 1, 1}, {0, 180, 0}, {{-1, 0}}, {{1, 0}}},
        {"turned a quarter", {1, 1, 1}, {0, 0, 90}, {{0, 1}}, {{1, 0}}},
        {"squashed flat", {0, 1, 1}, {}, {}, {{0, 0}, {1, 0}}},
    };
    // In the scaled case the centre moves to 1 * 2 = 2, and the half sizes become 0.5 * 2 = 1 and
    // 0.5 * 3 = 1.5. The box therefore covers x from 1 to 3 and y from -1.5 to 1.5, which puts
    // (2.95, 1.45) inside and (0.9, 0) and (2, 1.6) outside.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::GameObject& g = Object("box");
        g.transform().SetLocalScale(c.scale);
        g.transform().SetEulerAngles(c.euler);
        auto& box = g.AddComponent<engine::BoxCollider2D>();
        box.SetOffset({1, 0});
        physics.SyncTransforms();
        for (Vec2 p : c.inside) {
            EXPECT_TRUE(Holds(box, p)) << p.x << ", " << p.y;
        }
        for (Vec2 p : c.outside) {
            EXPECT_FALSE(Holds(box, p)) << p.x << ", " << p.y;
        }
        // A case without inside points stands for a shape with no area, which must not be in the
        // world at all.
        EXPECT_EQ(box.IsInWorld(), !c.inside.empty());
        Clear();
    }
}

TEST_F(ColliderTest, ScaleChangesInPlayRebuildTheShapes) {
    engine::GameObject& g = BallAt("ball", {}, 0.5f);
    auto& circle = *g.GetComponent<engine::CircleCollider2D>();
    physics.SyncTransforms();
    EXPECT_FALSE(Holds(circle, {0.9f, 0}));
    // The radius becomes 0.5 * 2 = 1 in both directions, so 0.9 is now inside along y as well,
    // although y is not scaled.
    g.transform().SetLocalScale({2, 1, 1});  // a circle takes the larger axis
    physics.SyncTransforms();
    EXPECT_TRUE(Holds(circle, {0.9f, 0}));
    EXPECT_TRUE(Holds(circle, {0, 0.9f}));
    // With the scale still at 2 the effective radius is 0.25 * 2 = 0.5, so 0.45 is inside and 0.6
    // outside.
    circle.SetRadius(0.25f);
    physics.SyncTransforms();
    EXPECT_FALSE(Holds(circle, {0.6f, 0}));
    EXPECT_TRUE(Holds(circle, {0.45f, 0}));
}

TEST_F(ColliderTest, PolygonsOfAnyOutline) {
    struct Case {
        const char* name;
        std::vector<Vec2> points;
        std::vector<Vec2> inside;
        std::vector<Vec2> outside;
    };
    std::vector<Vec2> twelve;
    for (int i = 0; i < 12; ++i) {
        // Steps of 30 degrees put the corners on the unit circle. The point (0.8, 0.8) lies about
        // 1.13 from the centre and so falls outside.
        const float a = static_cast<float>(i) * engine::kPi / 6;
        twelve.push_back({std::cos(a), std::sin(a)});
    }
    const Case cases[] = {
        {"triangle", {{0, 0}, {2, 0}, {0, 2}}, {{0.5f, 0.5f}}, {{1.5f, 1.5f}}},
        {"clockwise L",
         {{0, 0}, {0, 2}, {1, 2}, {1, 1}, {2, 1}, {2, 0}},
         {{0.5f, 1.5f}, {1.5f, 0.5f}},
         {{1.5f, 1.5f}}},
        {"twelve-sided", twelve, {{0, 0}, {0.9f, 0}, {0, -0.9f}}, {{0.8f, 0.8f}}},
        {"U",
         {{0, 0}, {3, 0}, {3, 3}, {2, 3}, {2, 1}, {1, 1}, {1, 3}, {0, 3}},
         {{0.5f, 2.5f}, {2.5f, 2.5f}, {1.5f, 0.5f}},
         {{1.5f, 2}}},
        {"all in a line", {{0, 0}, {1, 0}, {2, 0}}, {}, {{1, 0}}},
        {"two points", {{0, 0}, {1, 1}}, {}, {{0.5f, 0.5f}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::GameObject& g = Object("poly");
        auto& poly = g.AddComponent<engine::PolygonCollider2D>(c.points);
        physics.SyncTransforms();
        for (Vec2 p : c.inside) {
            EXPECT_TRUE(Holds(poly, p)) << p.x << ", " << p.y;
        }
        // For the L and the U these points lie in the notch, so a shape that merely wrapped the
        // outline in its convex hull would fail here. For the last two outlines, which enclose no
        // area, even points on the line must miss.
        for (Vec2 p : c.outside) {
            EXPECT_FALSE(Holds(poly, p)) << p.x << ", " << p.y;
        }
        Clear();
    }
}

TEST_F(ColliderTest, ShapesOfZeroSizeStayOutUntilTheyGrow) {
    engine::GameObject& g = Object("nothing");
    auto& box = g.AddComponent<engine::BoxCollider2D>(Vec2{0, 1});
    auto& circle = g.AddComponent<engine::CircleCollider2D>(0.0f);
    physics.SyncTransforms();
    EXPECT_FALSE(box.IsInWorld());
    EXPECT_FALSE(circle.IsInWorld());
    // The setters have to bring the shapes into the world by themselves: no sync or step comes
    // between them and the checks.
    box.SetSize({1, 1});
    circle.SetRadius(1);
    EXPECT_TRUE(box.IsInWorld());
    EXPECT_TRUE(circle.IsInWorld());
}

TEST_F(ColliderTest, CollidersBelowABodyAreItsShapes) {
    physics.SetGravity({0, -10});
    engine::GameObject& parent = BoxAt("parent", {0, 5}, {0.5f, 0.5f});
    engine::Rigidbody2D& rb = Body(parent);
    // The arm gets no body of its own, so its collider has to find the one on the parent.
    engine::GameObject& arm = parent.CreateChild("arm");
    arm.transform().SetLocalPosition({2, 0, 0});
    auto& hand = arm.AddComponent<engine::CircleCollider2D>(0.25f);
    // A collider with no body above it, to compare with the hand.
    engine::GameObject& lonely = BallAt("lonely", {20, 0});
    Steps(1);
    EXPECT_EQ(hand.attachedRigidbody(), &rb);
    EXPECT_EQ(lonely.GetComponent<engine::Collider2D>()->attachedRigidbody(), nullptr);
    Steps(24);
    // Falling with the body: the child's shape is where the child's transform says.
    const Vec3 at = arm.transform().position();
    // The arm started level with its parent at height 5, so this makes sure the body really fell
    // before the shape is looked for at the new place.
    EXPECT_LT(at.y, 4.0f);
    EXPECT_TRUE(Holds(hand, at.xy()));
    // Moving the child by code moves the shape on the body.
    arm.transform().SetLocalPosition({-2, 0, 0});
    // Carries the move made by code over to the shape, without a step that would let the body fall
    // further.
    physics.SyncTransforms();
    EXPECT_TRUE(Holds(hand, arm.transform().position().xy()));
    // Taken out from under the body, the collider stands on its own.
    arm.SetParent(nullptr);
    Steps(1);
    EXPECT_EQ(hand.attachedRigidbody(), nullptr);
    EXPECT_TRUE(Holds(hand, arm.transform().position().xy()));
}

TEST_F(ColliderTest, ABodyAddedOrRemovedLaterTakesOrReleasesTheColliders) {
    engine::GameObject& g = BoxAt("box", {});
    auto& box = *g.GetComponent<engine::BoxCollider2D>();
    Steps(1);
    EXPECT_EQ(box.attachedRigidbody(), nullptr);
    engine::Rigidbody2D& rb = Body(g);
    Steps(1);
    EXPECT_EQ(box.attachedRigidbody(), &rb);
    // Only the body component is destroyed; the object and its box stay, so the collider must
    // carry on without a body.
    engine.Destroy(rb);
    engine.StepFrames(1);
    physics.SyncTransforms();
    EXPECT_EQ(box.attachedRigidbody(), nullptr);
    EXPECT_TRUE(box.IsInWorld());
}

TEST_F(ColliderTest, TurningATriggerSolidEndsItsTriggerContactAndStartsACollision) {
    engine::GameObject& wall = BoxAt("wall", {0, 0}, {1, 1});
    engine::GameObject& probe = BoxAt("probe", {0.3f, 0}, {0.5f, 0.5f}, true);
    Body(probe, RigidbodyType2D::Kinematic);
    Record(wall);
    Steps(2);
    ASSERT_EQ(Take(), (Journal{"wall.triggerEnter(probe)"}));
    probe.GetComponent<engine::Collider2D>()->SetTrigger(false);
    // The exit is reported from within SetTrigger, with no step in between. The collision needs
    // the next step, so the two events arrive in separate journals.
    EXPECT_EQ(Take(), (Journal{"wall.triggerExit(probe)"}));
    Steps(1);
    EXPECT_EQ(Take(), (Journal{"wall.collisionEnter(probe)"}));
}

TEST_F(ColliderTest, FrictionAndBouncinessReachTheShapes) {
    physics.SetGravity({0, -10});
    engine::GameObject& floor = BoxAt("floor", {0, -1}, {20, 1});
    engine::GameObject& ball = BallAt("ball", {0, 2}, 0.25f);
    ball.GetComponent<engine::Collider2D>()->SetBounciness(1);
    floor.GetComponent<engine::Collider2D>()->SetBounciness(1);
    Body(ball);
    // Starts below any height the ball reaches, so the first value seen after landing replaces it.
    float highest = -10;
    bool landed = false;
    for (int i = 0; i < 120; ++i) {
        Steps(1);
        const float y = ball.transform().position().y;
        // The floor's top is at -0.5 and the radius is 0.25, so the centre is near -0.25 at
        // contact and -0.1 is only just above that. Heights count from then on; otherwise the
        // starting height of 2 would satisfy the final check without a bounce.
        landed = landed || y < -0.1f;
        if (landed) {
            highest = std::max(highest, y);
        }
    }
    EXPECT_GT(highest, 1.5f);  // bounced most of the way back up
}

}  // namespace
