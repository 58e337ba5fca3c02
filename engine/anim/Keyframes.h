#pragma once

#include "engine/core/Math.h"

#include <optional>
#include <span>
#include <string_view>

namespace engine {

/// How a key moves on towards the next key of its track.
enum class KeyEase : unsigned char {
    Linear,  // evenly
    Step,    // holds its value until the next key
    Smooth,  // slow at both ends (cubic in-out)
    In,      // starts slowly (quadratic)
    Out,     // ends slowly (quadratic)
};

/// "linear", "step", "smooth", "in", "out"; nullopt for any other name.
std::optional<KeyEase> EaseFromName(std::string_view name);
/// Eased fraction for `t` in 0..1 (clamped).
float ApplyEase(KeyEase ease, float t);

/// A key of a one-number track (an angle in degrees, an alpha). `time` in seconds from the start.
struct FloatKey {
    float time = 0;
    float value = 0;
    KeyEase ease = KeyEase::Linear;
};

/// A key of a two-number track (an offset in world units, a scale factor).
struct Vec2Key {
    float time = 0;
    Vec2 value;
    KeyEase ease = KeyEase::Linear;
};

/// A key of a discrete track (visibility, a sprite choice); it holds until the next key.
struct IntKey {
    float time = 0;
    int value = 0;
};

/// The value of a track at `time` seconds. Keys are sorted by time; before the first key the track holds
/// the first value, after the last key the last one; two keys at one time make an instant change.
/// An empty track yields `fallback`. Never allocates.
float SampleTrack(std::span<const FloatKey> keys, float time, float fallback);
Vec2 SampleTrack(std::span<const Vec2Key> keys, float time, Vec2 fallback);
int SampleTrack(std::span<const IntKey> keys, float time, int fallback);

}  // namespace engine
