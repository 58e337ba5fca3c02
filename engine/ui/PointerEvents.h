#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

namespace engine {

/// The pointer as UI handlers see it. Positions are screen pixels, origin bottom-left.
struct PointerEventData {
    int pointerId = 0;  // the mouse and the first touch are pointer 0
    Vec2 position;
    Vec2 delta;                        // moved since the previous frame
    Vec2 pressPosition;                // where the button went down
    Weak<GameObject> pointerEnter;     // the raycast target under the pointer
    Weak<GameObject> rawPointerPress;  // the raycast target hit when the button went down
    Weak<GameObject> pointerPress;     // what took the press: gets "up", and "click" if it is also that
    Weak<GameObject> pointerDrag;      // what takes drags of this press
    bool dragging = false;             // moved past the drag threshold since the press
    bool eligibleForClick = false;     // a release now over the pressed control would click it
};

/// The events the event system sends. Each handler interface below answers one of them.
enum class UIEvent {
    PointerDown,
    PointerUp,
    PointerClick,
    PointerEnter,
    PointerExit,
    Select,
    Deselect,
    UpdateSelected,
    BeginDrag,
    Drag,
    EndDrag,
};

// Components implement these to receive pointer events on their object. The event system sends a press,
// release, click, selection or drag to the first object, from the raycast target up through its
// parents, that has an active and enabled component implementing the event's interface, and then to
// every such component on that object. Enter and exit go to every object the pointer comes into or
// leaves, the target and its parents alike. A handler may create, destroy (at the end of the frame),
// activate or deactivate anything, itself included.

class PointerDownHandler {
public:
    static constexpr UIEvent kEvent = UIEvent::PointerDown;
    virtual ~PointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEventData&) {}
};

/// Sent to what took the press when the button goes up, wherever the pointer is then.
class PointerUpHandler {
public:
    static constexpr UIEvent kEvent = UIEvent::PointerUp;
    virtual ~PointerUpHandler() = default;
    virtual void OnPointerUp(const PointerEventData&) {}
};

/// The button went down and up over the same control (a drag taken by another control cancels it).
class PointerClickHandler {
public:
    static constexpr UIEvent kEvent = UIEvent::PointerClick;
    virtual ~PointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEventData&) {}
};

class PointerEnterHandler {
public:
    static constexpr UIEvent kEvent = UIEvent::PointerEnter;
    virtual ~PointerEnterHandler() = default;
    virtual void OnPointerEnter(const PointerEventData&) {}
};

class PointerExitHandler {
public:
    static constexpr UIEvent kEvent = UIEvent::PointerExit;
    virtual ~PointerExitHandler() = default;
    virtual void OnPointerExit(const PointerEventData&) {}
};

/// A press selects the first object up from the target that handles selection; pressing elsewhere
/// deselects it.
class SelectHandler {
public:
    static constexpr UIEvent kEvent = UIEvent::Select;
    virtual ~SelectHandler() = default;
    virtual void OnSelect(const PointerEventData&) {}
};

class DeselectHandler {
public:
    static constexpr UIEvent kEvent = UIEvent::Deselect;
    virtual ~DeselectHandler() = default;
    virtual void OnDeselect(const PointerEventData&) {}
};

/// Every frame, to the selected object.
class UpdateSelectedHandler {
public:
    static constexpr UIEvent kEvent = UIEvent::UpdateSelected;
    virtual ~UpdateSelectedHandler() = default;
    virtual void OnUpdateSelected(const PointerEventData&) {}
};

/// Drags go to the first object up from the pressed target that implements `DragHandler`; it gets
/// begin-drag once the pointer has moved past the drag threshold, drag on every frame the pointer moves
/// after that (the first in the same frame), and end-drag when the button goes up.
class BeginDragHandler {
public:
    static constexpr UIEvent kEvent = UIEvent::BeginDrag;
    virtual ~BeginDragHandler() = default;
    virtual void OnBeginDrag(const PointerEventData&) {}
};

class DragHandler {
public:
    static constexpr UIEvent kEvent = UIEvent::Drag;
    virtual ~DragHandler() = default;
    virtual void OnDrag(const PointerEventData&) {}
};

class EndDragHandler {
public:
    static constexpr UIEvent kEvent = UIEvent::EndDrag;
    virtual ~EndDragHandler() = default;
    virtual void OnEndDrag(const PointerEventData&) {}
};

}  // namespace engine
