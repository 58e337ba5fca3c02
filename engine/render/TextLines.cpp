#include "engine/render/TextLines.h"

#include <algorithm>
#include <string_view>

namespace engine {
namespace {

char32_t Decode(std::string_view s) {
    const size_t n = Utf8Length(s);
    const auto lead = static_cast<unsigned char>(s[0]);
    if (n == 1) {
        return lead;
    }
    char32_t cp = lead & (0x7F >> n);
    for (size_t i = 1; i < n; ++i) {
        cp = (cp << 6) | (static_cast<unsigned char>(s[i]) & 0x3F);
    }
    return cp;
}

// The character that ends `text[0, end)`: its first byte.
size_t PreviousStart(std::string_view text, size_t end) {
    size_t i = end;
    while (i > 0) {
        --i;
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
            break;
        }
    }
    return i;
}

bool IsSpace(char32_t c) {
    return c == ' ' || c == '\t' || c == 0x3000;
}

// Ideographs, kana, fullwidth forms and CJK punctuation: a line may break on either side of them.
bool IsWide(char32_t c) {
    return c >= 0x2E80 && !(c >= 0xFE70 && c < 0xFF00);
}

// Marks that close a phrase: they stay with the character before them.
bool ClosesPhrase(char32_t c) {
    constexpr std::u32string_view kClosing = U"，。、；：？！”’）》」』】〉…—·";
    return kClosing.find(c) != std::u32string_view::npos;
}

// Marks that open a phrase: they stay with the character after them.
bool OpensPhrase(char32_t c) {
    constexpr std::u32string_view kOpening = U"“‘（《「『【〈";
    return kOpening.find(c) != std::u32string_view::npos;
}

std::string_view TrimStart(std::string_view s) {
    while (!s.empty() && IsSpace(Decode(s))) {
        s.remove_prefix(Utf8Length(s));
    }
    return s;
}

std::string_view TrimEnd(std::string_view s) {
    while (!s.empty()) {
        const size_t last = PreviousStart(s, s.size());
        if (!IsSpace(Decode(s.substr(last)))) {
            break;
        }
        s.remove_suffix(s.size() - last);
    }
    return s;
}

// Where to end the line that `fits` bytes of `p` would fill: between words or wide characters.
size_t BreakAt(std::string_view p, size_t fits) {
    const size_t first = Utf8Length(p);
    fits = std::clamp(fits, first, p.size());
    const char32_t next = Decode(p.substr(fits));
    const size_t prevStart = PreviousStart(p, fits);
    const char32_t prev = Decode(p.substr(prevStart));
    if (IsSpace(next) || IsSpace(prev)) {
        return fits;
    }
    if (!IsWide(next) && !IsWide(prev)) {
        // Inside a word: back to the last space or wide character, unless the word fills the line.
        for (size_t i = prevStart; i > 0;) {
            const size_t start = PreviousStart(p, i);
            const char32_t c = Decode(p.substr(start));
            if (IsSpace(c) || IsWide(c)) {
                return i;
            }
            i = start;
        }
        return fits;
    }
    size_t at = fits;
    // A closing mark goes down with the character before it; an opening one with the one after it.
    while (at > first && ClosesPhrase(Decode(p.substr(at)))) {
        at = PreviousStart(p, at);
    }
    while (at > first && OpensPhrase(Decode(p.substr(PreviousStart(p, at))))) {
        at = PreviousStart(p, at);
    }
    return at;
}

}  // namespace

size_t Utf8Length(std::string_view text) {
    if (text.empty()) {
        return 0;
    }
    const auto c = static_cast<unsigned char>(text[0]);
    const size_t n = c < 0x80             ? 1
                     : (c & 0xE0) == 0xC0 ? 2
                     : (c & 0xF0) == 0xE0 ? 3
                     : (c & 0xF8) == 0xF0 ? 4
                                          : 1;
    if (n > text.size()) {
        return 1;
    }
    for (size_t i = 1; i < n; ++i) {
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
            return 1;
        }
    }
    return n;
}

std::vector<std::string_view> BreakLines(std::string_view utf8, const LineFit& fit) {
    std::vector<std::string_view> lines;
    while (true) {
        const size_t nl = utf8.find('\n');
        std::string_view p = utf8.substr(0, nl);
        if (p.ends_with('\r')) {
            p.remove_suffix(1);
        }
        if (!fit || p.empty()) {
            lines.push_back(p);
        }
        while (fit && !p.empty()) {
            const size_t fits = fit(p);
            if (fits >= p.size()) {
                lines.push_back(TrimEnd(p));
                break;
            }
            const size_t at = BreakAt(p, fits);
            lines.push_back(TrimEnd(p.substr(0, at)));
            p = TrimStart(p.substr(at));
        }
        if (nl == std::string_view::npos) {
            break;
        }
        utf8.remove_prefix(nl + 1);
    }
    return lines;
}

}  // namespace engine
