#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/render/Sprite.h"

namespace engine {

class PaintLayer;

/// How a `PaintLayerView` turns the layer's coverage into a picture.
enum class PaintViewMode {
    Coverage,  // `tint` where painted, as much as painted; no sprite needed
    Show,      // the sprite shows where painted and is hidden elsewhere
    Hide,      // the sprite shows where nothing is painted and is rubbed away where painted
};

/// Shows a paint layer's bitmap in the world, over the layer's own area (so what was painted shows
/// exactly where its stamps were): as a colour, or as the alpha mask of a sprite stretched over the area.
/// Drawn by the main view like a sprite, in `sortingOrder`, then `orderInLayer`, then depth (this
/// object's z).
class PaintLayerView : public Component, public Colorable {
public:
    Weak<PaintLayer> layer;
    PaintViewMode mode = PaintViewMode::Coverage;
    /// The picture that `Show` and `Hide` mask, stretched over the layer's area.
    Sprite sprite;
    /// Multiplies the picture (or is the colour of `Coverage`), alpha included.
    Color tint = Color::White();
    int sortingOrder = 0;
    int orderInLayer = 0;

    Color color() const override { return tint; }
    void SetColor(Color c) override { tint = c; }
};

}  // namespace engine
