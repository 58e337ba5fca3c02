#pragma once

#include "engine/render/SdlHandles.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

struct SDL_Renderer;

namespace engine {

/// A texture loaded from a resource path, with the size the art was made at.
struct TextureEntry {
    TexturePtr texture;  // null when the art is missing
    int nativeW = 0;     // the picture's own size in pixels (an SVG's width and height)
    int nativeH = 0;
    int textureW = 0;  // the texture's size; larger than native when an SVG is rasterised scaled up
    int textureH = 0;
};

/// Textures by resource path (under the asset folder, without extension: ".svg" is tried, then ".png"),
/// each loaded once for one SDL renderer. A path that cannot be found, or that would leave the asset
/// folder, logs one warning and draws nothing.
class TextureCache {
public:
    explicit TextureCache(std::filesystem::path assetDir);

    void SetRenderer(SDL_Renderer* renderer) { renderer_ = renderer; }
    /// SVGs loaded from now on are rasterised at `scale` times their native size (at least 1), so that
    /// they stay crisp where the screen shows more than one pixel per native pixel.
    void SetSvgScale(float scale) { svgScale_ = scale > 1 ? scale : 1.0f; }
    float svgScale() const { return svgScale_; }
    /// Smooth (linear) scaling for textures loaded from now on; nearest otherwise. Software renderers
    /// scale blended copies several times faster with nearest.
    void SetSmoothScaling(bool smooth) { smooth_ = smooth; }
    /// The texture behind `path`, loading it on first use; nullptr when it is missing.
    const TextureEntry* Get(std::string_view path);
    /// Forgets every texture (the renderer is going away or lost its textures); the missing list stays.
    void Clear() { entries_.clear(); }
    /// Every path asked for that could not be loaded, in the order first asked for.
    const std::vector<std::string>& missing() const { return missing_; }
    size_t loadedCount() const { return entries_.size(); }

    /// Whether a resource path stays inside the asset folder: relative, no "..".
    static bool IsSafeResourcePath(std::string_view path);

private:
    struct Hash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    TextureEntry Load(std::string_view path);

    std::filesystem::path assetDir_;
    float svgScale_;
    bool smooth_ = false;
    SDL_Renderer* renderer_ = nullptr;
    std::unordered_map<std::string, TextureEntry, Hash, std::equal_to<>> entries_;
    std::vector<std::string> missing_;
};

}  // namespace engine
