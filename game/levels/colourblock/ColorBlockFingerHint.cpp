/*
 * Starts a looping finger slide, closes it at the first press that is not over the UI, and then
 * switches itself off.
 */
#include "game/levels/colourblock/ColorBlockFingerHint.h"

#include "engine/core/Engine.h"
#include "game/hints/Finger_Tips.h"

void ColorBlockFingerHint::Start() {
    Finger_Tips::Instance().ShowFinger(from, to, kSlideTime, true);
}

void ColorBlockFingerHint::Update() {
    const engine::Input& input = engine().input();
    if (input.GetMouseButtonDown() && !input.IsPointerOverUI()) {
        Finger_Tips::Instance().CloseFinger();
        SetEnabled(false);
    }
}
