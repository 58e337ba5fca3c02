/*
 * Turns JSON text into typed values and keyframe tracks, raising a FormatError at the first value
 * it cannot accept. ParseText builds the tree, and the field readers look fields up through Find
 * and send JSON numbers through AsNumber, so absence and range are judged the same way throughout.
 * The `where` path is handed down and extended by Child and Index, which is how a failure deep in
 * a track can name its place. Unknown fields do not stop the reading; they are appended to the
 * caller's `warnings`. Nothing is kept between calls.
 */
#include "engine/anim/JsonRead.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace engine::anim_json {

void Fail(const std::string& where, std::string_view what) {
    throw FormatError(where.empty() ? std::string(what) : fmt::format("{}: {}", where, what));
}

Json ParseText(std::string_view text) {
    try {
        // The null argument means no parser callback; the two flags turn on exceptions, which the
        // handler below relies on, and comment skipping.
        return Json::parse(text.begin(), text.end(), nullptr, true, true);
    } catch (const Json::parse_error& e) {
        // Line and column of the offending byte; nlohmann counts the bytes it read, from 1.
        std::size_t pos = std::min<std::size_t>(e.byte > 0 ? e.byte - 1 : 0, text.size());
        auto line = 1 + static_cast<std::size_t>(
                            std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(pos), '\n'));
        std::size_t lineStart = pos == 0 ? std::string_view::npos : text.find_last_of('\n', pos - 1);
        lineStart = lineStart == std::string_view::npos ? 0 : lineStart + 1;
        std::size_t column = pos - lineStart + 1;
        std::string_view what = e.what();
        if (auto pos = what.find(": "); pos != std::string_view::npos) {
            what.remove_prefix(pos + 2);  // drop "[json.exception...] parse error at ..."
        }
        throw FormatError(fmt::format("malformed JSON at line {}, column {}: {}", line, column, what));
    }
}

std::string Child(const std::string& where, std::string_view key) {
    return where.empty() ? std::string(key) : fmt::format("{}.{}", where, key);
}

std::string Index(const std::string& where, std::size_t i) {
    return fmt::format("{}[{}]", where, i);
}

void RequireObject(const Json& j, const std::string& where) {
    if (!j.is_object()) {
        Fail(where, "expected an object {...}");
    }
}

void RequireArray(const Json& j, const std::string& where) {
    if (!j.is_array()) {
        Fail(where, "expected a list [...]");
    }
}

// The search through `known` is exact and case-sensitive. An empty path is written as "top", so a
// warning about the outermost object still names a place.
void WarnUnknown(const Json& obj, std::initializer_list<std::string_view> known, const std::string& where,
                 std::vector<std::string>& warnings) {
    for (const auto& [key, value] : obj.items()) {
        if (std::find(known.begin(), known.end(), key) == known.end()) {
            warnings.push_back(
                fmt::format("{}: unknown field \"{}\" ignored", where.empty() ? "top" : where, key));
        }
    }
}

namespace {

// An explicit null counts as absent, so it takes the fallback in optional readers and is "missing"
// in RequiredNumber. The pointer leads into `obj` and lasts only as long as that tree is
// unchanged.
const Json* Find(const Json& obj, const char* key) {
    auto it = obj.find(key);
    return it == obj.end() || it->is_null() ? nullptr : &*it;
}

float AsNumber(const Json& v, const std::string& where) {
    if (!v.is_number()) {
        Fail(where, "expected a number");
    }
    double d = v.get<double>();
    // Tested as a double, before narrowing: 1e30 is well inside float's range, so the cast below
    // cannot yield infinity.
    if (!std::isfinite(d) || std::fabs(d) > 1e30) {
        Fail(where, "number out of range");
    }
    return static_cast<float>(d);
}

float Channel(std::string_view hex, const std::string& where) {
    int v = 0;
    for (char ch : hex) {
        int digit = 0;
        if (ch >= '0' && ch <= '9') {
            digit = ch - '0';
        } else if (ch >= 'a' && ch <= 'f') {
            digit = ch - 'a' + 10;
        } else if (ch >= 'A' && ch <= 'F') {
            digit = ch - 'A' + 10;
        } else {
            Fail(where, "colour must be \"#RRGGBB\" or \"#RRGGBBAA\"");
        }
        // Each digit shifts the earlier ones up by one hex place: "80" gives 8, then 8 * 16 + 0 =
        // 128, which returns as about 0.502. "FF" gives 255, exactly 1.
        v = v * 16 + digit;
    }
    return static_cast<float>(v) / 255.0f;
}

}  // namespace

float Number(const Json& obj, const char* key, float fallback, const std::string& where) {
    const Json* v = Find(obj, key);
    return v == nullptr ? fallback : AsNumber(*v, Child(where, key));
}

float RequiredNumber(const Json& obj, const char* key, const std::string& where) {
    const Json* v = Find(obj, key);
    if (v == nullptr) {
        Fail(where, fmt::format("\"{}\" is missing", key));
    }
    return AsNumber(*v, Child(where, key));
}

int Integer(const Json& obj, const char* key, int fallback, const std::string& where) {
    const Json* v = Find(obj, key);
    if (v == nullptr) {
        return fallback;
    }
    float f = AsNumber(*v, Child(where, key));
    // Accepts 3.0 as 3 but rejects 2.5. The limit of 1e9 keeps the cast below within a 32-bit int,
    // where an overflow would be undefined.
    if (f != std::floor(f) || std::fabs(f) > 1e9f) {
        Fail(Child(where, key), "expected a whole number");
    }
    return static_cast<int>(f);
}

