/*
 * Tweens the hand up and down, and passes a pressed tool out of it before it leaves.
 */
#include "game/levels/dental/DentalGamesLeftHand.h"

#include "engine/tween/Tweens.h"

void DentalGamesLeftHand::UpMove() {
    _tweener = engine::Tweens::MoveY(transform(), kUpY, kMoveSeconds);
}

void DentalGamesLeftHand::DownMove() {
    _tweener = engine::Tweens::MoveY(transform(), kDownY, kMoveSeconds);
}

void DentalGamesLeftHand::TakeTool(engine::GameObject& tool, engine::Vec3& startPos) {
    startPos.y = kToolHomeY;
    // Reparented before the hand drops, or the tool would move down with it.
    if (engine::GameObject* hand = tool.parent()) {
        tool.SetParent(hand->parent());
    }
    Instance().DownMove();
}
