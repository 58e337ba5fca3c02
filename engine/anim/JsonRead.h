#pragma once

// Field readers shared by the figure and clip parsers. Each reader names the place in the file
// ("animations.Idle.bones.head.rotate[2].t") when it rejects a value, so a designer can find it.

#include "engine/anim/Keyframes.h"
#include "engine/core/Color.h"
#include "engine/core/Math.h"

#include <nlohmann/json.hpp>

#include <initializer_list>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace engine::anim_json {

using Json = nlohmann::json;

/// Raised by the readers; the parsers catch it and report its text.
struct FormatError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

[[noreturn]] void Fail(const std::string& where, std::string_view what);

/// Parses JSON text; // and /* */ comments are allowed. Malformed text raises a FormatError with the line
/// and column.
Json ParseText(std::string_view text);

std::string Child(const std::string& where, std::string_view key);
std::string Index(const std::string& where, std::size_t i);

void RequireObject(const Json& j, const std::string& where);
void RequireArray(const Json& j, const std::string& where);
/// Adds a warning for every field of `obj` not in `known` (a misspelt field would silently do nothing).
void WarnUnknown(const Json& obj, std::initializer_list<std::string_view> known, const std::string& where,
                 std::vector<std::string>& warnings);

float Number(const Json& obj, const char* key, float fallback, const std::string& where);
float RequiredNumber(const Json& obj, const char* key, const std::string& where);
int Integer(const Json& obj, const char* key, int fallback, const std::string& where);
bool Boolean(const Json& obj, const char* key, bool fallback, const std::string& where);
std::string Text(const Json& obj, const char* key, std::string fallback, const std::string& where);
/// [x, y] or {"x": .., "y": ..}.
Vec2 Pair(const Json& obj, const char* key, Vec2 fallback, const std::string& where);
/// "#RRGGBB", "#RRGGBBAA" or [r, g, b] / [r, g, b, a] with channels 0..1.
Color ColorValue(const Json& obj, const char* key, Color fallback, const std::string& where);
/// The key's "ease" field; linear when absent.
KeyEase EaseOf(const Json& key, const std::string& where);

/// Keys {"t": s, "value": v, "ease": e}, sorted by time.
std::vector<FloatKey> FloatKeys(const Json& track, const std::string& where,
                                std::vector<std::string>& warnings);
/// Keys {"t": s, "x": a, "y": b, "ease": e}; a missing x or y reads as `fallback`'s.
std::vector<Vec2Key> Vec2Keys(const Json& track, Vec2 fallback, const std::string& where,
                              std::vector<std::string>& warnings);

}  // namespace engine::anim_json
