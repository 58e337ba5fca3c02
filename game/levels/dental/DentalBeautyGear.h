#pragma once

#include <array>

#include "engine/core/Handle.h"
#include "engine/physics/PointerListener2D.h"
#include "game/levels/dental/Common_Item.h"

namespace engine {
class ParticleSystem;
class SkeletonFigure;
}  // namespace engine
class MessageEntity;

/// The gear that straightens the teeth once braces are on. While dragged it points at the pointer; each
/// step of the drag that brings its angle nearer 0 degrees, from either side, adds progress: the drop in
/// |z| of its rotation quaternion times the frame time times `Rotationspeed`. The braces' "Rotate" shows
/// frozen at the progress. At 0.95 the straightening is complete (once): the sparkle, "闪亮2", the
/// level-selection unlock flag cleared and, 2 s later, "PLAY_GAMEOVER_ANIM" with Key "美容游戏". Which
/// braces it drives comes with "OnOrthopaedic", which it hears while it is enabled. The gear's own state
/// machine stays `disable`.
class DentalBeautyGear : public Common_Item, public engine::PointerListener2D {
public:
    static constexpr const char* kLevelKey = "美容游戏";
    /// Progress at which the straightening is complete.
    static constexpr float kDone = 0.95f;
    static constexpr float kGameOverDelay = 2.0f;

    /// Editor-set: progress gained per unit of turning per second.
    float Rotationspeed = 10;
    /// Editor-set: the upper and lower braces of each set.
    std::array<engine::Weak<engine::GameObject>, 2> _orthopaedic1;
    std::array<engine::Weak<engine::GameObject>, 2> _orthopaedic2;
    std::array<engine::Weak<engine::GameObject>, 2> _orthopaedic3;
    /// The upper and lower braces chosen by "OnOrthopaedic" (animation "Rotate").
    engine::Weak<engine::SkeletonFigure> _ortDBup;
    engine::Weak<engine::SkeletonFigure> _ortDBdown;
    /// Straightening progress, 0 to 1.
    float _schedule = 0;
    /// Editor-set: the final sparkle.
    engine::Weak<engine::ParticleSystem> _texiao;

    /// The progress one drag step gives from the quaternion z before and after the step: |before| −
    /// |after|, which is above 0 only when the gear turned nearer 0 degrees.
    static float Approach(float zBefore, float zAfter);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnMouseDown() override;
    void OnMouseDrag() override;

private:
    void OnOrthopaedic(const MessageEntity* msg);
    void Complete();

    bool turning_ = false;  // this press has turned the gear
};
