#pragma once

#include "engine/core/Input.h"
#include "engine/core/Math.h"

namespace engine {

/// One input event on its way to `Input`: from the window, from a scenario, or read back from a recording.
struct InputEvent {
    enum class Kind { Down, Move, Up, Key };
    Kind kind = Kind::Down;
    Vec2 position;  // screen pixels, origin bottom-left (pointer events)
    Key key = Key::A;

    bool operator==(const InputEvent&) const = default;
};

/// Queues the event for the start of the next frame.
inline void Queue(Input& input, const InputEvent& e) {
    switch (e.kind) {
        case InputEvent::Kind::Down:
            input.QueuePointerDown(e.position);
            break;
        case InputEvent::Kind::Move:
            input.QueuePointerMove(e.position);
            break;
        case InputEvent::Kind::Up:
            input.QueuePointerUp(e.position);
            break;
        case InputEvent::Kind::Key:
            input.QueueKey(e.key);
            break;
    }
}

}  // namespace engine
