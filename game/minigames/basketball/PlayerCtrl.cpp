/*
 * Drives the shooter's figure from PlayerAnim messages. The message key holds the cue, which is
 * mapped to an animation name with the level's suffix added. A completion listener brings the
 * figure back to the looping idle after a shot.
 */
#include "game/minigames/basketball/PlayerCtrl.h"

#include "engine/anim/SkeletonFigure.h"
#include "engine/core/GameObject.h"
#include "game/core/MessageCenter.h"

void PlayerCtrl::Awake() {
    MessageCenter::AddMsgListener(MsgKeys::PlayerAnim,
                                  DelMessageDelivery::Bind<&PlayerCtrl::OnPlayerAnim>(this));
}

void PlayerCtrl::OnDestroy() {
    MessageCenter::RemoveMsgListener(MsgKeys::PlayerAnim,
                                     DelMessageDelivery::Bind<&PlayerCtrl::OnPlayerAnim>(this));
    // The listener captures this component, so it must not stay on a figure that lives longer. An
    // id of 0 means that Start registered none.
    if (engine::SkeletonFigure* bone = _bone.Get(); bone != nullptr && _listener != 0) {
        bone->RemoveCompleteListener(_listener);
    }
}

void PlayerCtrl::Start() {
    _bone = gameObject().GetComponentInChildren<engine::SkeletonFigure>(true);
    engine::SkeletonFigure* bone = _bone.Get();
    if (bone == nullptr) {
        return;
    }
    _listener = bone->AddCompleteListener(
        [this](engine::SkeletonFigure&, const std::string& animation) { OnBoneAnimFinish(animation); });
    bone->Play("Idle" + _animAdd, -1);
}

void PlayerCtrl::OnPlayerAnim(const MessageEntity* msg) {
    engine::SkeletonFigure* bone = _bone.Get();
    if (bone == nullptr || msg == nullptr || !msg->Key) {
        return;
    }
    const std::string& cue = *msg->Key;
    if (cue == "Idle") {
        bone->Play("Idle" + _animAdd, -1);
    } else if (cue == "Ready") {
        // Played once, and OnBoneAnimFinish starts nothing after it: the next cue decides what
        // follows.
        bone->Play("YuBei" + _animAdd, 1);
    } else if (cue == "Shot") {
        bone->Play("JumpShot" + _animAdd, 1);
    }
}

void PlayerCtrl::OnBoneAnimFinish(const std::string& animation) {
    // The suffix is part of the comparison: with "2" only "JumpShot2" leads back to idle. The end
    // of other animations is ignored.
    if (animation == "JumpShot" + _animAdd) {
        if (engine::SkeletonFigure* bone = _bone.Get()) {
            bone->Play("Idle" + _animAdd, -1);
        }
    }
}
