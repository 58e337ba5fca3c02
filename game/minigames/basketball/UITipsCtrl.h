#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class Button;
class SkeletonFigure;
class Text;
}  // namespace engine

/// The goal announcement that opens every level: the character slides in and talks, the speech bubble
/// pops up with the goal, and the start button hides the panel and starts the countdown.
class UITipsCtrl : public engine::Component {
public:
    /// Local x the character slides to, and the seconds it takes.
    static constexpr float kCharacterX = 350;
    static constexpr float kSlideTime = 1;

    // Editor-set.
    engine::Weak<engine::GameObject> _goTips;  // the speech bubble
    engine::Weak<engine::Text> _txtCurGoal;    // its goal label

    void ShowTips(int curGoal);
    /// The start button's action.
    void OnStart();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnBoneFinish(const std::string& animation);

    engine::Weak<engine::Button> _btnStart;
    engine::Weak<engine::SkeletonFigure> _bone;
    int _listener = 0;
};
