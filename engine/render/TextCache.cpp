/*
 * Turns UTF-8 text into white textures and keeps them in a fixed set of slots, replacing the least
 * recently used. The constructor starts SDL_ttf and picks one font covering Chinese and Latin.
 * After that a request goes through a slot search, and only a miss breaks the text into lines,
 * renders each and stacks them in one texture. The single font is resized as requests need, so its
 * current size is state shared by all slots. Without a font or a renderer, requests give null.
 */
#include "engine/render/TextCache.h"

#include "engine/core/Log.h"
#include "engine/render/TextLines.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace engine {
namespace {

// Fonts with Chinese and Latin glyphs, best first. Debian's fonts-noto-cjk provides the first two.
constexpr const char* kKnownFonts[] = {
    "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc",
    "/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc",
    "/usr/share/fonts/noto-cjk/NotoSansCJK-Regular.ttc",
    "/usr/share/fonts/google-noto-cjk/NotoSansCJK-Regular.ttc",
    "/usr/share/fonts/truetype/noto/NotoSansCJK-Regular.ttc",
    "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc",
    "/usr/share/fonts/truetype/wqy/wqy-zenhei.ttc",
    "/usr/share/fonts/wenquanyi/wqy-microhei/wqy-microhei.ttc",
    "/usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf",
    "/usr/share/fonts/truetype/arphic/uming.ttc",
};

// Only the size a face is opened at; Rasterise resizes the chosen font to what each text needs.
constexpr int kProbeSize = 16;
constexpr long kMaxFacesProbed = 16;

// One common Chinese character (U+4E2D) and one Latin letter stand for their whole scripts.
bool Covers(TTF_Font* f) {
    return TTF_GlyphIsProvided32(f, 0x4E2D) != 0 && TTF_GlyphIsProvided32(f, 'A') != 0;
}

// Matches the suffix as a separate word: "Noto Sans CJK SC" passes, "Noto Sans CJK JP" does not. A
// face without a family name fails.
bool IsSimplifiedChinese(TTF_Font* f) {
    const char* family = TTF_FontFaceFamilyName(f);
    const std::string_view name = family != nullptr ? family : "";
    return name.ends_with(" SC") || name.find(" SC ") != std::string_view::npos;
}

// The simplified-Chinese face of the Noto CJK collections; tried first so a start opens one face only.
constexpr long kLikelySimplifiedFace = 2;

// Opens the face of `path` that covers Chinese, preferring a simplified-Chinese face of a collection.
FontPtr OpenCovering(const std::string& path, long& faceOut) {
    // A file with fewer faces fails to open at this index, and a face of another region fails the
    // name test; both fall through to the scan.
    if (FontPtr likely{TTF_OpenFontIndex(path.c_str(), kProbeSize, kLikelySimplifiedFace)};
        likely && Covers(likely.get()) && IsSimplifiedChinese(likely.get())) {
        faceOut = kLikelySimplifiedFace;
        return likely;
    }
    FontPtr first(TTF_OpenFontIndex(path.c_str(), kProbeSize, 0));
    if (!first) {
        return nullptr;
    }
    const long faces = std::min(TTF_FontFaces(first.get()), kMaxFacesProbed);
    long chosen = -1;
    FontPtr chosenFont;
    for (long i = 0; i < faces; ++i) {
        // Face 0 is already open from counting the faces, so it is moved in rather than opened
        // again.
        FontPtr f = i == 0 ? std::move(first) : FontPtr(TTF_OpenFontIndex(path.c_str(), kProbeSize, i));
        if (!f || !Covers(f.get())) {
            continue;
        }
        if (IsSimplifiedChinese(f.get())) {
            faceOut = i;
            return f;
        }
        // Remembers the first covering face as the fallback, while the scan goes on looking for a
        // simplified-Chinese one.
        if (chosen < 0) {
            chosen = i;
            chosenFont = std::move(f);
        }
    }
    // When no face covers, this is -1 beside a null font, so the caller must test the font before
    // using the face.
    faceOut = chosen;
    return chosenFont;
}

}  // namespace

