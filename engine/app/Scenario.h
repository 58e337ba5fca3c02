#pragma once

#include "engine/core/Input.h"
#include "engine/core/Math.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// Where a scenario command points: an object (active, by name or "root/child" path), a world point or a
/// screen point (pixels, origin bottom-left).
struct ScenarioTarget {
    enum class Kind { Object, World, Screen };
    Kind kind = Kind::Object;
    std::string object;
    Vec2 point;
};

/// One line of a scenario. The format is described in docs/scenarios.md.
struct ScenarioCommand {
    enum class Op {
        Scene,
        Wait,
        Frames,
        Press,
        Release,
        Tap,
        Drag,
        DragPath,
        DragCircle,
        Move,
        Key,
        Screenshot,
        Store,
        ExpectScene,
        ExpectActive,
        ExpectInactive,
        ExpectMissing,
        ExpectStored,
        ExpectLog,
        ExpectNoLog,
        ExpectNoMissingArt,
        Until,
    };
    Op op = Op::Frames;
    /// `until`: the state to wait for, as the expectation of the same name checks it.
    Op check = Op::ExpectActive;
    int line = 0;
    /// Scene, object, file, stored key or log text, as the command needs.
    std::string text;
    /// `expect stored` and `store`: the value as written.
    std::string value;
    /// `wait` and the drags: seconds. `frames`: the count.
    double seconds = 0;
    long long frames = 0;
    /// Press, move, tap, release (optional), the start of a drag and the centre of `drag-circle`; `to`
    /// ends a drag.
    std::optional<ScenarioTarget> target;
    std::optional<ScenarioTarget> to;
    /// `drag-path`: the points of the polyline, the first one pressed (two or more).
    std::vector<ScenarioTarget> path;
    /// `drag-circle`: the radius in world units and the turns (negative: clockwise).
    float radius = 0;
    float turns = 0;
    Key key = Key::A;
};

struct Scenario {
    /// The file as the run named it; messages cite it as "FILE:LINE".
    std::string file;
    std::vector<ScenarioCommand> commands;

    /// The scene of a `scene` command on the first command line, which the run builds as its first scene;
    /// empty when the scenario starts otherwise.
    std::string LeadingScene() const;
};

struct ScenarioParse {
    Scenario scenario;
    /// "FILE:LINE: what is wrong"; empty when the text parsed.
    std::string error;
    bool ok() const { return error.empty(); }
};

/// Parses scenario text (UTF-8). `file` only names the text in messages.
ScenarioParse ParseScenario(std::string_view text, std::string file);
/// Reads and parses a scenario file; a file that cannot be read is an error too.
ScenarioParse LoadScenario(const std::filesystem::path& file);

/// The name a scenario uses for a key ("back", "a", "fullscreen").
std::string_view KeyName(Key key);

/// Writes `text` as one scenario argument: bare when it can be read back that way, else in double quotes.
std::string QuoteArgument(std::string_view text);

}  // namespace engine
