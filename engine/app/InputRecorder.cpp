/*
 * Turns the input events of a run into scenario text that ParseScenario can read back. Events
 * become lines as they arrive, while the frames that pass between them are only counted and
 * written as one `frames` line just before the next event. Text puts the head comments and the
 * first scene on top and adds the frames still pending, and Save writes that to disk.
 */
#include "engine/app/InputRecorder.h"

#include "engine/app/Scenario.h"
#include "engine/core/Log.h"

#include <fmt/format.h>

#include <fstream>

namespace engine {
namespace {

// Shortest text that reads back as the same float, so a replay lands on the very same pixel.
std::string Point(Vec2 p) {
    return fmt::format("screen:{},{}", p.x, p.y);
}

}  // namespace

void InputRecorder::Note(const InputEvent& e) {
    if (pendingFrames_ > 0) {
        lines_.push_back(fmt::format("frames {}", pendingFrames_));
        pendingFrames_ = 0;
        lastIsMoveThisFrame_ = false;
    }
    std::string line;
    switch (e.kind) {
        case InputEvent::Kind::Down:
            line = "press " + Point(e.position);
            break;
        case InputEvent::Kind::Move:
            line = "move " + Point(e.position);
            break;
        case InputEvent::Kind::Up:
            line = "release " + Point(e.position);
            break;
        case InputEvent::Kind::Key:
            line = fmt::format("key {}", KeyName(e.key));
            break;
    }
    const bool move = e.kind == InputEvent::Kind::Move;
    // Overwriting is right only while the last line is a move of this same frame. A press, a key
    // or a `frames` line in between clears the flag, so the order of events holds.
    if (move && lastIsMoveThisFrame_) {
        lines_.back() = std::move(line);
    } else {
        lines_.push_back(std::move(line));
    }
    lastIsMoveThisFrame_ = move;
}

std::string InputRecorder::Text() const {
    std::string out;
    for (const std::string& c : comments_) {
        out += fmt::format("# {}\n", c);
    }
    if (!firstScene_.empty()) {
        out += fmt::format("scene {}\n", QuoteArgument(firstScene_));
    }
    for (const std::string& l : lines_) {
        out += l;
        out += '\n';
    }
    if (pendingFrames_ > 0) {
        out += fmt::format("frames {}\n", pendingFrames_);
    }
    return out;
}

bool InputRecorder::Save(const std::filesystem::path& file) const {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << Text();
    out.close();
    // Closing first flushes the buffer, so a write that fails that late is caught here too.
    if (!out) {
        Log::Warning("cannot write the recording to {}", file.string());
        return false;
    }
    Log::Info("recording saved: {}", file.string());
    return true;
}

}  // namespace engine
