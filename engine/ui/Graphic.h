#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/render/RenderContext.h"
#include "engine/ui/RectTransform.h"

namespace engine {

/// Where a graphic draws this frame, in screen pixels.
struct UIDrawArgs {
    ScreenRect rect;                   // unrotated rect; the rotation turns it about its centre
    float rotationDeg = 0;             // counter-clockwise
    float pixelsPerUnit = 1;           // screen pixels per reference unit (font sizes)
    const ScreenRect* clip = nullptr;  // a mask's rect the graphic must stay inside, or null
};

/// Something a canvas draws and raycasts hit: an image or a text label. Its rect is its object's rect
/// transform. Raycasts hit any active, enabled graphic with `raycastTarget`, whatever its alpha.
class Graphic : public Component, public Colorable {
public:
    bool raycastTarget = true;

    Color color() const override { return color_; }
    void SetColor(Color c) override { color_ = c; }
    /// A multiplier on the colour set by controls (a button's pressed tint, a toggle's check mark), so
    /// that the colour itself stays what the scene or a tween made it.
    Color stateTint() const { return stateTint_; }
    void SetStateTint(Color c) { stateTint_ = c; }
    /// The colour as drawn: colour times state tint.
    Color drawColor() const;

    RectTransform& rectTransform() const { return RectTransform::Of(gameObject()); }

    /// Draws into the canvas pass; the UI system calls it for every active graphic in draw order.
    void Draw(RenderContext& ctx, const UIDrawArgs& args) { OnDraw(ctx, args); }

protected:
    // A graphic tells its rect transform while it is live; the canvas walks draw what is listed there.
    void OnEnable() final;
    void OnDisable() final;
    virtual void OnDraw(RenderContext& ctx, const UIDrawArgs& args) = 0;

private:
    Color color_ = Color::White();
    Color stateTint_ = Color::White();
};

}  // namespace engine
