#pragma once

#include "engine/core/Component.h"

#include <functional>

namespace engine {

/// Marks a panel that takes the whole game away while it is open: a pause panel, a dialog, a host
/// overlay. Put it on the panel's root object; the panel is open while that object is active in the
/// hierarchy and this component enabled.
///
/// While a modal panel is open, pointer events stop reaching colliders beneath it (no press, drag or
/// release calls; a press held when it opens gets its release call at once) and so do the world drags
/// built on them. UI is not stopped by this component: the panel covers the screen with a raycast target
/// of its own (a see-through mask), so the controls beneath take no taps while its own buttons do.
///
/// With `takesBackKey`, the back key belongs to the panel while it is open: the rest of the game reads it
/// as not pressed (so no dialog opens behind it) and `onBack` runs instead. Of several such panels open at
/// once, the last opened gets it.
class ModalPanel : public Component {
public:
    /// Runs in the frame the back key goes down, for the panel that gets it.
    std::function<void()> onBack;

    /// The object's modal panel, added if it has none.
    static ModalPanel& Of(GameObject& obj);

    bool takesBackKey() const { return takesBackKey_; }
    void SetTakesBackKey(bool takes);
    /// Open: its object active in the hierarchy and this component enabled.
    bool open() const { return isActiveAndEnabled(); }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    bool takesBackKey_ = false;
};

}  // namespace engine
