#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class ParticleSystem;
class SkeletonFigure;
}  // namespace engine

/// The mouth of the tooth-brushing level: it opens when its stage shows (the tweezers' step), closes for
/// brushing (stains, brush and progress bar come out), rinses, and ends the level: "Levelindex" raised to
/// 3, sparkles and praise, and 3 s later "PLAY_GAMEOVER_ANIM" with "刷牙游戏".
///
/// The object carries the mouth's trigger collider, tagged "Mouthwash", and the children "口腔" (the
/// mouth's figure), "夹菜渣" (the tweezers' stage) and "刷牙" whose own child "刷牙" is the brushing stage.
class BrushTeethOralCavity : public engine::Component {
public:
    static constexpr const char* kLevelKey = "刷牙游戏";
    /// Seconds from the mouth closing to the brush and the bar coming out.
    static constexpr float kBrushDelay = 0.5f;
    /// Seconds from the end of the rinse to "PLAY_GAMEOVER_ANIM".
    static constexpr float kGameOverDelay = 3.0f;

    /// The mouth's figure ("Open", "Idle", "CloseMouth", "IdleClose", "WashMouth"), from the child "口腔".
    engine::Weak<engine::SkeletonFigure> _oralcavityDB;
    /// The children "夹菜渣" and "刷牙/刷牙", found before the first frame.
    engine::Weak<engine::GameObject> _tweezers;
    engine::Weak<engine::GameObject> _brushteeth;
    /// Editor-set: sparkles at the end; the stains (inactive until step 3); the progress bar of step 3
    /// (inactive until then).
    engine::Weak<engine::ParticleSystem> _texiao;
    engine::Weak<engine::GameObject> _blot;
    engine::Weak<engine::GameObject> _schedule;

    /// The tweezers are done: the mouth closes and brushing begins.
    void Onbrushteeth();
    /// The cup reached the mouth: it rinses, then the level ends.
    void OnWashMouth();
    /// The stains go.
    void DestroyBlot();

protected:
    void Start() override;
    void OnEnable() override;

private:
    void FindFigure();
    void PlayThen(const char* animation, void (BrushTeethOralCavity::*then)());
    void Opened();
    void Closed();
    void Rinsed();
    void StopListening();

    int listener_ = 0;
};
