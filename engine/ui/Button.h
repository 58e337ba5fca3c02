#pragma once

#include "engine/ui/Listeners.h"
#include "engine/ui/Selectable.h"

namespace engine {

/// A tappable control: a press and a release over the same button click it, which calls `onClick`'s
/// listeners (interactable buttons only). Listeners may destroy the button itself, or anything else.
class Button : public Selectable, public PointerClickHandler {
public:
    Listeners<> onClick;

    void OnPointerClick(const PointerEventData& data) override;
};

}  // namespace engine
