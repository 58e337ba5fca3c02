#pragma once

#include "engine/core/Color.h"
#include "engine/render/RasterDiskCache.h"
#include "engine/render/SdlHandles.h"

#include <array>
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

/// One rasterisation of a picture: its texture at one scale.
struct TextureRaster {
    TexturePtr texture;
    int w = 0;  // the texture's size: the native size times the scale it was made at
    int h = 0;
    int scaleMilli = 0;      // the scale it was made at, in thousandths (0: not made)
    bool opaque = false;     // every pixel fully opaque: drawn untinted it can be copied instead of blended
    bool oneColour = false;  // an SVG of one colour (a dimming cover): drawn upright it can be a filled rect
    Color colour;
    std::uint64_t lastUse = 0;  // the cache's frame when it was last asked for
};

/// A picture loaded from a resource path, with the size the art was made at. An SVG keeps up to
/// `kRasters` rasterisations, one per scale it is drawn at (world sprites and UI pictures can be drawn at
/// different scales); a PNG has one, at its own size.
struct TextureEntry {
    static constexpr int kRasters = 2;
    int nativeW = 0;  // the picture's own size in pixels (an SVG's width and height)
    int nativeH = 0;
    std::filesystem::path svg;  // the SVG file, rasterised when first drawn at a scale; empty for a PNG
    bool failed = false;        // the SVG could not be rasterised: it draws nothing
    std::array<TextureRaster, kRasters> rasters;
    // The size it was last drawn at other than its scene's, and for how many drawn frames in a row.
    struct Held {
        int scaleMilli = 0;
        std::uint64_t frame = 0;
        int frames = 0;
        bool mixed = false;
        int made = 0;  // rasterisations made for a size it kept
    } held;
    std::string path;  // the resource path it was loaded from
};

class TextureCache {
public:
    struct PathHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };

    explicit TextureCache(std::filesystem::path assetDir);

    void SetRenderer(SDL_Renderer* renderer) { renderer_ = renderer; }
    /// SVGs are rasterised from now on at `scale` times their native size (in thousandths, and at least
    /// `kSmallestScale`), so that they are drawn about one to one: crisp where the screen shows more than
    /// one pixel per native pixel, and not scaled down at every copy where it shows less (a small window).
    static constexpr float kSmallestScale = 0.1f;
    void SetSvgScale(float scale);
    float svgScale() const { return static_cast<float>(scaleMilli_) / 1000.0f; }
    /// The scale `SetSvgScale(scale)` would set, in thousandths.
    static int ScaleMilli(float scale);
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
    /// The rasterisation of an entry from `Get` at the current scale, made now if it was not yet;
    /// nullptr when the picture cannot be read after all (logged once, and listed as missing).
    const TextureRaster* Raster(const TextureEntry& entry);
    /// The rasterisation to draw `entry` with where its drawing shows a native pixel at `base` output
    /// pixels (the world's or a canvas's scale) and this copy shows it at `shown`:
    ///   - about `base`: the one made at `base`;
    ///   - a size it has kept for `kHeldFrames` drawn frames (a picture scaled once and left so, drawn at
    ///     one size only), up to `kHeldSizes` times: one made at `shown`, drawn one to one;
    ///   - bigger, while it changes (a picture growing, pulsing, a figure's part): one at least as big
    ///     as shown and at most twice that, made in steps of a quarter above `base`, so that few are made;
    ///   - smaller, while it changes: the one made at `base`.
    /// None is made more than 4096 pixels across. Sets the current scale to the one used.
    const TextureRaster* RasterFor(const TextureEntry& entry, float base, float shown);
    static constexpr int kHeldFrames = 10;
    /// A picture is made for a size it kept this many times at most: one whose size keeps coming back to
    /// rest at others (a figure breathing) is animated, and stays on the scene's.
    static constexpr int kHeldSizes = 2;
    /// The texture of `Raster(entry)`, or nullptr.
    SDL_Texture* Texture(const TextureEntry& entry);
    /// Pictures rasterised from now on are noted in `used`, as "<scale in thousandths> <path>" (null: none
    /// are). `Note` adds one that is shown later (drawn invisible now).
    using UsedSet = std::unordered_set<std::string, PathHash, std::equal_to<>>;
    void NoteUsed(UsedSet* used) { used_ = used; }
    bool noting() const { return used_ != nullptr; }
    void Note(const TextureEntry& entry);
    /// Starts a frame: rasterisations asked for from now on count as used in it.
    void BeginFrame() { ++frame_; }
    std::uint64_t frame() const { return frame_; }
    /// Drops the SVG rasterisations not asked for since `frame` (they are made again, or read back from
    /// the disk cache, when next drawn). Entries, and so their native sizes, stay.
    void DropUnusedSince(std::uint64_t frame);
    /// Forgets every texture (the renderer is going away or lost its textures); the missing list stays.
    void Clear() { entries_.clear(); }
    /// Every path asked for that could not be loaded, in the order first asked for.
    const std::vector<std::string>& missing() const { return missing_; }
    size_t loadedCount() const { return entries_.size(); }
    /// How many rasterisations are held now.
    size_t rasterCount() const;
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
    /// `vector`: rasterised from an SVG, where a picture of one colour is a drawn cover (a PNG is kept a
    /// picture, whatever it holds).
    bool MakeTexture(TextureRaster& raster, SurfacePtr surface, bool vector);
    SurfacePtr RasteriseSvg(const std::filesystem::path& file, int nativeW, int nativeH);
    TextureRaster& SlotFor(TextureEntry& entry);
    /// Notes that `entry` is drawn at `scaleMilli` in this frame; whether it has been for `kHeldFrames`.
    bool HeldAt(TextureEntry& entry, int scaleMilli) const;
    void Fail(std::string_view path, std::string_view why);

    std::filesystem::path assetDir_;
    int scaleMilli_ = 1000;
    std::uint64_t frame_ = 1;
    bool smooth_ = false;
    SDL_Renderer* renderer_ = nullptr;
    std::filesystem::path diskDir_;
    std::unique_ptr<RasterDiskCache> disk_;
    std::optional<std::uint64_t> keepOnDisk_;  // the key of the surface being made into a texture
    int rasterised_ = 0;
    int diskHits_ = 0;
    std::unordered_map<std::string, TextureEntry, PathHash, std::equal_to<>> entries_;
    UsedSet* used_ = nullptr;
    std::string noteKey_;  // kept to note without allocating once grown
    std::vector<std::string> missing_;
};

}  // namespace engine
