/*
 * Runs each kind of tween on real transforms, cameras and colourables and reads the property back
 * after a known number of frames. At 60 frames a second a tween of one second ends on the 60th
 * frame, and the frame counts in the tests rest on that. Values in mid-flight are checked with
 * linear easing, so they can be worked out by hand. Most end values are compared exactly, because
 * a finished tween has to land on its target and not just near it.
 */
#include "engine/core/Camera.h"
#include "tests/engine/tween/TweenFixture.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

using engine::Color;
using engine::Ease;
using engine::LoopType;
using engine::Quat;
using engine::RotateMode;
using engine::TweenHandle;
using engine::Vec2;
using engine::Vec3;
namespace Tweens = engine::Tweens;
using tweentest::Swatch;
using tweentest::TweenFixture;

class TweenKinds : public TweenFixture {};

void ExpectNear(Vec3 a, Vec3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

// Signed difference b - a of two angles in degrees, in (-180, 180].
float AngleStep(float a, float b) {
    // fmod keeps the sign of its first argument, so d lies strictly between -360 and 360 and one
    // correction is enough. From 350 to 10 the difference is -340, which becomes 20.
    float d = std::fmod(b - a, 360.0f);
    if (d > 180) {
        d -= 360;
    } else if (d <= -180) {
        d += 360;
    }
    return d;
}

TEST_F(TweenKinds, WorldMovesGoThroughTheParent) {
    engine::GameObject& parent = engine.CreateObject("parent");
    parent.transform().SetLocalPosition({100, 0, 0});
    parent.transform().SetLocalScale({2, 2, 1});
    engine::GameObject& child = parent.CreateChild("child");
    // The target is in world space. Under a parent at x = 100 with scale 2 it becomes (110 - 100)
    // / 2 = 5 and 4 / 2 = 2 in local space, which the checks below read back.
    Tweens::Move(child.transform(), {110, 4, 0}, 1).SetEase(Ease::Linear);
    Tweens::LocalMove(tr, {1, 2, 3}, 1);
    Frames(60);
    ExpectNear(child.transform().position(), {110, 4, 0});
    ExpectNear(child.transform().localPosition(), {5, 2, 0});
    EXPECT_EQ(tr.localPosition(), (Vec3{1, 2, 3}));
}

TEST_F(TweenKinds, AxisMovesLeaveTheOtherAxesToOtherTweens) {
    tr.SetLocalPosition({1, 1, 1});
    Tweens::MoveX(tr, 10, 1).SetEase(Ease::Linear);
    Tweens::LocalMoveY(tr, 20, 0.5f).SetEase(Ease::Linear);
    Frames(30);
    // Halfway, x is 1 + 9 * 0.5 = 5.5; y has finished its half second, and z has no tween yet.
    ExpectNear(tr.localPosition(), {5.5f, 20, 1});
    Tweens::MoveZ(tr, 7, 0.5f);
    // Both z tweens end on the same frame, since 0.25 of delay plus 0.25 of running is 0.5. The
    // result therefore depends on the order of writing and not on which tween ends last.
    Tweens::LocalMoveZ(tr, -7, 0.25f).SetDelay(0.25f);  // created later: wins z once it runs
    Frames(30);
    EXPECT_EQ(tr.localPosition(), (Vec3{10, 20, -7}));
}

TEST_F(TweenKinds, TheLastTweenCreatedWinsASharedProperty) {
    Tweens::LocalMove(tr, {10, 0, 0}, 1).SetEase(Ease::Linear);
    // Starts from where the first one put the object in the same pass, then overrides it every frame.
    Tweens::LocalMove(tr, {-10, 0, 0}, 1).SetEase(Ease::Linear);
    // X is below 0 from the very first frame: the first tween puts it at 10 / 60 = 0.1667, and the
    // second starts there and moves 10.1667 / 60 = 0.1694 the other way, to about -0.0028.
    for (int i = 0; i < 59; ++i) {
        Frames(1);
        EXPECT_LT(X(), 0.0f);
    }
    Frames(1);
    EXPECT_EQ(X(), -10.0f);
}

TEST_F(TweenKinds, ScaleRelativeAndFrom) {
    Tweens::Scale(tr, {2, 3, 1}, 0.5f).SetEase(Ease::Linear);
    Frames(30);
    EXPECT_EQ(tr.localScale(), (Vec3{2, 3, 1}));
    // Relative adds the given value to the scale found at the start: {2, 3, 1} + {1, 1, 0} = {3,
    // 4, 1}.
    Tweens::Scale(tr, {1, 1, 0}, 0.5f).SetRelative();
    Frames(30);
    EXPECT_EQ(tr.localScale(), (Vec3{3, 4, 1}));
    // From: jumps to the given value at once and returns to the current one.
    TweenHandle pop = Tweens::Scale(tr, 0.0f, 0.5f).SetEase(Ease::OutBack).From();
    EXPECT_EQ(tr.localScale(), (Vec3{0, 0, 0}));
    Frames(30);
    EXPECT_EQ(tr.localScale(), (Vec3{3, 4, 1}));
    EXPECT_FALSE(pop.IsActive());
    tr.SetLocalPosition({5, 0, 0});
    // With true the start is an offset from the current position: 5 - 2 = 3 at once, then back to
    // 5.
    Tweens::LocalMove(tr, {-2, 0, 0}, 0.5f).From(true);
    EXPECT_EQ(X(), 3.0f);
    Frames(30);
    EXPECT_EQ(X(), 5.0f);
}

TEST_F(TweenKinds, RotateToTakesTheShortestWay) {
    Tweens::Rotate(tr, {0, 0, 270}, 1).SetEase(Ease::Linear);
    Frames(30);
    EXPECT_NEAR(tr.eulerAngles().z, 315.0f, 1e-2f);  // -45: the short way to 270 is back through 0
    Frames(30);
    EXPECT_NEAR(tr.eulerAngles().z, 270.0f, 1e-3f);
    Tweens::LocalRotate(tr, {0, 180, 0}, 0.5f);  // mirrored
    Frames(30);
    // Looks at where the axes point instead of at Euler angles, because several sets of Euler
    // angles describe the same rotation.
    ExpectNear(tr.localRotation().Rotate({1, 0, 0}), {-1, 0, 0});
    ExpectNear(tr.localRotation().Rotate({0, 1, 0}), {0, 1, 0});
}

TEST_F(TweenKinds, RotateByBeyond360TurnsThroughTheEulerAngle) {
    tr.SetLocalEulerAngles({0, 0, 30});
    // 720 degrees in 60 frames is 12 a frame, far below the 180 at which AngleStep could no longer
    // tell the direction. Adding up the steps counts the full turns, which the angle read from the
    // transform can't show.
    Tweens::LocalRotate(tr, {0, 0, 720}, 1, RotateMode::Beyond360).SetRelative().SetEase(Ease::Linear);
    float turned = 0;
    float last = tr.localEulerAngles().z;
    std::vector<float> quarters;
    for (int f = 1; f <= 60; ++f) {
        Frames(1);
        float z = tr.localEulerAngles().z;
        turned += AngleStep(last, z);
        last = z;
        // Fifteen frames are a quarter of the tween, or 180 degrees of turning.
        if (f % 15 == 0) {
            quarters.push_back(z);
        }
    }
    EXPECT_NEAR(turned, 720.0f, 1e-2f);
    ASSERT_EQ(quarters.size(), 4u);
    EXPECT_NEAR(quarters[0], 210.0f, 1e-2f);  // 30 + 180
    EXPECT_NEAR(quarters[1], 30.0f, 1e-2f);   // 30 + 360
    EXPECT_NEAR(quarters[2], 210.0f, 1e-2f);
    EXPECT_NEAR(quarters[3], 30.0f, 1e-2f);
    EXPECT_EQ(tweens.activeCount(), 0u);
    // To an absolute angle beyond 360, in world space: from 30 up to 400 (370 degrees).
    Tweens::Rotate(tr, {0, 0, 400}, 1, RotateMode::Beyond360).SetEase(Ease::Linear);
    Frames(30);
    // Halfway from 30 to 400 is 30 + 185 = 215, and the end at 400 reads as 40.
    EXPECT_NEAR(tr.eulerAngles().z, 215.0f, 1e-2f);
    Frames(30);
    EXPECT_NEAR(tr.eulerAngles().z, 40.0f, 1e-2f);
}

TEST_F(TweenKinds, FadeAndTintAnyColourable) {
    Swatch& swatch = obj.AddComponent<Swatch>();
    swatch.value = {1, 0.5f, 0.25f, 1};
    Tweens::Fade(swatch, 0, 1).SetEase(Ease::Linear);
    Frames(30);
    EXPECT_NEAR(swatch.value.a, 0.5f, 1e-4f);
    EXPECT_EQ(swatch.value.g, 0.5f);  // the colour itself is left alone
    Frames(30);
    EXPECT_EQ(swatch.value, (Color{1, 0.5f, 0.25f, 0}));

    Tweens::Tint(swatch, Color::Rgb(0, 255, 0), 0.5f);
    Frames(30);
    EXPECT_EQ(swatch.value, Color::Rgb(0, 255, 0));

    // A colourable owned by something else (a material kept by a renderer) lives as long as its owner.
    struct Material : engine::Colorable {
        Color c = Color::White();
        Color color() const override { return c; }
        void SetColor(Color v) override { c = v; }
    } material;
    // Material isn't a component, so obj is passed as the owner whose life the tween follows. The
    // material itself has to exist for as long as the tween runs.
    Tweens::Fade(obj, material, 0.2f, 0.5f);
    Frames(30);
    EXPECT_EQ(material.c.a, 0.2f);
}

TEST_F(TweenKinds, CameraPositionAndOrthographicSize) {
    engine::Camera& cam = engine.CreateObject("cam").AddComponent<engine::Camera>();
    cam.orthographicSize = 5;
    // Only the size is read halfway, 5 to 3 giving 4, so only this tween needs linear easing.
    Tweens::CameraOrthoSize(cam, 3, 0.5f).SetEase(Ease::Linear);
    Tweens::CameraMove(cam, {0, 2, -10}, 0.5f);
    Frames(15);
    EXPECT_NEAR(cam.orthographicSize, 4.0f, 1e-4f);
    Frames(15);
    EXPECT_EQ(cam.orthographicSize, 3.0f);
    EXPECT_EQ(cam.transform().position(), (Vec3{0, 2, -10}));
}

TEST_F(TweenKinds, ValueTweensOfEveryType) {
    // Four tweens run on one component at once, each with its own getter and setter, so they share
    // a target but no property. The lambdas hold p by reference and rely on it staying alive until
    // the tweens end.
    struct Panel : engine::Component {
        float f = 0;
        Vec2 anchored{10, 10};
        Vec3 v{};
        Color c = Color::Black();
    };
    Panel& p = obj.AddComponent<Panel>();
    Tweens::To<float>(
        p, [&] { return p.f; }, [&](float x) { p.f = x; }, 2.0f, 0.5f);
    // Vec2 is named because the braced target gives the template no type to deduce.
    Tweens::To<Vec2>(
        p, [&] { return p.anchored; }, [&](Vec2 x) { p.anchored = x; }, {0, 120}, 0.5f)
        .SetEase(Ease::OutBack);
    Tweens::To(
        p, [&] { return p.v; }, [&](Vec3 x) { p.v = x; }, Vec3{1, 0, 0}, 0.5f)
        .SetRelative();
    Tweens::To(
        p, [&] { return p.c; }, [&](Color x) { p.c = x; }, Color::White(), 0.5f);
    bool overshot = false;
    for (int i = 0; i < 30; ++i) {
        Frames(1);
        // OutBack peaks near 1.1, so y should reach about 10 + 110 * 1.1 = 131 before it settles
        // at 120. Without this check, a setter fed with clamped values would go unnoticed.
        overshot = overshot || p.anchored.y > 120;
    }
    EXPECT_TRUE(overshot);
    EXPECT_EQ(p.f, 2.0f);
    EXPECT_EQ(p.anchored, (Vec2{0, 120}));
    EXPECT_EQ(p.v, (Vec3{1, 0, 0}));
    EXPECT_EQ(p.c, Color::White());
}

struct PunchCase {
    const char* name;
    // A plain function pointer is enough because the lambdas in the table capture nothing.
    TweenHandle (*start)(engine::Transform&);
};

// Runs each effect from an uneven pose, where adding an offset and taking it away again could
// leave a rounding error behind. Position and scale must come back exactly.
TEST_F(TweenKinds, PunchesAndShakesReturnExactlyToTheStart) {
    const PunchCase cases[] = {
        {"punch position",
         [](engine::Transform& t) {
             return Tweens::PunchPosition(t, {1, 0.5f, 0}, 0.5f);
         }},
        {"punch scale",
         [](engine::Transform& t) {
             return Tweens::PunchScale(t, {0.3f, 0.3f, 0}, 0.5f, 8, 0.5f);
         }},
        {"punch rotation",
         [](engine::Transform& t) {
             return Tweens::PunchRotation(t, {0, 0, 30}, 0.5f, 6);
         }},
        {"shake", [](engine::Transform& t) { return Tweens::ShakePosition(t, 0.5f, 0.4f, 20); }},
        {"shake 3d, no fade",
         [](engine::Transform& t) {
             return Tweens::ShakePosition(t, 0.5f, {1, 1, 1}, 30, 180, false);
         }},
        {"punch looped",
         [](engine::Transform& t) {
             return Tweens::PunchPosition(t, {0, 1, 0}, 0.25f).SetLoops(2);
         }},
    };
    const Vec3 pos{1.25f, -3.5f, 0.75f};
    const Vec3 scale{1.5f, 0.5f, 1};
    const Quat rot = Quat::Euler(0, 0, 33);
    for (const PunchCase& c : cases) {
        SCOPED_TRACE(c.name);
        tr.SetLocalPosition(pos);
        tr.SetLocalScale(scale);
        tr.SetLocalRotation(rot);
        // The rotation is read back after it is set, since setting normalises it and the stored
        // value may differ from rot in the last bit.
        const Quat stored = tr.localRotation();
        TweenHandle h = c.start(tr);
        bool moved = false;
        // Each case has to last 0.5 seconds in total, the looped one as 2 * 0.25: it must still be
        // active after 29 frames and be gone after the 30th. A new case with another length would
        // fail here.
        for (int i = 0; i < 29; ++i) {
            Frames(1);
            // The cases move different properties, so a change in one of the three is enough.
            moved = moved || tr.localPosition() != pos || tr.localScale() != scale ||
                    tr.localRotation() != stored;
        }
        EXPECT_TRUE(moved);
        EXPECT_TRUE(h.IsActive());
        Frames(1);
        EXPECT_FALSE(h.IsActive());
        EXPECT_EQ(tr.localPosition(), pos);
        EXPECT_EQ(tr.localScale(), scale);
        // Setting a rotation normalises it again, which may move the last bit.
        EXPECT_NEAR(tr.localRotation().z, stored.z, 1e-6f);
        EXPECT_NEAR(tr.localRotation().w, stored.w, 1e-6f);
    }
}

TEST_F(TweenKinds, PunchSwingsTowardsThePunchFirstAndElasticityLimitsTheSwingBack) {
    struct Case {
        float elasticity;
        bool swingsBack;
    };
    for (Case c : {Case{1, true}, Case{0, false}}) {
        tr.SetLocalPosition({0, 0, 0});
        Tweens::PunchPosition(tr, {1, 0, 0}, 1, 5, c.elasticity).SetEase(Ease::Linear);
        // Two frames in, the object must already have moved towards the punch and not away from
        // it.
        Frames(2);
        EXPECT_GT(X(), 0.0f);
        float lowest = 0;
        float highest = 0;
        for (int i = 0; i < 58; ++i) {
            Frames(1);
            lowest = std::min(lowest, X());
            highest = std::max(highest, X());
        }
        EXPECT_LE(highest, 1.0f);
        // One comparison covers both cases: elasticity 1 must dip below -0.1, and elasticity 0
        // must not. Dips smaller than that are tolerated in both.
        EXPECT_EQ(lowest < -0.1f, c.swingsBack) << c.elasticity;
        EXPECT_EQ(X(), 0.0f);
    }
}

// Records one shake, a position per frame, in an engine of its own. A fresh engine for each call
// means that the seed is the only thing that differs between runs; a shared one would carry its
// random state from one path into the next.
std::vector<Vec3> ShakePath(std::uint64_t seed) {
    engine::EngineConfig config;
    config.seed = seed;
    engine::Engine engine(config);
    engine::TweenManager tweens(engine);
    engine::Transform& t = engine.CreateObject("shaken").transform();
    Tweens::ShakePosition(t, 1, 0.5f, 10, 90, true).SetEase(Ease::Linear);
    std::vector<Vec3> path;
    for (int i = 0; i < 60; ++i) {
        engine.StepFrames(1);
        path.push_back(t.localPosition());
    }
    return path;
}

TEST(TweenShake, RepeatsBySeedStaysWithinItsStrengthAndFadesOut) {
    const std::vector<Vec3> a = ShakePath(7);
    // The paths are compared float for float, so the same seed has to repeat the shake exactly.
    EXPECT_EQ(a, ShakePath(7));
    EXPECT_NE(a, ShakePath(8));
    float early = 0;
    float late = 0;
    for (size_t i = 0; i < a.size(); ++i) {
        // The object starts at the origin, so its distance from there is the shake's offset.
        const float d = a[i].Length();
        EXPECT_LE(d, 0.5f + 1e-5f);
        EXPECT_EQ(a[i].z, 0.0f);
        // Compares the largest offset of the first 12 frames (0.2 s) with that of the last 15
        // (0.25 s). Single frames would be a poor measure, as a shake can pass close to its centre
        // at full strength.
        if (i < 12) {
            early = std::max(early, d);
        } else if (i >= 45) {
            late = std::max(late, d);
        }
    }
    EXPECT_GT(early, 0.3f);
    EXPECT_LT(late, 0.2f);
    EXPECT_EQ(a.back(), (Vec3{0, 0, 0}));
}

}  // namespace
