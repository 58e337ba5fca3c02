/*
 * Mirrors a scroll view's vertical state on a handle at each late update, hiding the handle and
 * the track's image when the content fits and placing the handle otherwise. It only reads the
 * scroll view and does not move the content.
 */
#include "engine/ui/Scrollbar.h"

#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

#include <algorithm>

namespace engine {

void Scrollbar::LateUpdate() {
    const ScrollRect* scroll = scrollRect.Get();
    RectTransform* h = handle.Get();
    if (scroll == nullptr || h == nullptr) {
        return;
    }
    const float shown = scroll->visibleFraction().y;
    const bool needed = shown < 0.999f;
    if (h->gameObject().activeSelf() != needed) {
        h->gameObject().SetActive(needed);
    }
    if (Image* track = gameObject().GetComponent<Image>(); track != nullptr && track->enabled() != needed) {
        track->SetEnabled(needed);
    }
    if (!needed) {
        return;
    }
    // The handle's centre runs from half its height above the track's foot to as far below its top.
    const float position = std::clamp(scroll->normalizedPosition().y, 0.0f, 1.0f);
    const float trackHeight = RectTransform::Of(gameObject()).rect().h;
    // With a track of 100 and a handle of 20, the centre runs from 10 to 90. A handle taller than
    // the track counts as the track's height, so the travel becomes 0 and not negative.
    const float half = std::min(h->rect().h, trackHeight) * 0.5f;
    h->SetAnchors({0.5f, 0}, {0.5f, 0});
    h->SetPivot({0.5f, 0.5f});
    h->SetAnchoredPosition({0, half + (trackHeight - 2 * half) * position});
}

}  // namespace engine
