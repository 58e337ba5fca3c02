/*
 * Turns resource paths into SDL textures, rasterising SVGs at the scale they are drawn at and
 * loading PNGs once at their own size. Get finds or loads an entry, which for an SVG is often only
 * its size and file. Raster then supplies the texture for the current scale, read from the disk
 * cache if one is set and has it, else made from the document. RasterFor chooses that scale for
 * one copy and leaves it in scaleMilli_. The renderer must be set before the first Get, because a
 * failed load stays in entries_ until Clear. Frame numbers from BeginFrame drive both eviction and
 * the held-size streak.
 */
#include "engine/render/TextureCache.h"

#include "engine/core/Resources.h"

#include "engine/core/Log.h"
#include "engine/render/RasterDiskCache.h"

#include <SDL.h>
#include <SDL_image.h>
#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <iterator>
#include <optional>
#include <utility>

namespace engine {
namespace {

// `out` is untouched when the file cannot be opened; after a read error it may hold only part of
// the file.
bool ReadFile(const std::filesystem::path& file, std::string& out) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        return false;
    }
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

// The value of attribute `name` in an element's text, or empty.
std::string_view Attribute(std::string_view element, std::string_view name) {
    size_t at = 0;
    while ((at = element.find(name, at)) != std::string_view::npos) {
        // The name must follow white space, or asking for `width` would match the end of
        // `stroke-width`. Such a partial match is stepped over and the search goes on.
        const bool wordStart = at > 0 && (element[at - 1] == ' ' || element[at - 1] == '\n' ||
                                          element[at - 1] == '\t' || element[at - 1] == '\r');
        size_t i = at + name.size();
        while (i < element.size() && element[i] == ' ') {
            ++i;
        }
        if (wordStart && i < element.size() && element[i] == '=') {
            ++i;
            while (i < element.size() && element[i] == ' ') {
                ++i;
            }
            if (i < element.size() && (element[i] == '"' || element[i] == '\'')) {
                const size_t end = element.find(element[i], i + 1);
                if (end != std::string_view::npos) {
                    return element.substr(i + 1, end - i - 1);
                }
            }
            // The attribute was found, but its value is unquoted or its quote never closes. That
            // counts as no value, and no later match is tried.
            return {};
        }
        at += name.size();
    }
    return {};
}

// Accepts "24" and "24px", both giving 24. Fractions, percentages, other units, leading spaces,
// zero, negatives and numbers too big for an int are refused, and `out` is then left alone.
bool WholePixels(std::string_view value, int& out) {
    if (value.size() > 2 && value.substr(value.size() - 2) == "px") {
        value.remove_suffix(2);
    }
    int v = 0;
    const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), v);
    if (ec != std::errc{} || end != value.data() + value.size() || v <= 0) {
        return false;
    }
    out = v;
    return true;
}

// Rounds to the nearest pixel but never below 1, so a tiny picture keeps a valid size: 33 at 1500
// gives 49.5, so 50, while 4 at 100 gives 0.4, so 1.
int ScaledSize(int native, int scaleMilli) {
    return scaleMilli == 1000
               ? native
               : std::max(1,
                          static_cast<int>(std::lround(static_cast<double>(native) * scaleMilli / 1000.0)));
}

// `w` and `h` are ignored when `native` is set. The stream only points into `bytes`, and the SVG
// loaders do not close it, so it is closed here whether or not loading worked.
SDL_Surface* RasteriseBytes(const std::string& bytes, int w, int h, bool native) {
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (rw == nullptr) {
        return nullptr;
    }
    SDL_Surface* s = native ? IMG_LoadSVG_RW(rw) : IMG_LoadSizedSVG_RW(rw, w, h);
    SDL_RWclose(rw);
    return s;
}

// Whether every pixel of an ARGB8888 surface is fully opaque (backgrounds are: blending them is wasted).
bool Opaque(const SDL_Surface& s) {
    if (s.format->format != SDL_PIXELFORMAT_ARGB8888) {
        return false;
    }
    for (int y = 0; y < s.h; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s.pixels) + y * s.pitch);
        // ANDing a row keeps an alpha bit only if every pixel has it, so one test per row is
        // enough. Rows are stepped by `pitch`, which may be larger than the width times 4.
        Uint32 all = 0xff000000u;
        for (int x = 0; x < s.w; ++x) {
            all &= row[x];
        }
        if ((all & 0xff000000u) != 0xff000000u) {
            return false;
        }
    }
    return true;
}

