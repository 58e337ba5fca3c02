#pragma once

#include "engine/app/InputEvent.h"
#include "engine/app/Scenario.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Engine;
class GameObject;

/// Plays a scenario on an engine like a player would. It is driven per frame: call `Tick` before every
/// frame; it carries out the commands that take no time (input, expectations), queues the input of the
/// next frame and says whether the scenario wants that frame. It works the same headless and windowed.
class ScenarioRunner {
public:
    enum class Status { Running, Finished, Failed };

    /// Unscaled seconds of one scenario frame; drags are cut into frames of this length.
    static constexpr double kFrameSeconds = 1.0 / 60.0;

    ScenarioRunner(Engine& engine, Scenario scenario);
    ~ScenarioRunner();
    ScenarioRunner(const ScenarioRunner&) = delete;
    ScenarioRunner& operator=(const ScenarioRunner&) = delete;

    /// Call before each frame (once per frame). Running: step a frame and call again. Finished: every
    /// command ran. Failed: see `failure()`; the failure was logged as an error.
    Status Tick();
    Status status() const { return status_; }
    /// "scenario FILE:LINE: what failed"; empty unless failed.
    const std::string& failure() const { return failure_; }
    /// The line of the command being played (0 before the first, or after the last).
    int line() const;

    /// Sees every input event the runner queues (a recorder listens here).
    void SetInputObserver(std::function<void(const InputEvent&)> observer) {
        observer_ = std::move(observer);
    }
    /// Saves a screenshot of the current state to the given file; false when none could be made. Without
    /// a hook `screenshot` only writes a log line.
    void SetScreenshotHook(std::function<bool(const std::filesystem::path&, std::string& error)> hook) {
        screenshot_ = std::move(hook);
    }
    /// Resource paths of the art that could not be loaded, for `expect no-missing-art`; without a source
    /// that expectation fails, as there is nothing to check the art with.
    void SetMissingArtSource(std::function<std::vector<std::string>()> source) {
        missingArt_ = std::move(source);
    }
    /// Relative screenshot files are placed in this folder (the working folder when empty).
    void SetShotsDir(std::filesystem::path dir) { shotsDir_ = std::move(dir); }
    /// Unscaled seconds a `wait` may stand still at time scale 0 before it fails rather than hang.
    void SetStallLimit(double seconds) { stallLimit_ = seconds; }

private:
    enum class Step { Done, More, Failed };
    struct LogLines;

    Step Begin(const ScenarioCommand& cmd);
    Step Continue(const ScenarioCommand& cmd);
    Step Fail(const ScenarioCommand& cmd, const std::string& what);
    void Send(InputEvent::Kind kind, Vec2 position, Key key = Key::A);
    /// The screen point of a target; false (with `what` set) when its object is not there.
    bool Resolve(const ScenarioTarget& target, Vec2& out, std::string& what) const;
    /// The world point of a target, seen through the main camera at the depth of the world plane.
    bool ResolveWorld(const ScenarioTarget& target, Vec2& out, std::string& what) const;
    /// Presses at `start` and queues the screen points of the frames that follow, the last one where the
    /// pointer lets go.
    Step BeginDrag(Vec2 start, std::vector<Vec2> steps);
    /// An object by name or path, inactive ones included.
    GameObject* FindAny(const std::string& nameOrPath) const;
    Step Expect(const ScenarioCommand& cmd);
    /// Why the scene or object state `check` does not hold for `name`; none when it does.
    std::optional<std::string> Mismatch(ScenarioCommand::Op check, const std::string& name) const;
    Step ExpectStored(const ScenarioCommand& cmd);
    Step ExpectLog(const ScenarioCommand& cmd);
    Step ExpectNoLog(const ScenarioCommand& cmd);
    Step ExpectNoMissingArt(const ScenarioCommand& cmd);

    Engine& engine_;
    Scenario scenario_;
    size_t pc_ = 0;
    Status status_ = Status::Running;
    std::string failure_;
    std::function<void(const InputEvent&)> observer_;
    std::function<bool(const std::filesystem::path&, std::string& error)> screenshot_;
    std::function<std::vector<std::string>()> missingArt_;
    std::filesystem::path shotsDir_;
    double stallLimit_ = 60;

    // The command that spans frames, and its progress.
    bool inAction_ = false;
    long long frameSeen_ = -1;  // frame count when the runner last asked for a frame
    long long remaining_ = 0;
    double startTime_ = 0;
    double stalled_ = 0;
    int stage_ = 0;
    std::vector<Vec2> dragSteps_;  // one screen point per frame of a drag
    size_t dragDone_ = 0;
    Vec2 from_;
    Vec2 pointer_;  // where the runner last put the pointer

    std::unique_ptr<LogLines> log_;
};

/// Plays a whole scenario headless: ticks the runner and steps frames of 1/60 s until it ends or
/// `maxFrames` frames have run. Returns the runner's status (Running when cut short).
ScenarioRunner::Status PlayScenario(Engine& engine, ScenarioRunner& runner, long long maxFrames);

}  // namespace engine
