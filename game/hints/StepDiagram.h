#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/tween/TweenHandle.h"
#include "game/core/MessageKeys.h"

namespace engine {
class SkeletonFigure;
}
class MessageEntity;

/// The panel that announces a level step: on "OnPlayDBStepDiagram" (Key null, Value[0] = "Step1".."Step5")
/// it drops into view, plays the step's animation once on its first child's figure and rises again when the
/// animation ends or the child taps the screen. The level learns that the announcement is over from
/// `stepdiagrambool`. One per level scene (prefab "StepDiagram").
class StepDiagram : public engine::Component {
public:
    /// The last announcement is over. Set here; read and cleared by the one component waiting for the step.
    static inline bool stepdiagrambool = false;
    /// A tap may end the announcement now (the step animation is playing).
    static inline bool inputbool = false;

    static constexpr MsgKey kMessage = MsgKeys::OnPlayDBStepDiagram;
    /// World y of the panel out of view.
    static constexpr float kHiddenY = 10.0f;

    /// Logs, plays the drop sound and moves the panel to world y `y` in 0.7 s (OutBack).
    void DownTweening(float y);
    /// Logs, stops listening for the step's end and moves the panel to world y 10 in 0.5 s.
    void UpTweening();
    /// Plays the step animation `name` once on the figure of the panel's first child.
    void PlayStepAnimation(const std::string& name);

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void OnPlayDBStepDiagram(const MessageEntity* msg);
    void OnStepComplete();
    void StopListening();

    engine::Weak<engine::SkeletonFigure> _stepdiagram;
    int _completeListener = 0;
    engine::TweenHandle _move;  // the running drop or rise
};
