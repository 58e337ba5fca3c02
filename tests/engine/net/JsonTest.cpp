/*
 * Checks the mapping from JSON text to plain structs. Node and Doc are sample targets, and their
 * JsonFields specialisations tie each JSON key to a member, which is how FromJsonText knows what
 * to fill. The tests cover three outcomes: a value is stored, a default is kept, or a JsonError is
 * thrown. The error text tells a value that does not fit, reported with its path, from text that
 * is not JSON at all.
 */
#include "engine/net/Json.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace {

struct Node {
    std::string Name;
    std::string Packname;
    // Defaults other than zero, here and in Scale, let a test tell an untouched field from one
    // overwritten with zero.
    int Order = -1;
    bool Shown = false;
    float Scale = 1;
};

struct Doc {
    std::vector<Node> List;
    // Optional, so that a missing or null note can be told from an empty one.
    std::optional<std::string> Note;
    std::int64_t Big = 0;
    unsigned Count = 0;
};

}  // namespace

// The specialisations must stand outside the unnamed namespace, which does not enclose engine, and
// before the first FromJsonText call that needs them. That is why the namespace is closed here and
// opened again below.
template <>
struct engine::JsonFields<Node> {
    static constexpr auto fields =
        std::make_tuple(engine::Field("Name", &Node::Name), engine::Field("Packname", &Node::Packname),
                        engine::Field("Order", &Node::Order), engine::Field("Shown", &Node::Shown),
                        engine::Field("Scale", &Node::Scale));
};
template <>
struct engine::JsonFields<Doc> {
    // The List entry is a vector of Node, so its elements are read through the mapping above.
    static constexpr auto fields =
        std::make_tuple(engine::Field("List", &Doc::List), engine::Field("Note", &Doc::Note),
                        engine::Field("Big", &Doc::Big), engine::Field("Count", &Doc::Count));
};

namespace {

TEST(JsonMapperTest, FillsFieldsByNameAndIgnoresUnknownOnes) {
    const Doc d = engine::FromJsonText<Doc>(R"({
        "List": [
            {"Name": "刷牙", "Packname": "com.a.b", "Order": 2, "Shown": true, "Scale": 0.5, "Extra": [1, 2]},
            {"Packname": "com.c.d", "Unknown": {"deep": null}}
        ],
        "Note": "hi",
        "Big": -9007199254740993,
        "Count": 4000000000,
        "Version": 3
    })");
    ASSERT_EQ(d.List.size(), 2u);
    EXPECT_EQ(d.List[0].Name, "刷牙");
    EXPECT_EQ(d.List[0].Packname, "com.a.b");
    EXPECT_EQ(d.List[0].Order, 2);
    EXPECT_TRUE(d.List[0].Shown);
    EXPECT_FLOAT_EQ(d.List[0].Scale, 0.5f);
    // Missing fields keep the values the object was made with.
    EXPECT_EQ(d.List[1].Name, "");
    EXPECT_EQ(d.List[1].Order, -1);
    EXPECT_FLOAT_EQ(d.List[1].Scale, 1);
    EXPECT_EQ(d.Note, "hi");
    // This is -(2^53 + 1), which a double cannot hold exactly; a detour through floating point
    // would change the last digit.
    EXPECT_EQ(d.Big, -9007199254740993);
    // Above the largest 32-bit int, 2147483647, but within the range of a 32-bit unsigned.
    EXPECT_EQ(d.Count, 4000000000u);
}

TEST(JsonMapperTest, NullAndMissingKeepDefaults) {
    const Node n = engine::FromJsonText<Node>(R"({"Name": null, "Order": null})");
    EXPECT_EQ(n.Name, "");
    EXPECT_EQ(n.Order, -1);
    EXPECT_FALSE(engine::FromJsonText<Doc>("{}").Note.has_value());
    EXPECT_FALSE(engine::FromJsonText<Doc>(R"({"Note": null})").Note.has_value());
}

TEST(JsonMapperTest, MatchesNamesExactly) {
    // A different case or a trailing blank makes another key, which is then ignored like any
    // unknown one.
    const Node n = engine::FromJsonText<Node>(R"({"name": "lower", "NAME": "upper", "Name ": "blank"})");
    EXPECT_EQ(n.Name, "");
}

