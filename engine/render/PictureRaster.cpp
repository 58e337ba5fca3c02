/*
 * Loads a picture from the asset folder, as an ARGB8888 surface of exactly the size asked for or
 * just to learn its natural size. An SVG is rasterised directly at the scale needed, so it stays
 * sharp, while other images are decoded and then cut or stretched. A rectangle counts as a crop
 * only when both its sides are positive. Failures come back as a null surface or a zero size.
 */
#include "engine/render/PictureRaster.h"

#include "engine/core/Log.h"
#include "engine/core/Resources.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace engine {
namespace {

// Null passes straight through, and a failed conversion also gives null, so callers need a single
// check after loading.
SurfacePtr ToArgb(SurfacePtr s) {
    if (s && s->format->format != SDL_PIXELFORMAT_ARGB8888) {
        s.reset(SDL_ConvertSurfaceFormat(s.get(), SDL_PIXELFORMAT_ARGB8888, 0));
    }
    return s;
}

// A width of zero asks for the drawing's own size. The loaders leave the stream open, so it is
// closed here whether or not they succeed.
SurfacePtr LoadSvg(const std::filesystem::path& file, int w, int h) {
    SDL_RWops* rw = SDL_RWFromFile(file.string().c_str(), "rb");
    if (rw == nullptr) {
        return nullptr;
    }
    SurfacePtr s(w > 0 ? IMG_LoadSizedSVG_RW(rw, w, h) : IMG_LoadSVG_RW(rw));
    SDL_RWclose(rw);
    return ToArgb(std::move(s));
}

struct Found {
    std::filesystem::path file;
    bool svg = false;
};

Found Find(const std::filesystem::path& assetDir, std::string_view path) {
    const std::filesystem::path file = ResolveResource(assetDir, path, {".svg", ".png"});
    return {file, file.extension() == ".svg"};
}

}  // namespace

Vec2 PictureSize(const std::filesystem::path& assetDir, std::string_view path, const PixelRect& rect) {
    // A crop answers from the rectangle alone, without looking for the file.
    if (rect.w > 0 && rect.h > 0) {
        return {static_cast<float>(rect.w), static_cast<float>(rect.h)};
    }
    const Found found = Find(assetDir, path);
    if (found.file.empty()) {
        return {};
    }
    SurfacePtr s = found.svg ? LoadSvg(found.file, 0, 0) : SurfacePtr(IMG_Load(found.file.string().c_str()));
    return s ? Vec2{static_cast<float>(s->w), static_cast<float>(s->h)} : Vec2{};
}

SurfacePtr RasterPicture(const std::filesystem::path& assetDir, std::string_view path, int w, int h,
                         const PixelRect& rect) {
    if (w <= 0 || h <= 0) {
        return nullptr;
    }
    const Found found = Find(assetDir, path);
    if (found.file.empty()) {
        Log::Warning("missing picture (no .svg or .png in the asset folder): {}", path);
        return nullptr;
    }
    const bool cropped = rect.w > 0 && rect.h > 0;
    SurfacePtr whole;
    SDL_Rect from{0, 0, 0, 0};
    if (found.svg) {
        if (!cropped) {
            whole = LoadSvg(found.file, w, h);
        } else if (SurfacePtr native = LoadSvg(found.file, 0, 0)) {
            // Rasterised at the scale that brings the rectangle to the size asked for, then cut out.
            const float sx = static_cast<float>(w) / static_cast<float>(rect.w);
            const float sy = static_cast<float>(h) / static_cast<float>(rect.h);
            // For a drawing of 200x100, a 50x50 rectangle at (100, 0) and a wanted size of
            // 100x100, the scale is 2: the whole becomes 400x200 and the cut starts at (200, 0).
            // The minimum of 1 keeps a tiny result from becoming zero, which `LoadSvg` would take
            // as the natural size.
            whole = LoadSvg(found.file, std::max(1, static_cast<int>(std::lround(native->w * sx))),
                            std::max(1, static_cast<int>(std::lround(native->h * sy))));
            from = {static_cast<int>(std::lround(rect.x * sx)), static_cast<int>(std::lround(rect.y * sy)), w,
                    h};
        }
    } else {
        whole = ToArgb(SurfacePtr(IMG_Load(found.file.string().c_str())));
        if (cropped) {
            from = {rect.x, rect.y, rect.w, rect.h};
        }
    }
    // Also reached when the natural size of a cropped SVG could not be read, since `whole` is then
    // still null.
    if (!whole) {
        Log::Warning("cannot read {}: {}", found.file.string(), IMG_GetError());
        return nullptr;
    }
    // A crop always has a positive width, so zero means that none was set and the whole surface is
    // the source.
    if (from.w == 0) {
        from = {0, 0, whole->w, whole->h};
    }
    if (from.x == 0 && from.y == 0 && from.w == w && from.h == h && whole->w == w && whole->h == h) {
        return whole;
    }
    SurfacePtr out(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!out) {
        return nullptr;
    }
    // Without this, pixels would be blended onto the empty target instead of being copied with
    // their alpha.
    SDL_SetSurfaceBlendMode(whole.get(), SDL_BLENDMODE_NONE);
    if (from.w == w && from.h == h) {
        SDL_BlitSurface(whole.get(), &from, out.get(), nullptr);
    } else {
        SDL_Rect to{0, 0, w, h};
        // This stretch needs both surfaces in the same 32-bit format, which is why each source
        // went through `ToArgb`.
        SDL_SoftStretchLinear(whole.get(), &from, out.get(), &to);
    }
    return out;
}

}  // namespace engine
