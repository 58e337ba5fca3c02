#pragma once

#include "engine/core/Engine.h"

#include <vector>

namespace engine::test {

/// What a frame saw of the input, for comparing two runs frame by frame.
struct InputFrame {
    long long frame = 0;
    bool down = false;
    bool held = false;
    bool up = false;
    Vec2 position;
    bool back = false;
    bool a = false;

    bool operator==(const InputFrame&) const = default;
};

/// Writes down the input of every frame while it lives.
class InputTrace {
public:
    explicit InputTrace(Engine& engine) : engine_(engine) {
        hook_ = engine.AddPhaseHook(FramePhase::AfterUpdate, [this] {
            const Input& in = engine_.input();
            frames.push_back({engine_.time().frameCount, in.GetMouseButtonDown(), in.GetMouseButton(),
                              in.GetMouseButtonUp(), in.mousePosition(), in.GetKeyDown(Key::Back),
                              in.GetKeyDown(Key::A)});
        });
    }
    ~InputTrace() { engine_.RemovePhaseHook(hook_); }
    InputTrace(const InputTrace&) = delete;
    InputTrace& operator=(const InputTrace&) = delete;

    /// The frames in which something happened: a press, a release, a key, or a pointer that moved.
    std::vector<InputFrame> Events() const {
        std::vector<InputFrame> out;
        Vec2 last;
        for (const InputFrame& f : frames) {
            if (f.down || f.up || f.back || f.a || f.position != last) {
                out.push_back(f);
            }
            last = f.position;
        }
        return out;
    }

    std::vector<InputFrame> frames;

private:
    Engine& engine_;
    int hook_ = 0;
};

}  // namespace engine::test
