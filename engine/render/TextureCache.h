#pragma once

#include "engine/render/RasterDiskCache.h"
#include "engine/render/SdlHandles.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

struct SDL_Renderer;

namespace engine {

/// A texture loaded from a resource path, with the size the art was made at.
struct TextureEntry {
    TexturePtr texture;  // null until first drawn (SVGs), or when the art is missing
    int nativeW = 0;     // the picture's own size in pixels (an SVG's width and height)
    int nativeH = 0;
    int textureW = 0;  // the texture's size; larger than native when an SVG is rasterised scaled up
    int textureH = 0;
    std::filesystem::path pendingSvg;  // an SVG whose size is known but which is not rasterised yet
    bool opaque = false;  // every pixel fully opaque: drawn untinted it can be copied instead of blended
};

/// Textures by resource path (under the asset folder, without extension: ".svg" is tried, then ".png"),
/// each loaded once for one SDL renderer. A path that cannot be found, or that would leave the asset
/// folder, logs one warning and draws nothing.
///
/// An SVG is rasterised once, at the scale it is drawn, when it is first drawn (`Texture`): its size comes
/// from the file's own width and height, so hidden pictures cost nothing. With a disk cache folder set,
/// rasterised pixels are kept there, keyed by the file's content and the scale, and read back on the next
/// start; a cache file that does not check out is ignored and the picture rasterised again.
class TextureCache {
public:
    struct PathHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };

    explicit TextureCache(std::filesystem::path assetDir);

    void SetRenderer(SDL_Renderer* renderer) { renderer_ = renderer; }
    /// SVGs loaded from now on are rasterised at `scale` times their native size (at least 1), so that
    /// they stay crisp where the screen shows more than one pixel per native pixel.
    void SetSvgScale(float scale) { svgScale_ = scale > 1 ? scale : 1.0f; }
    float svgScale() const { return svgScale_; }
    /// Smooth (linear) scaling for textures loaded from now on; nearest otherwise. Software renderers
    /// scale blended copies several times faster with nearest.
    void SetSmoothScaling(bool smooth) { smooth_ = smooth; }
    /// Where rasterised SVGs are kept between runs, within `budgetBytes`; empty (the default) keeps none.
    /// Created on first write; written in the background.
    void SetDiskCache(std::filesystem::path dir,
                      std::uintmax_t budgetBytes = RasterDiskCache::kDefaultBudgetBytes);
    const std::filesystem::path& diskCache() const { return diskDir_; }
    /// Waits until the rasterised art handed to the disk cache so far is written.
    void FlushDiskCache() {
        if (disk_) {
            disk_->Flush();
        }
    }
    /// The entry behind `path`, with its native size, found on first use; nullptr when it is missing.
    /// Its texture may not be made yet: draw through `Texture`.
    const TextureEntry* Get(std::string_view path);
    /// Whether `path` names a picture of the asset folder; nothing is loaded, logged or listed as missing.
    bool Exists(std::string_view path) const;
    /// The SDL texture of an entry from `Get`, rasterising it now if it was not yet; nullptr when the
    /// picture cannot be read after all (logged once, and listed as missing).
    SDL_Texture* Texture(const TextureEntry& entry);
    /// Paths that `Get` finds from now on are added to `used` (null: none are noted).
    void NoteUsedPaths(std::unordered_set<std::string, PathHash, std::equal_to<>>* used) { used_ = used; }
    /// Forgets every texture (the renderer is going away or lost its textures); the missing list stays.
    void Clear() { entries_.clear(); }
    /// Every path asked for that could not be loaded, in the order first asked for.
    const std::vector<std::string>& missing() const { return missing_; }
    size_t loadedCount() const { return entries_.size(); }
    /// How many SVGs were rasterised, and how many were read back from the disk cache instead.
    int rasterisedCount() const { return rasterised_; }
    int diskHitCount() const { return diskHits_; }

    /// Whether a resource path stays inside the asset folder: relative, no "..".
    static bool IsSafeResourcePath(std::string_view path);
    /// The width and height an SVG document declares on its root element, in whole pixels; false when
    /// they are missing or not plain pixel numbers.
    static bool ReadSvgSize(std::string_view document, int& w, int& h);

private:
    TextureEntry Load(std::string_view path);
    bool MakeTexture(TextureEntry& entry, SurfacePtr surface);
    SurfacePtr RasteriseSvg(const std::filesystem::path& file, int nativeW, int nativeH);
    void Fail(std::string_view path, std::string_view why);

    std::filesystem::path assetDir_;
    float svgScale_;
    bool smooth_ = false;
    SDL_Renderer* renderer_ = nullptr;
    std::filesystem::path diskDir_;
    std::unique_ptr<RasterDiskCache> disk_;
    std::optional<std::uint64_t> keepOnDisk_;  // the key of the surface being made into a texture
    int rasterised_ = 0;
    int diskHits_ = 0;
    std::unordered_map<std::string, TextureEntry, PathHash, std::equal_to<>> entries_;
    std::unordered_set<std::string, PathHash, std::equal_to<>>* used_ = nullptr;
    std::vector<std::string> missing_;
};

}  // namespace engine
