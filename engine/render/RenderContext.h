#pragma once

#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/render/Sprite.h"

#include <string_view>

namespace engine {

/// Screen-space rectangle in pixels, origin bottom-left, y up (like input positions).
struct ScreenRect {
    float x = 0, y = 0, w = 0, h = 0;
    bool Contains(Vec2 p) const { return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }
};

enum class TextAlign { Left, Center, Right };

/// What UI graphics and other overlays may draw with, in screen pixels. The renderer provides it.
class RenderContext {
public:
    virtual ~RenderContext() = default;
    /// Draws `sprite` stretched over `dst`, tinted, turned by `rotationDeg` about the rect's centre.
    virtual void DrawSprite(const Sprite& sprite, const ScreenRect& dst, Color tint,
                            float rotationDeg = 0) = 0;
    virtual void FillRect(const ScreenRect& dst, Color color) = 0;
    /// Draws UTF-8 text inside `box` at `pixelSize`, wrapped to the box width, vertically centred.
    virtual void DrawText(std::string_view utf8, const ScreenRect& box, float pixelSize, Color color,
                          TextAlign align) = 0;
    /// Native size of a sprite in pixels (its rect, or the whole texture); zero if it cannot be loaded.
    virtual Vec2 SpriteSize(const Sprite& sprite) = 0;
};

}  // namespace engine
