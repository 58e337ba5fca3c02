#pragma once

#include "engine/core/Math.h"

#include <cmath>

namespace engine {

/// A 2D affine map: p' = (a x + c y + tx, b x + d y + ty). UI layout composes these from a canvas down to
/// each rect, figures from the root bone down to each part; the columns (a, b) and (c, d) are where the local
/// x and y unit vectors land.
struct Affine2 {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static constexpr Affine2 Translate(Vec2 t) { return {1, 0, 0, 1, t.x, t.y}; }
    static constexpr Affine2 Scale(float s) { return {s, 0, 0, s, 0, 0}; }
    /// Translation, then rotation (degrees, counter-clockwise), then scale, applied to a point right to left.
    static Affine2 FromTrs(Vec2 position, float rotationDeg, Vec2 scale) {
        const float r = rotationDeg * kDeg2Rad;
        const float cs = std::cos(r);
        const float sn = std::sin(r);
        return {cs * scale.x, sn * scale.x, -sn * scale.y, cs * scale.y, position.x, position.y};
    }

    constexpr Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    constexpr Vec2 ApplyVector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
    /// This map after `o`: (this * o)(p) == this(o(p)).
    constexpr Affine2 operator*(const Affine2& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
                b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    constexpr float Determinant() const { return a * d - b * c; }
    /// False (and `out` untouched) for a map that collapses the plane (a zero scale).
    bool Invert(Affine2& out) const {
        float det = Determinant();
        if (std::fabs(det) < 1e-12f) {
            return false;
        }
        float inv = 1 / det;
        out.a = d * inv;
        out.b = -b * inv;
        out.c = -c * inv;
        out.d = a * inv;
        out.tx = -(out.a * tx + out.c * ty);
        out.ty = -(out.b * tx + out.d * ty);
        return true;
    }
    /// Length of the image of the local x and y unit vectors.
    float ScaleX() const { return std::sqrt(a * a + b * b); }
    float ScaleY() const { return std::sqrt(c * c + d * d); }
    /// Angle of the local x axis, in degrees counter-clockwise.
    float RotationDeg() const { return std::atan2(b, a) * kRad2Deg; }
};

}  // namespace engine
