/*
 * Pins the scenario language: how a line of text becomes a ScenarioCommand with its operation,
 * texts, numbers and targets, and which error a bad line gives. Most tests go through ParseOne,
 * which parses a single line and hands back its command. Others parse several lines to check line
 * numbers, skipped lines and the leading scene. Nothing is played here, so object and scene names
 * need not exist.
 */
#include "engine/app/Scenario.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

using Op = ScenarioCommand::Op;
using Kind = ScenarioTarget::Kind;

ScenarioCommand ParseOne(const std::string& line) {
    ScenarioParse p = ParseScenario(line, "t.scn");
    EXPECT_TRUE(p.ok()) << line << ": " << p.error;
    EXPECT_EQ(p.scenario.commands.size(), 1u) << line;
    // A line that gave no command yields a default one, so the caller's checks fail in the normal
    // way instead of reading the front of an empty list.
    return p.scenario.commands.empty() ? ScenarioCommand{} : p.scenario.commands.front();
}

TEST(ScenarioParse, ReadsEachCommand) {
    struct Case {
        std::string line;
        Op op;
        std::string text;
    };
    // Unquoted text runs to the end of the line: outer spaces are trimmed, inner ones kept, so
    // "two  spaces" keeps both. A # after a space starts a comment, but inside quotes it is plain
    // text. Quotes are removed, and \" inside them stands for a quote.
    const std::vector<Case> cases = {
        {"scene 关卡选择", Op::Scene, "关卡选择"},
        {"scene \"My Scene\"", Op::Scene, "My Scene"},
        {"scene My Scene   # trailing words belong to the name", Op::Scene, "My Scene"},
        {"screenshot shots/one.png", Op::Screenshot, "shots/one.png"},
        {"expect scene Demo", Op::ExpectScene, "Demo"},
        {"expect active 喂食/豆丁", Op::ExpectActive, "喂食/豆丁"},
        {"expect inactive Main Camera", Op::ExpectInactive, "Main Camera"},
        {"expect missing \"odd # name\"", Op::ExpectMissing, "odd # name"},
        {"expect log button tapped", Op::ExpectLog, "button tapped"},
        {"expect log \"say \\\"hi\\\"\"", Op::ExpectLog, "say \"hi\""},
        {"\texpect   log   two  spaces  ", Op::ExpectLog, "two  spaces"},
        {"expect no-log deferred action ran", Op::ExpectNoLog, "deferred action ran"},
        {"expect no-missing-art", Op::ExpectNoMissingArt, ""},
        {"expect no-missing-art   # after the first frames", Op::ExpectNoMissingArt, ""},
    };
    for (const Case& c : cases) {
        ScenarioCommand cmd = ParseOne(c.line);
        EXPECT_EQ(cmd.op, c.op) << c.line;
        EXPECT_EQ(cmd.text, c.text) << c.line;
        // Lines count from 1, as in the error messages.
        EXPECT_EQ(cmd.line, 1) << c.line;
    }
}

TEST(ScenarioParse, ReadsNumbersKeysAndStoredValues) {
    EXPECT_DOUBLE_EQ(ParseOne("wait 1.5").seconds, 1.5);
    EXPECT_DOUBLE_EQ(ParseOne("wait 0").seconds, 0);
    EXPECT_EQ(ParseOne("frames 120").frames, 120);
    EXPECT_EQ(ParseOne("frames +3").frames, 3);  // a sign is read as in points and stored values
    EXPECT_EQ(ParseOne("key back").key, Key::Back);
    EXPECT_EQ(ParseOne("key A").key, Key::A);
    EXPECT_EQ(ParseOne("key fullscreen").key, Key::Fullscreen);

    // The key ends at the equals sign. Quotes around the key are removed, and the unquoted value
    // runs to the end of the line, spaces included.
    ScenarioCommand stored = ParseOne("expect stored \"Best Score\" = 12 stars");
    EXPECT_EQ(stored.op, Op::ExpectStored);
    EXPECT_EQ(stored.text, "Best Score");
    EXPECT_EQ(stored.value, "12 stars");
    // Quotes are the way to keep spaces at the ends of a value.
    EXPECT_EQ(ParseOne("expect stored Name = \" padded \"").value, " padded ");

    ScenarioCommand store = ParseOne("store Levelindex = 4");
    EXPECT_EQ(store.op, Op::Store);
    EXPECT_EQ(store.text, "Levelindex");
    // The parser keeps the value as text; what type it is stored as is settled when the command
    // runs.
    EXPECT_EQ(store.value, "4");
}

