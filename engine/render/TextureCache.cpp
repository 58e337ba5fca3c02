#include "engine/render/TextureCache.h"

#include "engine/core/Resources.h"

#include "engine/core/Log.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>

namespace engine {

TextureCache::TextureCache(std::filesystem::path assetDir)
    : assetDir_(std::move(assetDir)), svgScale_(1.0f) {}

bool TextureCache::IsSafeResourcePath(std::string_view path) {
    return engine::IsSafeResourcePath(path);
}

const TextureEntry* TextureCache::Get(std::string_view path) {
    auto it = entries_.find(path);
    if (it == entries_.end()) {
        it = entries_.emplace(std::string(path), Load(path)).first;
    }
    return it->second.texture ? &it->second : nullptr;
}

namespace {

SurfacePtr LoadSvg(const std::filesystem::path& file, float scale, int& nativeW, int& nativeH) {
    SDL_RWops* rw = SDL_RWFromFile(file.string().c_str(), "rb");
    if (rw == nullptr) {
        return nullptr;
    }
    SurfacePtr native(IMG_LoadSVG_RW(rw));
    if (!native) {
        SDL_RWclose(rw);
        return nullptr;
    }
    nativeW = native->w;
    nativeH = native->h;
    if (scale == 1.0f) {
        SDL_RWclose(rw);
        return native;
    }
    SDL_RWseek(rw, 0, RW_SEEK_SET);
    SurfacePtr sized(IMG_LoadSizedSVG_RW(rw, std::max(1, static_cast<int>(std::lround(nativeW * scale))),
                                         std::max(1, static_cast<int>(std::lround(nativeH * scale)))));
    SDL_RWclose(rw);
    return sized ? std::move(sized) : std::move(native);
}

}  // namespace

TextureEntry TextureCache::Load(std::string_view path) {
    TextureEntry entry;
    // One warning per path, even when the cache is cleared and the path asked for again.
    auto fail = [&](std::string_view why) {
        if (std::find(missing_.begin(), missing_.end(), path) == missing_.end()) {
            Log::Warning("{}: {}", why, path);
            missing_.emplace_back(path);
        }
        return TextureEntry{};
    };
    if (!IsSafeResourcePath(path)) {
        return fail("texture path rejected (it leaves the asset folder)");
    }
    if (renderer_ == nullptr) {
        return fail("no renderer to load a texture for");
    }
    const std::string base(path);
    SurfacePtr surface;
    std::error_code ec;
    const std::filesystem::path svg = assetDir_ / (base + ".svg");
    const std::filesystem::path png = assetDir_ / (base + ".png");
    if (std::filesystem::is_regular_file(svg, ec)) {
        surface = LoadSvg(svg, svgScale_, entry.nativeW, entry.nativeH);
        if (!surface) {
            Log::Warning("cannot read {}: {}", svg.string(), IMG_GetError());
        }
    }
    if (!surface && std::filesystem::is_regular_file(png, ec)) {
        surface.reset(IMG_Load(png.string().c_str()));
        if (surface) {
            entry.nativeW = surface->w;
            entry.nativeH = surface->h;
        } else {
            Log::Warning("cannot read {}: {}", png.string(), IMG_GetError());
        }
    }
    if (!surface) {
        return fail("missing texture (no .svg or .png in the asset folder)");
    }
    // ARGB8888 is the format SDL's software blitters have fast paths for; GPU renderers take it too.
    if (surface->format->format != SDL_PIXELFORMAT_ARGB8888) {
        if (SurfacePtr converted{SDL_ConvertSurfaceFormat(surface.get(), SDL_PIXELFORMAT_ARGB8888, 0)}) {
            surface = std::move(converted);
        }
    }
    entry.texture.reset(SDL_CreateTextureFromSurface(renderer_, surface.get()));
    if (!entry.texture) {
        return fail(fmt::format("cannot make a texture ({})", SDL_GetError()));
    }
    entry.textureW = surface->w;
    entry.textureH = surface->h;
    SDL_SetTextureBlendMode(entry.texture.get(), SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(entry.texture.get(), smooth_ ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    return entry;
}

}  // namespace engine
