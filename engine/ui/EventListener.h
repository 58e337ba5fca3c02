#pragma once

#include "engine/core/Component.h"
#include "engine/ui/PointerEvents.h"

#include <cstddef>
#include <functional>

namespace engine {

/// One callback for one pointer event. Setting or clearing it from inside its own call takes effect when
/// that call returns, so a handler may replace itself.
class EventSlot {
public:
    using Fn = std::function<void(const PointerEventData&)>;

    EventSlot& operator=(Fn fn);
    EventSlot& operator=(std::function<void()> fn);
    EventSlot& operator=(std::nullptr_t) { return *this = Fn{}; }
    explicit operator bool() const {
        return hasPending_ ? static_cast<bool>(pending_) : static_cast<bool>(fn_);
    }
    void operator()(const PointerEventData& data);

private:
    Fn fn_;
    Fn pending_;
    bool hasPending_ = false;
    int depth_ = 0;
};

/// Callbacks for the pointer events of any UI object, one slot per event, for code that has no component
/// of its own on the object. The object counts as handling only the events whose slot is set, so an
/// empty slot lets the event go on up to the parents (a listener for clicks does not take the drags
/// of a scroll view around it).
class EventListener : public Component,
                      public PointerDownHandler,
                      public PointerUpHandler,
                      public PointerClickHandler,
                      public PointerEnterHandler,
                      public PointerExitHandler,
                      public SelectHandler,
                      public DeselectHandler,
                      public UpdateSelectedHandler,
                      public BeginDragHandler,
                      public DragHandler,
                      public EndDragHandler {
public:
    /// The listener of `obj`, added if it has none.
    static EventListener& Get(GameObject& obj);

    EventSlot onPointerDown;
    EventSlot onPointerUp;
    EventSlot onClick;
    EventSlot onPointerEnter;
    EventSlot onPointerExit;
    EventSlot onSelect;
    EventSlot onDeselect;
    EventSlot onUpdateSelected;
    EventSlot onBeginDrag;
    EventSlot onDrag;
    EventSlot onEndDrag;

    /// Whether the slot for `e` is set.
    bool Handles(UIEvent e) const;

    void OnPointerDown(const PointerEventData& d) override { onPointerDown(d); }
    void OnPointerUp(const PointerEventData& d) override { onPointerUp(d); }
    void OnPointerClick(const PointerEventData& d) override { onClick(d); }
    void OnPointerEnter(const PointerEventData& d) override { onPointerEnter(d); }
    void OnPointerExit(const PointerEventData& d) override { onPointerExit(d); }
    void OnSelect(const PointerEventData& d) override { onSelect(d); }
    void OnDeselect(const PointerEventData& d) override { onDeselect(d); }
    void OnUpdateSelected(const PointerEventData& d) override { onUpdateSelected(d); }
    void OnBeginDrag(const PointerEventData& d) override { onBeginDrag(d); }
    void OnDrag(const PointerEventData& d) override { onDrag(d); }
    void OnEndDrag(const PointerEventData& d) override { onEndDrag(d); }

private:
    const EventSlot& Slot(UIEvent e) const;
};

}  // namespace engine