// Whether every pixel of an ARGB8888 surface is one colour (a dimming cover): its pixel, or none.
std::optional<Uint32> OneColour(const SDL_Surface& s) {
    if (s.format->format != SDL_PIXELFORMAT_ARGB8888 || s.w <= 0 || s.h <= 0) {
        return std::nullopt;
    }
    const Uint32 first = *static_cast<const Uint32*>(s.pixels);
    for (int y = 0; y < s.h; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s.pixels) + y * s.pitch);
        // XOR with the first pixel is zero only for an equal one, and OR collects any difference,
        // alpha included, so each row needs a single test.
        Uint32 differs = 0;
        for (int x = 0; x < s.w; ++x) {
            differs |= row[x] ^ first;
        }
        if (differs != 0) {
            return std::nullopt;
        }
    }
    return first;
}

}  // namespace

TextureCache::TextureCache(std::filesystem::path assetDir) : assetDir_(std::move(assetDir)) {}

// Whole thousandths let scales be compared exactly, with no float error: 1.2504 and 1.25 both give
// 1250. Anything under kSmallestScale gives 100.
int TextureCache::ScaleMilli(float scale) {
    return static_cast<int>(std::lround(static_cast<double>(std::max(scale, kSmallestScale)) * 1000.0));
}

void TextureCache::SetSvgScale(float scale) {
    scaleMilli_ = ScaleMilli(scale);
}

// An empty `dir` leaves disk_ null, which RasteriseSvg takes as a sign to skip the key, the lookup
// and the later write.
void TextureCache::SetDiskCache(std::filesystem::path dir, std::uintmax_t budgetBytes) {
    disk_.reset();  // what the old one still had queued is written first
    diskDir_ = std::move(dir);
    if (!diskDir_.empty()) {
        disk_ = std::make_unique<RasterDiskCache>(diskDir_, budgetBytes);
    }
}

bool TextureCache::IsSafeResourcePath(std::string_view path) {
    // The qualification matters: without it the name would find this member and call itself for
    // ever.
    return engine::IsSafeResourcePath(path);
}

bool TextureCache::ReadSvgSize(std::string_view document, int& w, int& h) {
    size_t at = document.find("<svg");
    // Skips longer tag names that merely begin with "<svg": white space must follow the name.
    while (at != std::string_view::npos && at + 4 < document.size() &&
           !(document[at + 4] == ' ' || document[at + 4] == '\n' || document[at + 4] == '\t' ||
             document[at + 4] == '\r')) {
        at = document.find("<svg", at + 4);
    }
    if (at == std::string_view::npos) {
        return false;
    }
    const size_t end = document.find('>', at);
    if (end == std::string_view::npos) {
        return false;
    }
    const std::string_view element = document.substr(at, end - at);
    int pw = 0;
    int ph = 0;
    // Both sizes are parsed into locals first, so the caller's `w` and `h` change only when the
    // whole read succeeds.
    if (!WholePixels(Attribute(element, "width"), pw) || !WholePixels(Attribute(element, "height"), ph)) {
        return false;
    }
    w = pw;
    h = ph;
    return true;
}

// A failed load is stored as well, so a missing path costs the file lookups once. The pointer
// stays good as other entries are added, since unordered_map does not move its elements, but Clear
// ends it.
const TextureEntry* TextureCache::Get(std::string_view path) {
    auto it = entries_.find(path);
    if (it == entries_.end()) {
        it = entries_.emplace(std::string(path), Load(path)).first;
    }
    const TextureEntry& e = it->second;
    return (e.rasters[0].texture || !e.svg.empty()) && !e.failed ? &e : nullptr;
}

bool TextureCache::Exists(std::string_view path) const {
    if (entries_.find(path) != entries_.end()) {
        return true;
    }
    if (!IsSafeResourcePath(path)) {
        return false;
    }
    std::error_code ec;
    // The extension is appended, not substituted, so a dot in the name survives: "icon.v2" looks
    // for "icon.v2.svg". The error_code overloads report a failed lookup as false instead of
    // throwing.
    const std::string base(path);
    return std::filesystem::is_regular_file(assetDir_ / (base + ".svg"), ec) ||
           std::filesystem::is_regular_file(assetDir_ / (base + ".png"), ec);
}

SDL_Texture* TextureCache::Texture(const TextureEntry& entry) {
    const TextureRaster* r = Raster(entry);
    return r != nullptr ? r->texture.get() : nullptr;
}

