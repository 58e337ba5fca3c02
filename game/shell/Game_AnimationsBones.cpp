/*
 * Chains the finale's two characters through completion events. OnDoTextComplete starts the left
 * figure, its completion starts the right one, and that one's completion sets _isAnimFinish.
 * TakeBones must run before ListenToBones, which subscribes only to figures already found. A
 * character without a figure gets no listener, so the chain stops at it.
 */
#include "game/shell/Game_Animations.h"

#include <string>

#include "engine/anim/ClipAnimator.h"
#include "engine/anim/SkeletonFigure.h"

// The finale's characters (kept apart from the UI part in Game_Animations.cpp: see there).

void Game_Animations::TakeBones() {
    if (engine::ClipAnimator* left = animationLeft.Get()) {
        _leftBone = left->gameObject().GetComponent<engine::SkeletonFigure>();
    }
    if (engine::ClipAnimator* right = animationRight.Get()) {
        _rightBone = right->gameObject().GetComponent<engine::SkeletonFigure>();
    }
}

void Game_Animations::ListenToBones() {
    if (engine::SkeletonFigure* left = _leftBone.Get()) {
        // The listener ignores its arguments, so whichever animation this figure completes moves
        // the chain on.
        left->AddCompleteListener(
            [this](engine::SkeletonFigure&, const std::string&) { OnLeftBoneAnimComplete(); });
    }
    if (engine::SkeletonFigure* right = _rightBone.Get()) {
        right->AddCompleteListener(
            [this](engine::SkeletonFigure&, const std::string&) { OnRightBoneAnimComplete(); });
    }
}

void Game_Animations::OnDoTextComplete() {
    if (engine::ClipAnimator* left = animationLeft.Get()) {
        left->gameObject().SetActive(true);
        left->Play();
    }
    if (engine::SkeletonFigure* bone = _leftBone.Get()) {
        // "Step" is preferred and "Step1" is the fallback; a figure with neither is given nothing
        // to play here.
        if (bone->HasAnimation("Step")) {
            bone->Play("Step", 1);
        } else if (bone->HasAnimation("Step1")) {
            bone->Play("Step1", 1);
        }
    }
}

void Game_Animations::OnLeftBoneAnimComplete() {
    if (engine::ClipAnimator* right = animationRight.Get()) {
        right->gameObject().SetActive(true);
        right->Play();
    }
    if (engine::SkeletonFigure* bone = _leftBone.Get()) {
        bone->Play("Step", -1);
    }
    if (engine::SkeletonFigure* bone = _rightBone.Get()) {
        if (bone->HasAnimation("Step")) {
            bone->Play("Step", 1);
        } else if (bone->HasAnimation("newAnimation")) {
            bone->Play("newAnimation", 1);
        }
    }
}

void Game_Animations::OnRightBoneAnimComplete() {
    // Set ahead of the handle test, so the flag does not depend on the figure still being there.
    _isAnimFinish = true;
    if (engine::SkeletonFigure* bone = _rightBone.Get()) {
        bone->Play("Step", -1);
    }
}
