/*
 * Turns the command line into a RunOptions and prints the help, both from one table of flags. Each
 * entry pairs a name and help line with a function that checks a value and writes it into the
 * options. ParseArgs walks the arguments, looks each flag up, settles where its value comes from
 * and calls that function, stopping at the first error. UsageText prints the same table in its
 * order, so a flag added there is both accepted and listed. Nothing here acts on the options; the
 * run does that later.
 */
#include "engine/app/Args.h"

#include "engine/core/Strings.h"

#include <fmt/format.h>

#include <functional>
#include <vector>

namespace engine {
namespace {

/// Applies a flag's value to the options; returns an error message, empty on success.
using Apply = std::function<std::string(RunOptions&, std::string_view flag, std::string_view value)>;

// The name, valueName and help views own no text, so an entry must be built from strings that
// outlive the table, as the literals below do.
struct Flag {
    std::string_view name;
    std::string_view valueName;  // empty for flags without a value
    std::string_view help;
    Apply apply;
};

// The pointer to member lets one function serve every bool option. The value is ignored because
// ParseArgs has already refused one, and a switch can be turned on but not off again.
Apply Switch(bool RunOptions::*field) {
    return [field](RunOptions& o, std::string_view, std::string_view) {
        o.*field = true;
        return std::string();
    };
}

// Stores the path as written, without looking at the disk; a scenario file that cannot be read is
// reported when the run loads it.
Apply Path(std::filesystem::path RunOptions::*field) {
    return [field](RunOptions& o, std::string_view, std::string_view v) {
        o.*field = std::filesystem::path(std::string(v));
        return std::string();
    };
}

// The match is exact and case-sensitive, so "EN" or "en_US" is refused.
std::string SetLang(RunOptions& o, std::string_view flag, std::string_view value) {
    if (value != "zh" && value != "en") {
        return fmt::format("{} must be zh or en, got '{}'", flag, value);
    }
    o.lang = std::string(value);
    return {};
}

Apply Count(std::optional<long long> RunOptions::*field) {
    return [field](RunOptions& o, std::string_view flag, std::string_view value) {
        const std::optional<long long> n = ParseNumber<long long>(value);
        if (!n) {
            return fmt::format("{} needs a whole number, got '{}'", flag, value);
        }
        // Negative counts must stop here: App uses -1 for "screenshot after the last frame" and
        // casts the frame-stats count to an unsigned size, where -1 would become huge.
        if (*n < 0) {
            return fmt::format("{} must be 0 or more, got '{}'", flag, value);
        }
        o.*field = *n;
        return std::string();
    };
}

// Auto is already the default, but naming it still matters: it undoes an earlier --renderer
// software on the same line.
std::string SetRenderer(RunOptions& o, std::string_view flag, std::string_view value) {
    if (value == "auto") {
        o.renderer = RendererKind::Auto;
    } else if (value == "software") {
        o.renderer = RendererKind::Software;
    } else {
        return fmt::format("{} must be software or auto, got '{}'", flag, value);
    }
    return {};
}

// Count would not do here, since a seed may use the full unsigned 64-bit range, beyond what long
// long holds.
std::string SetSeed(RunOptions& o, std::string_view flag, std::string_view value) {
    const std::optional<std::uint64_t> n = ParseNumber<std::uint64_t>(value);
    if (!n) {
        return fmt::format("{} needs a whole number 0 or more, got '{}'", flag, value);
    }
    o.seed = *n;
    return {};
}

// Built on the first call and unchanged afterwards, so the pointers FindFlag returns into it stay
// valid.
const std::vector<Flag>& Flags() {
    static const std::vector<Flag> flags = {
        {"--help", "", "print this help and exit", Switch(&RunOptions::help)},
        {"--version", "", "print the version and exit", Switch(&RunOptions::version)},
        {"--headless", "", "run without a window or sound; each frame lasts 1/60 s",
         Switch(&RunOptions::headless)},
        {"--data-dir", "DIR", "keep saved data in DIR (default: $XDG_DATA_HOME/happyteeth)",
         [](RunOptions& o, std::string_view, std::string_view v) {
             // dataDir is an optional path, which the pointer type taken by Path does not match,
             // hence a function of its own.
             o.dataDir = std::filesystem::path(std::string(v));
             return std::string();
         }},
        {"--fresh-data", "", "remove the game's saved files from the data folder first",
         Switch(&RunOptions::freshData)},
        {"--lang", "zh|en",
         "play in Chinese (zh) or English (en) (default: the desktop's locale in a window)", SetLang},
        {"--scene", "NAME", "start in the scene NAME",
         [](RunOptions& o, std::string_view, std::string_view v) {
             o.scene = std::string(v);
             return std::string();
         }},
        {"--frames", "N", "stop after N frames (headless default: 600, the scenario's end or --at-frame)",
         Count(&RunOptions::frames)},
        {"--scenario", "FILE", "play the scenario FILE and stop at its end (exit 1 if it fails)",
         Path(&RunOptions::scenario)},
        {"--seed", "N", "seed the game's randomness (default: 1 headless, random in a window)", SetSeed},
        {"--log", "FILE", "write the log to FILE (default: happyteeth.log in the data folder)",
         Path(&RunOptions::logFile)},
        {"--record", "FILE", "write this run's input to FILE as a scenario that replays it",
         Path(&RunOptions::recordFile)},
        {"--mute", "", "play no sound", Switch(&RunOptions::mute)},
        {"--no-videos", "", "act as if no rewarded video could be loaded", Switch(&RunOptions::noVideos)},
        {"--show-ad-stand-in", "", "show a stand-in where an ad would show (desktop builds show none)",
         Switch(&RunOptions::showAdStandIn)},
        {"--fullscreen", "", "start in fullscreen (F11 toggles it)", Switch(&RunOptions::fullscreen)},
        {"--shots-dir", "DIR",
         "save the scenario's screenshots in DIR (default: screenshots/ in the data folder)",
         Path(&RunOptions::shotsDir)},
        {"--screenshot", "FILE", "save a PNG of the run's last frame as FILE", Path(&RunOptions::screenshot)},
        {"--at-frame", "N", "take the --screenshot after frame N instead (0: before the first frame)",
         Count(&RunOptions::screenshotFrame)},
        {"--renderer", "software|auto", "draw the window in software, or as SDL chooses (default: auto)",
         SetRenderer},
        {"--frame-stats", "N",
         "log how long the frames after frame N took (median, 95th) at the end; headless runs draw them all",
         Count(&RunOptions::frameStatsAfter)},
        {"--art-cache-mib", "N", "keep at most N MiB of rasterised art between runs (default: 256; 0: none)",
         Count(&RunOptions::artCacheMiB)},
    };
    return flags;
}

// Names must match in full; abbreviations are not found. The short -h is mapped to --help so that
// the table needs one entry for both. Returns null for an unknown name.
const Flag* FindFlag(std::string_view name) {
    if (name == "-h") {
        name = "--help";
    }
    for (const Flag& f : Flags()) {
        if (f.name == name) {
            return &f;
        }
    }
    return nullptr;
}

}  // namespace

// A repeated flag overwrites the earlier value, so the last one wins. --help merely sets its
// option and parsing goes on, so a bad flag after it is still an error. On failure the options
// applied so far stay in the result, and callers must check ok() first.
ParsedArgs ParseArgs(std::span<const std::string> args) {
    ParsedArgs result;
    auto fail = [&](std::string message) {
        result.error = std::move(message);
        return result;
    };
    for (size_t i = 0; i < args.size(); ++i) {
        std::string_view arg = args[i];
        std::string_view name = arg;
        std::optional<std::string_view> inlineValue;
        if (arg.starts_with("--")) {
            // Splits at the first '=', so --scenario=a=b.txt gives the name --scenario and the
            // value a=b.txt.
            if (size_t eq = arg.find('='); eq != std::string_view::npos) {
                name = arg.substr(0, eq);
                inlineValue = arg.substr(eq + 1);
            }
        } else if (arg != "-h") {
            return fail(fmt::format("unexpected argument '{}'", arg));
        }
        const Flag* flag = FindFlag(name);
        if (flag == nullptr) {
            return fail(fmt::format("unknown flag {}", name));
        }
        std::string_view value;
        // An engaged but empty inline value counts as given, so --mute= is refused just like
        // --mute=1.
        if (flag->valueName.empty()) {
            if (inlineValue) {
                return fail(fmt::format("{} takes no value", flag->name));
            }
        } else if (inlineValue) {
            value = *inlineValue;
        } else if (i + 1 < args.size() && !std::string_view(args[i + 1]).starts_with("--")) {
            // Advancing i consumes the value, which would otherwise be read as the next flag. A
            // single dash is let through, so --frames -5 reaches Count and gets its message about
            // the range.
            value = args[++i];
        } else {
            return fail(fmt::format("{} needs a value ({})", flag->name, flag->valueName));
        }
        // Catches --scene= and a quoted empty argument. Stored, an empty value would look the same
        // as a flag that was not given.
        if (!flag->valueName.empty() && value.empty()) {
            return fail(fmt::format("{} needs a value ({})", flag->name, flag->valueName));
        }
        if (std::string err = flag->apply(result.options, flag->name, value); !err.empty()) {
            return fail(std::move(err));
        }
    }
    // Checked after the loop so that the two flags may come in either order.
    if (result.options.screenshotFrame && result.options.screenshot.empty()) {
        return fail("--at-frame needs --screenshot FILE");
    }
    return result;
}

// Skips the program name. The copied strings die on return, which is fine because the result owns
// its text.
ParsedArgs ParseArgs(int argc, const char* const* argv) {
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i) {
        args.emplace_back(argv[i]);
    }
    return ParseArgs(args);
}

std::string UsageText() {
    std::string out =
        "Usage: happyteeth [flags]\n"
        "Happy Teeth, a tooth-care game. Without flags it opens a window; --headless plays without one.\n\n"
        "Flags (values as --flag VALUE or --flag=VALUE):\n";
    for (const Flag& f : Flags()) {
        // The left column is padded to 24 characters, which "--renderer software|auto" fills
        // exactly. A longer entry would not be cut but would push its help text out of line.
        std::string left =
            f.valueName.empty() ? std::string(f.name) : fmt::format("{} {}", f.name, f.valueName);
        out += fmt::format("  {:<24} {}\n", left, f.help);
    }
    out +=
        "\nExit status: 0 when the run ends normally, 1 when a scenario fails or the run ends before the\n"
        "--at-frame frame, 2 for a bad command line, a scenario file that cannot be read or parsed (a\n"
        "folder among them) or an unknown first scene; a refused run makes no data folder. A screenshot\n"
        "that cannot be written is a warning, not a failure.\n";
    return out;
}

}  // namespace engine
