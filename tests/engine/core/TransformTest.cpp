#include "engine/core/Engine.h"

#include <gtest/gtest.h>

#include <array>

namespace {

using engine::GameObject;
using engine::Quat;
using engine::Transform;
using engine::Vec3;

// World position worked out from the local values alone, with no cached world values.
Vec3 FreshPosition(const Transform& t, Vec3 local, Quat* rotation = nullptr, Vec3* scale = nullptr) {
    const Transform* p = t.parent();
    if (p == nullptr) {
        if (rotation != nullptr) {
            *rotation = t.localRotation();
            *scale = t.localScale();
        }
        return local;
    }
    Quat pr;
    Vec3 ps;
    const Vec3 pp = FreshPosition(*p, p->localPosition(), &pr, &ps);
    if (rotation != nullptr) {
        *rotation = pr * t.localRotation();
        *scale = Vec3::Scale(ps, t.localScale());
    }
    return pp + pr.Rotate(Vec3::Scale(ps, local));
}

// Regression: writes to a node whose world values are stale already skip telling its subtree, which is
// only sound while no node is ever fresh below a stale one. Moves, turns and scalings of every level,
// with reads of some levels between them, must leave every level reading what its local values make.
TEST(TransformTest, EveryLevelFollowsItsAncestorsWhicheverLevelsWereReadBetweenWrites) {
    engine::Engine engine;
    GameObject& root = engine.CreateObject("root");
    GameObject& mid = root.CreateChild("mid");
    GameObject& leaf = mid.CreateChild("leaf");
    GameObject& side = root.CreateChild("side");
    const std::array<Transform*, 4> nodes = {&root.transform(), &mid.transform(), &leaf.transform(),
                                             &side.transform()};
    for (int step = 0; step < 400; ++step) {
        SCOPED_TRACE(step);
        const int pick = (step * 7 + step / 5) % 4;
        Transform& t = *nodes[static_cast<size_t>(pick)];
        const float f = static_cast<float>(step % 13) - 6;
        switch (step % 3) {
            case 0:
                t.SetLocalPosition({f, 0.5f * f, 0});
                break;
            case 1:
                t.SetLocalEulerAngles({0, 0, 15 * f});
                break;
            default:
                t.SetLocalScale({1 + 0.1f * f, 1, 1});
                break;
        }
        // Read a changing subset, so that some levels are fresh and some stale at the next write.
        for (size_t i = 0; i < nodes.size(); ++i) {
            if (((static_cast<size_t>(step) >> i) & 1) != 0) {
                const Vec3 p = nodes[i]->position();
                const Vec3 want = FreshPosition(*nodes[i], nodes[i]->localPosition());
                EXPECT_NEAR(p.x, want.x, 1e-3f);
                EXPECT_NEAR(p.y, want.y, 1e-3f);
            }
        }
    }
    for (Transform* t : nodes) {
        const Vec3 want = FreshPosition(*t, t->localPosition());
        EXPECT_NEAR(t->position().x, want.x, 1e-3f);
        EXPECT_NEAR(t->position().y, want.y, 1e-3f);
    }
}

}  // namespace
