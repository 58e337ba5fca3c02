#pragma once

#include "engine/core/Affine2.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/RectTransform.h"

namespace engine {

enum class CanvasRenderMode {
    ScreenSpace,  // covers the screen, in reference units
    WorldSpace,   // stands in the world, in world units, seen through the main camera
};

/// A layer of UI drawn above the world. Root canvases draw in ascending `sortOrder` (equal orders in the
/// order they were enabled), world-space ones before every screen-space one; inside a canvas objects draw
/// in hierarchy order, a parent before its children, later siblings above earlier ones. Raycasts see the
/// same order from the top. A canvas under another canvas is drawn as part of it, in hierarchy order.
///
/// A screen-space canvas covers the screen: its rect is the screen size divided by `scaleFactor()`, in
/// reference units, and its pivot is where its children's positions are measured from (the centre by
/// default).
///
/// A world-space canvas is a label board in the scene: its rect is its own rect transform's size, and
/// every length below it (positions, sizes, font sizes) is in world units. It stands where its object is
/// in the world (moving, turning and scaling with it and its parents), or, with `followTarget` set, at
/// that object's world position plus `followOffset`; the main camera (or a default one: size 5 at
/// (0, 0, -10)) maps it to the screen, so it moves with the world when the camera moves.
class Canvas : public Component {
public:
    int sortOrder = 0;
    CanvasRenderMode renderMode = CanvasRenderMode::ScreenSpace;
    /// World-space canvases: the object whose world position the canvas keeps (none: its own place).
    Weak<GameObject> followTarget;
    /// World units from `followTarget`'s position to the canvas's pivot.
    Vec2 followOffset;

    bool worldSpace() const { return renderMode == CanvasRenderMode::WorldSpace; }

    /// Screen pixels per reference unit: from the canvas scaler on this object, or 1 without one. World-space
    /// canvases: 1 (their units are world units).
    float scaleFactor() const;
    /// The canvas size in reference units (world units for a world-space canvas).
    Vec2 size() const;
    /// No canvas above this one: it draws as a layer of its own.
    bool isRootCanvas() const;
    /// The canvas's own rect (reference units, origin at its pivot) and the map from it to screen pixels.
    void RootGeometry(Affine2& toScreen, UIRect& rect) const;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    /// World-space canvases: from the canvas's own space (pivot at the origin) to world units, and from
    /// world units to screen pixels.
    Affine2 WorldPlacement() const;
    Affine2 WorldToScreen() const;
};

/// Makes `obj` a world-space canvas `size` world units large (its pivot at the object's position), for
/// labels that stand in the scene.
Canvas& AddWorldCanvas(GameObject& obj, Vec2 size, int sortOrder = 0);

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
