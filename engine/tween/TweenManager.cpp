/*
 * Runs tweens: a phase hook calls Advance, which moves each running tween's clock on, eases the
 * fraction of its loop and writes the mixed value to the target. States and infos sit in two
 * parallel arrays sorted by id; new tweens wait in a pending list until the next pass merges them,
 * and ended ones are only flagged until a compaction removes them. Unless From has read them
 * sooner, start values are read when a tween starts, not when it is made. A sequence is stepped
 * like other tweens, but instead of writing a value it drives its children and callbacks along a
 * timeline.
 */
#include "engine/tween/TweenManager.h"

#include "engine/core/Camera.h"
#include "engine/core/Color.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <bit>
#include <cassert>
#include <cmath>
#include <cstdint>
#include <exception>

namespace engine {
namespace {

TweenManager* g_current = nullptr;

// Loops and delays end when this much of their time is left, so that 60 frames of 1/60 s make 1 s.
constexpr double kTimeEpsilon = 1e-6;

// Exact at both ends: e = 0 gives a, e = 1 gives b, bit for bit.
float Mix(float a, float b, float e) {
    return a * (1 - e) + b * e;
}
TweenValue Mix(const TweenValue& a, const TweenValue& b, float e) {
    const float f = 1 - e;
    return {a.x * f + b.x * e, a.y * f + b.y * e, a.z * f + b.z * e, a.w * f + b.w * e};
}
Vec3 Mix3(const TweenValue& a, const TweenValue& b, float e) {
    const float f = 1 - e;
    return {a.x * f + b.x * e, a.y * f + b.y * e, a.z * f + b.z * e};
}
TweenValue Sum(const TweenValue& a, const TweenValue& b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w};
}

float Wrap360(float deg) {
    if (deg >= 0 && deg < 720) {
        // The turns tweens mostly make, without fmod: below 720 taking off 360 is exact, so the bits are
        // the same as fmod's.
        const float over = deg >= 360 ? 360.0f : 0.0f;
        return deg - over;
    }
    // fmod keeps the sign of its input, so a negative remainder is moved up a turn: -450 leaves
    // -90, which becomes 270.
    float r = std::fmod(deg, 360.0f);
    return r < 0 ? r + 360.0f : r;
}
// Angles far beyond 360 lose precision in the half-angle sines; the rotation is the same once wrapped.
Quat EulerWrapped(Vec3 deg) {
    if (deg.x == 0 && deg.y == 0) {
        // A turn about z alone, the common 2D spin: the same quaternion Euler() builds, for one sine.
        const float half = Wrap360(deg.z) * kDeg2Rad * 0.5f;
        return {0, 0, std::sin(half), std::cos(half)};
    }
    return Quat::Euler(Wrap360(deg.x), Wrap360(deg.y), Wrap360(deg.z));
}

Quat MixRotation(Quat a, Quat b, float e) {
    if (e == 0) {
        return a;
    }
    if (e == 1) {
        return b;
    }
    return Quat::Slerp(a, b, e);
}

float Axis(Vec3 v, int axis) {
    return axis == 0 ? v.x : (axis == 1 ? v.y : v.z);
}
void SetAxis(Vec3& v, int axis, float value) {
    (axis == 0 ? v.x : (axis == 1 ? v.y : v.z)) = value;
}

Vec3 PunchOffset(const TweenState& r, const TweenInfo& info, float e) {
    // Swings `segments` times about the start, shrinking linearly to nothing at the end; the swings past
    // the start (against the punch) are scaled by the elasticity.
    const TweenExtra& x = *info.extra;
    // The back curves leave 0..1, where 1 - e would grow past 1 or turn negative. With 2 segments,
    // e = 0.125 gives a sine of 1 and 0.875 of the punch; e = 0.375 gives -1, which an elasticity
    // of 0.5 turns into -0.5 * 0.625 = -0.3125 of it.
    e = Clamp01(e);
    float s = std::sin(2 * kPi * static_cast<float>(x.segments) * e);
    if (s < 0) {
        s *= x.elasticity;
    }
    return r.end.vec3() * ((1 - e) * s);
}

Transform& TransformOf(const TweenState& r) {
    return *static_cast<Transform*>(r.target);
}
Colorable& ColorableOf(const TweenState& r) {
    return *static_cast<Colorable*>(r.target);
}

}  // namespace

