#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

#include <string_view>

namespace engine {
class Engine;
class GameObject;
class Scene;
class SpriteRenderer;
}  // namespace engine

/// The hint prefabs every dental level carries, by the names they are registered under ("Prefabs/<name>"
/// reaches them too).
namespace hintprefabs {
/// The hint root with `Tips_Touch`: children "手指" (the finger picture, hidden) and "提示箭头" (the arrow
/// and click mark, hidden).
inline constexpr const char* kTipsTouch = "Tips_Touch";
/// The arrow or click mark alone (hidden): a sprite renderer with the clips of "Animations/Tips". Click
/// marks are spawned from it.
inline constexpr const char* kTipArrow = "TipArrow";
/// The finger root with `Finger_Tips` and its child "Finger"; hides itself when it wakes unless a hint
/// showed it first.
inline constexpr const char* kFingerTips = "Finger_Tips";
/// The step-diagram panel at world y 10 with `StepDiagram`: the board on the root, the step figure
/// (kDefaultStepFigure unless the level gives its own, see AddDentalHints) on its first child "步骤动画".
inline constexpr const char* kStepDiagram = "StepDiagram";
/// The step figure of the food-health and tooth-brushing levels, with the animations Step1..Step5.
inline constexpr const char* kDefaultStepFigure = "Figures/StepDiagram";
/// The progress bar: the root is the bar (origin at the start of its three-unit track), its child "Mask"
/// carries `MaskManager`.
inline constexpr const char* kProgressBar = "ProgressBar";
}  // namespace hintprefabs

/// Sorting orders of the hints: above the level's pictures, the step diagram above everything else.
namespace hintorder {
inline constexpr int kProgressBar = 40;  // frame; fill, star +1, +2
inline constexpr int kArrow = 45;
inline constexpr int kFinger = 46;
inline constexpr int kStepBoard = 60;  // the figure draws at +1
}  // namespace hintorder

/// Registers the five hint prefabs. Scenes.cpp calls it once for the game; tests call it themselves.
void RegisterHintPrefabs(engine::Engine& engine);

/// The hint objects of one dental level, as its scene builder places them.
struct DentalHints {
    engine::GameObject* tips = nullptr;         // "Tips_Touch"
    engine::GameObject* finger = nullptr;       // "Finger_Tips"
    engine::GameObject* stepDiagram = nullptr;  // "StepDiagram"
};

/// Adds the hint root, the finger and the step diagram (hidden at world y 10) to the scene being built. The
/// diagram shows the figure resource `stepFigure`, which holds the level's step animations ("Step1"...).
/// Needs RegisterHintPrefabs.
DentalHints AddDentalHints(engine::Scene& scene,
                           std::string_view stepFigure = hintprefabs::kDefaultStepFigure);

/// Makes a step-diagram panel show another step figure; false when the panel has no figure or the resource
/// cannot be loaded.
bool SetStepFigure(engine::GameObject& stepDiagram, std::string_view stepFigure);

/// Adds a progress bar named "ProgressBar" whose track starts at `position` and runs three units to the
/// right; `active` false leaves it hidden until the level shows it. Needs RegisterHintPrefabs.
engine::GameObject& AddProgressBar(engine::Scene& scene, engine::Vec3 position, bool active = true);

/// Scene content of the progress bar: after every frame, crops the fill and places the star at the mask's
/// progress (its local x over the three-unit track, held to the track's ends).
class ProgressBarFill : public engine::Component {
public:
    engine::Weak<engine::GameObject> mask;
    engine::Weak<engine::SpriteRenderer> fill;
    engine::Weak<engine::GameObject> head;

    /// The progress shown in the last frame, 0..1.
    float shown() const { return shown_; }

protected:
    void Start() override { LateUpdate(); }
    void LateUpdate() override;

private:
    float shown_ = 0;
};
