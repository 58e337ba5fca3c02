#pragma once

// Small text helpers for reading scripts, flags and documents. Only ASCII is special to them: every
// other byte, UTF-8 text included, passes through untouched.

#include <charconv>
#include <cmath>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <type_traits>

namespace engine {

/// Space, tab, line feed, vertical tab, form feed or carriage return.
constexpr bool IsAsciiSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

/// `text` without the ASCII white space at either end.
std::string_view Trim(std::string_view text);

/// ASCII letters lowered; every other byte kept as it is.
std::string ToLowerAscii(std::string_view text);

/// The whole of `text` as a number of type T: an optional sign ('-' only for signed types), digits, and
/// for floating-point types a fraction and an exponent. None for anything else (white space and trailing
/// text included), for a value outside T's range, and for infinities and NaN.
template <class T>
std::optional<T> ParseNumber(std::string_view text) {
    static_assert(std::is_arithmetic_v<T> && !std::is_same_v<T, bool>);
    if (text.starts_with('+')) {
        text.remove_prefix(1);
        if (text.starts_with('-')) {
            return std::nullopt;
        }
    }
    if (text.empty()) {
        return std::nullopt;
    }
    T value{};
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end) {
        return std::nullopt;
    }
    if constexpr (std::is_floating_point_v<T>) {
        if (!std::isfinite(value)) {
            return std::nullopt;
        }
    }
    return value;
}

}  // namespace engine
