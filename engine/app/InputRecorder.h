#pragma once

#include "engine/app/InputEvent.h"

#include <filesystem>
#include <string>
#include <vector>

namespace engine {

/// Writes the input of a run as a scenario that plays it again: `frames N` for the frames between
/// events, then `press`, `move`, `release` at screen points and `key` lines. Pointer moves within one frame
/// are kept as the last of them, which is all a frame sees of them.
class InputRecorder {
public:
    /// A comment line for the head of the file (the seed, the version).
    void AddComment(std::string text) { comments_.push_back(std::move(text)); }
    /// The scene the run started in; the recording loads it first.
    void SetFirstScene(std::string scene) { firstScene_ = std::move(scene); }

    /// An event queued for the next frame.
    void Note(const InputEvent& e);
    /// A frame has run.
    void EndFrame() { ++pendingFrames_; }

    /// The scenario so far, frames after the last event included.
    std::string Text() const;
    /// Writes `Text()` to `file`; false (with a log line) when it cannot be written.
    bool Save(const std::filesystem::path& file) const;

private:
    std::vector<std::string> comments_;
    std::string firstScene_;
    std::vector<std::string> lines_;
    long long pendingFrames_ = 0;
    bool lastIsMoveThisFrame_ = false;
};

}  // namespace engine
