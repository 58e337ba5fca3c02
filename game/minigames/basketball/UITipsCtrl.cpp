/*
 * Runs the goal announcement as a chain of callbacks. Awake finds the figure and button among the
 * children and hooks them up, then ShowTips slides the figure in and, on arrival, starts "Talk",
 * grows the bubble and writes the goal. When "Talk" completes, the listener switches the figure to
 * "Idle". The start button hides the panel and sends the countdown message.
 */
#include "game/minigames/basketball/UITipsCtrl.h"

#include "engine/anim/SkeletonFigure.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/audio/AudioManager.h"
#include "game/core/MessageCenter.h"

void UITipsCtrl::Awake() {
    _bone = gameObject().GetComponentInChildren<engine::SkeletonFigure>(true);
    _btnStart = gameObject().GetComponentInChildren<engine::Button>(true);
    if (engine::SkeletonFigure* bone = _bone.Get()) {
        _listener = bone->AddCompleteListener(
            [this](engine::SkeletonFigure&, const std::string& animation) { OnBoneFinish(animation); });
    }
    if (engine::Button* start = _btnStart.Get()) {
        start->onClick.Add([this] { OnStart(); });
    }
}

void UITipsCtrl::OnDestroy() {
    // A _listener of 0 means that Awake registered nothing, so there is nothing to remove.
    if (engine::SkeletonFigure* bone = _bone.Get(); bone != nullptr && _listener != 0) {
        bone->RemoveCompleteListener(_listener);
    }
}

void UITipsCtrl::ShowTips(int curGoal) {
    engine::SkeletonFigure* bone = _bone.Get();
    if (bone == nullptr) {
        return;
    }
    // Talk, bubble and text wait for the slide, so the bubble reaches full size 1 + 0.5 = 1.5 s
    // after the call.
    engine::Tweens::LocalMoveX(bone->transform(), kCharacterX, kSlideTime).OnComplete([this, curGoal] {
        if (engine::SkeletonFigure* b = _bone.Get()) {
            b->Play("Talk", 1);
        }
        if (engine::GameObject* tips = _goTips.Get()) {
            engine::Tweens::Scale(tips->transform(), 1.0f, 0.5f).SetEase(engine::Ease::OutBack);
        }
        if (engine::Text* goal = _txtCurGoal.Get()) {
            goal->text = std::to_string(curGoal);
        }
    });
}

void UITipsCtrl::OnBoneFinish(const std::string& animation) {
    // The name check keeps other animations' completions from starting "Idle" again.
    if (animation == "Talk") {
        if (engine::SkeletonFigure* bone = _bone.Get()) {
            bone->Play("Idle", -1);
        }
    }
}

void UITipsCtrl::OnStart() {
    engine::Log::Info("开始投篮");
    AudioManager::Instance().PlayEffect("按钮");
    gameObject().SetActive(false);
    const MessageEntity run(std::nullopt, {true});
    MessageCenter::DispatchMessage(MsgKeys::Countdown, run);
}