const TextureRaster* TextureCache::Raster(const TextureEntry& entry) {
    // Entries belong to this cache; only their rasterisations are filled in late.
    auto& e = const_cast<TextureEntry&>(entry);
    if (e.svg.empty()) {
        TextureRaster& only = e.rasters[0];  // a PNG, or a picture made in memory
        only.lastUse = frame_;
        return only.texture ? &only : nullptr;
    }
    if (e.failed) {
        return nullptr;
    }
    for (TextureRaster& r : e.rasters) {
        if (r.scaleMilli == scaleMilli_ && r.texture) {
            r.lastUse = frame_;
            Note(e);
            return &r;
        }
    }
    // With no free slot this reuses the one drawn longest ago, which destroys its texture. A
    // TextureRaster pointer kept from an earlier call may therefore come to describe another
    // scale.
    TextureRaster& slot = SlotFor(e);
    slot = TextureRaster{};
    SurfacePtr surface = RasteriseSvg(e.svg, e.nativeW, e.nativeH);
    if (!surface || !MakeTexture(slot, std::move(surface), true)) {
        // Failure holds for the whole entry: Get and Raster return nullptr from here on without
        // reading the file again, until Clear.
        e.failed = true;
        Fail(e.path, "cannot rasterise texture");
        return nullptr;
    }
    slot.scaleMilli = scaleMilli_;
    slot.lastUse = frame_;
    Note(e);
    return &slot;
}

const TextureRaster* TextureCache::RasterFor(const TextureEntry& entry, float base, float shown) {
    constexpr float kStep = 1.25f;
    // Within this share of the scene's scale a copy is drawn from the picture made for the scene.
    constexpr float kSame = 0.02f;
    // No picture is made more than this many pixels across, however far it is blown up.
    constexpr float kLargestSide = 4096;
    // For a picture 512 pixels on its longer side this is 8, as 512 x 8 = 4096. The 1 in the list
    // prevents a division by zero.
    const float largest = kLargestSide / static_cast<float>(std::max({entry.nativeW, entry.nativeH, 1}));
    shown = std::min(shown, largest);
    // Written as !(shown > 0) so that NaN is caught too. With a base of 2, sizes from about 1.96
    // to 2.04 use the base picture.
    if (entry.svg.empty() || !(shown > 0) || std::fabs(shown - base) <= base * kSame) {
        SetSvgScale(base);
        return Raster(entry);
    }
    const int exact = ScaleMilli(shown);
    // An exact match is used before HeldAt is asked, so drawing at a size already made neither
    // extends the streak nor uses up one of the kHeldSizes.
    for (const TextureRaster& r : entry.rasters) {
        if (r.texture && r.scaleMilli == exact) {
            SetSvgScale(shown);
            return Raster(entry);
        }
    }
    auto& mine = const_cast<TextureEntry&>(entry);  // entries belong to this cache
    // HeldAt has to come first: it records this frame's size, and must do so even once `made` has
    // reached its limit.
    if (HeldAt(mine, exact) && mine.held.made < kHeldSizes) {
        ++mine.held.made;
        SetSvgScale(shown);  // made for the size it keeps: drawn one to one
        return Raster(entry);
    }
    if (!(shown > base * kStep)) {
        SetSvgScale(base);  // smaller, or a little bigger, while it changes
        return Raster(entry);
    }
    // Reusing a picture up to twice too big saves making another as the size drifts. Raster finds
    // it because `made` converts back to the same thousandths.
    for (const TextureRaster& r : entry.rasters) {
        const float made = static_cast<float>(r.scaleMilli) / 1000.0f;
        if (r.texture && made >= shown && made <= shown * 2) {
            SetSvgScale(made);
            return Raster(entry);
        }
    }
    // Climbs from the base in factors of 1.25. With base 1 and shown 1.4 it goes 1, 1.25, 1.5625
    // and stops; a later copy shown at 1.5 then reuses that picture in the loop above.
    float scale = std::max(base, kSmallestScale);
    while (scale < shown) {
        scale *= kStep;
    }
    // The last step may overshoot the side limit, so it is cut back to `largest`, though never
    // below the base scale.
    scale = std::min(scale, std::max(largest, base));
    SetSvgScale(scale);
    return Raster(entry);
}

