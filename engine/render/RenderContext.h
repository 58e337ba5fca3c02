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

/// How text lays out: the block's size, and its lines, stacked `lineHeight` apart from the block's top.
struct TextMetrics {
    Vec2 size;
    float lineHeight = 0;
    int lines = 0;
};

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
    /// The same, showing only what lies inside `clip` (a mask's rect): glyphs are cut along its edges. A
    /// context that cannot cut text draws it whole while the box touches the clip.
    virtual void DrawTextClipped(std::string_view utf8, const ScreenRect& box, float pixelSize, Color color,
                                 TextAlign align, const ScreenRect& clip) {
        if (box.x < clip.x + clip.w && clip.x < box.x + box.w && box.y < clip.y + clip.h &&
            clip.y < box.y + box.h) {
            DrawText(utf8, box, pixelSize, color, align);
        }
    }
    /// How many screen pixels a native picture pixel covers in what is drawn from now on (a canvas's
    /// scale), so that pictures are made once at the size they show; 1 until set.
    virtual void SetArtScale(float screenPixelsPerArtPixel) { (void)screenPixelsPerArtPixel; }
    virtual float artScale() const { return 1; }
    /// Native size of a sprite in pixels (its rect, or the whole texture); zero if it cannot be loaded.
    virtual Vec2 SpriteSize(const Sprite& sprite) = 0;
};

}  // namespace engine