TweenManager::TweenManager(Engine& engine) : engine_(engine) {
    assert(g_current == nullptr && "one tween manager at a time");
    g_current = this;
    // The hook captures this, so the destructor has to remove it. Both clocks are handed over
    // because each tween picks its own by the Unscaled flag.
    hook_ = engine_.AddPhaseHook(FramePhase::AfterRoutines, [this] {
        const Time& t = engine_.time();
        Advance(t.deltaTime, t.unscaledDeltaTime);
    });
}

TweenManager::~TweenManager() {
    engine_.RemovePhaseHook(hook_);
    if (g_current == this) {
        g_current = nullptr;
    }
}

TweenManager* TweenManager::Current() {
    return g_current;
}

// --- bookkeeping ---------------------------------------------------------------------------------

TweenHandle TweenManager::Add(TweenRecord record) {
    // Ids only grow and new records go to the back, so pending_ is sorted by id, and so are the
    // arrays it is merged into. The binary searches in Find depend on that.
    record.info.id = nextId_++;
    const TweenId id = record.info.id;
    pending_.push_back(std::move(record));
    return TweenHandle(this, id);
}

// Looks through the merged tweens first, then the pending ones. Dead records are found too until
// they are compacted away, so callers test the flag, and the result must not be kept past a merge
// or a compaction.
TweenRef TweenManager::Find(TweenId id) {
    auto byId = [](const TweenInfo& info, TweenId key) { return info.id < key; };
    if (auto it = std::lower_bound(infos_.begin(), infos_.end(), id, byId);
        it != infos_.end() && it->id == id) {
        return At(static_cast<size_t>(it - infos_.begin()));
    }
    auto pendingById = [](const TweenRecord& r, TweenId key) { return r.info.id < key; };
    if (auto it = std::lower_bound(pending_.begin(), pending_.end(), id, pendingById);
        it != pending_.end() && it->info.id == id) {
        return {&it->state, &it->info};
    }
    return {};
}

void TweenManager::MergePending() {
    if (holes_) {
        Compact();
    }
    for (TweenRecord& r : pending_) {
        if (!r.state.Is(TweenFlag::Dead)) {
            states_.push_back(std::move(r.state));
            infos_.push_back(std::move(r.info));
        }
    }
    pending_.clear();
}

// Shifts live entries down in order, which keeps the ids sorted, and moves both arrays alike so
// that one index still names the same tween in each. With entry 1 of 4 dead, 2 moves to 1, 3 moves
// to 2 and the last place is erased.
void TweenManager::Compact() {
    size_t kept = 0;
    for (size_t i = 0; i < states_.size(); ++i) {
        if (states_[i].Is(TweenFlag::Dead)) {
            continue;
        }
        if (kept != i) {
            states_[kept] = std::move(states_[i]);
            infos_[kept] = std::move(infos_[i]);
        }
        ++kept;
    }
    states_.erase(states_.begin() + static_cast<std::ptrdiff_t>(kept), states_.end());
    infos_.erase(infos_.begin() + static_cast<std::ptrdiff_t>(kept), infos_.end());
    holes_ = false;
}

size_t TweenManager::activeCount() const {
    size_t n = 0;
    for (const TweenState& r : states_) {
        n += (!r.Is(TweenFlag::Dead) && OwnerAlive(r)) ? 1 : 0;
    }
    for (const TweenRecord& r : pending_) {
        n += (!r.state.Is(TweenFlag::Dead) && OwnerAlive(r.state)) ? 1 : 0;
    }
    return n;
}

// Only flags the record, so the indices and pointers of a running pass still hold; Compact removes
// it later. A sequence takes its children with it, nested ones by recursion, and no completion
// callback is fired.
void TweenManager::MarkDead(TweenState& r, TweenInfo& info) {
    if (r.Is(TweenFlag::Dead)) {
        return;
    }
    r.Set(TweenFlag::Dead, true);
    holes_ = true;
    if (r.kind == TweenKind::Sequence) {
        for (const SequenceItem& item : info.extra->items) {
            if (item.child != 0) {
                if (TweenRef c = Find(item.child)) {
                    MarkDead(*c.state, *c.info);
                }
            }
        }
    }
}

// Nothing a callback throws gets past this point: an exception leaving Advance would keep
// advancing_ set and the remaining tweens unstepped.
void TweenManager::Invoke(std::function<void()>& fn) {
    try {
        fn();
    } catch (const std::exception& ex) {
        Log::Error("tween callback failed: {}", ex.what());
    } catch (...) {
        Log::Error("tween callback failed");
    }
}

