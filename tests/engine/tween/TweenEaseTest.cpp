/*
 * Checks the easing curves through EaseAt alone, with no engine or manager, so a failure here lies
 * in the curve maths and not in the stepping of tweens. One table gives each curve's midpoint and
 * says whether it may leave 0..1, and two tests walk it. The others look at a rising shape, at the
 * bounce landings, and at equality with tweeny's formulas down to the last bit.
 */
#include "engine/tween/Ease.h"

#include <gtest/gtest.h>
#include <tweeny/easing.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace {

using engine::Ease;
using engine::EaseAt;

struct EaseCase {
    Ease ease;
    const char* name;
    float mid;  // value at t = 0.5 of the standard curve (back curves with the 1.70158 constant)
    bool overshoots;
};

// The midpoints can be worked out by hand: OutQuad is 1 - 0.5 * 0.5 = 0.75, and OutBack is 1 -
// 2.70158 * 0.125 + 1.70158 * 0.25 = 1.0876975. A new row is picked up by both table tests, but
// not by the separate list of reference formulas below.
constexpr EaseCase kEases[] = {
    {Ease::Linear, "Linear", 0.5f, false},      {Ease::InQuad, "InQuad", 0.25f, false},
    {Ease::OutQuad, "OutQuad", 0.75f, false},   {Ease::OutBack, "OutBack", 1.0876975f, true},
    {Ease::InOutBack, "InOutBack", 0.5f, true}, {Ease::OutBounce, "OutBounce", 0.765625f, false},
};

TEST(TweenEase, EveryCurveStartsAtZeroAndEndsAtOneExactly) {
    for (const EaseCase& c : kEases) {
        SCOPED_TRACE(c.name);
        // The ends are compared exactly, while the midpoint gets a tolerance because the table
        // holds it as a rounded decimal.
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
        // Starting both at 0 doesn't widen the measured range, since each curve returns 0 at t =
        // 0.
        float lo = 0;
        float hi = 0;
        for (int i = 0; i <= 10000; ++i) {
            float v = EaseAt(c.ease, static_cast<float>(i) / 10000.0f);
            lo = std::min(lo, v);
            hi = std::max(hi, v);
        }
        if (c.overshoots) {
            // Both back curves peak near 1.1, so 1.05 tells a real overshoot from rounding.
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
            // Equal neighbours pass, so a flat step between two close times is allowed but a drop
            // isn't.
            EXPECT_GE(v, last);
            last = v;
        }
    }
}

TEST(TweenEase, OutBounceTouchesOneAtEachBounce) {
    // The floor of each bounce (the ball landing) is at 1/2.75, 2/2.75 and 2.5/2.75.
    for (float t : {1 / 2.75f, 2 / 2.75f, 2.5f / 2.75f}) {
        // The landing times have no exact float, so t falls slightly to one side of the join and
        // the result may miss 1 by a little.
        EXPECT_NEAR(EaseAt(Ease::OutBounce, t), 1.0f, 1e-5f) << t;
    }
}

TEST(TweenEase, CurvesMatchTheStandardFormulasBitForBit) {
    // Tweens that ran before must land on the same floats: every curve is checked against the library's
    // formulas at every float step near the pieces' joins, and on a fine grid elsewhere.
    struct Reference {
        Ease ease;
        float (*run)(float);
    };
    // The OutBounce reference is capped at 1 because EaseAt must stay within 0..1; without the
    // cap, a formula result rounded above 1 would count as a mismatch.
    const Reference refs[] = {
        {Ease::Linear, [](float t) { return tweeny::easing::linear.run(t, 0.0f, 1.0f); }},
        {Ease::InQuad, [](float t) { return tweeny::easing::quadraticIn.run(t, 0.0f, 1.0f); }},
        {Ease::OutQuad, [](float t) { return tweeny::easing::quadraticOut.run(t, 0.0f, 1.0f); }},
        {Ease::OutBack, [](float t) { return tweeny::easing::backOut.run(t, 0.0f, 1.0f); }},
        {Ease::InOutBack, [](float t) { return tweeny::easing::backInOut.run(t, 0.0f, 1.0f); }},
        {Ease::OutBounce,
         [](float t) { return std::min(1.0f, tweeny::easing::bounceOut.run(t, 0.0f, 1.0f)); }},
    };
    std::vector<float> times;
    // The grid leaves out 0 and 1, which the first test already compares exactly.
    for (int i = 1; i < 100000; ++i) {
        times.push_back(static_cast<float>(i) / 100000.0f);
    }
    for (float join : {0.5f, 1 / 2.75f, 2 / 2.75f, 2.5f / 2.75f}) {
        // Steps 64 floats down from the join, then takes 128 going up: 64 below it, the join
        // itself and 63 above.
        float t = join;
        for (int k = 0; k < 64; ++k) {
            t = std::nextafter(t, 0.0f);
        }
        for (int k = 0; k < 128; ++k, t = std::nextafter(t, 1.0f)) {
            times.push_back(t);
        }
    }
    for (const Reference& ref : refs) {
        int mismatches = 0;
        for (float t : times) {
            // Comparing bits is stricter than ==, which would accept -0 for 0.
            if (std::bit_cast<std::uint32_t>(EaseAt(ref.ease, t)) !=
                std::bit_cast<std::uint32_t>(ref.run(t))) {
                ADD_FAILURE() << "ease " << static_cast<int>(ref.ease) << " at t = " << t;
                // Five failures are enough to show that a curve is off; the break leaves only this
                // curve, and the next one is still checked.
                if (++mismatches == 5) {
                    break;
                }
            }
        }
    }
}

}  // namespace
