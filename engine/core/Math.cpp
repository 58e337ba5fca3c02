/*
 * Holds the vector and quaternion operations that take more than a line or two. Angles come in and
 * go out in degrees, with radians used only inside. AngleAxis yields unit quaternions and Euler
 * multiplies three of them; Rotate, EulerAngles and Slerp rely on unit length without checking it,
 * so long chains of products need Normalized now and then to shed rounding drift.
 */
#include "engine/core/Math.h"

namespace engine {

Vec3 Vec3::MoveTowards(Vec3 a, Vec3 b, float maxStep) {
    Vec3 d = b - a;
    float len = d.Length();
    // Returning b itself makes arrival exact, so a caller may test it with ==. From (0,0,0) to
    // (10,0,0) with maxStep 4, the factor is 4/10 and the result (4,0,0).
    if (len <= maxStep || len == 0) {
        return b;
    }
    return a + d * (maxStep / len);
}

Quat Quat::AngleAxis(float deg, Vec3 axis) {
    float len = axis.Length();
    if (len == 0) {
        return Identity();
    }
    float half = deg * kDeg2Rad * 0.5f;
    // Dividing by the length here lets callers pass an axis of any non-zero length.
    float s = std::sin(half) / len;
    return {axis.x * s, axis.y * s, axis.z * s, std::cos(half)};
}

Quat Quat::Euler(float xDeg, float yDeg, float zDeg) {
    // Applied z first, then x, then y: q = qy * qx * qz.
    Quat qx = AngleAxis(xDeg, {1, 0, 0});
    Quat qy = AngleAxis(yDeg, {0, 1, 0});
    Quat qz = AngleAxis(zDeg, {0, 0, 1});
    return qy * qx * qz;
}

Quat Quat::operator*(const Quat& o) const {
    return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
            w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
}

Vec3 Quat::Rotate(Vec3 v) const {
    // v' = v + 2w(u x v) + 2u x (u x v)
    Vec3 u{x, y, z};
    Vec3 t{2 * (u.y * v.z - u.z * v.y), 2 * (u.z * v.x - u.x * v.z), 2 * (u.x * v.y - u.y * v.x)};
    Vec3 c{u.y * t.z - u.z * t.y, u.z * t.x - u.x * t.z, u.x * t.y - u.y * t.x};
    return v + t * w + c;
}

Quat Quat::Normalized() const {
    float n = std::sqrt(x * x + y * y + z * z + w * w);
    if (n == 0) {
        return Identity();
    }
    return {x / n, y / n, z / n, w / n};
}

namespace {
// fmod keeps the sign, so -90 becomes 270. The snap to 0 catches angles that rounding left just
// short of a full turn.
float Wrap360(float deg) {
    float r = std::fmod(deg, 360.0f);
    if (r < 0) {
        r += 360.0f;
    }
    if (r >= 359.9995f) {
        r = 0;
    }
    return r;
}
}  // namespace

Vec3 Quat::EulerAngles() const {
    // Inverse of Euler(): rotation matrix of qy*qx*qz, read back as x, y, z angles.
    float sinX = 2 * (w * x - y * z);
    float ex;
    float ey;
    float ez;
    // Near x = ±90 degrees, y and z turn about the same line and can't be told apart, so z is set
    // to 0 and y takes the whole turn. An x within about 0.26 degrees of 90 reads back as exactly
    // 90.
    if (std::fabs(sinX) >= 0.99999f) {
        ex = std::copysign(90.0f, sinX);
        ey = std::atan2(-2 * (x * z - w * y), 1 - 2 * (y * y + z * z)) * kRad2Deg;
        ez = 0;
    } else {
        ex = std::asin(sinX) * kRad2Deg;
        ey = std::atan2(2 * (x * z + w * y), 1 - 2 * (x * x + y * y)) * kRad2Deg;
        ez = std::atan2(2 * (x * y + w * z), 1 - 2 * (x * x + z * z)) * kRad2Deg;
    }
    return {Wrap360(ex), Wrap360(ey), Wrap360(ez)};
}

Quat Quat::Slerp(Quat a, Quat b, float t) {
    float dot = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    // q and -q are the same rotation; flipping one takes the shorter way round.
    if (dot < 0) {
        b = {-b.x, -b.y, -b.z, -b.w};
        dot = -dot;
    }
    // For nearly equal rotations sin(theta) nears 0 and the division below would lose precision.
    if (dot > 0.9995f) {
        return Quat{Lerp(a.x, b.x, t), Lerp(a.y, b.y, t), Lerp(a.z, b.z, t), Lerp(a.w, b.w, t)}.Normalized();
    }
    float theta = std::acos(dot);
    float s = std::sin(theta);
    float wa = std::sin((1 - t) * theta) / s;
    float wb = std::sin(t * theta) / s;
    return {a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb};
}

}  // namespace engine
