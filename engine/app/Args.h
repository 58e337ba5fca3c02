#pragma once

#include "engine/render/Renderer.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace engine {

/// What the command line asked of this run. Empty values mean "not given": the run picks its default.
struct RunOptions {
    bool help = false;
    bool version = false;
    bool headless = false;
    std::optional<std::filesystem::path> dataDir;
    /// Remove the game's saved files from the data folder before the run (tests start from nothing).
    bool freshData = false;
    /// "zh" or "en"; empty lets the game choose.
    std::string lang;
    std::string scene;
    /// Frames to run before stopping.
    std::optional<long long> frames;
    std::filesystem::path scenario;
    std::optional<std::uint64_t> seed;
    std::filesystem::path logFile;
    std::filesystem::path recordFile;
    bool mute = false;
    /// The desktop host answers every rewarded video as one that could not be loaded.
    bool noVideos = false;
    /// The desktop host shows its stand-in overlay where an ad would show, instead of nothing.
    bool showAdStandIn = false;
    bool fullscreen = false;
    /// Relative files of the scenario's `screenshot` commands go here.
    std::filesystem::path shotsDir;
    /// A PNG of the frame after `screenshotFrame` frames, or after the run's last frame when that is unset.
    std::filesystem::path screenshot;
    std::optional<long long> screenshotFrame;
    RendererKind renderer = RendererKind::Auto;
    /// Log how long the frames after this many took (median, 95th) at the end of the run; headless runs
    /// then draw every frame.
    std::optional<long long> frameStatsAfter;
    /// Most MiB of rasterised art kept in the cache folder (the least recently used goes first); 0 keeps
    /// none.
    std::optional<long long> artCacheMiB;
};

struct ParsedArgs {
    RunOptions options;
    /// One line naming the flag at fault; empty when the command line was fine.
    std::string error;
    bool ok() const { return error.empty(); }
};

/// Parses the flags that follow the program name. Values come as `--flag value` or `--flag=value`; a
/// separate value may not start with "--" (that is taken for a forgotten value), `--flag=--x` may.
ParsedArgs ParseArgs(std::span<const std::string> args);
ParsedArgs ParseArgs(int argc, const char* const* argv);

/// The `--help` text: every flag with a line of explanation.
std::string UsageText();

}  // namespace engine
