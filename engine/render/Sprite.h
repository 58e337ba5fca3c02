#pragma once

#include "engine/core/Math.h"

#include <memory>
#include <string>

namespace engine {

/// Pixel rectangle of a texture, measured from the image's bottom-left corner (x right, y up), as the
/// game gives crops: (0, 0, w, h) is the bottom h rows of a picture w wide.
struct PixelRect {
    int x = 0, y = 0, w = 0, h = 0;
    bool operator==(const PixelRect&) const = default;
};

/// A picture to draw: a texture (a resource path under assets/, without extension, such as
/// "Sprite/Loading/背景"), the part of it to use, its pivot and its scale in pixels per world unit.
/// Sprites are plain values; the renderer loads and caches the texture behind `texture`.
struct Sprite {
    std::string texture;
    PixelRect rect;          // w == 0: the whole texture
    Vec2 pivot{0.5f, 0.5f};  // 0..1 from the bottom-left corner of the rect
    float pixelsPerUnit = 100;

    bool empty() const { return texture.empty(); }
    bool operator==(const Sprite&) const = default;

    /// A sprite made from the part `rect` of `texture` (pixels from its bottom-left corner).
    static Sprite FromTextureRect(std::string texture, PixelRect rect, Vec2 pivot = {0.5f, 0.5f}) {
        Sprite s;
        s.texture = std::move(texture);
        s.rect = rect;
        s.pivot = pivot;
        return s;
    }
};

}  // namespace engine
