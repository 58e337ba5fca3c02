/*
 * Stores and calls the callbacks behind a listener's event slots. A slot counts how deeply it is
 * being called and parks any replacement until the outermost call ends; the listener maps an event
 * to its slot to tell whether it is handled.
 */
#include "engine/ui/EventListener.h"

namespace engine {

EventSlot& EventSlot::operator=(Fn fn) {
    // Assigning fn_ now would destroy the callable that is still running, so the new one waits in
    // pending_, even if it is empty.
    if (depth_ > 0) {
        pending_ = std::move(fn);
        hasPending_ = true;
    } else {
        fn_ = std::move(fn);
    }
    return *this;
}

EventSlot& EventSlot::operator=(std::function<void()> fn) {
    // Wrapping an empty function in the lambda would make the slot look set, so it clears the slot
    // instead.
    if (!fn) {
        return *this = Fn{};
    }
    return *this = Fn([f = std::move(fn)](const PointerEventData&) { f(); });
}

void EventSlot::operator()(const PointerEventData& data) {
    if (!fn_) {
        return;
    }
    // Applies a callback set during the call once the outermost call is over, even if it throws.
    struct Guard {
        EventSlot& slot;
        ~Guard() {
            if (--slot.depth_ == 0 && slot.hasPending_) {
                slot.fn_ = std::move(slot.pending_);
                slot.pending_ = nullptr;
                slot.hasPending_ = false;
            }
        }
    };
    // Counted before the guard exists, since the guard's destructor takes it back. A handler that
    // calls its own slot reaches depth 2, and only the return to 0 swaps the callback.
    ++depth_;
    Guard guard{*this};
    fn_(data);
}

EventListener& EventListener::Get(GameObject& obj) {
    if (EventListener* l = obj.GetComponent<EventListener>()) {
        return *l;
    }
    return obj.AddComponent<EventListener>();
}

const EventSlot& EventListener::Slot(UIEvent e) const {
    switch (e) {
        case UIEvent::PointerDown:
            return onPointerDown;
        case UIEvent::PointerUp:
            return onPointerUp;
        case UIEvent::PointerClick:
            return onClick;
        case UIEvent::PointerEnter:
            return onPointerEnter;
        case UIEvent::PointerExit:
            return onPointerExit;
        case UIEvent::Select:
            return onSelect;
        case UIEvent::Deselect:
            return onDeselect;
        case UIEvent::UpdateSelected:
            return onUpdateSelected;
        case UIEvent::BeginDrag:
            return onBeginDrag;
        case UIEvent::Drag:
            return onDrag;
        case UIEvent::EndDrag:
            return onEndDrag;
    }
    return onClick;
}

bool EventListener::Handles(UIEvent e) const {
    return static_cast<bool>(Slot(e));
}

}  // namespace engine
