/*
 * Passes a click to the listeners while the control can act.
 */
#include "engine/ui/Button.h"

namespace engine {

void Button::OnPointerClick(const PointerEventData&) {
    if (CanAct()) {
        onClick.Invoke();
    }
}

}  // namespace engine
