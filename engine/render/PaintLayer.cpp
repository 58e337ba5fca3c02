/*
 * Adds the shapes of the stamps shown in each frame to a coverage bitmap that is never cleared
 * between paints. A phase hook runs PaintNow, which lays out the bitmap if needed, collects the
 * sprites and blends each one in through Stamp, taking its alpha from a small cache of rasterised
 * shapes. The area touched is then recorded under a new version number, from which ChangedSince
 * tells a reader which part to refresh. Painting works with the size and resolution the bitmap was
 * laid out with, so EnsureBitmap has to run before any stamp.
 */
#include "engine/render/PaintLayer.h"

#include "engine/core/Engine.h"
#include "engine/render/PictureRaster.h"
#include "engine/render/SpritePlacement.h"
#include "engine/render/SpriteRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Distinct stamp pictures and sizes kept rasterised; a layer whose stamps keep changing size starts over.
constexpr std::size_t kMaxShapes = 32;

// An empty rectangle adds nothing, wherever its corner is, so a running union can start from a
// default one. {0, 0, 10, 10} and {20, 5, 10, 10} give {0, 0, 30, 15}, the gap included.
PixelRect Union(const PixelRect& a, const PixelRect& b) {
    if (a.w <= 0 || a.h <= 0) {
        return b;
    }
    if (b.w <= 0 || b.h <= 0) {
        return a;
    }
    const int x0 = std::min(a.x, b.x);
    const int y0 = std::min(a.y, b.y);
    const int x1 = std::max(a.x + a.w, b.x + b.w);
    const int y1 = std::max(a.y + a.h, b.y + b.h);
    return {x0, y0, x1 - x0, y1 - y0};
}

// Coverage over: what is painted stays, a new stamp covers part of the rest.
inline std::uint8_t Over(std::uint8_t d, unsigned s) {
    // Adding 127 rounds the division to nearest, and the sum cannot pass 255. A stamp of strength
    // 128 takes an empty pixel to 128 and, if shown again in the next frame, to 192: translucent
    // stamps build up while they stay visible.
    return static_cast<std::uint8_t>(d + ((255u - d) * s + 127u) / 255u);
}

}  // namespace

void PaintLayer::OnEnable() {
    // The hook captures this, so it must be removed when the component is disabled. The bitmap is
    // left alone then, and painting goes on over it after the next enable.
    hook_ = engine().AddPhaseHook(FramePhase::AfterLateUpdate, [this] { PaintNow(); });
}

void PaintLayer::OnDisable() {
    engine().RemovePhaseHook(hook_);
    hook_ = 0;
}

Vec2 PaintLayer::areaMin() const {
    return transform().position().xy() - size * 0.5f;
}

void PaintLayer::EnsureBitmap() {
    if (laidOutSize_ == size && laidOutPpu_ == pixelsPerUnit && !pixels_.empty()) {
        return;
    }
    laidOutSize_ = size;
    // The raw setting is stored, not the fallback below, so that a resolution of zero or less
    // still compares equal next time and does not blank the bitmap at every call.
    laidOutPpu_ = pixelsPerUnit;
    const float ppu = pixelsPerUnit > 0 ? pixelsPerUnit : 1.0f;
    // The small subtraction keeps float error from adding a column: a product of 500.0004 gives
    // 500 pixels, not 501. Each side is at least one pixel, even for a zero or negative size.
    width_ = std::max(1, static_cast<int>(std::ceil(std::max(0.0f, size.x) * ppu - 1e-3f)));
    height_ = std::max(1, static_cast<int>(std::ceil(std::max(0.0f, size.y) * ppu - 1e-3f)));
    pixels_.assign(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), 0);
    Changed({0, 0, width_, height_});
}

void PaintLayer::Clear() {
    EnsureBitmap();
    std::fill(pixels_.begin(), pixels_.end(), std::uint8_t{0});
    Changed({0, 0, width_, height_});
}

void PaintLayer::Changed(const PixelRect& rect) {
    // The version is raised before it is stored, so the entry carries the version that the change
    // produced. It starts at 1, which leaves 0 free to mean that a reader has seen nothing yet.
    ++version_;
    changes_[nextChange_] = {version_, rect};
    nextChange_ = (nextChange_ + 1) % changes_.size();
}

PixelRect PaintLayer::ChangedSince(std::uint64_t version) const {
    if (version == version_) {
        return {};
    }
    // The ring holds 16 changes. At version 20, a reader at 4 still finds changes 5 to 20, but one
    // at 3 needs a change already overwritten and gets the whole bitmap. A version ahead of the
    // current one cannot come from this bitmap's present state, so it gets the whole too.
    if (version == 0 || version > version_ || version_ - version > changes_.size()) {
        return {0, 0, width_, height_};
    }
    PixelRect out;
    for (const Change& c : changes_) {
        // Slots not yet used have version 0 and so never match.
        if (c.version > version) {
            out = Union(out, c.rect);
        }
    }
    return out;
}

