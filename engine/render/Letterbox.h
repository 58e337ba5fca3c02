#pragma once

#include "engine/core/Math.h"

namespace engine {

/// Where the engine screen (its logical resolution) sits inside a window's drawable area: scaled by one
/// factor to fit, centred, with bars on the two sides that are left over. Nothing is stretched.
struct Letterbox {
    float x = 0, y = 0;  // top-left corner of the shown screen in output pixels (origin top-left)
    float w = 0, h = 0;  // its size in output pixels
    float scale = 1;     // output pixels per screen pixel

    /// Fits a `screenW` x `screenH` screen into an output of `outputW` x `outputH` pixels.
    static Letterbox Fit(int outputW, int outputH, int screenW, int screenH);

    /// A point in window pixels (origin top-left, y down, as SDL's mouse events give them) to engine screen
    /// pixels (origin bottom-left, y up). `windowW/H` is the window's size in the units of its events and
    /// `outputW/H` its drawable size; they differ on high-density displays. Points over the bars map
    /// outside 0..screen size: they are not clamped.
    static Vec2 WindowToScreen(float wx, float wy, int windowW, int windowH, int outputW, int outputH,
                               int screenW, int screenH);
};

}  // namespace engine
