#pragma once

#include "engine/core/Math.h"

namespace engine {

/// Where a sprite lands in SDL's terms: top-left origin, y down, angles clockwise in degrees. SDL mirrors
/// the picture inside the destination rect first, then turns the rect about `cx, cy`.
struct SpritePlacement {
    float x = 0, y = 0, w = 0, h = 0;  // destination rect before the turn, pixels
    float cx = 0, cy = 0;              // centre of the turn, relative to (x, y)
    float angle = 0;                   // degrees clockwise
    bool flipH = false;
    bool flipV = false;
    bool visible = false;  // false for a zero-sized or degenerate sprite
};

/// Axis-aligned box around a placed sprite, SDL pixels.
struct PixelBounds {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool Overlaps(const PixelBounds& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
};

/// Images of a sprite's unit x and y axes in the screen plane (y up) under a world rotation and scale,
/// with the renderer's own flips applied. A negative scale, a flip or a half turn about y mirrors.
struct SpriteAxes {
    Vec2 x{1, 0};
    Vec2 y{0, 1};
};
SpriteAxes AxesOf(Quat worldRotation, Vec3 worldScale, bool flipX, bool flipY);

/// Places a sprite whose pivot sits at `pivotScreen` (screen pixels, origin bottom-left, y up) on a screen
/// `screenH` pixels tall. `sizePx` is the unscaled size on screen; `pivot` is 0..1 from the bottom-left
/// of the picture. The mirror is realised as the flip needing the smaller turn.
SpritePlacement PlaceSprite(Vec2 pivotScreen, float screenH, const SpriteAxes& axes, Vec2 sizePx, Vec2 pivot);

PixelBounds BoundsOf(const SpritePlacement& p);

}  // namespace engine