void TweenManager::Fire(TweenInfo& info, bool keep) {
    if (!info.HasCallback()) {
        return;
    }
    // The extra data stays where it is while the record may move or die: the callback's own slot.
    std::function<void()>& slot = info.extra->onComplete;
    // The function runs from a local, so a callback that sets OnComplete on its own tween does not
    // overwrite the function being executed. A moved-from std::function has no specified content,
    // hence the explicit null. With `keep` it goes back afterwards, unless the callback has put a
    // new one there.
    std::function<void()> fn = std::move(slot);
    slot = nullptr;
    Invoke(fn);
    if (keep && !slot) {
        slot = std::move(fn);
    }
}

int TweenManager::Kill(const Object& target, bool complete) {
    int killed = 0;
    auto visit = [&](TweenState& r, TweenInfo& info) {
        if (!r.Is(TweenFlag::Dead) && r.Is(TweenFlag::HasOwner) && r.owner.Get() == &target) {
            ++killed;
            KillTween(r, info, complete);
        }
    };
    // Tweens made by completion callbacks meanwhile are not part of this kill.
    const size_t running = states_.size();
    const size_t pending = pending_.size();
    for (size_t i = 0; i < running; ++i) {
        visit(states_[i], infos_[i]);
    }
    for (size_t i = 0; i < pending; ++i) {
        visit(pending_[i].state, pending_[i].info);
    }
    return killed;
}

void TweenManager::KillAll(bool complete) {
    const size_t running = states_.size();
    const size_t pending = pending_.size();
    for (size_t i = 0; i < running; ++i) {
        KillTween(states_[i], infos_[i], complete);
    }
    for (size_t i = 0; i < pending; ++i) {
        KillTween(pending_[i].state, pending_[i].info, complete);
    }
}

void TweenManager::KillTween(TweenState& r, TweenInfo& info, bool complete) {
    if (complete) {
        CompleteTween(r, info);
    } else {
        MarkDead(r, info);
    }
}

// --- the pass ------------------------------------------------------------------------------------

void TweenManager::Advance(float scaledSeconds, float unscaledSeconds) {
    assert(!advancing_ && "a tween callback must not advance the tweens");
    MergePending();
    advancing_ = true;
    const double seconds[2] = {scaledSeconds, unscaledSeconds};  // by the Unscaled flag
    // Both arrays keep their shape during the pass: tweens made meanwhile wait in pending_.
    const size_t n = states_.size();
    TweenState* const states = states_.data();
    TweenInfo* const infos = infos_.data();
    for (size_t i = 0; i < n; ++i) {
        TweenState& r = states[i];
        const double dt = seconds[static_cast<int>(r.Is(TweenFlag::Unscaled))];
        const double elapsed = r.elapsed + dt;
        // Most tweens, most frames: running, and not at the end of a loop.
        if (r.Simple() && r.owner && elapsed + kTimeEpsilon < r.duration) {
            r.elapsed = elapsed;
            const float t = static_cast<float>(elapsed / r.duration);
            // Branch-free, in bits (compilers turn a 0-or-1 float back into a branch): which way each of many
            // yoyos runs is a coin toss for the branch predictor.
            const std::uint32_t yoyo = static_cast<std::uint32_t>(r.loopType == LoopType::Yoyo);
            const std::uint32_t mask = 0u - (yoyo & static_cast<std::uint32_t>(r.cycle));
            // A mask of all ones keeps the bits of 1.0f, a mask of zeros leaves 0. For a yoyo in
            // cycle 1 at t = 0.25 the ease gets 0.25 + 1 * (1 - 0.5) = 0.75; in cycle 0, or with
            // Restart, it gets 0.25.
            const float backward = std::bit_cast<float>(mask & std::bit_cast<std::uint32_t>(1.0f));
            Write(r, infos[i], EaseAt(r.ease, t + backward * (1 - 2 * t)));
            continue;
        }
        TweenInfo& info = infos[i];
        // Children of a sequence get their time from DriveSequence when the sequence itself is
        // stepped; stepping them here too would run them on a second clock.
        if (r.Is(TweenFlag::Dead) || r.Is(TweenFlag::InSequence)) {
            continue;
        }
        // Tested ahead of Paused, so a paused tween is removed too once its owner is gone.
        if (!OwnerAlive(r)) {
            MarkDead(r, info);
            continue;
        }
        if (r.Is(TweenFlag::Paused)) {
            continue;
        }
        Step(r, info, dt);
    }
    advancing_ = false;
    if (holes_) {
        Compact();
    }
}

