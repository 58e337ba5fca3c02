#pragma once

#include <fmt/format.h>

#include <cstdio>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Debug = 0, Info = 1, Warning = 2, Error = 3 };

std::string_view LogLevelName(LogLevel level);

/// The engine's log: every line goes to standard error (when enabled), to the log file (when open) and to
/// every added sink. Lines below the minimum level are dropped before they are formatted.
/// Safe to call from any thread; sinks run under the log's lock and must not log themselves.
class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    static void Write(LogLevel level, std::string_view message);

    template <class... Args>
    static void Debug(fmt::format_string<Args...> f, Args&&... args) {
        Emit(LogLevel::Debug, f, std::forward<Args>(args)...);
    }
    template <class... Args>
    static void Info(fmt::format_string<Args...> f, Args&&... args) {
        Emit(LogLevel::Info, f, std::forward<Args>(args)...);
    }
    template <class... Args>
    static void Warning(fmt::format_string<Args...> f, Args&&... args) {
        Emit(LogLevel::Warning, f, std::forward<Args>(args)...);
    }
    template <class... Args>
    static void Error(fmt::format_string<Args...> f, Args&&... args) {
        Emit(LogLevel::Error, f, std::forward<Args>(args)...);
    }

    static void SetMinLevel(LogLevel level);
    static LogLevel MinLevel();
    static void SetStderr(bool enabled);
    /// Lines below `level` stay off standard error (the file and the sinks still get them).
    static void SetStderrMinLevel(LogLevel level);
    /// Appends to `path` from now on; returns false (and logs a warning) if it cannot be opened.
    static bool OpenFile(const std::string& path);
    static void CloseFile();

    static int AddSink(Sink sink);
    static void RemoveSink(int id);

private:
    template <class... Args>
    static void Emit(LogLevel level, fmt::format_string<Args...> f, Args&&... args) {
        if (level < MinLevel()) {
            return;
        }
        Write(level, fmt::format(f, std::forward<Args>(args)...));
    }
};

/// Collects every log line written while it lives; for tests. Keeps "LEVEL message" pairs.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    struct Line {
        LogLevel level;
        std::string text;
    };
    std::vector<Line> Lines() const;
    /// True if any line written since construction (or the last Clear) contains `needle`.
    bool Contains(std::string_view needle) const;
    size_t Count(std::string_view needle) const;
    void Clear();

private:
    int sink_ = -1;
    mutable std::mutex mutex_;
    std::vector<Line> lines_;
};

}  // namespace engine
