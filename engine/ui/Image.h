#pragma once

#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"

#include <string>

namespace engine {

enum class ImageFill {
    None,        // the whole sprite
    Horizontal,  // the first `fillAmount` of its width (progress bars)
};

enum class FillOrigin { Left, Right };

/// A sprite (or, without one, a flat colour) stretched over its rect, tinted by its colour.
class Image : public Graphic {
public:
    Image() = default;
    explicit Image(Sprite s) : sprite(std::move(s)) {}

    Sprite sprite;
    ImageFill fill = ImageFill::None;
    /// Fraction of the image shown when filling, 0..1 (clamped when drawn).
    float fillAmount = 1;
    FillOrigin fillOrigin = FillOrigin::Left;

    /// Uses the part `rect` of `texture` (pixels from the image's bottom-left corner) as the sprite, with
    /// the given pivot.
    void SetSpriteFromTextureRect(std::string texture, PixelRect rect, Vec2 pivot = {0.5f, 0.5f});
    /// Sizes the rect to the sprite's native size (pixels at 100 per unit = reference units), keeping the
    /// anchors. A sprite with a rect knows its size; otherwise the size comes from the UI system's size
    /// source, or, when none is set, from the renderer when the image is next drawn.
    void SetNativeSize();
    /// A native size is waiting for the next draw.
    bool nativeSizePending() const { return nativeSizePending_; }
    /// Applies a waiting native size with the renderer's answer; the UI system calls it before drawing.
    void ResolveNativeSize(RenderContext& ctx);

protected:
    void OnDraw(RenderContext& ctx, const UIDrawArgs& args) override;

private:
    void ApplyNativeSize(Vec2 pixels);

    bool nativeSizePending_ = false;
    Sprite drawn_;  // the cropped sprite handed to the renderer, kept to reuse its storage
};

}  // namespace engine