TEST(ScenarioParse, ReadsTargets) {
    struct Case {
        std::string line;
        Kind kind;
        std::string object;
        Vec2 point;
    };
    // The start of a target decides its kind: @ is a world point, screen: a screen point, anything
    // else an object name or path. Quoting turns this off, so "@not a point" is a name. With a
    // single target the rest of the line belongs to it, which is why Main Camera needs no quotes.
    const std::vector<Case> cases = {
        {"press Button", Kind::Object, "Button", {}},
        {"press Main Camera", Kind::Object, "Main Camera", {}},
        {"tap 喂食/豆丁", Kind::Object, "喂食/豆丁", {}},
        {"move @1.5,-2", Kind::World, "", {1.5f, -2}},
        {"move @ 1 , 2", Kind::World, "", {1, 2}},
        {"release screen:960,540", Kind::Screen, "", {960, 540}},
        {"tap \"@not a point\"", Kind::Object, "@not a point", {}},
    };
    for (const Case& c : cases) {
        ScenarioCommand cmd = ParseOne(c.line);
        // Stops the test if there is no target, since the lines below dereference it.
        ASSERT_TRUE(cmd.target.has_value()) << c.line;
        EXPECT_EQ(cmd.target->kind, c.kind) << c.line;
        EXPECT_EQ(cmd.target->object, c.object) << c.line;
        EXPECT_EQ(cmd.target->point, c.point) << c.line;
    }
    // Letting go without a target is valid, and is told apart from a point at the origin by the
    // empty optional.
    EXPECT_FALSE(ParseOne("release").target.has_value());

    // With several arguments on the line, spaces separate them, so a name with a space has to be
    // quoted here.
    ScenarioCommand drag = ParseOne("drag \"Tooth Brush\" @0,-3 0.5");
    EXPECT_EQ(drag.op, Op::Drag);
    EXPECT_EQ(drag.target->object, "Tooth Brush");
    EXPECT_EQ(drag.to->kind, Kind::World);
    EXPECT_EQ(drag.to->point, (Vec2{0, -3}));
    EXPECT_DOUBLE_EQ(drag.seconds, 0.5);

    // The time comes first because the list of points after it has no fixed length. The kinds of
    // target can be mixed within one path.
    ScenarioCommand path = ParseOne("drag-path 1.5 \"Tooth Brush\" @0,-3 screen:10,20 齿/列1");
    EXPECT_EQ(path.op, Op::DragPath);
    EXPECT_DOUBLE_EQ(path.seconds, 1.5);
    ASSERT_EQ(path.path.size(), 4u);
    EXPECT_EQ(path.path[0].object, "Tooth Brush");
    EXPECT_EQ(path.path[1].point, (Vec2{0, -3}));
    EXPECT_EQ(path.path[2].kind, Kind::Screen);
    EXPECT_EQ(path.path[3].object, "齿/列1");

    ScenarioCommand circle = ParseOne("drag-circle 齿轮 1.25 -2.5 3");
    EXPECT_EQ(circle.op, Op::DragCircle);
    EXPECT_EQ(circle.target->object, "齿轮");
    EXPECT_FLOAT_EQ(circle.radius, 1.25f);
    // The sign of the turns is kept, as it gives the direction. The radius has no such use for a
    // sign, and a negative one is refused in the error table below.
    EXPECT_FLOAT_EQ(circle.turns, -2.5f);
    EXPECT_DOUBLE_EQ(circle.seconds, 3);
}

TEST(ScenarioParse, SkipsCommentsBlankLinesAndByteOrderMark) {
    // The text opens with the UTF-8 byte order mark and mixes both kinds of line ending. If the
    // mark were not skipped, the first line would not be seen as a comment.
    ScenarioParse p =
        ParseScenario("\xEF\xBB\xBF# a scenario\n\n   \r\nframes 1\r\n# done\nframes 2", "t.scn");
    ASSERT_TRUE(p.ok()) << p.error;
    ASSERT_EQ(p.scenario.commands.size(), 2u);
    EXPECT_EQ(p.scenario.commands[0].line, 4);
    EXPECT_EQ(p.scenario.commands[1].line, 6);
    EXPECT_EQ(p.scenario.commands[1].frames, 2);
    // A scenario without commands is valid, not an error.
    EXPECT_TRUE(ParseScenario("", "t.scn").ok());
}

TEST(ScenarioParse, LeadingSceneIsTheFirstCommandOnly) {
    // Comments before the scene do not matter, but in the next check a command ahead of it does:
    // then the scenario has no leading scene and the result is empty.
    EXPECT_EQ(ParseScenario("# c\nscene Demo\nframes 1", "t").scenario.LeadingScene(), "Demo");
    EXPECT_EQ(ParseScenario("frames 1\nscene Demo", "t").scenario.LeadingScene(), "");
}