void TweenManager::Step(TweenState& r, TweenInfo& info, double dt) {
    if (r.Is(TweenFlag::Waiting)) {
        r.elapsed += dt;
        // While the tween waits, elapsed counts the delay. With a delay of 0.5, 0.49 waited so far
        // and a frame of 0.03, it reaches 0.52, and the 0.02 left over is played in this same
        // frame.
        if (r.elapsed + kTimeEpsilon < info.delay) {
            return;
        }
        dt = std::max(0.0, r.elapsed - info.delay);  // what is left of this frame after the delay
        r.elapsed = 0;
        r.Set(TweenFlag::Waiting, false);
        // After From the values are read already; reading again would replace them with the value
        // From has put on the target.
        if (!r.Is(TweenFlag::ValuesRead)) {
            Begin(r, info);
            if (r.Is(TweenFlag::Dead)) {
                return;
            }
        }
    }
    r.elapsed += dt;
    // One long frame can end several loops. With a duration of 1, 3 loops and elapsed at 2.3,
    // cycles 0 and 1 end and cycle 2 goes on at 0.3; with 2 loops, cycle 1 is the last and the
    // tween finishes.
    while (r.elapsed + kTimeEpsilon >= r.duration) {
        if (info.loops >= 0 && r.cycle + 1 >= info.loops) {
            Finish(r, info);
            return;
        }
        EndLoop(r, info);
        if (r.Is(TweenFlag::Dead)) {
            return;
        }
        // Forever only needs to know which way the next loop runs, and must not count past INT_MAX.
        r.cycle = info.loops < 0 ? (r.cycle + 1) % 2 : r.cycle + 1;
        // The epsilon lets a loop end slightly early, which would otherwise leave a tiny negative
        // time.
        r.elapsed = std::max(0.0, r.elapsed - r.duration);
        if (r.duration <= 0) {
            break;  // a zero-length tween that loops forever plays one loop a pass
        }
    }
    ApplyLoop(r, info, r.duration > 0 ? r.elapsed / r.duration : 1.0);
}

void TweenManager::EndLoop(TweenState& r, TweenInfo& info) {
    if (r.kind == TweenKind::Sequence) {
        // Play out the end of this loop so that its children finish and its callbacks fire.
        ApplyLoop(r, info, 1.0);
        if (r.Is(TweenFlag::Dead)) {
            return;
        }
        // Works on the cycle before Step raises it. A yoyo in cycle 0 runs backward next and keeps
        // its done marks; from cycle 1 it runs forward, and the marks are cleared so that
        // callbacks and completions fire again. Only Restart needs the rewind, as a backward play
        // has already taken the timeline to its start.
        const bool nextForward = r.loopType == LoopType::Restart || (r.cycle + 1) % 2 == 0;
        if (nextForward) {
            if (r.loopType == LoopType::Restart) {
                RewindSequence(info);
            }
            for (SequenceItem& item : info.extra->items) {
                item.done = false;
            }
        }
    } else if (r.kind == TweenKind::ShakePosition) {
        info.extra->segment = -1;  // fresh directions each loop
        info.extra->to = {};
    }
}

void TweenManager::Finish(TweenState& r, TweenInfo& info) {
    r.Set(TweenFlag::Waiting, false);
    r.elapsed = r.duration;
    ApplyLoop(r, info, 1.0);
    if (r.Is(TweenFlag::Dead)) {
        return;  // a sequence callback ended it meanwhile
    }
    // Dead before the callback runs: inside it the tween's handle does nothing, so a Kill or
    // Complete there cannot finish the tween a second time.
    MarkDead(r, info);
    Fire(info, false);
}

void TweenManager::CompleteTween(TweenState& r, TweenInfo& info) {
    if (r.Is(TweenFlag::Dead)) {
        return;
    }
    if (!OwnerAlive(r)) {
        MarkDead(r, info);
        return;
    }
    if (!r.Is(TweenFlag::ValuesRead)) {
        Begin(r, info);
        if (r.Is(TweenFlag::Dead)) {
            return;
        }
    }
    if (info.loops >= 0) {
        // Jumps to the last loop without playing those in between. A yoyo with 2 loops lands in
        // cycle 1, which runs backward, and so ends on its start value.
        r.cycle = std::max(0, info.loops - 1);
    } else if (r.loopType == LoopType::Yoyo && r.cycle % 2 == 1) {
        ++r.cycle;  // forever: land on the end value of a forward loop
    }
    Finish(r, info);
}

