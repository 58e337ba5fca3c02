/*
 * Parses the command line, answers errors, help and version before any App exists, and otherwise
 * returns what Run() returns.
 */
#include "app/GameHostSettings.h"
#include "engine/app/App.h"
#include "engine/app/Args.h"
#include "scenes/Scenes.h"

#include <fmt/format.h>

#include <cstdio>

int main(int argc, char** argv) {
    engine::ParsedArgs parsed = engine::ParseArgs(argc, argv);
    if (!parsed.ok()) {
        fmt::print(stderr, "happyteeth: {}; try --help\n", parsed.error);
        return 2;
    }
    if (parsed.options.help) {
        fmt::print("{}", engine::UsageText());
        return 0;
    }
    if (parsed.options.version) {
        fmt::print("happyteeth {}\n", HT_VERSION);
        return 0;
    }
    // The options are handed over by move, so parsed.options must not be read below.
    engine::App app(std::move(parsed.options), RegisterAllScenes, kFirstScene, GameHostSettings());
    return app.Run();
}
