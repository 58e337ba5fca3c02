#pragma once

#include <array>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/tween/TweenHandle.h"

namespace engine {
class Button;
class Image;
class SkeletonFigure;
}  // namespace engine

/// The ninja game's pause panel: slides in and freezes the game (time scale 0) while its animation keeps
/// playing on unscaled time; continue goes on, return goes to the entrance.
class NinjaPause : public engine::Component {
public:
    /// Local y of the panel's own object while shown, and where the buttons and the board rest then.
    static constexpr float kShownY = 370;
    static constexpr float kButtonsShownY = -100;
    static constexpr float kAway = -1500;
    static constexpr float kBackdropAlpha = 0.7f;

    /// Editor-set.
    engine::Weak<engine::Button> _pausebtn;
    engine::Weak<engine::Button> _continuebtn;
    engine::Weak<engine::Button> _returnbtn;
    std::array<engine::Weak<engine::Image>, 2> _images;  // 0 the dimming backdrop, 1 the sliding board
    engine::Weak<engine::SkeletonFigure> _pauseDB;

    /// Unscaled seconds while paused.
    float _time = 0;
    bool _timescale = true;

    void SetTimeScaleBool(bool b) { _timescale = b; }
    void Pause();
    void Continue();
    void Return();

protected:
    void Start() override;
    void Update() override;

private:
    /// Stops what a pause still has running, so that it cannot freeze the game after a continue.
    void EndPendingPause();

    std::vector<engine::TweenHandle> _pausing;
};