// --- values --------------------------------------------------------------------------------------

void TweenManager::Begin(TweenState& r, TweenInfo& info) {
    // From now on SetRelative and From leave the tween alone. A sequence has no value of its own
    // to read; its children read theirs when the timeline reaches them.
    r.Set(TweenFlag::ValuesRead, true);
    if (r.kind == TweenKind::Sequence) {
        return;
    }
    try {
        TweenValue current = Read(r, info);
        // Until here r.end holds what the caller gave, possibly an offset: a current value of 2
        // and a relative 3 store 5.
        r.end = Resolve(r, current);
        r.start = current;
    } catch (const std::exception& ex) {
        Log::Error("tween getter failed: {}", ex.what());
        MarkDead(r, info);
    }
    if (info.extra) {
        info.extra->segment = -1;
        info.extra->to = {};
    }
}

// Reads in the form that Write puts back: quaternions for the plain rotations, degrees for the
// Euler kinds. The getter of a Value tween is the caller's code and may throw, so both callers
// wrap this in a try.
TweenValue TweenManager::Read(const TweenState& r, const TweenInfo& info) const {
    switch (r.kind) {
        case TweenKind::Position:
            return TweenValue::Of(TransformOf(r).position());
        case TweenKind::LocalPosition:
        case TweenKind::PunchPosition:
        case TweenKind::ShakePosition:
            return TweenValue::Of(TransformOf(r).localPosition());
        case TweenKind::PositionAxis:
            return TweenValue::Of(Axis(TransformOf(r).position(), info.axis));
        case TweenKind::LocalPositionAxis:
            return TweenValue::Of(Axis(TransformOf(r).localPosition(), info.axis));
        case TweenKind::Scale:
        case TweenKind::PunchScale:
            return TweenValue::Of(TransformOf(r).localScale());
        case TweenKind::Rotation:
            return TweenValue::Of(TransformOf(r).rotation());
        case TweenKind::LocalRotation:
        case TweenKind::PunchRotation:
            return TweenValue::Of(TransformOf(r).localRotation());
        case TweenKind::RotationEuler:
            return TweenValue::Of(TransformOf(r).eulerAngles());
        case TweenKind::LocalRotationEuler:
            return TweenValue::Of(TransformOf(r).localEulerAngles());
        case TweenKind::Fade:
            return TweenValue::Of(ColorableOf(r).color().a);
        case TweenKind::Tint: {
            Color c = ColorableOf(r).color();
            return {c.r, c.g, c.b, c.a};
        }
        case TweenKind::OrthoSize:
            return TweenValue::Of(static_cast<Camera*>(r.target)->orthographicSize);
        case TweenKind::Value:
            return info.extra->get();
        case TweenKind::Sequence:
            break;
    }
    return {};
}

// Turns the end as given into the end to reach. The Euler kinds fall to the default and stay in
// degrees, so a tween from 0 to 720 goes round twice instead of collapsing into a single rotation.
TweenValue TweenManager::Resolve(const TweenState& r, TweenValue current) const {
    switch (r.kind) {
        case TweenKind::Rotation:
        case TweenKind::LocalRotation: {
            // Given as Euler angles; turned into the rotation to reach the shortest way.
            Vec3 deg = r.end.vec3();
            if (r.Is(TweenFlag::Relative)) {
                deg += current.quat().EulerAngles();
            }
            return TweenValue::Of(Quat::Euler(deg));
        }
        case TweenKind::PunchPosition:
        case TweenKind::PunchScale:
        case TweenKind::PunchRotation:
        case TweenKind::ShakePosition:
        case TweenKind::Sequence:
            return r.end;  // the punch, or nothing
        default:
            return r.Is(TweenFlag::Relative) ? Sum(current, r.end) : r.end;
    }
}

