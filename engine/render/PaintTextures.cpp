/*
 * Keeps one streaming texture per paint-layer view in step with the layer's coverage bitmap. `Get`
 * is the way in: it drops entries of dead views, then either rebuilds the entry, when the view's
 * settings, the layer or its size differ from what the entry remembers, or recomposes just the
 * rectangle that changed. Both routes go through `Compose`, which writes the entry's own `pixels`
 * and uploads the same part to the texture. A renderer must have been set first, as `Get` returns
 * nullptr without one.
 */
#include "engine/render/PaintTextures.h"

#include "engine/core/Log.h"
#include "engine/render/PaintLayer.h"
#include "engine/render/PictureRaster.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Clamped before rounding so that an out-of-range colour cannot spill into the neighbouring
// channel once it is shifted into place; 0.5 becomes 128.
std::uint32_t Byte(float v) {
    return static_cast<std::uint32_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

// Entries are keyed by address, so the weak handle, not the key, tells whether a view still
// exists.
void PaintTextures::Prune() {
    std::erase_if(entries_, [](const auto& kv) { return !kv.second.view; });
}

SDL_Texture* PaintTextures::Get(const PaintLayerView& view) {
    Prune();
    const PaintLayer* layer = view.layer.Get();
    if (renderer_ == nullptr || layer == nullptr || layer->pixels().empty()) {
        return nullptr;
    }
    // A view seen for the first time gets a default entry here; its empty handle makes it stale
    // below, so it is always rebuilt before use.
    Entry& e = entries_[&view];
    // Everything the composed pixels depend on, apart from the coverage itself, is compared here.
    // A null texture counts as stale too, so a failed creation is tried again on the next call.
    const bool stale = e.view.Get() != &view || e.layer != layer || e.w != layer->width() ||
                       e.h != layer->height() || e.mode != view.mode || !(e.sprite == view.sprite) ||
                       !(e.tint == view.tint) || !e.texture;
    if (stale) {
        if (!Rebuild(e, view, *layer)) {
            return nullptr;
        }
    } else if (e.pictureMissing) {
        // The picture failed to load for these same settings; giving up here avoids reading the
        // disk and logging again on each draw.
        return nullptr;
    } else if (const PixelRect changed = layer->ChangedSince(e.version); changed.w > 0 && changed.h > 0) {
        Compose(e, *layer, changed);
    }
    // Recorded only after the pixels are up to date, so the next call asks for changes made after
    // this point. The early returns leave the old version in place.
    e.version = layer->version();
    return e.texture.get();
}

bool PaintTextures::Rebuild(Entry& e, const PaintLayerView& view, const PaintLayer& layer) {
    const int w = layer.width();
    const int h = layer.height();
    // Both comparisons must come before the entry's fields are overwritten below, or they would
    // compare the new values with themselves. When only the layer differs, for example, texture
    // and picture are kept and just the composing is redone.
    const bool sameSize = e.texture && e.w == w && e.h == h;
    const bool samePicture =
        sameSize && e.sprite == view.sprite && e.tint == view.tint && e.mode == view.mode;
    e.view = &view;
    e.layer = &layer;
    e.w = w;
    e.h = h;
    e.mode = view.mode;
    e.sprite = view.sprite;
    e.tint = view.tint;
    if (!sameSize) {
        e.texture.reset(
            SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, w, h));
        if (!e.texture) {
            Log::Warning("cannot make a {}x{} texture for a paint layer: {}", w, h, SDL_GetError());
            return false;
        }
        SDL_SetTextureBlendMode(e.texture.get(), SDL_BLENDMODE_BLEND);
        // The scale mode is set only at creation, so a later `SetRenderer` with another `smooth`
        // affects the textures made after it.
        SDL_SetTextureScaleMode(e.texture.get(), smooth_ ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
        e.pixels.assign(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), 0);
    }
    if (!samePicture) {
        e.picture.clear();
        e.pictureMissing = false;
        if (view.mode != PaintViewMode::Coverage) {
            SurfacePtr img = RasterPicture(assetDir_, view.sprite.texture, w, h, view.sprite.rect);
            if (!img) {
                e.pictureMissing = true;
                return false;
            }
            // Tinted once here, so that composing only masks.
            const float tr = view.tint.r, tg = view.tint.g, tb = view.tint.b, ta = view.tint.a;
            e.picture.resize(e.pixels.size());
            for (int y = 0; y < h; ++y) {
                // Rows are stepped by `pitch`, in bytes, because a surface may pad its rows beyond
                // `w` pixels.
                const auto* row =
                    reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(img->pixels) + y * img->pitch);
                for (int x = 0; x < w; ++x) {
                    const Uint32 p = row[x];
                    const std::uint32_t a = Byte(static_cast<float>(p >> 24) / 255.0f * ta);
                    const std::uint32_t r = Byte(static_cast<float>((p >> 16) & 0xff) / 255.0f * tr);
                    const std::uint32_t g = Byte(static_cast<float>((p >> 8) & 0xff) / 255.0f * tg);
                    const std::uint32_t b = Byte(static_cast<float>(p & 0xff) / 255.0f * tb);
                    e.picture[static_cast<std::size_t>(y) * w + x] = (a << 24) | (r << 16) | (g << 8) | b;
                }
            }
        }
    }
    Compose(e, layer, {0, 0, w, h});
    return true;
}

