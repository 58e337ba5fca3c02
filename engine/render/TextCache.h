#pragma once

#include "engine/render/RenderContext.h"
#include "engine/render/SdlHandles.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

struct SDL_Renderer;

namespace engine {

/// The font found for text, and whether it covers Chinese.
struct FontChoice {
    std::filesystem::path path;  // empty: none found
    long face = 0;               // face index inside a collection (.ttc)
};

/// Text rasterised with SDL_ttf into textures, kept in a small least-recently-used cache keyed by
/// (text, pixel size, wrap width, alignment). Lines are broken by BreakLines (TextLines.h) and stacked one
/// line skip of the font apart, each aligned inside the widest. Glyphs are white; the colour is applied
/// when drawing, so a label that fades or changes colour is rasterised once.
class TextCache {
public:
    struct Entry {
        TexturePtr texture;  // null for text that rasterises to nothing
        int w = 0;           // the widest line
        int h = 0;           // every line, blank ones included: lines x lineHeight
        int lines = 0;
        int lineHeight = 0;  // pixels from one line's top to the next
    };

    /// Finds a font that covers Chinese and English: `HT_FONT` if set, else a list of known system paths.
    /// Logs the choice ("font: <path>") or that text will not be drawn.
    TextCache();
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    void SetRenderer(SDL_Renderer* renderer) { renderer_ = renderer; }
    bool hasFont() const { return font_ != nullptr; }
    const FontChoice& font() const { return choice_; }
    /// The texture of `utf8` at `pixelSize`, wrapped at `wrapWidth` pixels (0: only at line breaks);
    /// nullptr when there is no font or nothing to draw.
    const Entry* Get(std::string_view utf8, int pixelSize, int wrapWidth, TextAlign align);
    /// The same text laid out, whether or not it shows anything (blank text has its lines, no texture);
    /// nullptr only when there is no font or no renderer.
    const Entry* Layout(std::string_view utf8, int pixelSize, int wrapWidth, TextAlign align);
    /// Forgets every texture (the renderer is going away or lost its textures).
    void Clear();
    /// Texts rasterised so far (cache misses).
    long long rasterisedCount() const { return rasterised_; }

    static constexpr size_t kCapacity = 64;

private:
    struct Slot {
        size_t hash = 0;
        std::string text;
        int pixelSize = 0;
        int wrapWidth = 0;
        TextAlign align = TextAlign::Left;
        std::uint64_t lastUse = 0;
        bool used = false;
        Entry entry;
    };
    void Rasterise(Slot& slot);

    FontChoice choice_;
    FontPtr font_;
    bool ttfStarted_ = false;
    int fontSize_ = 0;
    SDL_Renderer* renderer_ = nullptr;
    std::vector<Slot> slots_;
    std::uint64_t clock_ = 0;
    long long rasterised_ = 0;
};

}  // namespace engine
