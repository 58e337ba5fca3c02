/*
 * Pins how a list of command-line arguments becomes a RunOptions value, and what the user reads
 * when it cannot. The first two tests are tables: a row is parsed by a new ParseArgs call, so rows
 * share nothing and their order is free. A row that must be accepted carries a check on the parsed
 * options, a row that must be refused carries a piece of the error text. The last two tests cover
 * the argc/argv overload and the usage text.
 */
#include "engine/app/Args.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace engine {
namespace {

TEST(Args, AcceptsEveryFlagInBothForms) {
    struct Case {
        std::vector<std::string> args;
        // A predicate instead of a whole expected RunOptions, so a row states just the fields it
        // is about and a new option does not touch the old rows.
        std::function<bool(const RunOptions&)> check;
    };
    // Values come either as the next argument or after an equals sign. The name ends at the first
    // equals sign, so --scene=a=b gives the value "a=b". That form also lets a value begin with
    // dashes, as in --scenario=--odd.scn; as a separate argument it would read as the next flag.
    // The seed row uses 2^64 - 1, the largest unsigned 64-bit number, which a signed type could
    // not hold.
    const std::vector<Case> cases = {
        {{},
         [](const RunOptions& o) {
             // No arguments at all is a valid command line. This row fixes the defaults, so a
             // changed default for one of these fields has to be changed here too.
             return !o.headless && !o.frames && !o.dataDir && o.lang.empty() && o.screenshot.empty() &&
                    !o.screenshotFrame && o.renderer == RendererKind::Auto && !o.noVideos &&
                    !o.showAdStandIn && !o.frameStatsAfter && !o.artCacheMiB;
         }},
        {{"--frame-stats", "0"}, [](const RunOptions& o) { return o.frameStatsAfter == 0; }},
        {{"--frame-stats=110"}, [](const RunOptions& o) { return o.frameStatsAfter == 110; }},
        {{"--art-cache-mib", "0"}, [](const RunOptions& o) { return o.artCacheMiB == 0; }},
        {{"--help"}, [](const RunOptions& o) { return o.help; }},
        {{"-h"}, [](const RunOptions& o) { return o.help; }},
        {{"--version"}, [](const RunOptions& o) { return o.version; }},
        {{"--headless", "--mute", "--fullscreen", "--fresh-data"},
         [](const RunOptions& o) { return o.headless && o.mute && o.fullscreen && o.freshData; }},
        {{"--no-videos", "--show-ad-stand-in"},
         [](const RunOptions& o) { return o.noVideos && o.showAdStandIn; }},
        {{"--data-dir", "/tmp/a b"}, [](const RunOptions& o) { return o.dataDir == "/tmp/a b"; }},
        {{"--data-dir=rel/dir"}, [](const RunOptions& o) { return o.dataDir == "rel/dir"; }},
        {{"--lang", "zh"}, [](const RunOptions& o) { return o.lang == "zh"; }},
        {{"--lang=en"}, [](const RunOptions& o) { return o.lang == "en"; }},
        {{"--scene", "关卡选择"}, [](const RunOptions& o) { return o.scene == "关卡选择"; }},
        {{"--scene=a=b"}, [](const RunOptions& o) { return o.scene == "a=b"; }},
        {{"--frames", "0"}, [](const RunOptions& o) { return o.frames == 0; }},
        {{"--frames=120"}, [](const RunOptions& o) { return o.frames == 120; }},
        {{"--seed", "18446744073709551615"},
         [](const RunOptions& o) { return o.seed == 18446744073709551615ULL; }},
        {{"--scenario", "s.scn", "--record=r.scn", "--log", "x.log", "--shots-dir", "shots"},
         [](const RunOptions& o) {
             // Both forms are mixed in one list, which shows that taking the value of one flag
             // leaves the next flag in place.
             return o.scenario == "s.scn" && o.recordFile == "r.scn" && o.logFile == "x.log" &&
                    o.shotsDir == "shots";
         }},
        {{"--scenario=--odd.scn"}, [](const RunOptions& o) { return o.scenario == "--odd.scn"; }},
        {{"--screenshot", "out.png"},
         [](const RunOptions& o) { return o.screenshot == "out.png" && !o.screenshotFrame; }},
        {{"--screenshot=shots/a b.png", "--at-frame", "30"},
         [](const RunOptions& o) { return o.screenshot == "shots/a b.png" && o.screenshotFrame == 30; }},
        // The order of the two does not matter; frame 0 is before the first frame.
        {{"--at-frame=0", "--screenshot", "s.png"},
         [](const RunOptions& o) { return o.screenshotFrame == 0; }},
        {{"--renderer", "software"},
         [](const RunOptions& o) { return o.renderer == RendererKind::Software; }},
        {{"--renderer=software", "--renderer=auto"},
         [](const RunOptions& o) { return o.renderer == RendererKind::Auto; }},
        // The last of a repeated flag wins.
        {{"--frames", "5", "--frames", "7"}, [](const RunOptions& o) { return o.frames == 7; }},
    };
    for (const Case& c : cases) {
        ParsedArgs r = ParseArgs(c.args);
        // Only for the failure output, so that a failing row can be told from its neighbours.
        std::string joined;
        for (const auto& a : c.args) {
            joined += a + " ";
        }
        // The options are worth checking only after a successful parse, so a refused row ends the
        // whole test here.
        ASSERT_TRUE(r.ok()) << joined << ": " << r.error;
        EXPECT_TRUE(c.check(r.options)) << joined;
    }
}

TEST(Args, RejectsWithAMessageNamingTheFlag) {
    struct Case {
        std::vector<std::string> args;
        // A part of the expected error, not all of it. Rows that share a message can therefore
        // leave out the tail with the offending value.
        const char* message;
    };
    // An empty value counts as no value, both in --frames= and in --data-dir followed by "". For
    // --frames, -3 is a whole number out of range and gets its own message, while
    // 99999999999999999999 does not fit 64 bits and is reported like a word. Names are matched
    // with their case, so ZH and Software are refused. --at-frame is valid only together with
    // --screenshot, whatever other flags are there.
    const std::vector<Case> cases = {
        {{"--bogus"}, "unknown flag --bogus"},
        {{"--bogus=1"}, "unknown flag --bogus"},
        {{"-x"}, "unexpected argument '-x'"},
        {{"level1"}, "unexpected argument 'level1'"},
        {{"--frames"}, "--frames needs a value"},
        {{"--frames="}, "--frames needs a value"},
        {{"--frames", "--headless"}, "--frames needs a value"},
        {{"--frames", "abc"}, "--frames needs a whole number, got 'abc'"},
        {{"--frames", "1.5"}, "--frames needs a whole number"},
        {{"--frames", "-3"}, "--frames must be 0 or more, got '-3'"},
        {{"--frames", "99999999999999999999"}, "--frames needs a whole number"},
        {{"--seed", "-1"}, "--seed needs a whole number 0 or more, got '-1'"},
        {{"--seed", "x"}, "--seed needs a whole number"},
        {{"--lang", "fr"}, "--lang must be zh or en, got 'fr'"},
        {{"--lang=ZH"}, "--lang must be zh or en"},
        {{"--headless=yes"}, "--headless takes no value"},
        {{"--scene"}, "--scene needs a value (NAME)"},
        {{"--data-dir", ""}, "--data-dir needs a value"},
        {{"--screenshot"}, "--screenshot needs a value (FILE)"},
        {{"--at-frame", "30"}, "--at-frame needs --screenshot FILE"},
        {{"--headless", "--at-frame=0"}, "--at-frame needs --screenshot FILE"},
        {{"--screenshot", "a.png", "--at-frame", "-1"}, "--at-frame must be 0 or more, got '-1'"},
        {{"--screenshot", "a.png", "--at-frame", "last"}, "--at-frame needs a whole number, got 'last'"},
        {{"--screenshot", "a.png", "--at-frame"}, "--at-frame needs a value (N)"},
        {{"--renderer", "opengl"}, "--renderer must be software or auto, got 'opengl'"},
        {{"--renderer=Software"}, "--renderer must be software or auto"},
        {{"--renderer"}, "--renderer needs a value (software|auto)"},
        {{"--frame-stats"}, "--frame-stats needs a value (N)"},
    };
    for (const Case& c : cases) {
        ParsedArgs r = ParseArgs(c.args);
        // These checks do not stop the loop, so one run shows all the rows that fail.
        EXPECT_FALSE(r.ok()) << c.message;
        EXPECT_NE(r.error.find(c.message), std::string::npos) << "got: " << r.error;
        // The message has to stay on a single line, even where it quotes the user's value.
        EXPECT_EQ(r.error.find('\n'), std::string::npos) << "one line: " << r.error;
    }
}

TEST(Args, ArgvFormSkipsTheProgramName) {
    const char* argv[] = {"happyteeth", "--headless", "--frames", "3"};
    // The count includes the program name, so it is 4 for three real arguments and must match the
    // array above. If the name were not skipped, it would be refused as an unexpected argument,
    // like 'level1' above.
    ParsedArgs r = ParseArgs(4, argv);
    ASSERT_TRUE(r.ok()) << r.error;
    EXPECT_TRUE(r.options.headless);
    EXPECT_EQ(r.options.frames, 3);
}

TEST(Args, UsageListsEveryFlag) {
    const std::string usage = UsageText();
    // Entries include the value placeholder, so a change of DIR or zh|en in the usage text must be
    // repeated here. A new flag is checked once it is added to this list.
    for (const char* flag :
         {"--help",          "--version",         "--headless",         "--data-dir DIR",
          "--fresh-data",    "--lang zh|en",      "--scene NAME",       "--frames N",
          "--scenario FILE", "--seed N",          "--log FILE",         "--record FILE",
          "--mute",          "--no-videos",       "--show-ad-stand-in", "--fullscreen",
          "--shots-dir DIR", "--screenshot FILE", "--at-frame N",       "--renderer software|auto",
          "--frame-stats N"}) {
        // Looks for the text anywhere, which leaves the order and layout of the usage text free.
        EXPECT_NE(usage.find(flag), std::string::npos) << flag;
    }
}

}  // namespace
}  // namespace engine
