/*
 * Lists enabled graphics on their object's rect transform, where the canvas walks find them, and
 * works out their drawn colour.
 */
#include "engine/ui/Graphic.h"

#include <algorithm>

namespace engine {

void Graphic::OnEnable() {
    RectTransform::Of(gameObject()).graphics_.emplace_back(this);
}

void Graphic::OnDisable() {
    if (RectTransform* rt = gameObject().GetComponent<RectTransform>()) {
        // Handles whose graphic is gone are cleared in the same pass.
        std::erase_if(rt->graphics_, [this](const Weak<Graphic>& w) { return !w || w.Get() == this; });
    }
}

Color Graphic::drawColor() const {
    return {color_.r * stateTint_.r, color_.g * stateTint_.g, color_.b * stateTint_.b,
            color_.a * stateTint_.a};
}

}  // namespace engine
