#pragma once

#include "engine/ui/Graphic.h"

#include <cstddef>
#include <vector>

namespace engine {
class SpriteRenderer;
}

/// Draws the skeletal figure on its own object inside a UI canvas, so that a finale's characters stand in
/// front of the finale's backdrop and behind its title, in hierarchy order like any other image. The
/// figure's parts keep their world sprite renderers (which the world pass draws under every canvas, where
/// the finale's backdrop hides them); this graphic draws the same parts at the figure's place on the
/// canvas. One world unit of the figure is one reference unit times the object's scale: a figure object
/// scaled 100 shows the figure at 100 reference pixels a unit, as the art is drawn.
///
/// Parts draw by their order in layer, then their order among the figure's children. A rotated part of a
/// figure is drawn as a turned rectangle; a skew made of a turned parent and an unequal scale is not kept.
class FinaleFigureImage : public engine::Graphic {
public:
    FinaleFigureImage() { raycastTarget = false; }

protected:
    void OnDraw(engine::RenderContext& ctx, const engine::UIDrawArgs& args) override;

private:
    struct PartDraw {
        const engine::SpriteRenderer* renderer;
        int order;
        std::size_t index;
    };
    std::vector<PartDraw> parts_;  // this frame's parts, kept so that drawing allocates nothing
};