TextCache::TextCache() : slots_(kCapacity) {
    if (TTF_Init() != 0) {
        Log::Warning("SDL_ttf cannot start ({}); text will not be drawn", TTF_GetError());
        return;
    }
    ttfStarted_ = true;
    std::vector<std::string> candidates;
    // A font named in the environment goes ahead of the known ones; if it is missing or
    // unsuitable, the search carries on with the list.
    if (const char* env = std::getenv("HT_FONT"); env != nullptr && *env != '\0') {
        candidates.emplace_back(env);
    }
    for (const char* p : kKnownFonts) {
        candidates.emplace_back(p);
    }
    for (const std::string& path : candidates) {
        std::error_code ec;
        // The error_code overload keeps an unreadable path from throwing; it just counts as
        // absent.
        if (!std::filesystem::is_regular_file(path, ec)) {
            continue;
        }
        long face = 0;
        if (FontPtr f = OpenCovering(path, face)) {
            font_ = std::move(f);
            fontSize_ = kProbeSize;
            choice_ = {path, face};
            Log::Info("font: {}{}", path, face != 0 ? fmt::format(" (face {})", face) : std::string());
            return;
        }
        Log::Warning("font {} cannot be opened or lacks Chinese; skipped", path);
    }
    Log::Warning("no font covering Chinese found; text will not be drawn");
}

TextCache::~TextCache() {
    // Textures and font go before TTF_Quit: a font must not be closed after the library has shut
    // down.
    slots_.clear();
    font_.reset();
    if (ttfStarted_) {
        TTF_Quit();
    }
}

// Frees the textures but keeps the slots, so each text is rasterised anew when next asked for.
void TextCache::Clear() {
    for (Slot& s : slots_) {
        s.entry = {};
        s.used = false;
    }
}

// Hides entries without a texture, which Layout still returns with their line count and height.
// The pointer refers into a slot, so a later miss may overwrite what it shows.
const TextCache::Entry* TextCache::Get(std::string_view utf8, int pixelSize, int wrapWidth, TextAlign align) {
    if (utf8.empty()) {
        return nullptr;
    }
    const Entry* e = Layout(utf8, pixelSize, wrapWidth, align);
    return e != nullptr && e->texture ? e : nullptr;
}

const TextCache::Entry* TextCache::Layout(std::string_view utf8, int pixelSize, int wrapWidth,
                                          TextAlign align) {
    if (!font_ || renderer_ == nullptr || pixelSize <= 0) {
        return nullptr;
    }
    // The hash only rejects mismatches quickly; the full key is compared below, so a collision
    // costs time, not correctness.
    const size_t hash = std::hash<std::string_view>{}(utf8) ^
                        (static_cast<size_t>(pixelSize) * 0x9E3779B97F4A7C15ull) ^
                        (static_cast<size_t>(wrapWidth) << 20) ^ (static_cast<size_t>(align) << 40);
    ++clock_;
    Slot* oldest = &slots_.front();
    for (Slot& s : slots_) {
        if (s.used && s.hash == hash && s.pixelSize == pixelSize && s.wrapWidth == wrapWidth &&
            s.align == align && s.text == utf8) {
            s.lastUse = clock_;
            return &s.entry;
        }
        // A free slot beats any used one, and once one is held no used slot replaces it. With last
        // uses 5 and 3 and no free slot, the one at 3 is reused.
        if (!s.used || (oldest->used && s.lastUse < oldest->lastUse)) {
            oldest = &s;
        }
    }
    Slot& slot = *oldest;
    slot.used = true;
    slot.hash = hash;
    slot.text.assign(utf8);
    slot.pixelSize = pixelSize;
    slot.wrapWidth = wrapWidth;
    slot.align = align;
    slot.lastUse = clock_;
    // A failed result stays cached too, so the same text does not retry and warn on every frame.
    Rasterise(slot);
    return &slot.entry;
}

