/*
 * Runs tables of input and expected output through Trim, ToLowerAscii and ParseNumber, most of
 * them at the edges of what is accepted. Trimming and lowering work on ASCII alone, so multi-byte
 * text has to come back byte for byte. Parsing either uses up the whole text or yields nullopt,
 * and the type it is asked for sets the range.
 */
#include "engine/core/Strings.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <string>

namespace {

using engine::ParseNumber;

TEST(StringsTest, TrimTakesAsciiSpaceFromBothEndsOnly) {
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"", ""},
        {" \t\r\n\v\f", ""},
        {"  a b  ", "a b"},
        {"\tback\r", "back"},
        {"\xE3\x80\x80x\xE3\x80\x80", "\xE3\x80\x80x\xE3\x80\x80"},  // an ideographic space is text
    };
    for (const auto& [text, trimmed] : cases) {
        EXPECT_EQ(engine::Trim(text), trimmed) << '"' << text << '"';
    }
}

TEST(StringsTest, ToLowerAsciiLowersLettersAndKeepsEveryOtherByte) {
    EXPECT_EQ(engine::ToLowerAscii(""), "");
    // '@' and '[' are the ASCII neighbours of 'A' and 'Z', so a range check that is off by one
    // would turn them into '`' and '{'.
    EXPECT_EQ(engine::ToLowerAscii("HiDE 1@Z["), "hide 1@z[");
    // UTF-8 letters, and bytes that are no UTF-8 at all, pass through as they are.
    const std::string other = "\xC3\x84\xC3\x96 \xE7\x89\x99\xE9\xBD\xBF \xFF\x80";
    EXPECT_EQ(engine::ToLowerAscii(other), other);
}

TEST(StringsTest, ParseNumberTakesTheWholeTextOrNothing) {
    struct IntCase {
        std::string_view text;
        std::optional<long long> value;
    };
    const IntCase ints[] = {
        {"0", 0},
        {"42", 42},
        {"+42", 42},
        {"-7", -7},
        {"9223372036854775807", std::numeric_limits<long long>::max()},
        {"", std::nullopt},
        {"   ", std::nullopt},
        {"+", std::nullopt},
        {"-", std::nullopt},
        {"+-1", std::nullopt},
        {"++1", std::nullopt},
        {" 1", std::nullopt},
        {"1 ", std::nullopt},
        {"12abc", std::nullopt},
        {"1.5", std::nullopt},
        {"0x10", std::nullopt},
        {"9223372036854775808", std::nullopt},  // one past the range
        {"\xEF\xBC\x91", std::nullopt},         // a full-width digit
    };
    for (const IntCase& c : ints) {
        EXPECT_EQ(ParseNumber<long long>(c.text), c.value) << '"' << c.text << '"';
    }

    struct FloatCase {
        std::string_view text;
        std::optional<double> value;
    };
    // The accepted values are exact in binary, so comparing doubles with EXPECT_EQ holds. "1e999"
    // is past the double range of about 1.8e308 and gives nullopt, not infinity.
    const FloatCase floats[] = {
        {"1.5", 1.5},
        {"+0.25", 0.25},
        {"-2", -2},
        {"1e3", 1000},
        {".5", 0.5},
        {"1.5s", std::nullopt},
        {"1,5", std::nullopt},
        {"inf", std::nullopt},
        {"nan", std::nullopt},
        {"1e999", std::nullopt},
        {"", std::nullopt},
        {" 2", std::nullopt},
    };
    for (const FloatCase& c : floats) {
        EXPECT_EQ(ParseNumber<double>(c.text), c.value) << '"' << c.text << '"';
    }

    // The type's own range decides: a sign on an unsigned number, and what does not fit, are refused.
    EXPECT_EQ(ParseNumber<std::uint64_t>("18446744073709551615"), std::numeric_limits<std::uint64_t>::max());
    EXPECT_EQ(ParseNumber<std::uint64_t>("-1"), std::nullopt);
    // One more than the largest 32-bit int, though long long would take it.
    EXPECT_EQ(ParseNumber<int>("2147483648"), std::nullopt);
    // A double holds 1e39, but float ends near 3.4e38, so parsing wide and narrowing afterwards
    // without a check would fail here.
    EXPECT_EQ(ParseNumber<float>("1e39"), std::nullopt);
}

}  // namespace