TEST(ScenarioParse, ErrorsNameFileAndLine) {
    struct Case {
        std::string text;
        std::string error;
    };
    // Numbers have to be read to their end and be finite, so 2s, 1.5 frames and inf are refused.
    // An unquoted name with a space counts as two arguments, which makes "drag Main Camera @0,0 1"
    // one too many. A quoted "=" is text and does not separate key and value. In the last row the
    // byte C3 begins a two-byte character, but ( cannot be its second byte.
    const std::vector<Case> cases = {
        {"frames 1\njump Button", "t.scn:2: unknown command 'jump'"},
        {"wait", "t.scn:1: wait needs a number of seconds"},
        {"wait soon", "t.scn:1: wait needs seconds (0 or more), got 'soon'"},
        {"wait -1", "t.scn:1: wait needs seconds"},
        {"wait inf", "t.scn:1: wait needs seconds"},
        {"frames 1.5", "t.scn:1: frames needs a whole number"},
        {"frames -2", "t.scn:1: frames needs a whole number"},
        {"wait 2s", "t.scn:1: wait needs seconds"},
        {"frames 99999999999999999999", "t.scn:1: frames needs a whole number"},
        {"press @1,2x", "t.scn:1: '@1,2x' is not a world point"},
        {"press", "t.scn:1: press needs a target"},
        {"press @1", "t.scn:1: '@1' is not a world point @x,y"},
        {"press screen:a,b", "t.scn:1: 'screen:a,b' is not a screen point"},
        {"drag A B", "t.scn:1: drag needs FROM TO SECONDS"},
        {"drag Main Camera @0,0 1", "t.scn:1: drag needs FROM TO SECONDS"},
        {"drag A B soon", "t.scn:1: drag needs seconds (0 or more) last"},
        {"drag-path 1 A", "t.scn:1: drag-path needs SECONDS and two points or more"},
        {"drag-path A B 1", "t.scn:1: drag-path needs seconds (0 or more) first, got 'A'"},
        {"drag-path 1 A @1", "t.scn:1: '@1' is not a world point @x,y"},
        {"drag-circle A 1 1", "t.scn:1: drag-circle needs CENTER RADIUS TURNS SECONDS"},
        {"drag-circle A -1 1 1", "t.scn:1: drag-circle needs a radius (world units, 0 or more), got '-1'"},
        {"drag-circle A 1 many 1", "t.scn:1: drag-circle needs a number of turns, got 'many'"},
        {"drag-circle A 1 1 -1", "t.scn:1: drag-circle needs seconds (0 or more) last"},
        {"key escape", "t.scn:1: unknown key 'escape'"},
        {"expect", "t.scn:1: expect needs what to check"},
        {"expect visible Star", "t.scn:1: unknown expectation 'visible'"},
        {"expect active", "t.scn:1: expect active needs an object"},
        {"expect no-missing-art Star", "t.scn:1: expect no-missing-art takes nothing more, got 'Star'"},
        {"expect no-missing", "t.scn:1: unknown expectation 'no-missing'"},
        {"expect stored Key 3", "t.scn:1: expect stored needs KEY = VALUE"},
        {"store Key 3", "t.scn:1: store needs KEY = VALUE"},
        {"store Key =", "t.scn:1: store needs KEY = VALUE"},
        {"until log done", "t.scn:1: until needs what to wait for"},
        {"until inactive", "t.scn:1: until inactive needs an object"},
        {"expect stored Key \"=\" 3", "t.scn:1: expect stored needs KEY = VALUE"},
        {"scene \"Demo", "t.scn:1: a quote is not closed"},
        {"scene \"De\"mo", "t.scn:1: text right after a closing quote"},
        {"scene \"Demo\" extra", "t.scn:1: unexpected 'extra' after the quoted argument"},
        {"\"scene\" Demo", "t.scn:1: a line starts with a command"},
        {"scene \xC3(", "t.scn:1: the line is not valid UTF-8"},
    };
    for (const Case& c : cases) {
        ScenarioParse p = ParseScenario(c.text, "t.scn");
        EXPECT_FALSE(p.ok()) << c.text;
        // Only the beginning is compared, so a row may leave out the end of a long message.
        EXPECT_TRUE(p.error.starts_with(c.error)) << c.text << "\n  got: " << p.error;
        // One bad line discards the whole scenario: in the first row the valid "frames 1" before
        // it is dropped too, so half a script is never played.
        EXPECT_TRUE(p.scenario.commands.empty());
    }
}

TEST(ScenarioParse, QuoteArgumentReadsBackTheSameText) {
    // These texts hold what the parser treats specially: spaces, #, quotes and backslashes. The
    // recorder's output depends on this round trip for scene names.
    for (std::string text : {"Demo", "关卡选择", "My Scene", "a#b", "say \"hi\"", "back\\slash", "\"q"}) {
        ScenarioCommand cmd = ParseOne("scene " + QuoteArgument(text));
        EXPECT_EQ(cmd.text, text);
    }
}

TEST(ScenarioParse, MissingFileIsAnError) {
    ScenarioParse p = LoadScenario("/nonexistent/dir/none.scn");
    EXPECT_FALSE(p.ok());
    // The path is part of the message, in the place where parse errors name the file.
    EXPECT_NE(p.error.find("/nonexistent/dir/none.scn: cannot read the file"), std::string::npos) << p.error;
}

}  // namespace
}  // namespace engine
