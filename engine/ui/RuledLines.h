#pragma once

#include "engine/core/Handle.h"
#include "engine/ui/Graphic.h"

namespace engine {

class Text;

/// Rules under the lines of a text label, as on lined paper: one under each of its lines, across this
/// graphic's rect, in this graphic's colour. They follow the text as it wraps, grows and scrolls. Put it
/// on the label's own object before the label, so the words draw over the rules.
class RuledLines : public Graphic {
public:
    RuledLines() { raycastTarget = false; }

    /// The label; empty: the one on this object.
    Weak<Text> text;
    /// Thickness of a rule, and how far above the foot of its line it runs, in reference units.
    float thickness = 4;
    float lift = 0;
    /// Rules the page on below the last line, at the same spacing, down to the mask that cuts it (this
    /// rect's foot without one), as on a sheet of lined paper.
    bool ruleBelowText = false;

protected:
    void OnDraw(RenderContext& ctx, const UIDrawArgs& args) override;
};

}  // namespace engine
