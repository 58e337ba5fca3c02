/*
 * Sends each log line to stderr, an optional file and any registered sinks, and offers a capture
 * object that records lines through such a sink. One mutex guards the outputs and their settings,
 * so lines from several threads don't interleave. The global minimum level is a separate atomic,
 * which lets Write reject a line without locking.
 */
#include "engine/core/Log.h"

#include <atomic>
#include <utility>

namespace engine {
namespace {

struct LogState {
    std::mutex mutex;
    bool toStderr = true;
    LogLevel stderrMin = LogLevel::Debug;
    std::FILE* file = nullptr;
    int nextSink = 1;
    std::vector<std::pair<int, Log::Sink>> sinks;
};

// Built on first use, so logging also works from the constructors of other static objects.
LogState& State() {
    static LogState state;
    return state;
}

std::atomic<LogLevel> g_minLevel{LogLevel::Info};

}  // namespace

std::string_view LogLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Debug:
            return "DEBUG";
        case LogLevel::Info:
            return "INFO";
        case LogLevel::Warning:
            return "WARN";
        case LogLevel::Error:
            return "ERROR";
    }
    return "?";
}

// Sinks run with the mutex held, so a sink must not log or add or remove sinks: that would lock
// the same mutex again.
void Log::Write(LogLevel level, std::string_view message) {
    if (level < MinLevel()) {
        return;
    }
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    // A line must pass both thresholds to reach stderr; with stderrMin at Warning, an Info line
    // can still reach the file and the sinks.
    if (s.toStderr && level >= s.stderrMin) {
        fmt::print(stderr, "[{}] {}\n", LogLevelName(level), message);
    }
    if (s.file != nullptr) {
        fmt::print(s.file, "[{}] {}\n", LogLevelName(level), message);
        // Flushed line by line so that the last lines are not left in the buffer if the program
        // crashes.
        std::fflush(s.file);
    }
    for (auto& [id, sink] : s.sinks) {
        sink(level, message);
    }
}

void Log::SetMinLevel(LogLevel level) {
    g_minLevel.store(level);
}
LogLevel Log::MinLevel() {
    return g_minLevel.load(std::memory_order_relaxed);
}

void Log::SetStderrMinLevel(LogLevel level) {
    std::lock_guard lock(State().mutex);
    State().stderrMin = level;
}

void Log::SetStderr(bool enabled) {
    std::lock_guard lock(State().mutex);
    State().toStderr = enabled;
}

// Appends to an existing file. If opening fails, the file already in use stays open; the warning
// comes before the lock because Write takes the same mutex.
bool Log::OpenFile(const std::string& path) {
    std::FILE* f = std::fopen(path.c_str(), "a");
    if (f == nullptr) {
        Warning("cannot open log file {}", path);
        return false;
    }
    std::lock_guard lock(State().mutex);
    if (State().file != nullptr) {
        std::fclose(State().file);
    }
    State().file = f;
    return true;
}

void Log::CloseFile() {
    std::lock_guard lock(State().mutex);
    if (State().file != nullptr) {
        std::fclose(State().file);
        State().file = nullptr;
    }
}

int Log::AddSink(Sink sink) {
    std::lock_guard lock(State().mutex);
    int id = State().nextSink++;
    State().sinks.emplace_back(id, std::move(sink));
    return id;
}

// Waits for a Write in progress, so the sink is no longer running once this returns. An unknown id
// is ignored.
void Log::RemoveSink(int id) {
    std::lock_guard lock(State().mutex);
    std::erase_if(State().sinks, [id](const auto& p) { return p.first == id; });
}

// The sink holds `this`, so the object must stay at its address until the destructor removes it.
LogCapture::LogCapture() {
    sink_ = Log::AddSink([this](LogLevel level, std::string_view text) {
        std::lock_guard lock(mutex_);
        lines_.push_back({level, std::string(text)});
    });
}

LogCapture::~LogCapture() {
    Log::RemoveSink(sink_);
}

// Returns a copy, since other threads may add lines once the lock is released.
std::vector<LogCapture::Line> LogCapture::Lines() const {
    std::lock_guard lock(mutex_);
    return lines_;
}

bool LogCapture::Contains(std::string_view needle) const {
    return Count(needle) > 0;
}

// Counts matching lines, not occurrences: a line with the text twice adds one.
size_t LogCapture::Count(std::string_view needle) const {
    std::lock_guard lock(mutex_);
    size_t n = 0;
    for (const Line& l : lines_) {
        if (l.text.find(needle) != std::string::npos) {
            ++n;
        }
    }
    return n;
}

void LogCapture::Clear() {
    std::lock_guard lock(mutex_);
    lines_.clear();
}

}  // namespace engine
