#include "engine/anim/Keyframes.h"

#include <algorithm>

namespace engine {

std::optional<KeyEase> EaseFromName(std::string_view name) {
    if (name == "linear") {
        return KeyEase::Linear;
    }
    if (name == "step") {
        return KeyEase::Step;
    }
    if (name == "smooth") {
        return KeyEase::Smooth;
    }
    if (name == "in") {
        return KeyEase::In;
    }
    if (name == "out") {
        return KeyEase::Out;
    }
    return std::nullopt;
}

float ApplyEase(KeyEase ease, float t) {
    t = Clamp01(t);
    switch (ease) {
        case KeyEase::Linear:
            return t;
        case KeyEase::Step:
            return t < 1 ? 0.0f : 1.0f;
        case KeyEase::Smooth:
            return t * t * (3 - 2 * t);
        case KeyEase::In:
            return t * t;
        case KeyEase::Out:
            return 1 - (1 - t) * (1 - t);
    }
    return t;
}

namespace {

// Index of the last key at or before `time`, or -1 before the first key.
template <class Key>
std::ptrdiff_t KeyBefore(std::span<const Key> keys, float time) {
    auto it =
        std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Key& k) { return t < k.time; });
    return (it - keys.begin()) - 1;
}

// Eased fraction of the way from key i to key i + 1 at `time`.
template <class Key>
float Fraction(const Key& a, const Key& b, float time) {
    float span = b.time - a.time;
    if (span <= 0) {
        return 1;
    }
    return ApplyEase(a.ease, (time - a.time) / span);
}

}  // namespace

namespace {

// The value of a track of blended keys at `time`: held before the first key and after the last.
template <class Key, class V, class Blend>
V SampleBlended(std::span<const Key> keys, float time, V fallback, Blend blend) {
    if (keys.empty()) {
        return fallback;
    }
    std::ptrdiff_t i = KeyBefore(keys, time);
    if (i < 0) {
        return keys.front().value;
    }
    auto n = static_cast<std::size_t>(i);
    if (n + 1 >= keys.size()) {
        return keys.back().value;
    }
    return blend(keys[n].value, keys[n + 1].value, Fraction(keys[n], keys[n + 1], time));
}

}  // namespace

float SampleTrack(std::span<const FloatKey> keys, float time, float fallback) {
    return SampleBlended(keys, time, fallback, [](float a, float b, float f) { return Lerp(a, b, f); });
}

Vec2 SampleTrack(std::span<const Vec2Key> keys, float time, Vec2 fallback) {
    return SampleBlended(keys, time, fallback, [](Vec2 a, Vec2 b, float f) {
        return Vec2{Lerp(a.x, b.x, f), Lerp(a.y, b.y, f)};
    });
}

int SampleTrack(std::span<const IntKey> keys, float time, int fallback) {
    if (keys.empty()) {
        return fallback;
    }
    std::ptrdiff_t i = KeyBefore(keys, time);
    return i < 0 ? keys.front().value : keys[static_cast<std::size_t>(i)].value;
}

}  // namespace engine
