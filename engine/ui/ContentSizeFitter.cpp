/*
 * Sets the rect's height to the measured text height; an object without a text is left alone.
 */
#include "engine/ui/ContentSizeFitter.h"

#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <cmath>

namespace engine {

void ContentSizeFitter::Fit() {
    const Text* text = gameObject().GetComponent<Text>();
    if (text == nullptr) {
        return;
    }
    RectTransform& rt = RectTransform::Of(gameObject());
    const float want = text->Measure().size.y;
    // Differences of 0.01 or less do not trigger a resize.
    if (std::fabs(rt.rect().h - want) > 0.01f) {
        rt.SetSizeWithCurrentAnchors(RectAxis::Vertical, want);
    }
}

}  // namespace engine