// All stamps of one paint share a single version step. A stamp that stays in place still raises
// the version every frame, even where its pixels are already full.
void PaintLayer::PaintNow() {
    EnsureBitmap();
    stamps_.clear();
    Collect(gameObject(), stamps_);
    lastStamps_ = 0;
    const Vec2 min = areaMin();
    PixelRect touched;
    for (const SpriteRenderer* sr : stamps_) {
        PixelRect r;
        if (Stamp(*sr, min, r)) {
            ++lastStamps_;
            touched = Union(touched, r);
        }
    }
    if (touched.w > 0 && touched.h > 0) {
        Changed(touched);
    }
}

void PaintLayer::Collect(GameObject& obj, std::vector<const SpriteRenderer*>& out) const {
    // An inactive or dying object hides its whole subtree, whereas an object on another layer is
    // only passed over itself: its children are still searched below.
    if (!obj.activeInHierarchy() || obj.IsDestroying()) {
        return;
    }
    if (obj.layer() == layer) {
        for (const auto& owned : obj.components()) {
            const auto* sr = dynamic_cast<const SpriteRenderer*>(owned.get());
            if (sr != nullptr && sr->isActiveAndEnabled() && !sr->IsDestroying()) {
                out.push_back(sr);
            }
        }
    }
    for (std::size_t i = 0; i < obj.childCount(); ++i) {
        Collect(*obj.child(i), out);
    }
}

Vec2 PaintLayer::NativeSize(const Sprite& sprite) {
    // A sprite cut from a sheet has the size of its cut; only a whole picture has to be measured
    // from its file, once per texture for this layer.
    if (sprite.rect.w > 0 && sprite.rect.h > 0) {
        return {static_cast<float>(sprite.rect.w), static_cast<float>(sprite.rect.h)};
    }
    for (const auto& [path, native] : nativeSizes_) {
        if (path == sprite.texture) {
            return native;
        }
    }
    const Vec2 native = PictureSize(engine().assetDir(), sprite.texture);
    nativeSizes_.emplace_back(sprite.texture, native);
    return native;
}

// The size is part of the key because the alpha is rasterised at exactly w x h. The pointer
// returned points into shapes_, so it holds only until the next call, which may clear or grow that
// vector.
const PaintLayer::Shape* PaintLayer::ShapeFor(const Sprite& sprite, int w, int h) {
    for (const Shape& s : shapes_) {
        if (s.w == w && s.h == h && s.rect == sprite.rect && s.texture == sprite.texture) {
            return s.alpha.empty() ? nullptr : &s;
        }
    }
    if (shapes_.size() >= kMaxShapes) {
        shapes_.clear();
    }
    Shape& shape = shapes_.emplace_back();
    shape.texture = sprite.texture;
    shape.rect = sprite.rect;
    shape.w = w;
    shape.h = h;
    // A picture that cannot be read is remembered as an empty shape, so it is not read again every frame.
    if (SurfacePtr img = RasterPicture(engine().assetDir(), sprite.texture, w, h, sprite.rect)) {
        shape.alpha.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
        for (int y = 0; y < h; ++y) {
            // Rows are stepped by the pitch in bytes, as a surface may pad them; alpha is the top
            // byte of each 32-bit pixel.
            const auto* row =
                reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(img->pixels) + y * img->pitch);
            for (int x = 0; x < w; ++x) {
                shape.alpha[static_cast<std::size_t>(y) * w + x] = static_cast<std::uint8_t>(row[x] >> 24);
            }
        }
    }
    return shape.alpha.empty() ? nullptr : &shape;
}

