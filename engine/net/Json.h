#pragma once

// The JSON-to-object mapper: fills a typed object from JSON text by field names.
//
// A type takes part by describing its fields once, next to its definition:
//
//   struct SpreadUINode { std::string Name; std::string Packname; };
//   template <>
//   struct engine::JsonFields<SpreadUINode> {
//       static constexpr auto fields = std::make_tuple(engine::Field("Name", &SpreadUINode::Name),
//                                                      engine::Field("Packname", &SpreadUINode::Packname));
//   };
//
// Rules: a field is matched by its exact name; a field missing from the text, or null, keeps the value
// the object was made with; names the type does not list are ignored. Values must have the field's type
// (a string for std::string, a whole number in range for integers, true/false for bool, an array for
// std::vector, an object for a described type); anything else, or text that is not JSON, raises a
// JsonError that says where ("SpreadUIList[2].Packname: expected a string, got a number").
//
// Field types: bool, integers, floating point, std::string, std::vector<V>, std::optional<V> (set when
// present and not null), and described types. Other types fall back to nlohmann's own from_json.

#include <nlohmann/json.hpp>

#include <cmath>
#include <concepts>
#include <cstdint>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <vector>

namespace engine {

/// Raised for text that is not JSON or does not fit the type it is mapped onto.
struct JsonError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

/// One described field: its name in the text and the member it fills.
template <class T, class M>
struct JsonField {
    const char* name;
    M T::*member;
};

template <class T, class M>
constexpr JsonField<T, M> Field(const char* name, M T::*member) {
    return {name, member};
}

/// Specialise with a `static constexpr auto fields = std::make_tuple(Field(...), ...)` per mapped type.
template <class T>
struct JsonFields;

template <class T>
concept JsonMapped = requires {
    JsonFields<T>::fields;
};

namespace json_detail {

using Json = nlohmann::json;

/// "a string", "a number", ... for error messages.
std::string_view KindName(const Json& j);
[[noreturn]] void Fail(const std::string& path, std::string_view expected, const Json& got);
std::string Member(const std::string& path, std::string_view name);
std::string Element(const std::string& path, std::size_t index);
/// Parses text; malformed text raises a JsonError naming the line and column.
Json Parse(std::string_view text);

template <class T>
struct IsVector : std::false_type {};
template <class E, class A>
struct IsVector<std::vector<E, A>> : std::true_type {};
template <class T>
struct IsOptional : std::false_type {};
template <class V>
struct IsOptional<std::optional<V>> : std::true_type {};

template <class T>
void ReadValue(const Json& j, T& out, const std::string& path);

template <std::integral I>
void ReadInteger(const Json& j, I& out, const std::string& path) {
    constexpr auto lo = std::numeric_limits<I>::min();
    constexpr auto hi = std::numeric_limits<I>::max();
    if (j.is_number_unsigned()) {
        const std::uint64_t v = j.get<std::uint64_t>();
        if (v <= static_cast<std::uint64_t>(hi)) {
            out = static_cast<I>(v);
            return;
        }
    } else if (j.is_number_integer()) {
        const std::int64_t v = j.get<std::int64_t>();
        const bool fits = std::is_signed_v<I>
                              ? (v >= static_cast<std::int64_t>(lo) && v <= static_cast<std::int64_t>(hi))
                              : (v >= 0 && static_cast<std::uint64_t>(v) <= static_cast<std::uint64_t>(hi));
        if (fits) {
            out = static_cast<I>(v);
            return;
        }
    } else if (j.is_number_float()) {
        // 3.0 is a whole number written as a float; 3.5 is not one. The bounds are checked before the
        // conversion, which would be undefined for a value out of range.
        const double d = j.get<double>();
        // Both bounds are powers of two (or 0), so they are exact as doubles.
        if (std::isfinite(d) && d == std::trunc(d) && d >= static_cast<double>(lo) &&
            d < std::ldexp(1.0, std::numeric_limits<I>::digits)) {
            out = static_cast<I>(d);
            return;
        }
    }
    Fail(path, "a whole number in range", j);
}

template <class T>
void ReadValue(const Json& j, T& out, const std::string& path) {
    if constexpr (std::is_same_v<T, bool>) {
        if (!j.is_boolean()) {
            Fail(path, "true or false", j);
        }
        out = j.get<bool>();
    } else if constexpr (std::is_integral_v<T>) {
        ReadInteger(j, out, path);
    } else if constexpr (std::is_floating_point_v<T>) {
        if (!j.is_number()) {
            Fail(path, "a number", j);
        }
        // Narrowing a finite value beyond the target's range is undefined, so it is refused instead.
        const double d = j.get<double>();
        if (std::isfinite(d) && std::fabs(d) > static_cast<double>(std::numeric_limits<T>::max())) {
            Fail(path, "a number in range", j);
        }
        out = static_cast<T>(d);
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!j.is_string()) {
            Fail(path, "a string", j);
        }
        out = j.get_ref<const std::string&>();
    } else if constexpr (IsVector<T>::value) {
        if (!j.is_array()) {
            Fail(path, "an array", j);
        }
        T items;
        items.reserve(j.size());
        for (std::size_t i = 0; i < j.size(); ++i) {
            typename T::value_type item{};
            ReadValue(j[i], item, Element(path, i));
            items.push_back(std::move(item));
        }
        out = std::move(items);
    } else if constexpr (IsOptional<T>::value) {
        if (j.is_null()) {
            return;
        }
        typename T::value_type value{};
        ReadValue(j, value, path);
        out = std::move(value);
    } else if constexpr (JsonMapped<T>) {
        if (!j.is_object()) {
            Fail(path, "an object", j);
        }
        std::apply(
            [&](const auto&... field) {
                auto one = [&](const auto& f) {
                    auto it = j.find(f.name);
                    if (it != j.end() && !it->is_null()) {
                        ReadValue(*it, out.*(f.member), Member(path, f.name));
                    }
                };
                (one(field), ...);
            },
            JsonFields<T>::fields);
    } else {
        try {
            j.get_to(out);
        } catch (const nlohmann::json::exception& e) {
            throw JsonError((path.empty() ? std::string("value") : path) + ": " + e.what());
        }
    }
}

}  // namespace json_detail

/// Fills a new T from parsed JSON. Raises JsonError when a value does not fit.
template <JsonMapped T>
T FromJson(const nlohmann::json& j) {
    T out{};
    json_detail::ReadValue(j, out, "");
    return out;
}

/// Fills a new T from JSON text. Raises JsonError for malformed text or a value that does not fit.
template <JsonMapped T>
T FromJsonText(std::string_view text) {
    return FromJson<T>(json_detail::Parse(text));
}

}  // namespace engine