// Const for the cache, but it updates the entry's streak. The streak grows by one per frame,
// however often the entry is drawn in it, and the answer turns true on the tenth consecutive frame
// at one size.
bool TextureCache::HeldAt(TextureEntry& entry, int scaleMilli) const {
    TextureEntry::Held& held = entry.held;
    if (held.frame != frame_) {
        // A skipped frame, another size or a mixed previous frame restarts the count at 1.
        const bool continues = held.frame + 1 == frame_ && !held.mixed && held.scaleMilli == scaleMilli;
        held.frames = continues ? held.frames + 1 : 1;
        held.frame = frame_;
        held.scaleMilli = scaleMilli;
        held.mixed = false;
    } else if (held.scaleMilli != scaleMilli) {
        held.mixed = true;  // drawn at two sizes in one frame: no one size to make it for
    }
    return !held.mixed && held.frames >= kHeldFrames;
}

// Prefers an empty slot; otherwise picks the smallest lastUse, and the earlier slot on a tie. The
// caller resets what it gets.
TextureRaster& TextureCache::SlotFor(TextureEntry& entry) {
    TextureRaster* oldest = &entry.rasters[0];
    for (TextureRaster& r : entry.rasters) {
        if (!r.texture) {
            return r;
        }
        if (r.lastUse < oldest->lastUse) {
            oldest = &r;
        }
    }
    return *oldest;
}

// Only SVGs are noted, as only they depend on the scale. It uses scaleMilli_ as it is now, so the
// scale must be set before the call.
void TextureCache::Note(const TextureEntry& entry) {
    if (used_ == nullptr || entry.svg.empty()) {
        return;
    }
    noteKey_.clear();
    fmt::format_to(std::back_inserter(noteKey_), "{} {}", scaleMilli_, entry.path);
    // Looking up first avoids building a new string in the set for a key already there, which is
    // the usual case when a picture is drawn every frame.
    if (used_->find(noteKey_) == used_->end()) {
        used_->emplace(noteKey_);
    }
}

void TextureCache::DropUnusedSince(std::uint64_t frame) {
    for (auto& [path, e] : entries_) {
        if (e.svg.empty()) {
            continue;  // a PNG is loaded once, with its entry
        }
        for (TextureRaster& r : e.rasters) {
            if (r.texture && r.lastUse < frame) {
                // Resetting the whole slot also clears its scale, and SlotFor then sees it as
                // free.
                r = TextureRaster{};
            }
        }
    }
}

size_t TextureCache::rasterCount() const {
    size_t n = 0;
    for (const auto& [path, e] : entries_) {
        for (const TextureRaster& r : e.rasters) {
            n += r.texture ? 1 : 0;
        }
    }
    return n;
}

void TextureCache::Fail(std::string_view path, std::string_view why) {
    // One warning per path, even when the cache is cleared and the path asked for again.
    if (std::find(missing_.begin(), missing_.end(), path) == missing_.end()) {
        Log::Warning("{}: {}", why, path);
        missing_.emplace_back(path);
    }
}

// Makes the surface for scaleMilli_, not yet a texture. Returns null if the file cannot be read or
// rasterised.
SurfacePtr TextureCache::RasteriseSvg(const std::filesystem::path& file, int nativeW, int nativeH) {
    std::string bytes;
    if (!ReadFile(file, bytes)) {
        Log::Warning("cannot read {}", file.string());
        return nullptr;
    }
    const int w = ScaledSize(nativeW, scaleMilli_);
    const int h = ScaledSize(nativeH, scaleMilli_);
    const float scale = svgScale();
    // The key comes from the file's bytes, not its path, so an edited picture does not depend on
    // its old key. Scale and pixel size are passed to the lookup separately.
    const std::uint64_t key = disk_ ? RasterDiskCache::ContentKey(bytes) : 0;
    if (disk_) {
        if (SurfacePtr cached = disk_->Read(key, scale, w, h)) {
            ++diskHits_;
            // Returns before keepOnDisk_ is set, so a picture that came from the disk is not
            // written back to it.
            return cached;
        }
    }
    // At scale 1 the document's own size is what is drawn; otherwise straight to the drawn size.
    SurfacePtr surface(RasteriseBytes(bytes, w, h, scaleMilli_ == 1000));
    if (!surface) {
        Log::Warning("cannot read {}: {}", file.string(), IMG_GetError());
        return nullptr;
    }
    ++rasterised_;
    if (surface->format->format != SDL_PIXELFORMAT_ARGB8888) {
        if (SurfacePtr converted{SDL_ConvertSurfaceFormat(surface.get(), SDL_PIXELFORMAT_ARGB8888, 0)}) {
            surface = std::move(converted);
        }
    }
    if (disk_) {
        keepOnDisk_ = key;  // handed to the disk cache once its texture is made
    }
    return surface;
}

