#pragma once

#include "engine/core/Component.h"
#include "engine/ui/PointerEvents.h"

#include <vector>

namespace engine {

/// Turns the pointer (the mouse, or the first touch) into UI events: finds the top-most raycast target
/// under it and sends press, release, click, enter, exit, selection and drag events (see
/// PointerEvents.h for who receives each).
///
/// Timing: the frame's pass runs in this component's Update. The UI system puts one event system in
/// the persistent scene when it is made; made before the first scene loads, that one updates before
/// every scene component, so a click handler runs in the frame the pointer is released, before the
/// game's own Update of that frame. Only the current event system (the first enabled one) works; one
/// that a scene adds waits while the persistent one lives.
class EventSystem : public Component {
public:
    /// The event system that handles the pointer, or null.
    static EventSystem* current();

    /// How far (screen pixels) the pointer must move from where it went down before a drag begins.
    float dragThreshold = 10;

    GameObject* selected() const { return selected_.Get(); }
    /// Deselects the old object and selects `obj` (null: nothing), sending their events.
    void SetSelected(GameObject* obj);
    /// The raycast target under the pointer, as of this frame's pass.
    GameObject* hovered() const { return pointer_.pointerEnter.Get(); }
    bool IsPointerOverGameObject() const { return hovered() != nullptr; }
    /// Whether finger `fingerId` is over a UI control; a finger that is not down counts as over one (see
    /// Input::IsTouchOverUI).
    bool IsPointerOverGameObject(int fingerId) const;
    const PointerEventData& pointer() const { return pointer_; }

    /// This frame's pass; runs at most once a frame (Update calls it).
    void Process();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override { Process(); }

private:
    void UpdateHover(GameObject* hit);
    void Press(GameObject* hit);
    void ProcessDrag();
    void Release(GameObject* hit);
    void ClearPress();

    PointerEventData pointer_;
    Weak<GameObject> clickTarget_;  // the click handler when the button went down
    Weak<GameObject> selected_;
    bool pressed_ = false;
    bool hasPosition_ = false;
    bool selecting_ = false;
    long long lastFrame_ = -1;
    std::vector<Weak<GameObject>> entered_;  // objects the pointer is in: the target, then its parents
    std::vector<GameObject*> chain_;         // scratch for the new chain
};

}  // namespace engine
