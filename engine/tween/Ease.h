#pragma once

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
float EaseAt(Ease ease, float t);

}  // namespace engine
