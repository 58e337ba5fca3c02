#include "engine/tween/Ease.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

using engine::Ease;
using engine::EaseAt;

struct EaseCase {
    Ease ease;
    const char* name;
    float mid;  // value at t = 0.5 of the standard curve (back curves with the 1.70158 constant)
    bool overshoots;
};

constexpr EaseCase kEases[] = {
    {Ease::Linear, "Linear", 0.5f, false},      {Ease::InQuad, "InQuad", 0.25f, false},
    {Ease::OutQuad, "OutQuad", 0.75f, false},   {Ease::OutBack, "OutBack", 1.0876975f, true},
    {Ease::InOutBack, "InOutBack", 0.5f, true}, {Ease::OutBounce, "OutBounce", 0.765625f, false},
};

TEST(TweenEase, EveryCurveStartsAtZeroAndEndsAtOneExactly) {
    for (const EaseCase& c : kEases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(EaseAt(c.ease, 0.0f), 0.0f);
        EXPECT_EQ(EaseAt(c.ease, 1.0f), 1.0f);
        // Times outside 0..1 are clamped.
        EXPECT_EQ(EaseAt(c.ease, -0.5f), 0.0f);
        EXPECT_EQ(EaseAt(c.ease, 1.5f), 1.0f);
        EXPECT_NEAR(EaseAt(c.ease, 0.5f), c.mid, 1e-5f);
    }
}

TEST(TweenEase, OnlyTheBackCurvesLeaveZeroToOne) {
    for (const EaseCase& c : kEases) {
        SCOPED_TRACE(c.name);
        float lo = 0;
        float hi = 0;
        for (int i = 0; i <= 10000; ++i) {
            float v = EaseAt(c.ease, static_cast<float>(i) / 10000.0f);
            lo = std::min(lo, v);
            hi = std::max(hi, v);
        }
        if (c.overshoots) {
            EXPECT_GT(hi, 1.05f);
        } else {
            EXPECT_GE(lo, 0.0f);
            EXPECT_LE(hi, 1.0f);
        }
    }
    // InOutBack also pulls back below 0 first (the standard curve: -0.0996818 at a quarter).
    EXPECT_NEAR(EaseAt(Ease::InOutBack, 0.25f), -0.0996818f, 1e-5f);
}

TEST(TweenEase, QuadAndLinearCurvesNeverGoBack) {
    for (Ease e : {Ease::Linear, Ease::InQuad, Ease::OutQuad}) {
        float last = 0;
        for (int i = 1; i <= 1000; ++i) {
            float v = EaseAt(e, static_cast<float>(i) / 1000.0f);
            EXPECT_GE(v, last);
            last = v;
        }
    }
}

TEST(TweenEase, OutBounceTouchesOneAtEachBounce) {
    // The floor of each bounce (the ball landing) is at 1/2.75, 2/2.75 and 2.5/2.75.
    for (float t : {1 / 2.75f, 2 / 2.75f, 2.5f / 2.75f}) {
        EXPECT_NEAR(EaseAt(Ease::OutBounce, t), 1.0f, 1e-5f) << t;
    }
}

}  // namespace
