/*
 * Plays a parsed scenario against an engine, one command after another. PlayScenario calls Tick
 * before each engine step; Tick hands the current command to Begin and, if that needs frames, to
 * Continue after each frame until it is done. Input goes out through Send, Resolve turns targets
 * into screen pixels, and the expectations look at the scenes, the store and the log lines that a
 * sink collects from the constructor on. The first failure ends the play: Fail records it, and
 * later ticks only return that status.
 */
#include "engine/app/ScenarioRunner.h"

#include "engine/core/Engine.h"
#include "engine/core/KeyValueStore.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/ui/ScreenPoint.h"

#include <algorithm>
#include <cmath>
#include <mutex>
#include <numbers>
#include <vector>

namespace engine {

/// The log lines written since the runner began, from the line after the last `expect log` match on.
struct ScenarioRunner::LogLines {
    // Guards both lists and the last match. The sink takes it for each log line, so nothing may be
    // logged while it is held.
    std::mutex mutex;
    std::vector<std::string> lines;  // not yet matched by `expect log`
    std::vector<std::string> all;    // every line since the start, for `expect no-log`
    // What AddSink returned; the destructor needs it to take the sink out again.
    int sink = -1;
    int lastMatchLine = 0;  // scenario line of the last `expect log` that matched; 0 for none yet
};

namespace {

// Scaled seconds compared with a little slack: frame times add up in float steps.
constexpr double kTimeSlack = 1e-6;
/// How long `until` waits for its state, in seconds of game time, before it fails.
constexpr double kUntilLimit = 60;
// An absolute difference, used when `expect stored` compares floats.
constexpr float kFloatTolerance = 1e-4f;
constexpr size_t kMaxLogLines = 100'000;

/// Frames a drag of `seconds` moves over: one at least.
long long DragFrames(double seconds) {
    // Rounds to the nearest frame. A drag of 0 seconds still gets one move, which takes it
    // straight to its end.
    return std::max(1LL, std::llround(seconds / ScenarioRunner::kFrameSeconds));
}

/// `frames` points at equal steps of length along the polyline through `points`, the last one its end.
std::vector<Vec2> AlongPolyline(const std::vector<Vec2>& points, long long frames) {
    // Running totals: for (0,0), (10,0), (10,30) they are 10 and 40. Four frames then step by 10
    // and give (10,0), (10,10), (10,20), (10,30), at even speed however long each segment is.
    std::vector<double> ends;  // length of the polyline up to the end of each segment
    double total = 0;
    for (size_t i = 1; i < points.size(); ++i) {
        const Vec2 d = points[i] - points[i - 1];
        total += std::hypot(static_cast<double>(d.x), static_cast<double>(d.y));
        ends.push_back(total);
    }
    std::vector<Vec2> steps;
    size_t seg = 0;
    for (long long k = 1; k <= frames; ++k) {
        // The last step is the end point itself, free of rounding. A path with no length would
        // divide by zero below, so it stays on its first point until then.
        if (k == frames || total <= 0) {
            steps.push_back(k == frames ? points.back() : points.front());
            continue;
        }
        const double s = total * static_cast<double>(k) / static_cast<double>(frames);
        // `s` only grows, so the search goes on from the segment of the step before. The bound
        // keeps `seg` on the last segment if rounding puts `s` past the total.
        while (seg + 1 < ends.size() && ends[seg] < s) {
            ++seg;
        }
        const double begin = seg == 0 ? 0 : ends[seg - 1];
        const double length = ends[seg] - begin;
        // A segment of no length comes from the same point given twice in a row; 1 takes its end
        // instead of dividing by zero.
        const float f = length > 0 ? static_cast<float>((s - begin) / length) : 1.0f;
        steps.push_back(points[seg] + (points[seg + 1] - points[seg]) * f);
    }
    return steps;
}

}  // namespace

ScenarioRunner::ScenarioRunner(Engine& engine, Scenario scenario)
    : engine_(engine), scenario_(std::move(scenario)), log_(std::make_unique<LogLines>()) {
    // The sink captures this pointer rather than the runner. The struct lives on the heap, so its
    // address holds for as long as `log_` owns it.
    LogLines* log = log_.get();
    log_->sink = Log::AddSink([log](LogLevel, std::string_view text) {
        std::lock_guard lock(log->mutex);
        // A long scenario with a chatty game must not grow without end; the oldest lines go first.
        for (auto* list : {&log->lines, &log->all}) {
            if (list->size() >= kMaxLogLines) {
                // Dropping half at once, 50,000 lines, means the rest of a list is shifted at most
                // once in 50,000 lines and not for each new one.
                list->erase(list->begin(), list->begin() + kMaxLogLines / 2);
            }
            list->emplace_back(text);
        }
    });
}

ScenarioRunner::~ScenarioRunner() {
    // This has to happen before `log_` is freed, as the sink writes through a raw pointer to it.
    // The destructor's body runs before the members go, which gives that order.
    Log::RemoveSink(log_->sink);
}

// After a failure `pc_` still points at the command that failed, so this goes on naming its line;
// once the scenario has finished it is 0.
int ScenarioRunner::line() const {
    return pc_ < scenario_.commands.size() ? scenario_.commands[pc_].line : 0;
}

// Call it between engine steps. One call finishes the command in progress if it can, then starts
// as many of the next ones as need no frame in between. Thus `press` and a following `move` are
// both queued for the same frame.
ScenarioRunner::Status ScenarioRunner::Tick() {
    if (status_ != Status::Running) {
        return status_;
    }
    const long long frame = engine_.time().frameCount;
    // A command that asked for more frames goes on here. `frameSeen_` makes sure it advances once
    // for each frame, however often Tick is called.
    if (inAction_) {
        if (frame == frameSeen_) {
            return Status::Running;  // no frame has run since the last call
        }
        Step s = Continue(scenario_.commands[pc_]);
        if (s == Step::Failed) {
            return status_;
        }
        if (s == Step::More) {
            frameSeen_ = frame;
            return Status::Running;
        }
        inAction_ = false;
        ++pc_;
    }
    // Also reached in the call that ended a command, so the next one starts without losing a
    // frame.
    while (pc_ < scenario_.commands.size()) {
        Step s = Begin(scenario_.commands[pc_]);
        if (s == Step::Failed) {
            return status_;
        }
        if (s == Step::More) {
            inAction_ = true;
            frameSeen_ = frame;
            return Status::Running;
        }
        ++pc_;
    }
    status_ = Status::Finished;
    Log::Info("scenario {} finished after {} frames", scenario_.file, frame);
    return status_;
}

// Returns Step::Failed so that a caller can fail and return in one statement. The error it logs
// also reaches the runner's own sink, so the caller must not hold the log mutex.
ScenarioRunner::Step ScenarioRunner::Fail(const ScenarioCommand& cmd, const std::string& what) {
    failure_ = fmt::format("scenario {}:{}: {}", scenario_.file, cmd.line, what);
    status_ = Status::Failed;
    inAction_ = false;
    Log::Error("{}", failure_);
    return Step::Failed;
}

// The one way out for input. The observer gets the same event that was queued, and `pointer_`
// remembers the last pointer position for a `release` without a target and for the end of a drag.
void ScenarioRunner::Send(InputEvent::Kind kind, Vec2 position, Key key) {
    InputEvent e{kind, position, key};
    Queue(engine_.input(), e);
    if (observer_) {
        observer_(e);
    }
    // A key press does not move the pointer.
    if (kind != InputEvent::Kind::Key) {
        pointer_ = position;
    }
}

// Unlike Engine::Find as it is used here, this also finds inactive objects, so messages can tell
// an inactive object from one that does not exist. The active scene is searched before the
// persistent one.
GameObject* ScenarioRunner::FindAny(const std::string& nameOrPath) const {
    const Scene* scenes[] = {engine_.activeScene(), &engine_.persistentScene()};
    std::string_view key = nameOrPath;
    // Any slash makes it a path. A leading one is dropped, so `/Menu/Play` and `Menu/Play` mean
    // the same.
    const bool path = key.find('/') != std::string_view::npos;
    if (path && key.starts_with('/')) {
        key.remove_prefix(1);
    }
    for (const Scene* s : scenes) {
        if (s == nullptr) {
            continue;
        }
        if (path) {
            if (GameObject* g = s->FindPath(key)) {
                return g;
            }
            continue;
        }
        for (size_t i = 0; i < s->rootCount(); ++i) {
            GameObject* root = s->root(i);
            // A root on its way out counts as gone already, and so does what hangs below it.
            if (root->IsDestroying()) {
                continue;
            }
            if (root->name() == key) {
                return root;
            }
            if (GameObject* g = root->FindDescendant(key)) {
                return g;
            }
        }
    }
    return nullptr;
}

// Gives screen pixels for every kind of target, since that is what pointer events carry. On false,
// `what` holds the reason and `out` is not set.
bool ScenarioRunner::Resolve(const ScenarioTarget& target, Vec2& out, std::string& what) const {
    switch (target.kind) {
        case ScenarioTarget::Kind::Screen:
            out = target.point;
            return true;
        case ScenarioTarget::Kind::World:
            out = WorldToScreen(engine_, Vec3(target.point));
            return true;
        case ScenarioTarget::Kind::Object:
            break;
    }
    if (GameObject* g = engine_.Find(target.object)) {
        out = ObjectToScreen(engine_, *g);
        return true;
    }
    // Only active objects can be pointed at; the second search just picks the fitting message.
    what = FindAny(target.object) != nullptr ? fmt::format("'{}' is inactive", target.object)
                                             : fmt::format("no object named '{}'", target.object);
    return false;
}

// The counterpart of Resolve in world units, needed for `drag-circle`, whose radius is in world
// units.
bool ScenarioRunner::ResolveWorld(const ScenarioTarget& target, Vec2& out, std::string& what) const {
    switch (target.kind) {
        case ScenarioTarget::Kind::World:
            out = target.point;
            return true;
        case ScenarioTarget::Kind::Screen:
            out = ScreenToWorld(engine_, target.point).xy();
            return true;
        case ScenarioTarget::Kind::Object:
            break;
    }
    Vec2 screen;
    if (!Resolve(target, screen, what)) {
        return false;
    }
    // A UI object is touched at its rect's centre: the world point under that.
    out = ScreenToWorld(engine_, screen).xy();
    return true;
}

// Shared start of the three drags: the press goes out now, and Continue sends one step per frame
// and then the release. `steps` must not include the start. With N steps the drag takes N + 2
// frames, one each for the press and the release.
ScenarioRunner::Step ScenarioRunner::BeginDrag(Vec2 start, std::vector<Vec2> steps) {
    dragSteps_ = std::move(steps);
    dragDone_ = 0;
    stage_ = 0;
    Send(InputEvent::Kind::Down, start);
    return Step::More;
}

// Starts a command. Done means no frame is needed, More asks Tick to call Continue after the next
// one. Targets are resolved here, once, so an object that moves later does not bend a drag already
// under way.
ScenarioRunner::Step ScenarioRunner::Begin(const ScenarioCommand& cmd) {
    using Op = ScenarioCommand::Op;
    std::string what;
    switch (cmd.op) {
        case Op::Scene:
            if (!engine_.HasScene(cmd.text)) {
                return Fail(cmd, fmt::format("no scene named '{}'", cmd.text));
            }
            if (engine_.time().frameCount == 0) {
                // Before the first frame the scene is the run's first one: built at once.
                engine_.LoadSceneNow(cmd.text);
                return Step::Done;
            }
            engine_.LoadScene(cmd.text);
            // The frame that follows carries out the load; Continue then checks that the scene
            // really is the active one.
            return Step::More;
        case Op::Wait:
            if (cmd.seconds <= 0) {
                return Step::Done;
            }
            startTime_ = engine_.time().time;
            stalled_ = 0;
            return Step::More;
        case Op::Frames:
            // `frames 0` is done at once and runs no frame.
            remaining_ = cmd.frames;
            return remaining_ > 0 ? Step::More : Step::Done;
        case Op::Press:
        case Op::Move:
        case Op::Tap: {
            Vec2 at;
            if (!Resolve(*cmd.target, at, what)) {
                return Fail(cmd, what);
            }
            // A move or a press is only queued, so the scenario goes on in the same tick. A tap
            // has to wait, because its press and release belong to different frames.
            if (cmd.op == Op::Move) {
                Send(InputEvent::Kind::Move, at);
                return Step::Done;
            }
            Send(InputEvent::Kind::Down, at);
            if (cmd.op == Op::Press) {
                return Step::Done;
            }
            // The release goes to the very pixel that was pressed, even if the object has moved
            // meanwhile.
            from_ = at;
            stage_ = 0;
            return Step::More;
        }
        case Op::Release: {
            // Stays in force when the command has no target.
            Vec2 at = pointer_;
            if (cmd.target && !Resolve(*cmd.target, at, what)) {
                return Fail(cmd, what);
            }
            Send(InputEvent::Kind::Up, at);
            return Step::Done;
        }
        case Op::Drag: {
            Vec2 from;
            Vec2 to;
            // Both ends are resolved before anything is sent, so a missing object fails the
            // command without leaving the pointer down.
            if (!Resolve(*cmd.target, from, what) || !Resolve(*cmd.to, to, what)) {
                return Fail(cmd, what);
            }
            const long long frames = DragFrames(cmd.seconds);
            std::vector<Vec2> steps;
            // Starts at 1 because the press already covers the start. From x = 0 to x = 100 in 4
            // frames the moves go to 25, 50, 75 and 100; the last one takes `to` itself, free of
            // rounding.
            for (long long k = 1; k <= frames; ++k) {
                const float f = static_cast<float>(k) / static_cast<float>(frames);
                steps.push_back(k == frames ? to : from + (to - from) * f);
            }
            return BeginDrag(from, std::move(steps));
        }
        case Op::DragPath: {
            std::vector<Vec2> points;
            for (const ScenarioTarget& t : cmd.path) {
                Vec2 p;
                if (!Resolve(t, p, what)) {
                    return Fail(cmd, what);
                }
                points.push_back(p);
            }
            // The parser refuses a path of fewer than two points, so there is a first one.
            return BeginDrag(points.front(), AlongPolyline(points, DragFrames(cmd.seconds)));
        }
        case Op::DragCircle: {
            Vec2 centre;
            if (!ResolveWorld(*cmd.target, centre, what)) {
                return Fail(cmd, what);
            }
            const long long frames = DragFrames(cmd.seconds);
            // Angle 0 lies to the right of the centre. Each point is laid out in the world first
            // and then converted, so the circle is round in world units whatever the view does to
            // it on screen.
            auto at = [&](double angle) {
                const Vec2 p{centre.x + cmd.radius * static_cast<float>(std::cos(angle)),
                             centre.y + cmd.radius * static_cast<float>(std::sin(angle))};
                return WorldToScreen(engine_, Vec3(p));
            };
            std::vector<Vec2> steps;
            for (long long k = 1; k <= frames; ++k) {
                const double f = static_cast<double>(k) / static_cast<double>(frames);
                // Half a turn in 4 frames gives 45, 90, 135 and 180 degrees. Negative turns make
                // the angle fall and the circle run clockwise.
                steps.push_back(at(2 * std::numbers::pi * static_cast<double>(cmd.turns) * f));
            }
            return BeginDrag(at(0), std::move(steps));
        }
        case Op::Key:
            Send(InputEvent::Kind::Key, pointer_, cmd.key);
            return Step::Done;
        case Op::Screenshot: {
            std::filesystem::path file(cmd.text);
            // An absolute path is used as given, without the screenshot folder.
            if (file.is_relative() && !shotsDir_.empty()) {
                file = shotsDir_ / file;
            }
            std::string why;
            // Without a renderer the command only leaves a log line, so the same scenario also
            // plays without one.
            if (!screenshot_) {
                Log::Info("screenshot {}: no renderer to take it", file.string());
            } else if (screenshot_(file, why)) {
                Log::Info("screenshot saved: {}", file.string());
            } else {
                // Pictures are a by-product of the play: the scenario goes on.
                Log::Warning("scenario {}:{}: screenshot {} not saved: {}", scenario_.file, cmd.line,
                             file.string(), why);
            }
            return Step::Done;
        }
        case Op::ExpectScene:
        case Op::ExpectActive:
        case Op::ExpectInactive:
        case Op::ExpectMissing:
            return Expect(cmd);
        case Op::Store: {
            // What an earlier play would have left: a whole number, a number or a text.
            if (const std::optional<int> n = ParseNumber<int>(cmd.value)) {
                // Whole numbers are tried first, since the float parse would accept them too: 5 is
                // stored as an int, 2.5 as a float and `gold` as text. Quotes around the value
                // make no difference, as the parser has removed them.
                engine_.store().SetInt(cmd.text, *n);
            } else if (const std::optional<float> f = ParseNumber<float>(cmd.value)) {
                engine_.store().SetFloat(cmd.text, *f);
            } else {
                engine_.store().SetString(cmd.text, cmd.value);
            }
            return Step::Done;
        }
        case Op::ExpectStored:
            return ExpectStored(cmd);
        case Op::ExpectLog:
            return ExpectLog(cmd);
        case Op::ExpectNoLog:
            return ExpectNoLog(cmd);
        case Op::ExpectNoMissingArt:
            return ExpectNoMissingArt(cmd);
        case Op::Until:
            startTime_ = engine_.time().time;
            stalled_ = 0;
            // A state that already holds costs no frame.
            return Mismatch(cmd.check, cmd.text) ? Step::More : Step::Done;
    }
    return Step::Done;
}

// Called once after each frame that ran while the command was in progress. Only commands for which
// Begin returned More come here.
ScenarioRunner::Step ScenarioRunner::Continue(const ScenarioCommand& cmd) {
    using Op = ScenarioCommand::Op;
    const Time& t = engine_.time();
    switch (cmd.op) {
        case Op::Scene:
            if (engine_.activeSceneName() != cmd.text) {
                return Fail(cmd, fmt::format("scene '{}' did not load; '{}' is active", cmd.text,
                                             engine_.activeSceneName()));
            }
            return Step::Done;
        case Op::Wait: {
            double passed = t.time - startTime_;
            // Frame times that add up to 0.9999995 end a `wait 1` here; without the slack it would
            // run one frame longer.
            if (passed + kTimeSlack >= cmd.seconds) {
                return Step::Done;
            }
            // Game time stands still while the time scale is 0, and the wait would never end.
            // Unscaled time is added up instead, and a single frame that moves game time sets it
            // back to 0.
            stalled_ = t.deltaTime <= 0 ? stalled_ + t.unscaledDeltaTime : 0;
            if (stalled_ >= stallLimit_) {
                return Fail(cmd, fmt::format("wait {}: the time scale stayed 0 for {:.0f} s of unscaled time "
                                             "({:.2f} s of game time had passed)",
                                             cmd.seconds, stalled_, passed));
            }
            return Step::More;
        }
        case Op::Frames:
            // Counts the frame that has just run: `frames 2` gives More after the first and Done
            // after the second.
            return --remaining_ > 0 ? Step::More : Step::Done;
        case Op::Until: {
            std::optional<std::string> why = Mismatch(cmd.check, cmd.text);
            if (!why) {
                return Step::Done;
            }
            const double passed = t.time - startTime_;
            stalled_ = t.deltaTime <= 0 ? stalled_ + t.unscaledDeltaTime : 0;
            // Two ways to give up: too much game time has passed, or game time has stood still for
            // too long, when the first limit could not be reached.
            if (passed >= kUntilLimit || stalled_ >= stallLimit_) {
                return Fail(cmd, fmt::format("until: after {:.1f} s of game time, {}", passed, *why));
            }
            return Step::More;
        }
        case Op::Tap:
            // Stage 0 means the press has had its frame and the release is due. The extra frame
            // after it lets the game handle the release before the next command begins.
            if (stage_ == 0) {
                Send(InputEvent::Kind::Up, from_);
                stage_ = 1;
                return Step::More;
            }
            return Step::Done;
        case Op::Drag:
        case Op::DragPath:
        case Op::DragCircle:
            // The last move gets a frame of its own, so the release follows one frame later at the
            // same point, which `pointer_` still holds.
            if (dragDone_ < dragSteps_.size()) {
                Send(InputEvent::Kind::Move, dragSteps_[dragDone_++]);
                return Step::More;
            }
            if (stage_ == 0) {
                Send(InputEvent::Kind::Up, pointer_);
                stage_ = 1;
                return Step::More;
            }
            return Step::Done;
        default:
            return Step::Done;
    }
}

// Tells what is wrong, or nothing when the state holds. Expect fails on the answer at once, while
// `until` asks again after each frame and uses the last answer in its message.
std::optional<std::string> ScenarioRunner::Mismatch(ScenarioCommand::Op check,
                                                    const std::string& name) const {
    using Op = ScenarioCommand::Op;
    switch (check) {
        case Op::ExpectScene:
            if (engine_.activeSceneName() != name) {
                return fmt::format("expected scene '{}', the active scene is '{}'", name,
                                   engine_.activeSceneName());
            }
            return std::nullopt;
        case Op::ExpectActive:
            if (engine_.Find(name) == nullptr) {
                return FindAny(name) != nullptr
                           ? fmt::format("expected '{}' to be active, it is inactive", name)
                           : fmt::format("expected '{}' to be active, there is no such object", name);
            }
            return std::nullopt;
        case Op::ExpectInactive:
            if (engine_.Find(name) != nullptr) {
                return fmt::format("expected '{}' to be inactive, it is active", name);
            }
            // Inactive means that the object exists but no active one of that name does; a
            // misspelt name therefore fails instead of passing.
            if (FindAny(name) == nullptr) {
                return fmt::format("expected '{}' to be inactive, there is no such object", name);
            }
            return std::nullopt;
        // Asks only that no active object has the name, so an inactive one passes. That makes it
        // weaker than `inactive`, which insists that the object exists.
        case Op::ExpectMissing:
            if (engine_.Find(name) != nullptr) {
                return fmt::format("expected no active '{}', there is one", name);
            }
            return std::nullopt;
        default:
            return std::nullopt;
    }
}

ScenarioRunner::Step ScenarioRunner::Expect(const ScenarioCommand& cmd) {
    if (std::optional<std::string> why = Mismatch(cmd.op, cmd.text)) {
        return Fail(cmd, *why);
    }
    return Step::Done;
}

// The type in the store decides how the value is compared: exactly for whole numbers and texts,
// within a tolerance for floats.
ScenarioRunner::Step ScenarioRunner::ExpectStored(const ScenarioCommand& cmd) {
    const KeyValueStore& store = engine_.store();
    const std::string& key = cmd.text;
    const std::string& want = cmd.value;
    if (!store.HasKey(key)) {
        return Fail(cmd, fmt::format("expected stored {} = {}, nothing is stored under {}", key, want, key));
    }
    // The store answers the default for a value of another type, so two defaults tell the type apart.
    const bool isInt = store.GetInt(key, 0) != 0 || store.GetInt(key, 1) != 1;
    const bool isFloat = !isInt && (store.GetFloat(key, 0) != 0 || store.GetFloat(key, 1) != 1);
    if (isInt) {
        int have = store.GetInt(key);
        // Read wider than an int, so a value such as 3000000000 is reported as different and not
        // as no whole number.
        const std::optional<long long> n = ParseNumber<long long>(want);
        if (!n) {
            return Fail(cmd,
                        fmt::format("stored {} is the whole number {}; '{}' is not one", key, have, want));
        }
        if (*n != have) {
            return Fail(cmd, fmt::format("expected stored {} = {}, it is {}", key, want, have));
        }
        return Step::Done;
    }
    if (isFloat) {
        float have = store.GetFloat(key);
        const std::optional<float> f = ParseNumber<float>(want);
        if (!f) {
            return Fail(cmd,
                        fmt::format("stored {} is the number {}; '{}' is not a number", key, have, want));
        }
        // Written as a negated `<=` so that NaN on either side fails; a plain `>` would let it
        // pass.
        if (!(std::fabs(*f - have) <= kFloatTolerance)) {
            return Fail(cmd, fmt::format("expected stored {} = {}, it is {}", key, want, have));
        }
        return Step::Done;
    }
    std::string have = store.GetString(key);
    if (have != want) {
        return Fail(cmd, fmt::format("expected stored {} = \"{}\", it is \"{}\"", key, want, have));
    }
    return Step::Done;
}

// Matches go forward only. With the lines A, B, C, expecting B uses up A and B, so expecting A
// next fails while C is still there. Two expectations in a row thus prove an order.
ScenarioRunner::Step ScenarioRunner::ExpectLog(const ScenarioCommand& cmd) {
    int since = 0;
    {
        std::lock_guard lock(log_->mutex);
        auto& lines = log_->lines;
        auto it = std::find_if(lines.begin(), lines.end(),
                               [&](const std::string& l) { return l.find(cmd.text) != std::string::npos; });
        if (it != lines.end()) {
            lines.erase(lines.begin(), it + 1);
            log_->lastMatchLine = cmd.line;
            return Step::Done;
        }
        // Copied under the lock and reported after it, because Fail logs, and the sink would wait
        // for the mutex held here.
        since = log_->lastMatchLine;
    }
    return Fail(cmd, since == 0
                         ? fmt::format("expected a log line containing '{}' since the start", cmd.text)
                         : fmt::format("expected a log line containing '{}' since the one line {} found",
                                       cmd.text, since));
}

// Searches the full list, which `expect log` does not shorten, so a line that was matched earlier
// still counts.
ScenarioRunner::Step ScenarioRunner::ExpectNoLog(const ScenarioCommand& cmd) {
    std::string found;
    {
        std::lock_guard lock(log_->mutex);
        auto it = std::find_if(log_->all.begin(), log_->all.end(),
                               [&](const std::string& l) { return l.find(cmd.text) != std::string::npos; });
        if (it == log_->all.end()) {
            return Step::Done;
        }
        // A copy, since the iterator is good only under the lock and logging the failure adds a
        // line to this same list.
        found = *it;
    }
    return Fail(cmd, fmt::format("expected no log line containing '{}' since the start, found \"{}\"",
                                 cmd.text, found));
}

ScenarioRunner::Step ScenarioRunner::ExpectNoMissingArt(const ScenarioCommand& cmd) {
    // A missing renderer fails here, unlike for a screenshot: an expectation that could not be
    // checked must not pass.
    if (!missingArt_) {
        return Fail(cmd, "expected no missing art, but there is no renderer to check it");
    }
    const std::vector<std::string> missing = missingArt_();
    if (missing.empty()) {
        return Step::Done;
    }
    std::string list;
    for (const std::string& path : missing) {
        list += list.empty() ? path : ", " + path;
    }
    return Fail(cmd, fmt::format("expected no missing art, {} {} not be loaded: {}", missing.size(),
                                 missing.size() == 1 ? "texture could" : "textures could", list));
}

// Ticks before each step, so the first commands run ahead of the first frame. At most `maxFrames`
// frames are run; if the scenario is still going then, Running is returned, and the caller must
// tell that from Finished and Failed.
ScenarioRunner::Status PlayScenario(Engine& engine, ScenarioRunner& runner, long long maxFrames) {
    for (long long ran = 0;; ++ran) {
        ScenarioRunner::Status s = runner.Tick();
        if (s != ScenarioRunner::Status::Running || ran >= maxFrames) {
            return s;
        }
        engine.Step(ScenarioRunner::kFrameSeconds);
    }
}

}  // namespace engine
