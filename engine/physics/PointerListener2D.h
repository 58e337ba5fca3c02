#pragma once

namespace engine {

/// Implemented by components that want pointer events on their object's colliders (for a collider on a
/// body, on the body's object). Components inherit it beside Component; every method has an empty default.
///
/// Each frame, before the Update calls of the scenes (see PhysicsWorld): when the primary button goes down,
/// the front-most collider under the pointer is pressed and its object hears OnMouseDown; every later frame
/// while the button is held it hears OnMouseDrag; when the button goes up it hears OnMouseUpAsButton if the
/// front-most collider under the pointer then belongs to the same object, and OnMouseUp in any case. UI
/// controls above the pointer do not stop these events, except a modal panel (engine/ui/ModalPanel): while
/// one is open nothing is pressed, and a press held when it opens hears OnMouseUp at once. Only enabled
/// components of active objects hear them; handlers may change anything.
class PointerListener2D {
public:
    virtual ~PointerListener2D() = default;

    virtual void OnMouseDown() {}
    virtual void OnMouseDrag() {}
    virtual void OnMouseUp() {}
    virtual void OnMouseUpAsButton() {}
};

}  // namespace engine
