/*
 * Plays the hit animation on a collision, then ignores further ones until the NextBall message
 * clears the flag, so a ball bouncing on the object does not restart it.
 */
#include "game/minigames/basketball/ObjHited.h"

#include "engine/anim/SkeletonFigure.h"
#include "game/core/MessageCenter.h"

void ObjHited::Awake() {
    MessageCenter::AddMsgListener(MsgKeys::NextBall, DelMessageDelivery::Bind<&ObjHited::OnNextBall>(this));
}

void ObjHited::OnDestroy() {
    MessageCenter::RemoveMsgListener(MsgKeys::NextBall,
                                     DelMessageDelivery::Bind<&ObjHited::OnNextBall>(this));
}

void ObjHited::Start() {
    _bone = gameObject().GetComponentInChildren<engine::SkeletonFigure>(true);
}

void ObjHited::OnNextBall(const MessageEntity*) {
    _isHit = false;
}

// No tag is checked, so whatever collides counts, and the hit is used up even if there is no
// figure to play it.
void ObjHited::OnCollisionEnter2D(const engine::Collision2D&) {
    if (_isHit) {
        return;
    }
    if (engine::SkeletonFigure* bone = _bone.Get()) {
        bone->Play("Hit", 1);
    }
    _isHit = true;
}
