/*
 * Checks the functions that read an ad-delay XML document, using literal strings throughout. The
 * newer shape is read into a result holding verdicts or an error, so malformed input comes back as
 * a value to inspect; the older shape is read into a list of entries and throws on failure. Two
 * further tests cover single values: whether a verdict says hide, and how a date text becomes a
 * local time. The tests share no state and can run in any order.
 */
#include "game/services/AdDelayDocument.h"

#include <gtest/gtest.h>

#include <ctime>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Verdicts = std::vector<AdDelayVerdict>;

/// An app entry of the usual shape: a name and one grouping element of platforms.
std::string App(const std::string& name, const std::vector<std::pair<std::string, std::string>>& platforms) {
    // The pieces are joined without escaping, so names and verdicts must be free of markup
    // characters. The platforms element puts each platform two levels below its app, which is the
    // distance at which the entry is looked up.
    std::string out = "<app><name>" + name + "</name><platforms>";
    for (const auto& [platform, verdict] : platforms) {
        out += "<platform name=\"" + platform + "\">" + verdict + "</platform>";
    }
    return out + "</platforms></app>";
}

TEST(AdDelayDocumentTest, ReadsTheVerdictsThatCountAndApply) {
    // A row varies the document and the app name, while the platform asked for stays fixed. Empty
    // verdicts mean a readable document in which nothing applied, which the loop keeps apart from
    // a parse failure by checking wellFormed first.
    struct Case {
        const char* what;
        std::string xml;
        std::string appName;
        Verdicts verdicts;
    };
    // Two rows need tracing. Searching for "name" finds the shot app because the text searched is
    // the whole element, <name>shot</name>. In the nested text row, " hi" and "de" join to "
    // hide", while the single blank after the inner element is dropped.
    const Case cases[] = {
        {"the usual shape",
         "<apps>" + App("ninja", {{"huawei", "hide"}, {"oppo", "show"}}) + "</apps>",
         "ninja",
         {{"huawei", "hide"}}},
        {"the app name is lowered before the search",
         "<apps>" + App("ninja", {{"huawei", "hide"}}) + "</apps>",
         "Ninja",
         {{"huawei", "hide"}}},
        {"the search is case-sensitive",
         "<apps>" + App("Ninja", {{"huawei", "hide"}}) + "</apps>",
         "Ninja",
         {}},
        {"the name only has to contain it",
         "<apps>" + App("happy ninja 2", {{"huawei", "x"}}) + "</apps>",
         "ninja",
         {{"huawei", "x"}}},
        {"other apps do not count", "<apps>" + App("shot", {{"huawei", "hide"}}) + "</apps>", "ninja", {}},
        {"an empty app name counts every app",
         "<apps>" + App("shot", {{"huawei", "show"}}) + App("ninja", {{"huawei", "hide"}}) + "</apps>",
         "",
         {{"huawei", "show"}, {"huawei", "hide"}}},
        {"the name's own tags are searched too",
         "<apps>" + App("shot", {{"huawei", "hide"}}) + "</apps>",
         "name",
         {{"huawei", "hide"}}},
        {"the platform must match exactly",
         "<apps>" + App("ninja", {{"Huawei", "hide"}, {"huawei ", "hide"}, {"huawei", "show"}}) + "</apps>",
         "ninja",
         {{"huawei", "show"}}},
        {"every verdict in document order",
         "<apps>" + App("ninja", {{"huawei", "hide"}, {"huawei", "show"}}) +
             App("ninja", {{"huawei", "Hide"}}) + "</apps>",
         "ninja",
         {{"huawei", "hide"}, {"huawei", "show"}, {"huawei", "Hide"}}},
        {"any root and nesting",
         "<root><store><group>" + App("ninja", {{"huawei", "hide"}}) + "</group></store></root>",
         "ninja",
         {{"huawei", "hide"}}},
        {"text keeps its blanks, all of it counts, blank-only pieces are no text",
         "<a><app><name>ninja</name><p><platform name=\"huawei\"> hi<b>de</b> </platform></p></app></a>",
         "ninja",
         {{"huawei", " hide"}}},
        {"no app entry two levels up", "<platform name=\"huawei\">hide</platform>", "", {}},
        {"an app entry without a name",
         "<apps><app><p><platform name=\"huawei\">hide</platform></p></app></apps>",
         "",
         {}},
        {"a platform without a name attribute",
         "<apps><app><name>ninja</name><p><platform>hide</platform></p></app></apps>",
         "ninja",
         {}},
        {"the name must be a child of the entry",
         "<apps><app><x><name>ninja</name></x><p><platform name=\"huawei\">hide</platform></p></app></apps>",
         "ninja",
         {}},
        {"the first name child is the one",
         "<apps><app><name>shot</name><name>ninja</name><p>"
         "<platform name=\"huawei\">hide</platform></p></app></apps>",
         "ninja",
         {}},
        {"no platforms at all", "<apps/>", "ninja", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const AdDelayReading r = ReadAdDelayDocument(c.xml, c.appName, "huawei");
        EXPECT_TRUE(r.wellFormed()) << r.error;
        EXPECT_EQ(r.verdicts, c.verdicts);
    }
}

TEST(AdDelayDocumentTest, MalformedDocumentsAreReported) {
    // In order: an unclosed root, a mismatched closing tag, no element at all, two roots, and an
    // unquoted attribute value. An exception would fail the test too, so the reader has to report
    // these through its result.
    for (const char* xml :
         {"<apps>", "<apps><app></apps>", "not xml", "<a/><b/>", "<apps><app name=x/></apps>"}) {
        SCOPED_TRACE(xml);
        const AdDelayReading r = ReadAdDelayDocument(xml, "ninja", "huawei");
        EXPECT_FALSE(r.wellFormed());
        EXPECT_TRUE(r.verdicts.empty());
    }
}

TEST(AdDelayDocumentTest, HideInAnyCaseAndNothingElse) {
    for (const char* hide : {"hide", "Hide", "HIDE", "hIdE"}) {
        EXPECT_TRUE(IsHideVerdict(hide)) << hide;
    }
    // Neither trimming nor folding of full-width letters takes place. Since the reader keeps
    // blanks, a verdict read as " hide" does not count as hide.
    for (const char* show : {"show", "", "hide ", " hide", "hidden", "hide\n", "h ide", "ｈｉｄｅ"}) {
        EXPECT_FALSE(IsHideVerdict(show)) << show;
    }
}

TEST(AdDelayDocumentTest, TheOlderShape) {
    // This shape spells its tag plaform and puts it directly under the app, without a grouping
    // element.
    const std::string xml =
        "<apps>"
        "<app><name>Ninja</name><plaform name=\"huawei\">hide</plaform><plaform "
        "name=\"huawei\">show</plaform></app>"
        "<app><name>ninja</name><plaform name=\"oppo\">show</plaform></app>"
        "<app><name>Shot</name></app>"
        "</apps>";
    // The app name is searched as given, and only the first plaform of an entry counts.
    EXPECT_EQ(ReadOldAdDelayDocument(xml, "Ninja"), (std::vector<OldAdDelayEntry>{{"huawei", "hide"}}));
    // The lower-case search skips "Ninja", so only the second entry matches. The Shot entry, which
    // has no plaform, does no harm while its name is not matched.
    EXPECT_EQ(ReadOldAdDelayDocument(xml, "ninja"), (std::vector<OldAdDelayEntry>{{"oppo", "show"}}));
    // The entry without a plaform fails the whole reading once its name matches.
    EXPECT_THROW(ReadOldAdDelayDocument(xml, "Shot"), std::runtime_error);
    // An empty name matches every entry and so reaches Shot; the two entries that could be read
    // are lost with it.
    EXPECT_THROW(ReadOldAdDelayDocument(xml, ""), std::runtime_error);
    EXPECT_THROW(ReadOldAdDelayDocument("<apps><app><plaform name=\"a\"/></app></apps>", "x"),
                 std::runtime_error);
    // A plaform must carry a name attribute, just as the entry above must have a name child.
    EXPECT_THROW(ReadOldAdDelayDocument("<apps><app><name>x</name><plaform/></app></apps>", "x"),
                 std::runtime_error);
    EXPECT_THROW(ReadOldAdDelayDocument("<apps>", "x"), std::runtime_error);
}

TEST(AdDelayDocumentTest, DatesInLocalTime) {
    // tm_year counts from 1900 and tm_mon from 0, so 5 is June. With tm_isdst at -1, mktime works
    // out daylight saving itself, and the expected value holds in whatever time zone the test
    // runs.
    std::tm noon{};
    noon.tm_year = 2026 - 1900;
    noon.tm_mon = 5;
    noon.tm_mday = 1;
    noon.tm_hour = 13;
    noon.tm_min = 30;
    noon.tm_isdst = -1;
    const double expected = static_cast<double>(std::mktime(&noon));
    for (const char* text : {"2026-06-01 13:30", "2026/6/1 13:30:00", "2026.06.01T13:30",
                             "  2026-6-01  13:30:00 ", "2026年6月1日 13:30"}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(ParseAdDelayDate(text), expected);
    }
    std::tm midnight = noon;
    midnight.tm_hour = 0;
    midnight.tm_min = 0;
    // The mktime call above has already written its answer into the copied tm_isdst, so it is
    // reset for the new hour.
    midnight.tm_isdst = -1;
    EXPECT_EQ(ParseAdDelayDate("2026-06-01"), static_cast<double>(std::mktime(&midnight)));
    EXPECT_TRUE(ParseAdDelayDate("2028-02-29").has_value());
    // mktime alone would roll 2026-06-31 over to 1 July, so the parser has to check ranges itself.
    // Both separators must agree, an hour needs its minutes, and 2026 has no 29 February, unlike
    // 2028 above.
    for (const char* bad :
         {"", "tomorrow", "2026", "2026-06", "2026-13-01", "2026-02-29", "2026-06-31", "2026-06-01 24:00",
          "2026-06-01 12:60", "2026-06/01", "26-06-01", "2026-06-01x", "2026-06-01 13", "2026年6月1"}) {
        SCOPED_TRACE(bad);
        EXPECT_EQ(ParseAdDelayDate(bad), std::nullopt);
    }
}

}  // namespace
