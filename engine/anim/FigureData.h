#pragma once

#include "engine/core/Resources.h"

#include "engine/anim/Keyframes.h"
#include "engine/core/Color.h"
#include "engine/core/Math.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// A bone's rest ("setup") pose, relative to its parent bone (or the figure's origin for a root bone).
/// Positions in world units, rotation in degrees counter-clockwise.
struct BoneSetup {
    std::string name;
    int parent = -1;  // index of a bone listed earlier, -1 for a root bone
    Vec2 position;
    float rotation = 0;
    Vec2 scale{1, 1};
};

/// A picture on a bone (a slot), in its setup state.
struct PartSetup {
    std::string name;
    int bone = -1;  // -1: the figure's origin
    /// Sprite resource paths ("Figures/Mascot/head"); [0] is the part's own sprite, the others are the
    /// alternatives named by `spriteKeys[i]`. An empty path shows nothing.
    std::vector<std::string> sprites{std::string()};
    std::vector<std::string> spriteKeys{std::string()};
    int drawOrder = 0;  // higher draws above
    Vec2 position;      // on the bone, world units
    float rotation = 0;
    Vec2 scale{1, 1};
    Vec2 pivot{0.5f, 0.5f};       // 0..1 from the sprite's bottom-left corner
    Color tint = Color::White();  // alpha included
    bool visible = true;

    /// Index into `sprites` of a key ("" is the part's own sprite); -1 if unknown.
    int SpriteIndex(std::string_view key) const;
};

/// Keys of one bone in one animation. Offsets add to the setup position, angles add to the setup
/// rotation, scale keys multiply the setup scale.
struct BoneTrack {
    int bone = 0;
    std::vector<Vec2Key> translate;
    std::vector<FloatKey> rotate;
    std::vector<Vec2Key> scale;
};

/// Keys of one part in one animation; these set the value outright.
struct PartTrack {
    int part = 0;
    std::vector<FloatKey> alpha;
    std::vector<IntKey> visible;  // 0 or 1
    std::vector<IntKey> sprite;   // index into PartSetup::sprites
};

struct FigureAnimation {
    std::string name;
    float duration = 0;  // seconds of one play
    int playCount = 1;   // plays when started with the default count; 0 loops forever
    std::vector<BoneTrack> bones;
    std::vector<PartTrack> parts;
};

/// A parsed figure: immutable once loaded and shared by every figure that shows it.
struct FigureData {
    std::string resource;  // the resource path it was loaded from, for log lines
    std::vector<BoneSetup> bones;
    std::vector<PartSetup> parts;  // in file order
    std::vector<FigureAnimation> animations;

    const FigureAnimation* FindAnimation(std::string_view name) const;
    int FindBone(std::string_view name) const;
    int FindPart(std::string_view name) const;
};

struct FigureParseResult {
    std::shared_ptr<const FigureData> figure;  // null when the text was rejected
    std::string error;                         // why, naming the resource and the place in the file
    std::vector<std::string> warnings;         // unknown fields, unsafe sprite paths; the figure still loads
};

/// Reads a figure from JSON text (docs/figures.md). Never throws: malformed text, wrong types and broken
/// references come back as `error`. A sprite path that leaves the asset folder (absolute, "..") is
/// dropped with a warning, so the figure keeps its animations.
FigureParseResult ParseFigure(std::string_view json, std::string_view resourcePath);

}  // namespace engine
