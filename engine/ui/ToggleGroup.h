#pragma once

#include "engine/core/Component.h"

#include <vector>

namespace engine {

class Toggle;

/// Toggles of which at most one is on: turning one on turns the others off (their listeners hear it).
class ToggleGroup : public Component {
public:
    /// Whether the toggle that is on may be turned off, leaving none on.
    bool allowSwitchOff = false;

    bool AnyTogglesOn() const { return ActiveToggle() != nullptr; }
    /// The toggle that is on, or null.
    Toggle* ActiveToggle() const;
    /// Turns every toggle off, even where switching off is not allowed.
    void SetAllTogglesOff(bool notify = true);

private:
    friend class Toggle;
    void Add(Toggle& t);
    void Remove(Toggle& t);
    bool AnyOtherOn(const Toggle& t) const;
    void TurnOthersOff(Toggle& on, bool notify);

    std::vector<Weak<Toggle>> toggles_;
};

}  // namespace engine
