#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/render/Sprite.h"

namespace engine {

/// Draws a sprite at its object's transform (100 px per world unit by default). Sprites draw in
/// `sortingOrder`, then `orderInLayer`, then farther (greater z) first. A negative scale mirrors.
class SpriteRenderer : public Component, public Colorable {
public:
    SpriteRenderer() = default;
    explicit SpriteRenderer(Sprite s) : sprite(std::move(s)) {}

    Sprite sprite;
    Color tint = Color::White();
    int sortingOrder = 0;
    int orderInLayer = 0;  // tie-break inside one sorting order (parts of a figure)
    bool flipX = false;
    bool flipY = false;
    /// Size in world units to draw at; zero means the sprite's native size (pixels / pixelsPerUnit).
    Vec2 size{};

    Color color() const override { return tint; }
    void SetColor(Color c) override { tint = c; }
};

}  // namespace engine
