#include "engine/tween/TweenHandle.h"

#include "engine/tween/TweenManager.h"

#include <algorithm>
#include <utility>

namespace engine {

TweenRecord* TweenHandle::Record() const {
    // A handle outliving its manager must not reach into whatever replaced it.
    if (manager_ == nullptr || manager_ != TweenManager::Current()) {
        return nullptr;
    }
    TweenRecord* r = manager_->Find(id_);
    return r != nullptr && !r->Is(TweenFlag::Dead) ? r : nullptr;
}

bool TweenHandle::IsActive() const {
    const TweenRecord* r = Record();
    return r != nullptr && manager_->OwnerAlive(*r);
}

bool TweenHandle::IsPlaying() const {
    const TweenRecord* r = Record();
    return r != nullptr && manager_->OwnerAlive(*r) && !r->Is(TweenFlag::Paused);
}

TweenHandle& TweenHandle::SetEase(Ease ease) {
    if (TweenRecord* r = Record()) {
        r->ease = ease;
    }
    return *this;
}

TweenHandle& TweenHandle::SetDelay(float seconds) {
    if (TweenRecord* r = Record(); r != nullptr && r->Is(TweenFlag::Waiting)) {
        r->delay = std::max(0.0f, seconds);
    }
    return *this;
}

TweenHandle& TweenHandle::SetLoops(int loops, LoopType type) {
    if (TweenRecord* r = Record()) {
        r->loops = loops < 0 ? -1 : std::max(1, loops);
        r->loopType = type;
    }
    return *this;
}

TweenHandle& TweenHandle::SetRelative(bool relative) {
    if (TweenRecord* r = Record(); r != nullptr && !r->Is(TweenFlag::ValuesRead)) {
        r->Set(TweenFlag::Relative, relative);
    }
    return *this;
}

TweenHandle& TweenHandle::From(bool relative) {
    if (TweenRecord* r = Record()) {
        manager_->ApplyFrom(*r, relative);
    }
    return *this;
}

TweenHandle& TweenHandle::OnComplete(std::function<void()> callback) {
    if (TweenRecord* r = Record()) {
        if (callback || r->extra) {
            r->Extra().onComplete = std::move(callback);
        }
    }
    return *this;
}

TweenHandle& TweenHandle::SetUpdate(bool unscaled) {
    if (TweenRecord* r = Record()) {
        r->Set(TweenFlag::Unscaled, unscaled);
    }
    return *this;
}

TweenHandle& TweenHandle::Pause() {
    if (TweenRecord* r = Record()) {
        r->Set(TweenFlag::Paused, true);
    }
    return *this;
}

TweenHandle& TweenHandle::Play() {
    if (TweenRecord* r = Record()) {
        r->Set(TweenFlag::Paused, false);
    }
    return *this;
}

void TweenHandle::Kill(bool complete) {
    if (TweenRecord* r = Record()) {
        manager_->KillTween(*r, complete);
    }
}

void TweenHandle::Complete() {
    if (TweenRecord* r = Record()) {
        manager_->CompleteTween(*r);
    }
}

// --- sequences -----------------------------------------------------------------------------------

namespace {
TweenRecord* SequenceRecord(TweenRecord* r) {
    return r != nullptr && r->kind == TweenKind::Sequence ? r : nullptr;
}

void AddCallback(TweenRecord& s, double at, std::function<void()> callback) {
    SequenceItem item;
    item.at = at;
    item.callback = std::move(callback);
    s.extra->items.push_back(std::move(item));
    s.extra->total = std::max(s.extra->total, at);
    s.duration = s.extra->total;
}
}  // namespace

SequenceHandle& SequenceHandle::Append(TweenHandle tween) {
    if (TweenRecord* s = SequenceRecord(Record())) {
        manager_->AddToSequence(*s, tween, s->extra->total);
    }
    return *this;
}

SequenceHandle& SequenceHandle::Join(TweenHandle tween) {
    if (TweenRecord* s = SequenceRecord(Record())) {
        manager_->AddToSequence(*s, tween, s->extra->lastAppendAt);
    }
    return *this;
}

SequenceHandle& SequenceHandle::Insert(float seconds, TweenHandle tween) {
    if (TweenRecord* s = SequenceRecord(Record())) {
        manager_->AddToSequence(*s, tween, std::max(0.0f, seconds));
    }
    return *this;
}

SequenceHandle& SequenceHandle::AppendCallback(std::function<void()> callback) {
    if (TweenRecord* s = SequenceRecord(Record())) {
        AddCallback(*s, s->extra->total, std::move(callback));
    }
    return *this;
}

SequenceHandle& SequenceHandle::InsertCallback(float seconds, std::function<void()> callback) {
    if (TweenRecord* s = SequenceRecord(Record())) {
        AddCallback(*s, std::max(0.0f, seconds), std::move(callback));
    }
    return *this;
}

SequenceHandle& SequenceHandle::AppendInterval(float seconds) {
    if (TweenRecord* s = SequenceRecord(Record())) {
        s->extra->total += std::max(0.0f, seconds);
        s->duration = s->extra->total;
    }
    return *this;
}

float SequenceHandle::duration() const {
    const TweenRecord* s = SequenceRecord(Record());
    return s != nullptr ? static_cast<float>(s->extra->total) : 0.0f;
}

}  // namespace engine
