#pragma once

#include <bit>
#include <cstdint>

namespace engine {

/// Easing curves of a tween: how far along (0..1) the value is at a given fraction of the time.
enum class Ease : std::uint8_t {
    Linear,
    InQuad,     // starts slow
    OutQuad,    // ends slow; the default
    OutBack,    // overshoots the end a little, then settles
    InOutBack,  // pulls back before starting and overshoots before settling
    OutBounce,  // bounces against the end like a dropped ball
};

/// The curve `ease` at time fraction `t`, with `t` clamped to 0..1. Exactly 0 at t = 0 and exactly 1 at
/// t = 1; the back curves leave 0..1 in between, the others stay inside it.
///
/// Inline and without branches inside a curve: the tween pass calls it for every running tween, and which
/// piece of a bounce or of InOutBack a tween is in varies from one tween to the next. Each curve is the
/// standard one, computed in the same operations and order as the usual formulas, so bit for bit the same.
inline float EaseAt(Ease ease, float t) {
    // The end points are pinned so that a tween lands on its end value bit for bit.
    if (t <= 0) {
        return 0;
    }
    if (t >= 1) {
        return 1;
    }
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return -t * (t - 2);
        case Ease::OutBack: {
            constexpr float s = 1.70158f;
            const float u = t - 1;
            return u * u * ((s + 1) * u + s) + 1;
        }
        case Ease::InOutBack: {
            constexpr float s = 1.70158f * 1.525f;
            const float t2 = t * 2;
            // The late half is picked in bits: compilers make a branch of a plain select here.
            const std::uint32_t late = 0u - static_cast<std::uint32_t>(t2 >= 1);
            const float two = std::bit_cast<float>(late & std::bit_cast<std::uint32_t>(2.0f));  // or 0
            const float k = std::bit_cast<float>(std::bit_cast<std::uint32_t>(s) ^ (~late & 0x80000000u));
            const float u = t2 - two;
            return 0.5f * (u * u * ((s + 1) * u + k) + two);
        }
        case Ease::OutBounce: {
            // Four arcs, the first starting at t = 0; each later one is shifted and lifted.
            static constexpr float kShift[] = {0, 1.5f / 2.75f, 2.25f / 2.75f, 2.625f / 2.75f};
            static constexpr float kLift[] = {0, 0.75f, 0.9375f, 0.984375f};
            const int arc = static_cast<int>(t >= 1 / 2.75f) + static_cast<int>(t >= 2 / 2.75f) +
                            static_cast<int>(t >= 2.5f / 2.75f);
            const float u = t - kShift[arc];
            const float v = 7.5625f * u * u + kLift[arc];
            // The bounce peaks touch 1; rounding must not push them past it.
            return v > 1 ? 1 : v;
        }
    }
    return t;
}

}  // namespace engine
