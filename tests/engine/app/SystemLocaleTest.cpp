/*
 * Runs LanguageOfLocale over a table of the three locale values: the first one that is neither
 * null nor empty decides. An "en" value gives "en"; the other values in the table, and no value at
 * all, give "zh".
 */
#include "engine/app/SystemLocale.h"

#include <gtest/gtest.h>

namespace {

TEST(SystemLocaleTest, TheLocaleThatDecidesMessagesPicksTheLanguage) {
    struct Case {
        const char* lcAll;
        const char* lcMessages;
        const char* lang;
        const char* expected;
    };
    for (const Case& c : {
             Case{nullptr, nullptr, "en_GB.UTF-8", "en"},
             Case{nullptr, nullptr, "zh_CN.UTF-8", "zh"},
             Case{nullptr, nullptr, "de_DE.UTF-8", "zh"},
             Case{nullptr, nullptr, "C.UTF-8", "zh"},
             Case{nullptr, nullptr, nullptr, "zh"},
             Case{"", "", "en_US", "en"},                        // empty values count as unset
             Case{nullptr, "en_US.UTF-8", "zh_CN", "en"},        // LC_MESSAGES before LANG
             Case{"zh_TW.UTF-8", "en_US.UTF-8", "en_US", "zh"},  // LC_ALL before both
             Case{"en", nullptr, nullptr, "en"},
         }) {
        // An unset value prints as a dash, so a failure shows which of the three were given.
        EXPECT_EQ(engine::LanguageOfLocale(c.lcAll, c.lcMessages, c.lang), c.expected)
            << (c.lcAll ? c.lcAll : "-") << " " << (c.lcMessages ? c.lcMessages : "-") << " "
            << (c.lang ? c.lang : "-");
    }
}

}  // namespace
