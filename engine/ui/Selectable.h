#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEvents.h"

namespace engine {

/// Tints of a control's target graphic, multiplied with the graphic's own colour.
struct ColorBlock {
    Color normal = Color::White();
    Color pressed{0.78f, 0.78f, 0.78f, 1};
    Color disabled{0.78f, 0.78f, 0.78f, 0.5f};
};

/// Base of the tappable controls: an interactable flag and a tint on the target graphic while the
/// control is pressed (and the pointer over it) or not interactable. The control still takes the
/// pointer when not interactable (its graphic stays a raycast target); it just does nothing.
class Selectable : public Component,
                   public PointerDownHandler,
                   public PointerUpHandler,
                   public PointerEnterHandler,
                   public PointerExitHandler {
public:
    /// The graphic the tint goes on; empty means the graphic on the control's own object.
    Weak<Graphic> targetGraphic;
    bool tintTransition = true;
    ColorBlock colors;

    bool interactable() const { return interactable_; }
    void SetInteractable(bool on);
    /// Held down with the pointer over it.
    bool isPressed() const { return pressed_ && inside_; }

    void OnPointerDown(const PointerEventData& data) override;
    void OnPointerUp(const PointerEventData& data) override;
    void OnPointerEnter(const PointerEventData& data) override;
    void OnPointerExit(const PointerEventData& data) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    /// Whether a tap should act now: interactable, active and enabled.
    bool CanAct() const { return interactable_ && isActiveAndEnabled() && !IsDestroying(); }
    void RefreshTint();

private:
    Graphic* target() const;

    bool interactable_ = true;
    bool pressed_ = false;
    bool inside_ = false;
};

}  // namespace engine
