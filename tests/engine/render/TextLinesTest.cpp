#include "engine/render/TextLines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::BreakLines;
using engine::LineFit;
using engine::Utf8Length;

// A monospace font: every character is one unit wide, and `width` of them fit on a line.
LineFit Columns(size_t width) {
    return [width](std::string_view text) {
        size_t bytes = 0;
        for (size_t n = 0; n < width && bytes < text.size(); ++n) {
            bytes += Utf8Length(text.substr(bytes));
        }
        return bytes;
    };
}

std::vector<std::string> Lines(std::string_view text, size_t width) {
    std::vector<std::string> out;
    for (std::string_view line : BreakLines(text, Columns(width))) {
        out.emplace_back(line);
    }
    return out;
}

using L = std::vector<std::string>;

TEST(TextLines, EnglishBreaksBetweenWordsAndCutsOnlyAWordLongerThanALine) {
    struct Case {
        std::string text;
        size_t width;
        L lines;
    };
    const Case cases[] = {
        {"the game needs no sign-up", 10, {"the game", "needs no", "sign-up"}},
        {"a child's name, photos", 8, {"a", "child's", "name,", "photos"}},
        {"toothbrushing", 5, {"tooth", "brush", "ing"}},
        {"two  spaces   between", 6, {"two", "spaces", "betwee", "n"}},
        {"fits exactly", 12, {"fits exactly"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Lines(c.text, c.width), c.lines) << c.text;
    }
}

TEST(TextLines, ChineseBreaksAnywhereButKeepsMarksWithTheirWords) {
    struct Case {
        std::string text;
        size_t width;
        L lines;
    };
    const Case cases[] = {
        {"我们非常重视小朋友的隐私", 5, {"我们非常重", "视小朋友的", "隐私"}},
        // "。" and "，" never start a line: the character before goes down with them.
        {"刷牙要认真。每天两次", 5, {"刷牙要认", "真。每天两", "次"}},
        {"早上好，晚上好", 3, {"早上", "好，晚", "上好"}},
        // An opening quote never ends a line.
        {"请通过“关于我们”联系", 4, {"请通过", "“关于我", "们”联系"}},
        // Chinese and English together: the English word stays whole.
        {"欢迎来到Happy Teeth乐园", 8, {"欢迎来到", "Happy", "Teeth乐园"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Lines(c.text, c.width), c.lines) << c.text;
    }
}

TEST(TextLines, LineBreaksAndBlankParagraphsAreKept) {
    EXPECT_EQ(Lines("one\ntwo", 10), (L{"one", "two"}));
    EXPECT_EQ(Lines("one\r\n\r\ntwo\n", 10), (L{"one", "", "two", ""}));
    EXPECT_EQ(Lines("", 10), (L{""}));
    EXPECT_EQ(Lines("   ", 10), (L{""}));
    // Without a width only the line breaks break.
    std::vector<std::string> unwrapped;
    for (std::string_view l : BreakLines("a long line\nnext", {})) {
        unwrapped.emplace_back(l);
    }
    EXPECT_EQ(unwrapped, (L{"a long line", "next"}));
}

// The old wrapping added a blank line after a line that filled the width exactly, before a line break.
TEST(TextLines, ALineThatFillsTheWidthExactlyAddsNoBlankLine) {
    EXPECT_EQ(Lines("本游戏不要求注册。\n游戏进度", 9), (L{"本游戏不要求注册。", "游戏进度"}));
    EXPECT_EQ(Lines("exactly ten\nnext", 11), (L{"exactly ten", "next"}));
}

TEST(TextLines, EveryLineMakesProgressEvenWhenNothingFits) {
    EXPECT_EQ(Lines("牙齿", 0), (L{"牙", "齿"}));
    EXPECT_EQ(Lines("ab", 0), (L{"a", "b"}));
    EXPECT_EQ(Lines("。。。", 1), (L{"。", "。", "。"}));
    // A stray byte counts as a character of its own.
    EXPECT_EQ(Lines("a\xFF"
                    "b",
                    1)
                  .size(),
              3u);
}

}  // namespace
