/*
 * Counts an object's enabled masks on its rect transform, which reports itself masked while the
 * count is positive.
 */
#include "engine/ui/RectMask.h"

#include "engine/ui/RectTransform.h"

namespace engine {

void RectMask::OnEnable() {
    ++RectTransform::Of(gameObject()).masks_;
}

void RectMask::OnDisable() {
    if (RectTransform* rt = gameObject().GetComponent<RectTransform>(); rt != nullptr && rt->masks_ > 0) {
        --rt->masks_;
    }
}

}  // namespace engine
