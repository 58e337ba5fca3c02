#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {

class RectTransform;
class ScrollRect;

/// Shows where a scroll view is along its content, up and down: `handle` (a child of this object, the
/// track, at its own height) slides from the track's top, at the start of the content, to its foot, at
/// the end. While the whole content shows, the handle hides, and so does the track's image (one on this
/// object).
class Scrollbar : public Component {
public:
    Weak<ScrollRect> scrollRect;
    Weak<RectTransform> handle;

protected:
    void Start() override { LateUpdate(); }
    void LateUpdate() override;
};

}  // namespace engine
