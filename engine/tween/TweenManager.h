#pragma once

#include "engine/tween/TweenHandle.h"
#include "engine/tween/TweenRecord.h"

#include <cstddef>
#include <deque>
#include <functional>
#include <vector>

namespace engine {

class Engine;
class Object;

/// Runs every tween, once a frame in the AfterRoutines phase, in the order the tweens were created (so
/// the tween created last wins a property that several write in one frame).
///
/// Timing: a tween is advanced by every pass that begins after it was created. One created before the
/// first frame, or during a frame's Update or routines, moves in that frame's pass; one created during the
/// pass (by a completion callback) or later in the frame moves from the next frame's pass. A one-second
/// tween thus advanced at 60 frames a second lands on its end value in its 60th pass, not before; a
/// zero-length tween completes in its first pass. Start values are read in the pass where a tween starts,
/// so one started after another on the same property starts from where the other put it that pass.
///
/// Made by whoever sets up the run, after the engine and destroyed before it; `Current()` reaches it while
/// it lives (one at a time).
class TweenManager {
public:
    explicit TweenManager(Engine& engine);
    ~TweenManager();
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    static TweenManager* Current();

    /// One pass: advances scaled tweens by `scaledSeconds` and unscaled ones by `unscaledSeconds`. The
    /// frame hook calls it with the frame's times; tests and benchmarks may call it by hand.
    void Advance(float scaledSeconds, float unscaledSeconds);

    /// Tweens that are waiting, running or paused.
    size_t activeCount() const;
    /// Kills every tween whose target is `target` (the object or component given at creation; a tween
    /// inside a sequence counts). With `complete`, each jumps to its end and fires its callback, in
    /// creation order. Returns how many were killed.
    int Kill(const Object& target, bool complete = false);
    void KillAll(bool complete = false);

    /// Takes a tween made by the factories in Tweens.h.
    TweenHandle Add(TweenRecord record);

private:
    friend class TweenHandle;
    friend class SequenceHandle;

    TweenRef Find(TweenId id);
    TweenRef At(size_t index) { return {&states_[index], &infos_[index]}; }
    void MergePending();
    void Compact();
    static bool OwnerAlive(const TweenState& r) { return !r.Is(TweenFlag::HasOwner) || r.owner; }

    void Step(TweenState& r, TweenInfo& info, double dt);
    void Begin(TweenState& r, TweenInfo& info);
    TweenValue Read(const TweenState& r, const TweenInfo& info) const;
    TweenValue Resolve(const TweenState& r, TweenValue current) const;
    // Writes the value at fraction `t` of the current loop, in the loop's direction.
    void ApplyLoop(TweenState& r, TweenInfo& info, double t);
    [[gnu::always_inline]] inline void Write(TweenState& r, TweenInfo& info, float e);
    // The less common kinds, out of line so that Write stays small enough to inline into the pass.
    [[gnu::noinline]] void WriteOther(TweenState& r, TweenInfo& info, float e);
    void EndLoop(TweenState& r, TweenInfo& info);
    // Puts the tween at its end, marks it over and fires its callback.
    void Finish(TweenState& r, TweenInfo& info);
    void CompleteTween(TweenState& r, TweenInfo& info);
    void KillTween(TweenState& r, TweenInfo& info, bool complete);
    void ApplyFrom(TweenState& r, TweenInfo& info, bool relative);
    // Marks a tween over, a sequence's children with it; removed after the pass. Calls nothing.
    void MarkDead(TweenState& r, TweenInfo& info);
    // Calls the tween's callback moved out of its slot, so that it runs once even if it completes its own
    // tween again; with `keep` (sequence children, which finish once per play) puts it back unless the
    // callback set a new one.
    static void Fire(TweenInfo& info, bool keep);
    static void Invoke(std::function<void()>& fn);

    Vec3 ShakeOffset(TweenInfo& info, float e);
    Vec3 ShakeWaypoint(TweenExtra& x, int index);

    void DriveSequence(TweenState& seq, TweenInfo& seqInfo, double time, bool forward);
    void DriveChild(TweenState& child, TweenInfo& info, double local, bool rewinding);
    void RewindSequence(TweenInfo& seqInfo);
    void AddToSequence(TweenState& seq, TweenInfo& seqInfo, TweenHandle child, double at);

    Engine& engine_;
    int hook_ = 0;
    // The tweens that have had a pass, in two arrays of the same order (a tween's state and its info share
    // an index), and those created since the last pass began; all sorted by id, which is creation order.
    // states_ and infos_ change shape only at the start and the end of a pass, and pending_ only grows
    // between them (a deque keeps its elements in place), so a tween stays where it is while callbacks run.
    std::vector<TweenState> states_;
    std::vector<TweenInfo> infos_;
    std::deque<TweenRecord> pending_;
    TweenId nextId_ = 1;
    bool holes_ = false;  // a record is dead and waits to be removed
    bool advancing_ = false;
};

}  // namespace engine
