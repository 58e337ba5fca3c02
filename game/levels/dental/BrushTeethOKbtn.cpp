/*
 * Animates the button's press and release, and lets the first release over it end the step, with
 * used_ blocking repeats.
 */
#include "game/levels/dental/BrushTeethOKbtn.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/tween/Tweens.h"
#include "game/audio/AudioManager.h"
#include "game/core/MessageCenter.h"
#include "game/levels/dental/BrushTeethToothPaste.h"

void BrushTeethOKbtn::Start() {
    restScale_ = transform().localScale();
}

void BrushTeethOKbtn::OnMouseDown() {
    // The tube is asked to stop its own sound; if the parent has no tube component, the effect is
    // stopped by name instead.
    engine::GameObject* parent = gameObject().parent();
    BrushTeethToothPaste* tube = parent != nullptr ? parent->GetComponent<BrushTeethToothPaste>() : nullptr;
    if (tube != nullptr) {
        tube->StopSqueezeSound();
    } else {
        AudioManager::Instance().StopEffect(BrushTeethToothPaste::kSqueezeSound);
    }
    // Grows from its rest size, so presses that slide off do not make it ever bigger.
    engine::Tweens::Scale(transform(), restScale_ + engine::Vec3{kPressGrowth, kPressGrowth, kPressGrowth},
                          kPressSeconds);
    AudioManager::Instance().PlayEffect("点击音效2");
}

void BrushTeethOKbtn::OnMouseUp() {
    // Once the button has been used, it no longer shrinks back.
    if (!used_) {
        engine::Tweens::Scale(transform(), restScale_, kPressSeconds);
    }
}

void BrushTeethOKbtn::OnMouseUpAsButton() {
    if (used_) {
        return;
    }
    // Set at once, because the collider destroyed below goes only at the end of the frame and
    // could still take a release.
    used_ = true;
    if (auto* circle = gameObject().GetComponent<engine::CircleCollider2D>()) {
        engine().Destroy(*circle);
    }
    const MessageEntity step(std::nullopt, {std::string("Step2")});
    MessageCenter::DispatchMessage(MsgKeys::OnPlayDBStepDiagram, step);
    MessageCenter::DispatchMessage(MsgKeys::OnToothPasteManager, nullptr);
    // Comes last, since hiding the parent hides this button as well.
    if (engine::GameObject* parent = gameObject().parent()) {
        parent->SetActive(false);
    }
}