void TweenManager::ApplyFrom(TweenState& r, TweenInfo& info, bool relative) {
    if (r.Is(TweenFlag::Dead) || r.Is(TweenFlag::ValuesRead) || !OwnerAlive(r)) {
        return;
    }
    switch (r.kind) {
        case TweenKind::PunchPosition:
        case TweenKind::PunchScale:
        case TweenKind::PunchRotation:
        case TweenKind::ShakePosition:
        case TweenKind::Sequence:
            return;
        default:
            break;
    }
    try {
        // The roles are swapped: what the caller gave becomes the start, and the current value
        // becomes the end. With 5 on the target and 2 given, the tween plays from 2 to 5, or from
        // 7 to 5 if relative. The Relative flag is only borrowed for Resolve and then put back.
        TweenValue current = Read(r, info);
        const bool wasRelative = r.Is(TweenFlag::Relative);
        r.Set(TweenFlag::Relative, relative);
        r.start = Resolve(r, current);
        r.Set(TweenFlag::Relative, wasRelative);
        r.end = current;
        r.Set(TweenFlag::ValuesRead, true);
    } catch (const std::exception& ex) {
        Log::Error("tween getter failed: {}", ex.what());
        MarkDead(r, info);
        return;
    }
    // Puts the target at its start value now, so that it does not show the old one during a delay.
    Write(r, info, 0);
}

void TweenManager::ApplyLoop(TweenState& r, TweenInfo& info, double t) {
    // Time is mirrored before easing, so an odd yoyo cycle retraces the forward curve: t = 0.25
    // becomes 0.75, which on a linear sequence of 4 s is the timeline at 3 s.
    const bool backward = r.loopType == LoopType::Yoyo && r.cycle % 2 == 1;
    const double u = backward ? 1 - t : t;
    if (r.kind == TweenKind::Sequence) {
        // Linear keeps the timeline in double precision, so callbacks land on their frame.
        const double e = r.ease == Ease::Linear ? u : EaseAt(r.ease, static_cast<float>(u));
        DriveSequence(r, info, e * info.extra->total, !backward);
        return;
    }
    Write(r, info, EaseAt(r.ease, static_cast<float>(u)));
}

void TweenManager::Write(TweenState& r, TweenInfo& info, float e) {
    // The common kinds stay here, light enough to inline; the rest go through WriteOther.
    switch (r.kind) {
        case TweenKind::Position:
            TransformOf(r).SetPosition(Mix3(r.start, r.end, e));
            break;
        case TweenKind::LocalPosition:
            TransformOf(r).SetLocalPosition(Mix3(r.start, r.end, e));
            break;
        case TweenKind::Scale:
            TransformOf(r).SetLocalScale(Mix3(r.start, r.end, e));
            break;
        case TweenKind::Fade: {
            Colorable& c = ColorableOf(r);
            // The colour is read afresh on each write, so changes made elsewhere to red, green and
            // blue survive a fade; Tint writes all four channels.
            c.SetColor(c.color().WithAlpha(Mix(r.start.x, r.end.x, e)));
            break;
        }
        default:
            WriteOther(r, info, e);
            break;
    }
}

void TweenManager::WriteOther(TweenState& r, TweenInfo& info, float e) {
    switch (r.kind) {
        case TweenKind::PositionAxis: {
            Transform& t = TransformOf(r);
            // Taken from the target each time, so the other two axes keep what they have and
            // tweens on different axes combine.
            Vec3 p = t.position();
            SetAxis(p, info.axis, Mix(r.start.x, r.end.x, e));
            t.SetPosition(p);
            break;
        }
        case TweenKind::LocalPositionAxis: {
            Transform& t = TransformOf(r);
            Vec3 p = t.localPosition();
            SetAxis(p, info.axis, Mix(r.start.x, r.end.x, e));
            t.SetLocalPosition(p);
            break;
        }
        case TweenKind::Rotation:
            TransformOf(r).SetRotation(MixRotation(r.start.quat(), r.end.quat(), e));
            break;
        case TweenKind::LocalRotation:
            TransformOf(r).SetLocalRotation(MixRotation(r.start.quat(), r.end.quat(), e));
            break;
        case TweenKind::RotationEuler:
            TransformOf(r).SetRotation(EulerWrapped(Mix3(r.start, r.end, e)));
            break;
        case TweenKind::LocalRotationEuler:
            TransformOf(r).SetLocalRotation(EulerWrapped(Mix3(r.start, r.end, e)));
            break;
        case TweenKind::Tint: {
            TweenValue v = Mix(r.start, r.end, e);
            ColorableOf(r).SetColor({v.x, v.y, v.z, v.w});
            break;
        }
        case TweenKind::OrthoSize:
            static_cast<Camera*>(r.target)->orthographicSize = Mix(r.start.x, r.end.x, e);
            break;
        case TweenKind::PunchPosition:
            // At the end the start value is written as it was read, with no offset added that
            // could leave rounding behind.
            TransformOf(r).SetLocalPosition(e >= 1 ? r.start.vec3()
                                                   : r.start.vec3() + PunchOffset(r, info, e));
            break;
        case TweenKind::PunchScale:
            TransformOf(r).SetLocalScale(e >= 1 ? r.start.vec3() : r.start.vec3() + PunchOffset(r, info, e));
            break;
        case TweenKind::PunchRotation:
            TransformOf(r).SetLocalRotation(e >= 1 ? r.start.quat()
                                                   : r.start.quat() * Quat::Euler(PunchOffset(r, info, e)));
            break;
        case TweenKind::ShakePosition:
            TransformOf(r).SetLocalPosition(e >= 1 ? r.start.vec3() : r.start.vec3() + ShakeOffset(info, e));
            break;
        case TweenKind::Value:
            try {
                info.extra->set(Mix(r.start, r.end, e));
            } catch (const std::exception& ex) {
                Log::Error("tween setter failed: {}", ex.what());
                MarkDead(r, info);
            }
            break;
        case TweenKind::Position:
        case TweenKind::LocalPosition:
        case TweenKind::Scale:
        case TweenKind::Fade:
        case TweenKind::Sequence:
            break;
    }
}

