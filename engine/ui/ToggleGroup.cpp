/*
 * Holds weak handles to its toggles and enforces how many may be on. Toggle drives it: SetGroup
 * adds and removes, and Set asks AnyOtherOn before switching off and calls TurnOthersOff after
 * switching on.
 */
#include "engine/ui/ToggleGroup.h"

#include "engine/ui/Toggle.h"

namespace engine {

Toggle* ToggleGroup::ActiveToggle() const {
    for (const auto& w : toggles_) {
        if (Toggle* t = w.Get(); t != nullptr && t->isOn()) {
            return t;
        }
    }
    return nullptr;
}

bool ToggleGroup::AnyOtherOn(const Toggle& t) const {
    for (const auto& w : toggles_) {
        if (Toggle* o = w.Get(); o != nullptr && o != &t && o->isOn()) {
            return true;
        }
    }
    return false;
}

void ToggleGroup::SetAllTogglesOff(bool notify) {
    bool keep = allowSwitchOff;
    // Toggle::Set refuses to turn the last toggle off while this is false, so it is lifted for the
    // loop. Listeners called meanwhile see it as true.
    allowSwitchOff = true;
    for (size_t i = 0; i < toggles_.size(); ++i) {
        if (Toggle* t = toggles_[i].Get()) {
            t->Set(false, notify);
        }
    }
    allowSwitchOff = keep;
}

void ToggleGroup::Add(Toggle& t) {
    // Expired handles are swept out only on adding and removing, so the loops elsewhere have to
    // skip null ones.
    std::erase_if(toggles_, [](const Weak<Toggle>& w) { return !w; });
    toggles_.emplace_back(&t);
}

void ToggleGroup::Remove(Toggle& t) {
    std::erase_if(toggles_, [&t](const Weak<Toggle>& w) { return !w || w.Get() == &t; });
}

void ToggleGroup::TurnOthersOff(Toggle& on, bool notify) {
    // By index: a listener may add toggles to the group.
    for (size_t i = 0; i < toggles_.size(); ++i) {
        if (Toggle* t = toggles_[i].Get(); t != nullptr && t != &on) {
            t->Set(false, notify);
        }
    }
}

}  // namespace engine
