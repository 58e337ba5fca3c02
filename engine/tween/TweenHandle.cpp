/*
 * Carries out the calls made on a tween handle. Each one looks its tween up afresh by id through
 * Record, changes the records it finds in place and does nothing when the lookup comes back empty,
 * so no pointer to a record outlives a call. Sequence calls pass a second filter, SequenceRecord,
 * and place items on a timeline whose length is kept both in the extra data and as the tween's own
 * duration.
 */
#include "engine/tween/TweenHandle.h"

#include "engine/tween/TweenManager.h"

#include <algorithm>
#include <utility>

namespace engine {

TweenRef TweenHandle::Record() const {
    // A handle outliving its manager must not reach into whatever replaced it.
    if (manager_ == nullptr || manager_ != TweenManager::Current()) {
        return {};
    }
    // Find also returns records that are marked dead but not yet compacted away, hence the test of
    // the flag below.
    const TweenRef r = manager_->Find(id_);
    return r && !r.state->Is(TweenFlag::Dead) ? r : TweenRef{};
}

bool TweenHandle::IsActive() const {
    const TweenRef r = Record();
    return r && TweenManager::OwnerAlive(*r.state);
}

bool TweenHandle::IsPlaying() const {
    const TweenRef r = Record();
    return r && TweenManager::OwnerAlive(*r.state) && !r.state->Is(TweenFlag::Paused);
}

TweenHandle& TweenHandle::SetEase(Ease ease) {
    if (const TweenRef r = Record()) {
        r.state->ease = ease;
    }
    return *this;
}

TweenHandle& TweenHandle::SetDelay(float seconds) {
    // Waiting is cleared once the delay has run out, and from then on the delay is left alone.
    // Negative seconds become 0.
    if (const TweenRef r = Record(); r && r.state->Is(TweenFlag::Waiting)) {
        r.info->delay = std::max(0.0f, seconds);
    }
    return *this;
}

TweenHandle& TweenHandle::SetLoops(int loops, LoopType type) {
    if (const TweenRef r = Record()) {
        // Any negative count is stored as -1, forever, and 0 is raised to 1: -5 gives -1, 0 gives
        // 1, 3 stays 3.
        r.info->loops = loops < 0 ? -1 : std::max(1, loops);
        r.state->loopType = type;
    }
    return *this;
}

TweenHandle& TweenHandle::SetRelative(bool relative) {
    // The end value is worked out when the values are read, so a later change of the flag could no
    // longer reach it.
    if (const TweenRef r = Record(); r && !r.state->Is(TweenFlag::ValuesRead)) {
        r.state->Set(TweenFlag::Relative, relative);
    }
    return *this;
}

TweenHandle& TweenHandle::From(bool relative) {
    if (const TweenRef r = Record()) {
        manager_->ApplyFrom(*r.state, *r.info, relative);
    }
    return *this;
}

TweenHandle& TweenHandle::OnComplete(std::function<void()> callback) {
    if (const TweenRef r = Record()) {
        // An empty callback clears one set earlier; without extra data there is nothing to clear,
        // so Extra() is not called.
        if (callback || r.info->extra) {
            r.info->Extra().onComplete = std::move(callback);
        }
    }
    return *this;
}

TweenHandle& TweenHandle::SetUpdate(bool unscaled) {
    if (const TweenRef r = Record()) {
        r.state->Set(TweenFlag::Unscaled, unscaled);
    }
    return *this;
}

TweenHandle& TweenHandle::Pause() {
    if (const TweenRef r = Record()) {
        r.state->Set(TweenFlag::Paused, true);
    }
    return *this;
}

TweenHandle& TweenHandle::Play() {
    if (const TweenRef r = Record()) {
        r.state->Set(TweenFlag::Paused, false);
    }
    return *this;
}

void TweenHandle::Kill(bool complete) {
    if (const TweenRef r = Record()) {
        manager_->KillTween(*r.state, *r.info, complete);
    }
}

void TweenHandle::Complete() {
    if (const TweenRef r = Record()) {
        manager_->CompleteTween(*r.state, *r.info);
    }
}

// --- sequences -----------------------------------------------------------------------------------

namespace {
TweenRef SequenceRecord(TweenRef r) {
    return r && r.state->kind == TweenKind::Sequence ? r : TweenRef{};
}

// Leaves lastAppendAt as it is, so a tween joined after a callback still runs beside the tween
// added last.
void AddCallback(TweenRef s, double at, std::function<void()> callback) {
    SequenceItem item;
    item.at = at;
    item.callback = std::move(callback);
    TweenExtra& x = *s.info->extra;
    x.items.push_back(std::move(item));
    x.total = std::max(x.total, at);
    s.state->duration = x.total;
}
}  // namespace

SequenceHandle& SequenceHandle::Append(TweenHandle tween) {
    if (const TweenRef s = SequenceRecord(Record())) {
        manager_->AddToSequence(*s.state, *s.info, tween, s.info->extra->total);
    }
    return *this;
}

SequenceHandle& SequenceHandle::Join(TweenHandle tween) {
    if (const TweenRef s = SequenceRecord(Record())) {
        manager_->AddToSequence(*s.state, *s.info, tween, s.info->extra->lastAppendAt);
    }
    return *this;
}

SequenceHandle& SequenceHandle::Insert(float seconds, TweenHandle tween) {
    if (const TweenRef s = SequenceRecord(Record())) {
        manager_->AddToSequence(*s.state, *s.info, tween, std::max(0.0f, seconds));
    }
    return *this;
}

SequenceHandle& SequenceHandle::AppendCallback(std::function<void()> callback) {
    if (const TweenRef s = SequenceRecord(Record())) {
        AddCallback(s, s.info->extra->total, std::move(callback));
    }
    return *this;
}

SequenceHandle& SequenceHandle::InsertCallback(float seconds, std::function<void()> callback) {
    if (const TweenRef s = SequenceRecord(Record())) {
        AddCallback(s, std::max(0.0f, seconds), std::move(callback));
    }
    return *this;
}

SequenceHandle& SequenceHandle::AppendInterval(float seconds) {
    if (const TweenRef s = SequenceRecord(Record())) {
        // With 1 s on the timeline, 0.5 makes the total 1.5, which is where the next Append
        // starts.
        s.info->extra->total += std::max(0.0f, seconds);
        s.state->duration = s.info->extra->total;
    }
    return *this;
}

float SequenceHandle::duration() const {
    const TweenRef s = SequenceRecord(Record());
    return s ? static_cast<float>(s.info->extra->total) : 0.0f;
}

}  // namespace engine
