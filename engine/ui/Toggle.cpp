/*
 * Holds an on/off value and keeps its graphic, its group and its listeners in step. Taps and both
 * setters go through Set, which checks the group's rule before it changes anything.
 */
#include "engine/ui/Toggle.h"

#include "engine/ui/ToggleGroup.h"

namespace engine {

void Toggle::Set(bool on, bool notify) {
    if (on == isOn_) {
        return;
    }
    ToggleGroup* g = group_.Get();
    if (!on && g != nullptr && !g->allowSwitchOff && !g->AnyOtherOn(*this)) {
        return;  // the group keeps one toggle on
    }
    // Must be stored before the others are turned off: each of them asks the group whether another
    // toggle is on, and has to find this one.
    isOn_ = on;
    if (on && g != nullptr) {
        g->TurnOthersOff(*this, notify);
    }
    ShowGraphic();
    if (notify) {
        onValueChanged.Invoke(isOn_);
    }
}

void Toggle::ShowGraphic() {
    if (Graphic* g = graphic.Get()) {
        g->SetStateTint(isOn_ ? Color::White() : Color::Clear());
    }
}

void Toggle::SetGroup(ToggleGroup* g) {
    // Leaving first also keeps a toggle that rejoins its own group from being listed twice.
    if (ToggleGroup* old = group_.Get()) {
        old->Remove(*this);
    }
    group_ = g;
    if (g != nullptr) {
        g->Add(*this);
        if (isOn_) {
            g->TurnOthersOff(*this, true);
        }
    }
}

void Toggle::OnPointerClick(const PointerEventData&) {
    if (CanAct()) {
        SetIsOn(!isOn_);
    }
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    ShowGraphic();
}

}  // namespace engine
