/*
 * Value types for 2D and 3D vectors and for rotations, with two scalar helpers. The vectors work
 * per component, in floats, and their operators return new values, so they chain freely. A
 * rotation is applied to a vector with q * v and combined with another by q * r. Inverse, Rotate
 * and the angle read-back hold only for quaternions of unit length, which the struct does not
 * enforce.
 */
#pragma once

#include <cmath>

namespace engine {

inline constexpr float kPi = 3.14159265358979323846f;
inline constexpr float kDeg2Rad = kPi / 180.0f;
inline constexpr float kRad2Deg = 180.0f / kPi;

struct Vec2 {
    float x = 0, y = 0;

    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vec2& operator+=(Vec2 o) { return *this = *this + o; }
    constexpr Vec2& operator-=(Vec2 o) { return *this = *this - o; }
    // Exact comparison per component, with no tolerance: values that differ only by rounding are
    // unequal.
    constexpr bool operator==(const Vec2&) const = default;
    float Length() const { return std::sqrt(x * x + y * y); }
    static float Distance(Vec2 a, Vec2 b) { return (a - b).Length(); }
};

struct Vec3 {
    float x = 0, y = 0, z = 0;

    constexpr Vec3() = default;
    // Not explicit, so {x, y} works where a Vec3 is expected and lies at z = 0; a Vec2 has to be
    // converted by name.
    constexpr Vec3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
    constexpr explicit Vec3(Vec2 v, float z_ = 0) : x(v.x), y(v.y), z(z_) {}

    constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator-() const { return {-x, -y, -z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
    constexpr Vec3& operator+=(Vec3 o) { return *this = *this + o; }
    constexpr Vec3& operator-=(Vec3 o) { return *this = *this - o; }
    constexpr bool operator==(const Vec3&) const = default;
    constexpr Vec2 xy() const { return {x, y}; }

    float Length() const { return std::sqrt(x * x + y * y + z * z); }
    static float Distance(Vec3 a, Vec3 b) { return (a - b).Length(); }
    static constexpr Vec3 Scale(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    // t is not clamped: values outside 0 to 1 run on past a or b.
    static Vec3 Lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
    /// Moves from `a` towards `b` by at most `maxStep`, never past it.
    static Vec3 MoveTowards(Vec3 a, Vec3 b, float maxStep);
    static constexpr Vec3 One() { return {1, 1, 1}; }
};

/// A rotation as a unit quaternion. 2D code turns about z; mirroring turns 180 degrees about y.
struct Quat {
    // The defaults are the identity rotation, which Identity() relies on when it returns {}.
    float x = 0, y = 0, z = 0, w = 1;

    static constexpr Quat Identity() { return {}; }
    /// Rotation by Euler angles in degrees, applied z, then x, then y.
    static Quat Euler(float xDeg, float yDeg, float zDeg);
    static Quat Euler(Vec3 deg) { return Euler(deg.x, deg.y, deg.z); }
    static Quat AngleAxis(float deg, Vec3 axis);
    /// Euler angles in degrees, each in [0, 360).
    Vec3 EulerAngles() const;

    // The right-hand rotation acts first: (a * b) * v equals a * (b * v).
    Quat operator*(const Quat& o) const;
    Vec3 operator*(Vec3 v) const { return Rotate(v); }
    Vec3 Rotate(Vec3 v) const;
    // The conjugate, which is the inverse only at unit length.
    Quat Inverse() const { return {-x, -y, -z, w}; }
    Quat Normalized() const;
    // Compares components, so q and -q are unequal although they rotate alike.
    bool operator==(const Quat&) const = default;
    static Quat Slerp(Quat a, Quat b, float t);
};

inline float Clamp01(float v) {
    return v < 0 ? 0 : (v > 1 ? 1 : v);
}
// Not clamped: Lerp(2, 6, 1.5) gives 8. Pass t through Clamp01 first to stay between a and b.
inline float Lerp(float a, float b, float t) {
    return a + (b - a) * t;
}

}  // namespace engine