// Returns whether the sprite counts as shown, which is not the same as having painted: one wholly
// outside the area returns true and leaves touched as it was.
bool PaintLayer::Stamp(const SpriteRenderer& sr, Vec2 min, PixelRect& touched) {
    if (sr.sprite.empty() || sr.tint.a <= 0) {
        return false;
    }
    const float ppu = laidOutPpu_ > 0 ? laidOutPpu_ : 1.0f;
    Vec2 world = sr.size;
    // Without a size of its own the sprite takes its natural one: 200 pixels at 100 per unit make
    // 2 world units.
    if (world.x == 0 && world.y == 0) {
        const float spritePpu = sr.sprite.pixelsPerUnit > 0 ? sr.sprite.pixelsPerUnit : 100.0f;
        world = NativeSize(sr.sprite) / spritePpu;
    }
    const Transform& t = sr.transform();
    const SpriteAxes axes = AxesOf(t.rotation(), t.lossyScale(), sr.flipX, sr.flipY);
    // The picture's edges in bitmap pixels (x right, y down), and its bottom-left corner.
    const Vec2 ex{axes.x.x * world.x * ppu, -axes.x.y * world.x * ppu};
    const Vec2 ey{axes.y.x * world.y * ppu, -axes.y.y * world.y * ppu};
    const Vec2 pos = t.position().xy();
    // World y is measured from the bottom and bitmap y from the top, hence the subtraction. With a
    // 10 x 5 area centred on the origin at 50 pixels per unit, a pivot at (1, 1) lands on pixel
    // (300, 75).
    const Vec2 pivotPx{(pos.x - min.x) * ppu, (laidOutSize_.y - (pos.y - min.y)) * ppu};
    const Vec2 corner = pivotPx - ex * sr.sprite.pivot.x - ey * sr.sprite.pivot.y;
    const int sw = std::max(1, static_cast<int>(std::lround(ex.Length())));
    const int sh = std::max(1, static_cast<int>(std::lround(ey.Length())));
    // A stamp under half a pixel along either edge is dropped rather than widened to a full pixel.
    if (!std::isfinite(corner.x) || !std::isfinite(corner.y) || ex.Length() < 0.5f || ey.Length() < 0.5f) {
        return false;
    }
    // Bounding box in the bitmap, clipped.
    const float xs[4] = {corner.x, corner.x + ex.x, corner.x + ey.x, corner.x + ex.x + ey.x};
    const float ys[4] = {corner.y, corner.y + ex.y, corner.y + ey.y, corner.y + ex.y + ey.y};
    const int bx0 = std::max(0, static_cast<int>(std::floor(*std::min_element(xs, xs + 4))));
    const int by0 = std::max(0, static_cast<int>(std::floor(*std::min_element(ys, ys + 4))));
    const int bx1 = std::min(width_, static_cast<int>(std::ceil(*std::max_element(xs, xs + 4))));
    const int by1 = std::min(height_, static_cast<int>(std::ceil(*std::max_element(ys, ys + 4))));
    if (bx0 >= bx1 || by0 >= by1) {
        return true;  // shown, but outside the area
    }
    const Shape* shape = ShapeFor(sr.sprite, sw, sh);
    if (shape == nullptr) {
        return false;
    }
    // Tint alpha becomes 0 to 255 and scales the picture's alpha: a tint of 0.5 gives 128, which
    // turns an alpha of 200 into 100.
    const unsigned tintAlpha = static_cast<unsigned>(std::lround(std::clamp(sr.tint.a, 0.0f, 1.0f) * 255.0f));
    auto strength = [tintAlpha](std::uint8_t a) -> unsigned {
        return tintAlpha == 255 ? a : (a * tintAlpha + 127u) / 255u;
    };
    // A half turn passes this test as well and comes out as mirroring on both axes; a quarter turn
    // takes the general path below.
    const bool upright = std::fabs(ex.y) < 1e-3f && std::fabs(ey.x) < 1e-3f;
    if (upright) {
        // Axis-aligned: the shape was rasterised at exactly this size; rows are copied as they are.
        const bool mirrorX = ex.x < 0;
        const bool mirrorY = ey.y > 0;  // the picture's up points down the bitmap unless mirrored
        const int left = static_cast<int>(std::lround(std::min(corner.x, corner.x + ex.x)));
        const int top = static_cast<int>(std::lround(std::min(corner.y, corner.y + ey.y)));
        // Clipped afresh, since rounding can shift the picture against the box above: a left edge
        // at 499.6 in a 500 pixel wide bitmap rounds to 500 and leaves nothing to draw.
        const int x0 = std::max(0, left);
        const int y0 = std::max(0, top);
        const int x1 = std::min(width_, left + sw);
        const int y1 = std::min(height_, top + sh);
        for (int y = y0; y < y1; ++y) {
            const int sy = mirrorY ? sh - 1 - (y - top) : y - top;
            const std::uint8_t* src = shape->alpha.data() + static_cast<std::size_t>(sy) * sw;
            std::uint8_t* dst = pixels_.data() + static_cast<std::size_t>(y) * width_;
            for (int x = x0; x < x1; ++x) {
                const int sx = mirrorX ? sw - 1 - (x - left) : x - left;
                if (const unsigned s = strength(src[sx]); s != 0) {
                    dst[x] = Over(dst[x], s);
                }
            }
        }
        touched = {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
        return true;
    }
    // Turned: each pixel centre is taken back into the picture (s across, v up from the corner).
    const float det = ex.x * ey.y - ex.y * ey.x;
    if (std::fabs(det) < 1e-6f) {
        return false;
    }
    // The inverse of the matrix whose columns are ex and ey, so that a step of one bitmap pixel
    // becomes a fixed step in s and v.
    const float isx = ey.y / det, isy = -ey.x / det;  // ds per pixel step in x and in y
    const float ivx = -ex.y / det, ivy = ex.x / det;  // dv per pixel step in x and in y
    for (int y = by0; y < by1; ++y) {
        const float qy = static_cast<float>(y) + 0.5f - corner.y;
        // Computed anew for each row, so the rounding error of the repeated additions does not
        // carry from row to row.
        float qx = static_cast<float>(bx0) + 0.5f - corner.x;
        float s = isx * qx + isy * qy;
        float v = ivx * qx + ivy * qy;
        std::uint8_t* dst = pixels_.data() + static_cast<std::size_t>(y) * width_;
        for (int x = bx0; x < bx1; ++x, s += isx, v += ivx) {
            if (s < 0 || s >= 1 || v < 0 || v >= 1) {
                continue;
            }
            const int ix = std::min(sw - 1, static_cast<int>(s * static_cast<float>(sw)));
            // Picture rows run from the top while v runs up, hence 1 - v. At v = 0 the product is
            // sh itself, one past the last row, so the limit is needed.
            const int iy = std::min(sh - 1, static_cast<int>((1 - v) * static_cast<float>(sh)));
            if (const unsigned a = strength(shape->alpha[static_cast<std::size_t>(iy) * sw + ix]); a != 0) {
                dst[x] = Over(dst[x], a);
            }
        }
    }
    // The whole bounding box is reported, including corners the turned picture did not reach.
    touched = {bx0, by0, bx1 - bx0, by1 - by0};
    return true;
}

float PaintLayer::CoverageAt(Vec2 world) const {
    if (pixels_.empty()) {
        return 0;
    }
    const Vec2 min = areaMin();
    // Floor rather than a plain cast: a point just left of the area must give -1 and be rejected,
    // where truncation would give column 0.
    const int x = static_cast<int>(std::floor((world.x - min.x) * laidOutPpu_));
    const int y = static_cast<int>(std::floor((laidOutSize_.y - (world.y - min.y)) * laidOutPpu_));
    if (x < 0 || y < 0 || x >= width_ || y >= height_) {
        return 0;
    }
    return static_cast<float>(pixels_[static_cast<std::size_t>(y) * width_ + x]) / 255.0f;
}

float PaintLayer::Coverage(Vec2 lo, Vec2 hi) const {
    const Vec2 a{std::min(lo.x, hi.x), std::min(lo.y, hi.y)};
    const Vec2 b{std::max(lo.x, hi.x), std::max(lo.y, hi.y)};
    if (pixels_.empty()) {
        return 0;
    }
    const float ppu = laidOutPpu_;
    const float wantW = (b.x - a.x) * ppu;
    const float wantH = (b.y - a.y) * ppu;
    // Less than a pixel wide or high, the rectangle could round to no cells at all, so its middle
    // is read instead.
    if (wantW < 1 || wantH < 1) {
        return CoverageAt((a + b) * 0.5f);
    }
    const Vec2 min = areaMin();
    const int x0 = std::max(0, static_cast<int>(std::lround((a.x - min.x) * ppu)));
    const int x1 = std::min(width_, static_cast<int>(std::lround((b.x - min.x) * ppu)));
    const int y0 = std::max(0, static_cast<int>(std::lround((laidOutSize_.y - (b.y - min.y)) * ppu)));
    const int y1 = std::min(height_, static_cast<int>(std::lround((laidOutSize_.y - (a.y - min.y)) * ppu)));
    std::uint64_t sum = 0;
    for (int y = y0; y < y1; ++y) {
        const std::uint8_t* row = pixels_.data() + static_cast<std::size_t>(y) * width_;
        for (int x = x0; x < x1; ++x) {
            sum += row[x];
        }
    }
    // The divisor is the rectangle asked for, not its clipped part: 50 x 50 pixels, half of them
    // outside and the rest fully painted, give 0.5. Edges and sizes are rounded separately, so the
    // cells summed can outnumber the divisor, and the result is capped at 1.
    const double cells =
        std::max(1.0, std::round(static_cast<double>(wantW)) * std::round(static_cast<double>(wantH)));
    return static_cast<float>(std::min(1.0, static_cast<double>(sum) / (255.0 * cells)));
}

}  // namespace engine
