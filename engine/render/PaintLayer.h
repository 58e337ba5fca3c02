#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Sprite.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class SpriteRenderer;

/// A bitmap that keeps what is drawn on it, like a camera rendering into a target that is never cleared.
///
/// The sprites of this object and of its descendants whose object is on `layer` are the layer's stamps:
/// the main view never draws them. Every frame (after LateUpdate, before the frame is drawn, whether or
/// not anyone draws it, so headless runs paint too) whatever stamps are shown then are added to the
/// bitmap, which keeps them from frame to frame; a stamp shown for a single frame leaves its mark for
/// good. The bitmap holds coverage only (0 to 1 per pixel): a stamp's picture gives its shape through
/// its alpha, times the tint's alpha; colours do not count.
///
/// The bitmap covers `size` world units centred on this object, at `pixelsPerUnit`, and is drawn in
/// software at that resolution of its own, so a window and a headless run show the same strokes. A
/// `PaintLayerView` shows it in the world. Main thread only.
class PaintLayer : public Component {
public:
    static constexpr int kDefaultLayer = 8;

    /// The object layer (0 to 31) of this layer's stamps.
    int layer = kDefaultLayer;
    /// World size of the kept area, centred on this object's position. Changing it (or the resolution)
    /// starts a blank bitmap of the new size at the next paint.
    Vec2 size{10, 5};
    /// Bitmap pixels per world unit.
    float pixelsPerUnit = 50;

    /// Forgets everything painted.
    void Clear();
    /// How much of a world rectangle is painted, 0 to 1: the mean coverage of the bitmap over it, the
    /// part of it outside the area counting as unpainted. An empty rectangle reads the point it sits on.
    float Coverage(Vec2 min, Vec2 max) const;
    /// Coverage 0 to 1 at a world point; 0 outside the area.
    float CoverageAt(Vec2 world) const;
    /// Adds what the stamps show now to the bitmap. The layer does so by itself every frame; tests and
    /// tools may call it to paint at once.
    void PaintNow();

    /// World rectangle of the area now: its bottom-left corner and its size.
    Vec2 areaMin() const;
    Vec2 areaSize() const { return size; }

    /// The bitmap: `width()` x `height()` coverage bytes (0 to 255), rows from the top of the area down.
    int width() const { return width_; }
    int height() const { return height_; }
    const std::vector<std::uint8_t>& pixels() const { return pixels_; }
    /// Changes each time the bitmap changes (paint, clear, new size); never 0.
    std::uint64_t version() const { return version_; }
    /// The pixel rectangle (from the top-left) that changed after `version` was current: the whole bitmap
    /// when that is too long ago to tell, empty when nothing changed.
    PixelRect ChangedSince(std::uint64_t version) const;

    /// Sprites painted by the last paint (those shown on the layer then).
    int lastStampCount() const { return lastStamps_; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    struct Shape {
        std::string texture;
        PixelRect rect;
        int w = 0, h = 0;
        std::vector<std::uint8_t> alpha;  // w x h, rows from the top
    };
    struct Change {
        std::uint64_t version = 0;
        PixelRect rect;
    };

    void EnsureBitmap();
    void Collect(GameObject& obj, std::vector<const SpriteRenderer*>& out) const;
    bool Stamp(const SpriteRenderer& sr, Vec2 areaMin, PixelRect& touched);
    const Shape* ShapeFor(const Sprite& sprite, int w, int h);
    Vec2 NativeSize(const Sprite& sprite);
    void Changed(const PixelRect& rect);

    int width_ = 0;
    int height_ = 0;
    Vec2 laidOutSize_;
    float laidOutPpu_ = 0;
    std::vector<std::uint8_t> pixels_;
    std::uint64_t version_ = 1;
    std::array<Change, 16> changes_{};  // the latest changes, a ring
    std::size_t nextChange_ = 0;
    int hook_ = 0;
    int lastStamps_ = 0;
    std::vector<const SpriteRenderer*> stamps_;  // reused each paint
    std::vector<Shape> shapes_;
    std::vector<std::pair<std::string, Vec2>> nativeSizes_;
};

}  // namespace engine