TEST(JsonMapperTest, WholeNumbersWrittenAsFloatsFit) {
    // 3.0 has no fraction and is accepted for an int, whereas 2.5 is refused in the test below.
    EXPECT_EQ(engine::FromJsonText<Node>(R"({"Order": 3.0})").Order, 3);
    EXPECT_FLOAT_EQ(engine::FromJsonText<Node>(R"({"Scale": 2})").Scale, 2);
}

TEST(JsonMapperTest, RejectsWhatDoesNotFitAndSaysWhere) {
    struct Case {
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {R"({"List": [{"Name": "a"}, {"Packname": 7}]})",
         "List[1].Packname: expected a string, got a number"},
        {R"({"List": {"Name": "a"}})", "List: expected an array, got an object"},
        {R"({"List": ["a"]})", "List[0]: expected an object, got a string"},
        {R"([1, 2])", "the top level: expected an object, got an array"},
        {R"("text")", "the top level: expected an object, got a string"},
        {R"({"Note": 5})", "Note: expected a string, got a number"},
        {R"({"List": [{"Order": 2.5}]})", "List[0].Order: expected a whole number in range, got a number"},
        {R"({"List": [{"Order": 3000000000}]})",
         "List[0].Order: expected a whole number in range, got a number"},
        {R"({"List": [{"Order": 1e300}]})", "List[0].Order: expected a whole number in range, got a number"},
        {R"({"Count": -1})", "Count: expected a whole number in range, got a number"},
        {R"({"Big": 9223372036854775808})", "Big: expected a whole number in range, got a number"},
        {R"({"Big": 9.3e18})", "Big: expected a whole number in range, got a number"},
        {R"({"List": [{"Shown": 1}]})", "List[0].Shown: expected true or false, got a number"},
        {R"({"List": [{"Scale": "big"}]})", "List[0].Scale: expected a number, got a string"},
        {R"({"List": [{"Scale": 1e300}]})", "List[0].Scale: expected a number in range, got a number"},
    };
    // The whole message is compared. Its path is built from field names and zero-based indexes, so
    // a bad Packname in the second element reads List[1].Packname. Several numbers sit just past a
    // limit: 9223372036854775808 is one more than a signed 64-bit integer can hold.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        try {
            (void)engine::FromJsonText<Doc>(c.text);
            // Reached only if nothing was thrown; without it, input that is wrongly accepted would
            // go unnoticed.
            ADD_FAILURE() << "accepted";
        } catch (const engine::JsonError& e) {
            EXPECT_EQ(std::string(e.what()), c.message);
        }
    }
}

TEST(JsonMapperTest, MalformedTextRaisesWithThePlace) {
    // Among these are empty text, input cut short, a trailing comma, single quotes, a byte that is
    // not valid UTF-8 and text after the closing brace.
    for (const char* text : {"", "{", R"({"Name": })", "{\"Name\": \"a\",}", "{'Name': 'a'}",
                             "{\"Name\": \"\xff\"}", R"({"Name": "a"} trailing)"}) {
        SCOPED_TRACE(text);
        try {
            (void)engine::FromJsonText<Node>(text);
            ADD_FAILURE() << "accepted";
        } catch (const engine::JsonError& e) {
            const std::string what = e.what();
            EXPECT_TRUE(what.starts_with("malformed JSON: ")) << what;
            EXPECT_NE(what.find("line"), std::string::npos) << what;
        }
    }
}

TEST(JsonMapperTest, NumbersBeyondADoubleAreMalformed) {
    // The largest double is about 1.8e308, so these numbers already fail in parsing, before any
    // field type matters. 1e300 does parse, and is refused above as out of range with its path.
    for (const char* text : {R"({"Scale": 1e999})", R"({"List": [{"Order": -9007E992547}]})"}) {
        SCOPED_TRACE(text);
        try {
            (void)engine::FromJsonText<Doc>(text);
            ADD_FAILURE() << "accepted";
        } catch (const engine::JsonError& e) {
            EXPECT_NE(std::string(e.what()).find("malformed JSON: "), std::string::npos) << e.what();
        }
    }
}

}  // namespace
