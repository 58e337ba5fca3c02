/*
 * Keeps a control's pressed, inside and interactable flags and turns them into a tint on its
 * target graphic. Pointer and enable events change the flags or leave them, then call RefreshTint,
 * which picks the tint afresh from the flags, so no handler needs to know which tint was showing.
 */
#include "engine/ui/Selectable.h"

namespace engine {

Graphic* Selectable::target() const {
    if (Graphic* g = targetGraphic.Get()) {
        return g;
    }
    return gameObject().GetComponent<Graphic>();
}

void Selectable::SetInteractable(bool on) {
    if (interactable_ == on) {
        return;
    }
    interactable_ = on;
    if (!on) {
        pressed_ = false;
    }
    RefreshTint();
}

void Selectable::RefreshTint() {
    if (!tintTransition) {
        return;
    }
    Graphic* g = target();
    if (g == nullptr) {
        return;
    }
    if (!interactable_) {
        g->SetStateTint(colors.disabled);
    } else if (isPressed()) {
        g->SetStateTint(colors.pressed);
    } else {
        g->SetStateTint(colors.normal);
    }
}

void Selectable::OnPointerDown(const PointerEventData&) {
    if (!CanAct()) {
        return;
    }
    pressed_ = true;
    // Pressing implies the pointer is over the control, so the pressed tint shows even if no enter
    // event came first.
    inside_ = true;
    RefreshTint();
}

void Selectable::OnPointerUp(const PointerEventData&) {
    pressed_ = false;
    RefreshTint();
}

void Selectable::OnPointerEnter(const PointerEventData&) {
    inside_ = true;
    RefreshTint();
}

void Selectable::OnPointerExit(const PointerEventData&) {
    // The press itself is kept, so sliding back onto the control shows it as pressed again.
    inside_ = false;
    RefreshTint();
}

void Selectable::OnEnable() {
    RefreshTint();
}

void Selectable::OnDisable() {
    // A control hidden while held must not come back looking pressed.
    pressed_ = false;
    inside_ = false;
    RefreshTint();
}

}  // namespace engine
