#pragma once

#include "engine/app/Args.h"
#include "engine/host/DesktopHost.h"

#include <functional>
#include <string>

namespace engine {

class Engine;
struct Scenario;

/// One run of the game: data folder, log file, store, engine and its subsystems (drawing, figures, tweens,
/// UI), first scene and the frame loop, headless or in a window, with an optional scenario, recording and
/// screenshot. The game hands in what it registers (scenes,
/// prefabs); the engine never sees game code.
class App {
public:
    using RegisterContent = std::function<void(Engine&)>;

    /// `host` holds the game's own host settings (its callback object and replies, its links); the run
    /// adds the analytics file, the exit and, in a window, the system's link opener.
    App(RunOptions options, RegisterContent registerContent, std::string defaultScene,
        DesktopHostSettings host = {});
    ~App();
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    /// Plays the run to its end. Returns the process exit code: 0 for a normal end (a screenshot that
    /// cannot be written is a warning), 1 when a scenario failed or the run ended before the frame of
    /// its screenshot, 2 for a scenario file that cannot be read or parsed, or an unknown first scene.
    /// A run refused with 2 makes nothing: no data folder, no log file, no window.
    int Run();

    /// Ends the run under way after the current frame (the game's own exit).
    static void RequestQuit();

    /// Frames a headless run plays when neither `--frames` nor a scenario says otherwise.
    static constexpr long long kDefaultHeadlessFrames = 600;

private:
    /// False, with a log line, when the first scene asked for (`--scene`, the scenario's leading `scene`
    /// line, else the default) is one that no content registers.
    bool KnowsFirstScenes(const Scenario* scenario) const;

    RunOptions options_;
    RegisterContent registerContent_;
    std::string defaultScene_;
    DesktopHostSettings host_;
    bool quit_ = false;
};

}  // namespace engine