void TextCache::Rasterise(Slot& slot) {
    ++rasterised_;
    slot.entry = {};
    // Setting a size makes SDL_ttf discard its cached glyphs, so it is skipped when the size
    // already matches.
    if (fontSize_ != slot.pixelSize) {
        TTF_SetFontSize(font_.get(), slot.pixelSize);
        fontSize_ = slot.pixelSize;
    }
    TTF_Font* font = font_.get();
    LineFit fit;
    if (slot.wrapWidth > 0) {
        // Tells BreakLines how many bytes of the text fit the width. SDL_ttf counts characters, so
        // their byte lengths are summed: 3 characters of "中文ab" make 3 + 3 + 1 = 7 bytes.
        fit = [font, wrap = slot.wrapWidth](std::string_view text) -> size_t {
            const std::string line(text);
            int extent = 0;
            int count = 0;  // characters, not bytes
            if (TTF_MeasureUTF8(font, line.c_str(), wrap, &extent, &count) != 0) {
                // If measuring fails, everything counts as fitting and the line stays unbroken.
                return text.size();
            }
            size_t bytes = 0;
            for (int i = 0; i < count && bytes < text.size(); ++i) {
                bytes += Utf8Length(text.substr(bytes));
            }
            return bytes;
        };
    }
    const std::vector<std::string_view> lines = BreakLines(slot.text, fit);
    const int skip = std::max(1, TTF_FontLineSkip(font));
    slot.entry.lines = static_cast<int>(lines.size());
    slot.entry.lineHeight = skip;
    slot.entry.h = skip * slot.entry.lines;

    const SDL_Color white{255, 255, 255, 255};
    std::vector<SurfacePtr> rendered;
    for (std::string_view line : lines) {
        // An empty line keeps a null place in the list, so the index still gives each later line
        // its row. The string copy supplies the terminator a view lacks.
        rendered.emplace_back(line.empty() ? nullptr
                                           : TTF_RenderUTF8_Blended(font, std::string(line).c_str(), white));
        if (rendered.back()) {
            slot.entry.w = std::max(slot.entry.w, rendered.back()->w);
        }
    }
    if (slot.entry.w <= 0) {
        return;  // blank text ("", spaces) rasterises to nothing
    }
    SurfacePtr block(
        SDL_CreateRGBSurfaceWithFormat(0, slot.entry.w, slot.entry.h, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!block) {
        Log::Warning("cannot make a surface for text: {}", SDL_GetError());
        return;
    }
    SDL_FillRect(block.get(), nullptr, 0);
    for (size_t i = 0; i < rendered.size(); ++i) {
        SDL_Surface* line = rendered[i].get();
        if (line == nullptr) {
            continue;
        }
        int x = 0;
        if (slot.align == TextAlign::Center) {
            // In a block 100 wide, a line of 60 starts at 20 when centred and at 40 when
            // right-aligned.
            x = (slot.entry.w - line->w) / 2;
        } else if (slot.align == TextAlign::Right) {
            x = slot.entry.w - line->w;
        }
        // Copied as they are: the block starts transparent, so each line's alpha is its coverage.
        SDL_SetSurfaceBlendMode(line, SDL_BLENDMODE_NONE);
        SDL_Rect at{x, static_cast<int>(i) * skip, line->w, line->h};
        SDL_BlitSurface(line, nullptr, block.get(), &at);
    }
    slot.entry.texture.reset(SDL_CreateTextureFromSurface(renderer_, block.get()));
    if (!slot.entry.texture) {
        Log::Warning("cannot make a texture for text: {}", SDL_GetError());
        return;
    }
    SDL_SetTextureBlendMode(slot.entry.texture.get(), SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(slot.entry.texture.get(), SDL_ScaleModeNearest);  // drawn one to one
}

}  // namespace engine
