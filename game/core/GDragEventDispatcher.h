#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/ScrollRect.h"

/// Hands the drags of an item over to the scroll view around it, so that dragging a button in a list
/// scrolls the list; the item ignores raycasts until the drag ends. An item with no scroll view above it
/// passes nothing on.
class GDragEventDispatcher : public engine::Component,
                             public engine::BeginDragHandler,
                             public engine::DragHandler,
                             public engine::EndDragHandler {
public:
    /// The nearest scroll view among the ancestors, and the item's own image; found before the first frame.
    engine::Weak<engine::ScrollRect> anotherScrollView;
    engine::Weak<engine::Image> thisRaycast;

    void OnBeginDrag(const engine::PointerEventData& data) override;
    void OnDrag(const engine::PointerEventData& data) override;
    void OnEndDrag(const engine::PointerEventData& data) override;

protected:
    void Start() override;
};
