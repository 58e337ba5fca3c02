#pragma once

// The stored form of a tween: internal to the tween manager and the factories in Tweens.cpp.

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenHandle.h"
#include "engine/tween/TweenValue.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

/// What a tween writes, and how `TweenState::target` is to be read.
enum class TweenKind : std::uint8_t {
    Position,            // Transform*: world position
    LocalPosition,       // Transform*
    PositionAxis,        // Transform*: one world axis (`axis`)
    LocalPositionAxis,   // Transform*
    Scale,               // Transform*: local scale
    Rotation,            // Transform*: world rotation, shortest way (quaternions)
    LocalRotation,       // Transform*
    RotationEuler,       // Transform*: world rotation through Euler angles, turns beyond 360 degrees
    LocalRotationEuler,  // Transform*
    Fade,                // Colorable*: alpha only
    Tint,                // Colorable*: all four channels
    OrthoSize,           // Camera*
    PunchPosition,       // Transform*: local position
    PunchScale,          // Transform*: local scale
    PunchRotation,       // Transform*: local rotation
    ShakePosition,       // Transform*: local position
    Value,               // getter and setter in `extra`
    Sequence,            // items in `extra`
};

/// One thing a sequence does at a time of its timeline: drive a child tween, or call a callback.
struct SequenceItem {
    double at = 0;      // seconds from the start of the sequence
    double span = 0;    // seconds the child takes (delay and loops included)
    TweenId child = 0;  // 0 for a callback
    std::function<void()> callback;
    double lastLocal = -1;  // child time last applied; -1 before it was reached in this play
    bool done = false;      // child finished, or callback fired, in this play
};

/// Data only some tweens need, kept out of the record so that the pass walks less memory.
struct TweenExtra {
    std::function<void()> onComplete;
    // Punch and shake.
    Vec3 strength{};
    int segments = 1;       // oscillations of a punch; direction changes of a shake
    float elasticity = 1;   // 0..1: how far a punch swings back past its start
    float randomness = 90;  // degrees a shake turns away from reversing its direction
    bool fadeOut = true;
    int segment = -1;  // shake segment whose end points are loaded below
    Vec3 from{};
    Vec3 to{};
    float angle = 0;  // degrees of the last shake direction
    // Value tweens.
    std::function<TweenValue()> get;
    std::function<void(TweenValue)> set;
    // Sequences.
    std::vector<SequenceItem> items;  // in the order they were added
    double total = 0;                 // seconds of one play
    double lastAppendAt = 0;
};

/// Flags of a tween, in one byte so that the pass tests those that matter to it at once.
enum class TweenFlag : std::uint8_t {
    Dead = 1 << 0,        // completed or killed; removed after the pass
    InSequence = 1 << 1,  // driven by its sequence, not by the pass
    Paused = 1 << 2,
    Waiting = 1 << 3,   // in its delay (or not yet advanced)
    HasOwner = 1 << 4,  // false for sequences (and only them), which live until they end
    Unscaled = 1 << 5,
    Relative = 1 << 6,
    ValuesRead = 1 << 7,  // start and end resolved
};

/// What the pass reads and writes of a running tween every frame. The manager keeps these in an array of
/// their own, beside one of the rest (`TweenInfo`), so that its pass over thousands of tweens walks as
/// little memory as it can.
struct TweenState {
    Weak<Object> owner;      // liveness of the target; the tween dies quietly once it reads empty
    void* target = nullptr;  // by kind; only read while `owner` is alive
    TweenValue start;        // read when the tween starts
    TweenValue end;          // as given until the tween starts, then resolved (relative, rotations)
    double elapsed = 0;      // seconds into the delay while waiting, then into the current loop
    double duration = 0;     // seconds of one loop
    int cycle = 0;           // loops finished
    TweenKind kind = TweenKind::Position;
    Ease ease = Ease::OutQuad;
    LoopType loopType = LoopType::Restart;
    std::uint8_t flags =
        static_cast<std::uint8_t>(TweenFlag::Waiting) | static_cast<std::uint8_t>(TweenFlag::HasOwner);

    bool Is(TweenFlag f) const { return (flags & static_cast<std::uint8_t>(f)) != 0; }
    void Set(TweenFlag f, bool on) {
        flags = on ? (flags | static_cast<std::uint8_t>(f)) : (flags & ~static_cast<std::uint8_t>(f));
    }
    /// Whether the pass may simply advance this tween: not held by any flag, and not a sequence (which
    /// alone has no owner). One test of the byte.
    bool Simple() const { return (flags & (kHeld | kOwned)) == kOwned; }

    static constexpr std::uint8_t kOwned = static_cast<std::uint8_t>(TweenFlag::HasOwner);
    static constexpr std::uint8_t kHeld =
        static_cast<std::uint8_t>(TweenFlag::Dead) | static_cast<std::uint8_t>(TweenFlag::InSequence) |
        static_cast<std::uint8_t>(TweenFlag::Paused) | static_cast<std::uint8_t>(TweenFlag::Waiting);
};

/// The rest of a tween: what only matters when it starts, ends a loop or is looked up, and what only some
/// kinds read every frame.
struct TweenInfo {
    TweenId id = 0;
    float delay = 0;                    // seconds
    int loops = 1;                      // plays in all; -1 forever
    std::uint8_t axis = 0;              // 0 x, 1 y, 2 z
    std::unique_ptr<TweenExtra> extra;  // made when first needed (a callback, or the kind's own data)

    TweenExtra& Extra() {
        if (!extra) {
            extra = std::make_unique<TweenExtra>();
        }
        return *extra;
    }
    bool HasCallback() const { return extra && extra->onComplete; }
};

/// A whole tween, as the factories make it and as it waits for its first pass.
struct TweenRecord {
    TweenState state;
    TweenInfo info;
};

/// Where the two parts of one tween are, in the manager's arrays or in a waiting record.
struct TweenRef {
    TweenState* state = nullptr;
    TweenInfo* info = nullptr;

    explicit operator bool() const { return state != nullptr; }
};

}  // namespace engine
