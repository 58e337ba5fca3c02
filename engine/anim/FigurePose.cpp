/*
 * Computes where each part of a figure stands at a given time. Pose starts from the setup values,
 * lays the animation's keys over them, chains the bones into figure space and then splits each
 * part's matrix into position, rotation and scale. Reset must run first for the same figure, since
 * Pose writes into its buffers without checking sizes.
 */
#include "engine/anim/FigurePose.h"

#include <cmath>

namespace engine {

void FigurePoser::Reset(const FigureData& figure) {
    local_.assign(figure.bones.size(), BoneLocal{});
    world_.assign(figure.bones.size(), Affine2{});
    parts_.assign(figure.parts.size(), PartPose{});
}

void FigurePoser::Pose(const FigureData& figure, const FigureAnimation* animation, float seconds) {
    const std::size_t boneCount = figure.bones.size();
    // Starts afresh from the setup pose on each call, because the bone tracks below add and
    // multiply in place and would otherwise pile up from frame to frame.
    for (std::size_t i = 0; i < boneCount; ++i) {
        const BoneSetup& b = figure.bones[i];
        local_[i] = {b.position, b.rotation, b.scale};
    }
    for (std::size_t i = 0; i < figure.parts.size(); ++i) {
        const PartSetup& p = figure.parts[i];
        PartPose& out = parts_[i];
        out.alpha = p.tint.a;
        out.visible = p.visible;
        out.sprite = 0;
    }
    if (animation != nullptr) {
        for (const BoneTrack& t : animation->bones) {
            BoneLocal& l = local_[static_cast<std::size_t>(t.bone)];
            l.position += SampleTrack(t.translate, seconds, {0, 0});
            // A setup rotation of 30 with a key of -10 gives 20; a setup scale of 2 with a key of
            // 1.5 gives 3.
            l.rotation += SampleTrack(t.rotate, seconds, 0);
            Vec2 s = SampleTrack(t.scale, seconds, {1, 1});
            l.scale = {l.scale.x * s.x, l.scale.y * s.y};
        }
        for (const PartTrack& t : animation->parts) {
            PartPose& out = parts_[static_cast<std::size_t>(t.part)];
            // Setup values go in as the fallback, so a part keeps them where its track has no
            // keys.
            out.alpha = SampleTrack(t.alpha, seconds, out.alpha);
            out.visible = SampleTrack(t.visible, seconds, out.visible ? 1 : 0) != 0;
            out.sprite = SampleTrack(t.sprite, seconds, out.sprite);
        }
    }
    // Parents are listed before their children, so one forward pass chains the whole tree.
    for (std::size_t i = 0; i < boneCount; ++i) {
        const BoneLocal& l = local_[i];
        Affine2 m = Affine2::FromTrs(l.position, l.rotation, l.scale);
        int parent = figure.bones[i].parent;
        world_[i] = parent < 0 ? m : world_[static_cast<std::size_t>(parent)] * m;
    }
    for (std::size_t i = 0; i < figure.parts.size(); ++i) {
        const PartSetup& p = figure.parts[i];
        Affine2 m = Affine2::FromTrs(p.position, p.rotation, p.scale);
        if (p.bone >= 0) {
            m = world_[static_cast<std::size_t>(p.bone)] * m;
        }
        PartPose& out = parts_[i];
        out.position = {m.tx, m.ty};
        float sx = std::sqrt(m.a * m.a + m.b * m.b);
        if (sx > 0) {
            out.rotation = std::atan2(m.b, m.a) * kRad2Deg;
            // The determinant over sx carries the mirroring: a=-1, b=0, c=0, d=1 gives a rotation
            // of 180 and a scale of (1, -1).
            out.scale = {sx, (m.a * m.d - m.b * m.c) / sx};
        } else {
            // With a zero x axis there is no angle to take from it and sx cannot divide, so the y
            // axis supplies the rotation.
            out.rotation = std::atan2(-m.c, m.d) * kRad2Deg;
            out.scale = {0, std::sqrt(m.c * m.c + m.d * m.d)};
        }
    }
}

}  // namespace engine
