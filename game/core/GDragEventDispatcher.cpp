/*
 * Forwards an item's drag events to the scroll view found in Start, and switches the item's own
 * image out of raycasts between the begin and the end of the drag.
 */
#include "game/core/GDragEventDispatcher.h"

#include "engine/core/GameObject.h"

void GDragEventDispatcher::Start() {
    for (engine::GameObject* o = gameObject().parent(); o != nullptr; o = o->parent()) {
        if (engine::ScrollRect* scroll = o->GetComponent<engine::ScrollRect>()) {
            anotherScrollView = scroll;
            // Looked up only once a scroll view is found, so an item without one keeps its
            // raycasts during a drag.
            thisRaycast = gameObject().GetComponent<engine::Image>();
            return;
        }
    }
}

void GDragEventDispatcher::OnBeginDrag(const engine::PointerEventData& data) {
    if (engine::ScrollRect* scroll = anotherScrollView.Get()) {
        scroll->OnBeginDrag(data);
    }
    if (engine::Image* image = thisRaycast.Get()) {
        image->raycastTarget = false;
    }
}

void GDragEventDispatcher::OnDrag(const engine::PointerEventData& data) {
    if (engine::ScrollRect* scroll = anotherScrollView.Get()) {
        scroll->OnDrag(data);
    }
}

void GDragEventDispatcher::OnEndDrag(const engine::PointerEventData& data) {
    if (engine::ScrollRect* scroll = anotherScrollView.Get()) {
        scroll->OnEndDrag(data);
    }
    if (engine::Image* image = thisRaycast.Get()) {
        // Set back even if the scroll view has gone during the drag.
        image->raycastTarget = true;
    }
}
