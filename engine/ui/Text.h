#pragma once

#include "engine/ui/Graphic.h"

#include <string>

namespace engine {

/// A text label drawn inside its rect, wrapped to the rect's width and centred vertically. A mask above
/// it cuts it along the mask's edges. Labels are no raycast target unless asked, so they never take taps
/// meant for the button under them.
class Text : public Graphic {
public:
    Text() { raycastTarget = false; }
    explicit Text(std::string s) : Text() { text = std::move(s); }

    std::string text;  // UTF-8
    /// Height of the font in reference units (scaled with the canvas like every other length).
    float fontSize = 36;
    TextAlign alignment = TextAlign::Center;

    /// How the text lays out at the rect's current width, in reference units: the size it needs (its
    /// preferred size) and its lines.
    TextMetrics Measure() const;

protected:
    void OnDraw(RenderContext& ctx, const UIDrawArgs& args) override;
};

}  // namespace engine
