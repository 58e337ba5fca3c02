#pragma once

#include "engine/ui/Listeners.h"
#include "engine/ui/Selectable.h"

namespace engine {

class ToggleGroup;

/// An on/off control. Tapping flips it. Changing the value calls `onValueChanged` with the new value;
/// setting the value it already has calls nothing. In a group that allows no switching off, the toggle
/// that is on stays on when tapped.
class Toggle : public Selectable, public PointerClickHandler {
public:
    /// Shown while on (a check mark): the toggle sets its state tint to clear while off, so it should be
    /// another graphic than the one the press tint goes on.
    Weak<Graphic> graphic;
    Listeners<bool> onValueChanged;

    bool isOn() const { return isOn_; }
    void SetIsOn(bool on) { Set(on, true); }
    /// Sets the value and the look without calling the listeners (restoring saved settings).
    void SetIsOnWithoutNotify(bool on) { Set(on, false); }

    ToggleGroup* group() const { return group_.Get(); }
    /// Joins `g` (null: leaves its group). Joining while on turns the group's other toggles off.
    void SetGroup(ToggleGroup* g);

    void OnPointerClick(const PointerEventData& data) override;

protected:
    void OnEnable() override;
    void Start() override { ShowGraphic(); }

private:
    friend class ToggleGroup;
    void Set(bool on, bool notify);
    void ShowGraphic();

    bool isOn_ = false;
    Weak<ToggleGroup> group_;
};

}  // namespace engine
