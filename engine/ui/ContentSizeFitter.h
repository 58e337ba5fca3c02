#pragma once

#include "engine/core/Component.h"

namespace engine {

/// Keeps its object's rect as tall as the text label on it needs at the rect's width, so a scroll view's
/// content is as tall as its text and scrolls to its last line. The rect grows from its pivot (a pivot at
/// the top grows it downwards). It fits when enabled and in every Update, so a text changed during a frame
/// is fitted by the next.
class ContentSizeFitter : public Component {
public:
    /// Fits now.
    void Fit();

protected:
    void OnEnable() override { Fit(); }
    void Update() override { Fit(); }
};

}  // namespace engine