bool TextureCache::MakeTexture(TextureRaster& entry, SurfacePtr surface, bool vector) {
    // Taken and cleared before anything can fail, so a key cannot linger and be attached to the
    // next picture's surface.
    const std::optional<std::uint64_t> keep = std::exchange(keepOnDisk_, std::nullopt);
    // ARGB8888 is the format SDL's software blitters have fast paths for; GPU renderers take it too.
    if (surface->format->format != SDL_PIXELFORMAT_ARGB8888) {
        if (SurfacePtr converted{SDL_ConvertSurfaceFormat(surface.get(), SDL_PIXELFORMAT_ARGB8888, 0)}) {
            surface = std::move(converted);
        }
    }
    entry.texture.reset(SDL_CreateTextureFromSurface(renderer_, surface.get()));
    if (!entry.texture) {
        Log::Warning("cannot make a texture ({})", SDL_GetError());
        return false;
    }
    // Size and flags are read from the surface here because WriteLater below takes it away.
    entry.w = surface->w;
    entry.h = surface->h;
    entry.opaque = Opaque(*surface);
    entry.oneColour = false;
    if (const std::optional<Uint32> c = vector ? OneColour(*surface) : std::nullopt) {
        entry.oneColour = true;
        // Unpacks ARGB: 0x80102030 gives red 16, green 32, blue 48 and alpha 128.
        entry.colour = Color::Rgb(static_cast<int>((*c >> 16) & 0xff), static_cast<int>((*c >> 8) & 0xff),
                                  static_cast<int>(*c & 0xff), static_cast<int>(*c >> 24));
    }
    if (keep) {
        disk_->WriteLater(*keep, svgScale(), std::move(surface));  // the texture has its own pixels
    }
    SDL_SetTextureBlendMode(entry.texture.get(), SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(entry.texture.get(), smooth_ ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    return true;
}

// Failures return an entry with neither an SVG path nor a texture, which Get turns into nullptr.
// An SVG wins over a PNG of the same name, and the PNG is the fallback when the SVG cannot be
// read.
TextureEntry TextureCache::Load(std::string_view path) {
    TextureEntry entry;
    entry.path = std::string(path);
    if (!IsSafeResourcePath(path)) {
        Fail(path, "texture path rejected (it leaves the asset folder)");
        return entry;
    }
    if (renderer_ == nullptr) {
        Fail(path, "no renderer to load a texture for");
        return entry;
    }
    const std::string base(path);
    SurfacePtr surface;
    std::error_code ec;
    const std::filesystem::path svg = assetDir_ / (base + ".svg");
    const std::filesystem::path png = assetDir_ / (base + ".png");
    if (std::filesystem::is_regular_file(svg, ec)) {
        std::string bytes;
        if (ReadFile(svg, bytes) && ReadSvgSize(bytes, entry.nativeW, entry.nativeH)) {
            entry.svg = svg;  // rasterised when first drawn, at the scale it is drawn
            return entry;
        }
        // No plain size of its own: rasterise once at native size to learn it.
        if (SurfacePtr measured{RasteriseBytes(bytes, 0, 0, true)}) {
            ++rasterised_;
            entry.nativeW = measured->w;
            entry.nativeH = measured->h;
            entry.svg = svg;
            // The measuring surface is at native size, so it can serve as the texture only at
            // scale 1. Otherwise it is dropped, and Raster makes the right size when the picture
            // is drawn.
            if (scaleMilli_ == 1000 && MakeTexture(entry.rasters[0], std::move(measured), true)) {
                entry.rasters[0].scaleMilli = scaleMilli_;
                entry.rasters[0].lastUse = frame_;
            }
            return entry;
        }
        Log::Warning("cannot read {}: {}", svg.string(), IMG_GetError());
    }
    if (std::filesystem::is_regular_file(png, ec)) {
        surface.reset(IMG_Load(png.string().c_str()));
        if (surface) {
            entry.nativeW = surface->w;
            entry.nativeH = surface->h;
        } else {
            Log::Warning("cannot read {}: {}", png.string(), IMG_GetError());
        }
    }
    if (!surface) {
        Fail(path, "missing texture (no .svg or .png in the asset folder)");
        return TextureEntry{};
    }
    if (!MakeTexture(entry.rasters[0], std::move(surface), false)) {
        Fail(path, "cannot make a texture");
        return TextureEntry{};
    }
    // A PNG stays at its native size whatever scaleMilli_ says; Raster returns this slot without
    // comparing scales.
    entry.rasters[0].scaleMilli = 1000;
    return entry;
}

}  // namespace engine
