#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class ParticleSystem;
class SkeletonFigure;
}  // namespace engine

/// The mouth stage of the food-health level: the tooth's complaint when the stage opens, the end of each
/// branch (three fires out, or the quilt puzzle done) and, once both are done, the end of the level.
class FoodHealthMouseManager : public engine::Component {
public:
    /// Seconds from the third fire going out to the end of the hot branch.
    static constexpr float kFireDoneDelay = 0.7f;
    /// Seconds from the last branch's cheer to "PLAY_GAMEOVER_ANIM".
    static constexpr float kGameOverDelay = 2.0f;

    /// Editor-set: the choice panel (it carries FoodHealthUIManager and the buttons "热食品" and "冷食品").
    engine::Weak<engine::GameObject> Level;
    /// The tooth, from the child "牙齿" at the first enabling.
    engine::Weak<engine::SkeletonFigure> toothDB;
    /// The children "冷口腔背景", "热口腔背景" and "太阳", found on creation.
    engine::Weak<engine::GameObject> coldmouth;
    engine::Weak<engine::GameObject> heatmouth;
    engine::Weak<engine::GameObject> _sunlight;
    /// Editor-set: celebration sparkles and the celebration figure ("newAnimation").
    engine::Weak<engine::ParticleSystem> texiao;
    engine::Weak<engine::SkeletonFigure> texiaoDB;

    int jigsawcount = 0;  // cold branches finished
    int firecount = 0;    // fires put out
    int levelcount = 0;   // branches finished, 0 to 2

    /// One fire is out; the third finishes the hot branch a moment later.
    void AddFire();
    /// The cold branch is finished.
    void AddJigsaw();

protected:
    void Awake() override;
    void OnEnable() override;

private:
    void Intro();
    void FinishFire();
    void Celebrate(const char* animation);
    void BranchDone();
    void DisableButton(const char* name);
    void StopListening();

    bool enabledOnce_ = false;
    int listener_ = 0;
};
