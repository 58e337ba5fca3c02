#pragma once

#include "engine/core/Affine2.h"
#include "engine/core/Component.h"
#include "engine/ui/RectTransform.h"

namespace engine {

/// A screen-space layer of UI drawn above the world. Root canvases draw in ascending `sortOrder`
/// (equal orders in the order they were enabled), and inside a canvas objects draw in hierarchy order,
/// a parent before its children, later siblings above earlier ones. Raycasts see the same order from
/// the top. A canvas under another canvas is drawn as part of it, in hierarchy order.
///
/// The canvas covers the screen: its rect is the screen size divided by `scaleFactor()`, in reference
/// units, and its pivot is where its children's positions are measured from (the centre by default).
class Canvas : public Component {
public:
    int sortOrder = 0;

    /// Screen pixels per reference unit: from the canvas scaler on this object, or 1 without one.
    float scaleFactor() const;
    /// The canvas size in reference units.
    Vec2 size() const;
    /// No canvas above this one: it draws as a layer of its own.
    bool isRootCanvas() const;
    /// The canvas's own rect (reference units, origin at its pivot) and the map from it to screen pixels.
    void RootGeometry(Affine2& toScreen, UIRect& rect) const;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
};

/// Sizes a canvas for the screen it is shown on, from a reference resolution the layout was made for.
class CanvasScaler : public Component {
public:
    /// The resolution the layout was designed at, in reference units (1920 x 1080, 1080 x 2340...).
    Vec2 referenceResolution{1920, 1080};
    /// 0 keeps the width at its reference size, 1 the height; in between blends the two in log space.
    float matchWidthOrHeight = 0;

    /// Screen pixels per reference unit for a screen of `screenPixels`.
    float ScaleFactorFor(Vec2 screenPixels) const;
};

}  // namespace engine
