/*
 * Caches the object's canvas weakly, searching again whenever the handle is empty.
 */
#include "game/core/UIObjectMask.h"

#include "engine/core/GameObject.h"

engine::Canvas* UIObjectMask::GraphicRaycaster() {
    if (!_graphicRaycaster) {
        _graphicRaycaster = gameObject().GetComponent<engine::Canvas>();
    }
    return _graphicRaycaster.Get();
}
