#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class Button;
class SkeletonFigure;
}  // namespace engine

/// The choice panel of the mouth stage: hot food starts the burning mouth, cold food the cold one. A
/// finished branch's button stops responding (the mouth manager switches it off).
class FoodHealthUIManager : public engine::Component {
public:
    /// World x the buttons slide to when the panel first shows, and the seconds the slide takes.
    static constexpr float kButtonsWorldX = -5;
    static constexpr float kButtonsSlideTime = 0.5f;
    /// Seconds from the hot-food tap to the tooth's voice line.
    static constexpr float kHotVoiceDelay = 1.0f;

    /// The children "热食品" and "冷食品" of the panel, found before its first frame.
    engine::Weak<engine::Button> heat;
    engine::Weak<engine::Button> cold;
    /// Editor-set.
    engine::Weak<engine::GameObject> mouth;         // shown when the panel first shows
    engine::Weak<engine::GameObject> coldmouth;     // the cold mouth background
    engine::Weak<engine::GameObject> heatmouth;     // the burning mouth background
    engine::Weak<engine::SkeletonFigure> toothDB;   // the tooth ("Sarrow", "Sweat", "Trembling")
    engine::Weak<engine::GameObject> extinguisher;  // hidden until the hot branch

    /// The two branches, as the buttons start them.
    void OnHeat();
    void OnCold();

protected:
    void Start() override;
    // The tooth lives on the mouth stage, not under the panel: its listener goes with the panel.
    void OnDestroy() override { StopListening(); }

private:
    void SlideToWorldX(engine::Button& button);
    void StopListening();

    int listener_ = 0;
};