// --- shakes --------------------------------------------------------------------------------------

Vec3 TweenManager::ShakeWaypoint(TweenExtra& x, int index) {
    // Waypoints must be asked for in order, since each angle builds on the one before. The early
    // return also covers a single segment, where the fade below would divide by 0.
    if (index >= x.segments - 1) {
        return {};  // the last segment returns to the start
    }
    Random& random = engine_.random();
    // Each direction roughly reverses the last one, turned by up to `randomness` degrees either way.
    x.angle = index == 0 ? random.Range(0.0f, 360.0f)
                         : Wrap360(x.angle + 180.0f + random.Range(-x.randomness, x.randomness));
    // With 5 segments, waypoints 0 to 3 are scaled by 1, 0.75, 0.5 and 0.25.
    const float fade =
        x.fadeOut ? static_cast<float>(x.segments - 1 - index) / static_cast<float>(x.segments - 1) : 1.0f;
    const float rad = x.angle * kDeg2Rad;
    Vec3 v{std::cos(rad) * x.strength.x, std::sin(rad) * x.strength.y, 0};
    if (x.strength.z != 0) {
        v.z = random.Range(-1.0f, 1.0f) * x.strength.z;
    }
    return v * fade;
}

Vec3 TweenManager::ShakeOffset(TweenInfo& info, float e) {
    TweenExtra& x = *info.extra;
    const float pos = Clamp01(e) * static_cast<float>(x.segments);
    // With 5 segments, e = 0.5 gives a pos of 2.5: segment 2, halfway through. At e = 1 pos is 5,
    // and the min keeps segment 4 with local at 1, which is the zero waypoint.
    const int k = std::min(x.segments - 1, static_cast<int>(pos));
    const float local = pos - static_cast<float>(k);
    if (k < x.segment) {
        x.segment = -1;  // went back (an ease that overshoots, or a yoyo): new directions from the start
        x.to = {};
    }
    while (x.segment < k) {
        x.from = x.to;
        ++x.segment;
        x.to = ShakeWaypoint(x, x.segment);
    }
    return x.from * (1 - local) + x.to * local;
}

// --- sequences -----------------------------------------------------------------------------------

void TweenManager::AddToSequence(TweenState& seq, TweenInfo& seqInfo, TweenHandle child, double at) {
    const TweenRef c = child.Record();
    if (!c || c.state == &seq || c.state->Is(TweenFlag::InSequence) || seq.Is(TweenFlag::Dead)) {
        return;  // gone, or in a sequence already
    }
    c.state->Set(TweenFlag::InSequence, true);
    const int plays = c.info->loops < 0 ? 1 : std::max(1, c.info->loops);
    // Fixed at the moment of adding: a delay of 0.5 and 3 plays of 1 s take 3.5 s, so a child
    // inserted at 2 ends at 5.5. The item keeps the child's id rather than a pointer, because
    // records move when the arrays are merged or compacted.
    const double span = static_cast<double>(c.info->delay) + c.state->duration * plays;
    TweenExtra& x = *seqInfo.extra;
    x.items.push_back({at, span, c.info->id, {}, -1, false});
    x.lastAppendAt = at;
    x.total = std::max(x.total, at + span);
    seq.duration = x.total;
}

