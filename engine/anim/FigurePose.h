#pragma once

#include "engine/anim/FigureData.h"
#include "engine/core/Affine2.h"

#include <span>
#include <vector>

namespace engine {

/// Where a part stands in a pose, relative to the figure's origin, and how it shows.
struct PartPose {
    Vec2 position;
    float rotation = 0;  // degrees
    Vec2 scale{1, 1};    // y is negative when the bones mirror the part
    float alpha = 1;
    bool visible = true;
    int sprite = 0;  // index into PartSetup::sprites
};

/// Computes poses of one figure: bones are sampled and chained internally, parts come out as position,
/// rotation and scale. Shear, which non-uniform scale under a rotated child bone would make, is dropped.
/// Buffers are sized once per figure; posing never allocates.
class FigurePoser {
public:
    /// Sizes the buffers for `figure`.
    void Reset(const FigureData& figure);
    /// Poses `animation` (nullptr: the setup pose) at `seconds` into it. The figure must be the one
    /// given to Reset.
    void Pose(const FigureData& figure, const FigureAnimation* animation, float seconds);

    std::span<const PartPose> parts() const { return parts_; }
    /// Bone-to-figure maps of the last pose, in bone order.
    std::span<const Affine2> bones() const { return world_; }

private:
    struct BoneLocal {
        Vec2 position;
        float rotation;
        Vec2 scale;
    };
    std::vector<BoneLocal> local_;
    std::vector<Affine2> world_;
    std::vector<PartPose> parts_;
};

}  // namespace engine
