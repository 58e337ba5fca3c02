#pragma once

#include "engine/tween/Ease.h"

#include <cstdint>
#include <functional>

namespace engine {

class TweenManager;
struct TweenRef;

using TweenId = std::uint64_t;

/// How a tween with several loops plays them.
enum class LoopType : std::uint8_t {
    Restart,  // every loop runs from the start value to the end value
    Yoyo,     // loops alternate forwards and backwards (ping-pong)
};

/// A tween, by value: an id and the manager that runs it. Once the tween has completed or been killed
/// (or its manager is gone) every call does nothing and the queries read false.
/// The setters return the handle so they chain:
///   Tweens::Move(transform, {0, 3, 0}, 1.0f).SetEase(Ease::OutBack).SetDelay(0.2f).OnComplete(fn);
/// Settings take effect from the next advance. Delay, relative and From only matter before the tween has
/// started (read its start values); a tween in a sequence is timed by the sequence.
class TweenHandle {
public:
    TweenHandle() = default;
    TweenHandle(TweenManager* manager, TweenId id) : manager_(manager), id_(id) {}

    TweenId id() const { return id_; }
    /// Waiting, running or paused: neither completed nor killed, and its target still alive.
    bool IsActive() const;
    /// Active and not paused.
    bool IsPlaying() const;

    TweenHandle& SetEase(Ease ease);
    /// Seconds (of the tween's own time, scaled or not) before it starts and reads its start values.
    TweenHandle& SetDelay(float seconds);
    /// `loops` plays in all; -1 plays forever (and never completes by itself).
    TweenHandle& SetLoops(int loops, LoopType type = LoopType::Restart);
    /// The end value given at creation becomes an offset from the start value.
    TweenHandle& SetRelative(bool relative = true);
    /// Plays from the given value to the current one: reads the current value now as the end and puts the
    /// target at the given value (the current value plus it, if `relative`) at once. Not for punches and
    /// shakes.
    TweenHandle& From(bool relative = false);
    /// Called once when the tween completes (all loops played, `Complete`, or `Kill(true)`); never when it is
    /// killed plainly or its target dies. The callback may create, kill or complete tweens, this one
    /// included, and destroy objects; it must not destroy the tween manager.
    TweenHandle& OnComplete(std::function<void()> callback);
    /// Runs on unscaled time (keeps moving while the game is paused by a time scale of 0).
    TweenHandle& SetUpdate(bool unscaled = true);
    TweenHandle& Pause();
    TweenHandle& Play();

    /// Stops the tween where it is; with `complete`, jumps to the end first (see `Complete`).
    void Kill(bool complete = false);
    /// Jumps to the end value (of the last loop; of a forward loop when it loops forever) and fires the
    /// completion callback. A tween that had not started reads its start values first.
    void Complete();

protected:
    friend class TweenManager;
    TweenRef Record() const;
    TweenManager* manager_ = nullptr;
    TweenId id_ = 0;
};

/// A timeline of tweens and callbacks, itself a tween (loops, delay, completion, kill). Items are placed
/// by the time of the sequence; a child's delay and loops count at the moment it is added (a child that
/// loops forever counts one play). Children are driven by the sequence only; their targets may die
/// without stopping it. The default ease of a sequence is Linear.
class SequenceHandle : public TweenHandle {
public:
    SequenceHandle() = default;
    SequenceHandle(TweenManager* manager, TweenId id) : TweenHandle(manager, id) {}

    /// Adds `tween` at the end of the timeline.
    SequenceHandle& Append(TweenHandle tween);
    /// Adds `tween` at the start time of the item appended last, to run beside it.
    SequenceHandle& Join(TweenHandle tween);
    /// Adds `tween` at `seconds` from the start of the sequence.
    SequenceHandle& Insert(float seconds, TweenHandle tween);
    /// Calls `callback` when the timeline reaches its end as it is now (once per forward play).
    SequenceHandle& AppendCallback(std::function<void()> callback);
    SequenceHandle& InsertCallback(float seconds, std::function<void()> callback);
    /// Lengthens the timeline by `seconds` of nothing.
    SequenceHandle& AppendInterval(float seconds);
    /// Length in seconds of one play of the timeline.
    float duration() const;
};

}  // namespace engine