// Recomputes the pixels in `rect`, clipped to the bitmap, and uploads them. `Show` and `Hide` read
// `picture`, which must hold one pixel for each coverage byte.
void PaintTextures::Compose(Entry& e, const PaintLayer& layer, const PixelRect& rect) {
    const int x0 = std::clamp(rect.x, 0, e.w);
    const int y0 = std::clamp(rect.y, 0, e.h);
    const int x1 = std::clamp(rect.x + rect.w, 0, e.w);
    const int y1 = std::clamp(rect.y + rect.h, 0, e.h);
    if (x0 >= x1 || y0 >= y1) {
        return;
    }
    const std::uint8_t* coverage = layer.pixels().data();
    const std::uint32_t colour = (Byte(e.tint.r) << 16) | (Byte(e.tint.g) << 8) | Byte(e.tint.b);
    const std::uint32_t tintAlpha = Byte(e.tint.a);
    for (int y = y0; y < y1; ++y) {
        const std::size_t row = static_cast<std::size_t>(y) * e.w;
        for (int x = x0; x < x1; ++x) {
            const std::uint32_t c = coverage[row + x];
            std::uint32_t out = 0;
            switch (e.mode) {
                case PaintViewMode::Coverage:
                    // Coverage scales only the alpha; the colour is not premultiplied, which is
                    // what the texture's blend mode expects. Adding 127 rounds the division:
                    // coverage 255 with tint alpha 200 gives exactly 200.
                    out = (((c * tintAlpha + 127) / 255) << 24) | colour;
                    break;
                case PaintViewMode::Show:
                case PaintViewMode::Hide: {
                    const std::uint32_t p = e.picture[row + x];
                    const std::uint32_t keep = e.mode == PaintViewMode::Show ? c : 255 - c;
                    out = ((((p >> 24) * keep + 127) / 255) << 24) | (p & 0xffffff);
                    break;
                }
            }
            e.pixels[row + x] = out;
        }
    }
    const SDL_Rect r{x0, y0, x1 - x0, y1 - y0};
    // The source pointer starts at the rectangle's first pixel, but the pitch is that of the whole
    // bitmap. For a bitmap 64 wide and a rectangle at (10, 5), that is pixel 330 with 256 bytes
    // per row.
    SDL_UpdateTexture(e.texture.get(), &r, e.pixels.data() + static_cast<std::size_t>(y0) * e.w + x0,
                      e.w * static_cast<int>(sizeof(std::uint32_t)));
}

}  // namespace engine
