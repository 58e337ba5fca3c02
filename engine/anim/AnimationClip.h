#pragma once

#include "engine/anim/Keyframes.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// A named keyframe clip for one object: its local position, rotation about z, scale and alpha.
/// Absolute clips set the keyed values outright; relative clips add position and angle to, and multiply
/// scale with, the pose the object had when the clip started (so a turned or mirrored hint arrow keeps
/// its turn). Alpha always sets the value outright. A channel without keys is left alone.
struct AnimationClip {
    std::string name;
    float duration = 0;  // seconds of one play
    bool loop = false;   // how it plays unless the caller says otherwise
    bool relative = false;
    std::vector<Vec2Key> position;   // world units (local to the parent)
    std::vector<FloatKey> rotation;  // degrees about z
    std::vector<Vec2Key> scale;
    std::vector<FloatKey> alpha;  // 0..1
};

/// The clips of one resource, in file order.
struct ClipSet {
    std::string resource;
    std::vector<AnimationClip> clips;

    const AnimationClip* Find(std::string_view name) const;
};

struct ClipParseResult {
    std::shared_ptr<const ClipSet> clips;  // null when the text was rejected
    std::string error;
    std::vector<std::string> warnings;
};

/// Reads {"clips": [...]} (docs/figures.md). Never throws; malformed text comes back as `error`.
ClipParseResult ParseClips(std::string_view json, std::string_view resourcePath);

}  // namespace engine
