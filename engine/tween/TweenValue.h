#pragma once

#include "engine/core/Color.h"
#include "engine/core/Math.h"

namespace engine {

/// Up to four floats: a float, a Vec2, a Vec3, a Color (r, g, b, a) or a Quat (x, y, z, w). The one form in
/// which tweens store and blend values of every type.
struct TweenValue {
    float x = 0, y = 0, z = 0, w = 0;

    static TweenValue Of(float v) { return {v, 0, 0, 0}; }
    static TweenValue Of(Vec2 v) { return {v.x, v.y, 0, 0}; }
    static TweenValue Of(Vec3 v) { return {v.x, v.y, v.z, 0}; }
    static TweenValue Of(Quat q) { return {q.x, q.y, q.z, q.w}; }
    static TweenValue Of(Color c) { return {c.r, c.g, c.b, c.a}; }

    template <class T>
    T As() const;
    Vec3 vec3() const { return {x, y, z}; }
    Quat quat() const { return {x, y, z, w}; }
};

template <>
inline float TweenValue::As<float>() const {
    return x;
}
template <>
inline Vec2 TweenValue::As<Vec2>() const {
    return {x, y};
}
template <>
inline Vec3 TweenValue::As<Vec3>() const {
    return {x, y, z};
}
template <>
inline Color TweenValue::As<Color>() const {
    return {x, y, z, w};
}

}  // namespace engine
