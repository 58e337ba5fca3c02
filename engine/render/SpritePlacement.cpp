#include "engine/render/SpritePlacement.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Turns below this many degrees are drawn unturned; they cannot move a pixel on a 4K screen.
constexpr float kNoTurnDeg = 1e-3f;

float AngleDeg(Vec2 v) {
    return std::atan2(v.y, v.x) * kRad2Deg;
}

}  // namespace

SpriteAxes AxesOf(Quat worldRotation, Vec3 worldScale, bool flipX, bool flipY) {
    const Vec3 ax = worldRotation.Rotate({1, 0, 0});
    const Vec3 ay = worldRotation.Rotate({0, 1, 0});
    const float sx = worldScale.x * (flipX ? -1.0f : 1.0f);
    const float sy = worldScale.y * (flipY ? -1.0f : 1.0f);
    return {Vec2{ax.x, ax.y} * sx, Vec2{ay.x, ay.y} * sy};
}

SpritePlacement PlaceSprite(Vec2 pivotScreen, float screenH, const SpriteAxes& axes, Vec2 sizePx,
                            Vec2 pivot) {
    SpritePlacement p;
    const float lx = axes.x.Length();
    const float ly = axes.y.Length();
    p.w = lx * sizePx.x;
    p.h = ly * sizePx.y;
    if (!(p.w > 0 && p.h > 0) || !std::isfinite(p.w) || !std::isfinite(p.h)) {
        return p;
    }
    const float det = axes.x.x * axes.y.y - axes.x.y * axes.y.x;
    // Counter-clockwise turn in the y-up screen plane.
    float turn = AngleDeg(axes.x);
    if (det < 0) {
        // Mirrored: either flip horizontally and turn the negated x axis onto the screen, or flip vertically
        // and keep the x axis. Both look the same; the smaller turn keeps the picture crisp.
        const float turnH = AngleDeg(axes.x * -1.0f);
        if (std::fabs(turnH) <= std::fabs(turn)) {
            p.flipH = true;
            turn = turnH;
        } else {
            p.flipV = true;
        }
    }
    if (std::fabs(turn) < kNoTurnDeg) {
        turn = 0;
    }
    p.angle = -turn;
    const float px = p.flipH ? 1 - pivot.x : pivot.x;
    const float py = p.flipV ? 1 - pivot.y : pivot.y;
    p.cx = px * p.w;
    p.cy = (1 - py) * p.h;
    p.x = pivotScreen.x - p.cx;
    p.y = (screenH - pivotScreen.y) - p.cy;
    p.visible = true;
    return p;
}

PixelBounds BoundsOf(const SpritePlacement& p) {
    if (p.angle == 0) {
        return {p.x, p.y, p.x + p.w, p.y + p.h};
    }
    const float rad = p.angle * kDeg2Rad;  // clockwise in a y-down frame is counter-clockwise in maths
    const float c = std::cos(rad);
    const float s = std::sin(rad);
    const float ox = p.x + p.cx;
    const float oy = p.y + p.cy;
    PixelBounds b{1e30f, 1e30f, -1e30f, -1e30f};
    const float xs[2] = {-p.cx, p.w - p.cx};
    const float ys[2] = {-p.cy, p.h - p.cy};
    for (float dx : xs) {
        for (float dy : ys) {
            const float rx = ox + dx * c - dy * s;
            const float ry = oy + dx * s + dy * c;
            b.x0 = std::min(b.x0, rx);
            b.y0 = std::min(b.y0, ry);
            b.x1 = std::max(b.x1, rx);
            b.y1 = std::max(b.y1, ry);
        }
    }
    return b;
}

}  // namespace engine