void TweenManager::DriveChild(TweenState& c, TweenInfo& info, double local, bool rewinding) {
    if (!OwnerAlive(c)) {
        MarkDead(c, info);
        return;
    }
    const double t = local - info.delay;
    // Still inside the child's delay. Going forward, the target is left alone; going back, it
    // returns to its start value, provided one was ever read.
    if (t + kTimeEpsilon < 0) {
        if (rewinding && c.Is(TweenFlag::ValuesRead)) {
            c.cycle = 0;
            ApplyLoop(c, info, 0.0);
        }
        return;
    }
    // Read when first reached, so the child starts from where earlier items left the property;
    // later loops of the sequence reuse these values.
    if (!c.Is(TweenFlag::ValuesRead)) {
        Begin(c, info);
        if (c.Is(TweenFlag::Dead)) {
            return;
        }
    }
    c.Set(TweenFlag::Waiting, false);
    const int plays = info.loops < 0 ? 1 : std::max(1, info.loops);
    int cycle = plays - 1;
    double frac = 1;
    if (c.duration > 0 && t + kTimeEpsilon < c.duration * plays) {
        // `local` includes the delay: with a delay of 0.5, a duration of 1 and 3 plays, local =
        // 2.75 gives t = 2.25, so cycle 2 at 0.25. At or past the end the values set above stand:
        // the last cycle, played whole.
        cycle = std::clamp(static_cast<int>(std::floor(t / c.duration)), 0, plays - 1);
        frac = std::clamp((t - cycle * c.duration) / c.duration, 0.0, 1.0);
    }
    if (cycle != c.cycle && c.kind == TweenKind::ShakePosition) {
        info.extra->segment = -1;
        info.extra->to = {};
    }
    c.cycle = cycle;
    ApplyLoop(c, info, frac);
}

void TweenManager::DriveSequence(TweenState& seq, TweenInfo& seqInfo, double time, bool forward) {
    // Items are visited by index: a callback may add items (the vector may move) or kill the sequence.
    TweenExtra& x = *seqInfo.extra;
    for (size_t i = 0; i < x.items.size() && !seq.Is(TweenFlag::Dead); ++i) {
        if (x.items[i].child == 0) {
            if (forward && !x.items[i].done && time + kTimeEpsilon >= x.items[i].at) {
                // Marked before the call, so a callback that completes its own sequence is not
                // fired again by the nested drive. The function runs from a local, since the items
                // may move under it, and goes back by index for the next loop.
                x.items[i].done = true;
                std::function<void()> fn = std::move(x.items[i].callback);
                x.items[i].callback = nullptr;
                Invoke(fn);
                x.items[i].callback = std::move(fn);
            }
            continue;
        }
        SequenceItem& item = x.items[i];
        // lastLocal stays below 0 until the item is first reached in a play. After that, a time
        // before `at` is clamped to 0 and drives the child once more, back to its start: with at =
        // 2, going from 2.5 back to 1.9 takes local from 0.5 to 0.
        if (item.lastLocal < 0 && time + kTimeEpsilon < item.at) {
            continue;  // not reached in this play
        }
        const double local = std::clamp(time - item.at, 0.0, item.span);
        if (local == item.lastLocal) {
            continue;  // at rest: leave the property to other tweens
        }
        item.lastLocal = local;
        const TweenRef c = Find(item.child);
        if (!c || c.state->Is(TweenFlag::Dead)) {
            continue;
        }
        DriveChild(*c.state, *c.info, local,
                   !forward);  // going back, a child in its delay returns to its start
        if (!c.state->Is(TweenFlag::Dead) && forward && !item.done && local + kTimeEpsilon >= item.span) {
            // The child is not marked dead, because later loops drive it again, and for the same
            // reason its callback is kept. Fire comes last: the callback may add items, after
            // which `item` must not be used.
            item.done = true;
            Fire(*c.info, true);
        }
    }
}

void TweenManager::RewindSequence(TweenInfo& seqInfo) {
    // Last to first, so that where children share a property the earliest one's start value stays.
    std::vector<SequenceItem>& items = seqInfo.extra->items;
    for (size_t i = items.size(); i-- > 0;) {
        SequenceItem& item = items[i];
        if (item.child != 0 && item.lastLocal >= 0) {
            if (const TweenRef c = Find(item.child); c && !c.state->Is(TweenFlag::Dead)) {
                // For two moves of one property, 0 to 5 and then 5 to 9, the second puts back 5
                // and then the first puts back 0, which stays. The rewinding flag makes a child
                // with a delay return as well.
                DriveChild(*c.state, *c.info, 0, true);
            }
        }
        item.lastLocal = -1;
    }
}

}  // namespace engine
