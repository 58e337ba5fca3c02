/*
 * Hands the target's world position to the finger hint once at start; without a target nothing is
 * shown.
 */
#include "game/levels/dental/FoodHeathFingerTips.h"

#include "engine/core/GameObject.h"
#include "game/hints/Finger_Tips.h"

void FoodHeathFingerTips::Start() {
    if (engine::GameObject* target = _mousepoint.Get()) {
        Finger_Tips::Instance().ShowFinger(target->transform().position().xy(), kSlideTime, true);
    }
}