bool Boolean(const Json& obj, const char* key, bool fallback, const std::string& where) {
    const Json* v = Find(obj, key);
    if (v == nullptr) {
        return fallback;
    }
    if (!v->is_boolean()) {
        Fail(Child(where, key), "expected true or false");
    }
    return v->get<bool>();
}

std::string Text(const Json& obj, const char* key, std::string fallback, const std::string& where) {
    const Json* v = Find(obj, key);
    if (v == nullptr) {
        return fallback;
    }
    if (!v->is_string()) {
        Fail(Child(where, key), "expected a text in quotes");
    }
    return v->get<std::string>();
}

Vec2 Pair(const Json& obj, const char* key, Vec2 fallback, const std::string& where) {
    const Json* v = Find(obj, key);
    if (v == nullptr) {
        return fallback;
    }
    std::string at = Child(where, key);
    if (v->is_array()) {
        if (v->size() != 2) {
            Fail(at, "expected [x, y]");
        }
        return {AsNumber((*v)[0], at), AsNumber((*v)[1], at)};
    }
    if (v->is_object()) {
        // In the object form each half falls back on its own: with a fallback of (1, 1), {"x": 2}
        // reads as (2, 1). The list form must give both numbers.
        return {Number(*v, "x", fallback.x, at), Number(*v, "y", fallback.y, at)};
    }
    Fail(at, "expected [x, y] or {\"x\": .., \"y\": ..}");
}

Color ColorValue(const Json& obj, const char* key, Color fallback, const std::string& where) {
    const Json* v = Find(obj, key);
    if (v == nullptr) {
        return fallback;
    }
    std::string at = Child(where, key);
    if (v->is_string()) {
        std::string_view s = v->get_ref<const std::string&>();
        // The length test comes before the slicing below, so each two-digit slice lies inside the
        // string; the ninth character exists only when alpha is given.
        if (!s.starts_with('#') || (s.size() != 7 && s.size() != 9)) {
            Fail(at, "colour must be \"#RRGGBB\" or \"#RRGGBBAA\"");
        }
        Color c{Channel(s.substr(1, 2), at), Channel(s.substr(3, 2), at), Channel(s.substr(5, 2), at), 1};
        if (s.size() == 9) {
            c.a = Channel(s.substr(7, 2), at);
        }
        return c;
    }
    if (v->is_array() && (v->size() == 3 || v->size() == 4)) {
        Color c{AsNumber((*v)[0], at), AsNumber((*v)[1], at), AsNumber((*v)[2], at), 1};
        if (v->size() == 4) {
            c.a = AsNumber((*v)[3], at);
        }
        // Channels outside 0..1 are clamped, not rejected: [2, 0.5, 0] becomes (1, 0.5, 0) with
        // alpha 1.
        return {Clamp01(c.r), Clamp01(c.g), Clamp01(c.b), Clamp01(c.a)};
    }
    Fail(at, "colour must be \"#RRGGBB\", \"#RRGGBBAA\" or [r, g, b(, a)] with channels 0..1");
}

KeyEase EaseOf(const Json& key, const std::string& where) {
    const Json* v = Find(key, "ease");
    if (v == nullptr) {
        return KeyEase::Linear;
    }
    if (v->is_string()) {
        if (auto e = EaseFromName(v->get_ref<const std::string&>())) {
            return *e;
        }
    }
    // Reached both for a name that EaseFromName does not know and for a value that is not a
    // string.
    Fail(Child(where, "ease"), "expected \"linear\", \"step\", \"smooth\", \"in\" or \"out\"");
}

namespace {

float KeyTime(const Json& key, const std::string& where) {
    float t = RequiredNumber(key, "t", where);
    if (t < 0) {
        Fail(Child(where, "t"), "key times are seconds from the start and cannot be negative");
    }
    return t;
}

template <class Key>
void SortByTime(std::vector<Key>& keys) {
    // The sort must be stable: keys at one time keep their file order, and sampling takes the last
    // key at or before the asked time. With values 0 and 5 both at t = 1, the track jumps to 5 at
    // that moment; swapped, it would jump to 0.
    std::stable_sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
}

}  // namespace

std::vector<FloatKey> FloatKeys(const Json& track, const std::string& where,
                                std::vector<std::string>& warnings) {
    RequireArray(track, where);
    std::vector<FloatKey> keys;
    keys.reserve(track.size());
    for (std::size_t i = 0; i < track.size(); ++i) {
        std::string at = Index(where, i);
        const Json& k = track[i];
        RequireObject(k, at);
        WarnUnknown(k, {"t", "value", "ease"}, at, warnings);
        // A braced list is evaluated left to right, so a key with several faults reports its time
        // first, then its value, then its ease.
        keys.push_back({KeyTime(k, at), RequiredNumber(k, "value", at), EaseOf(k, at)});
    }
    SortByTime(keys);
    return keys;
}

std::vector<Vec2Key> Vec2Keys(const Json& track, Vec2 fallback, const std::string& where,
                              std::vector<std::string>& warnings) {
    RequireArray(track, where);
    std::vector<Vec2Key> keys;
    keys.reserve(track.size());
    for (std::size_t i = 0; i < track.size(); ++i) {
        std::string at = Index(where, i);
        const Json& k = track[i];
        RequireObject(k, at);
        WarnUnknown(k, {"t", "x", "y", "ease"}, at, warnings);
        // The fallback is applied to each key by itself and not carried over from the key before:
        // after a key with x = 5, a key without x goes back to the fallback's x.
        keys.push_back({KeyTime(k, at),
                        {Number(k, "x", fallback.x, at), Number(k, "y", fallback.y, at)},
                        EaseOf(k, at)});
    }
    SortByTime(keys);
    return keys;
}

}  // namespace engine::anim_json
