/*
 * Turns typed arguments into tween records and hands them to the running manager, and forwards
 * kill requests to it. Make fills the state of a tween that has a target, the punch, shake, value
 * and sequence factories add a TweenExtra, and Start moves the finished record into
 * TweenManager::Add, which gives back the handle. No current value is read here: a record carries
 * its end or strength, and the start is read when the tween starts. Without a live manager a
 * factory logs a warning and returns an empty handle.
 */
#include "engine/tween/Tweens.h"

#include "engine/core/Camera.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenRecord.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>

namespace engine::Tweens {
namespace {

TweenManager* Manager() {
    TweenManager* m = TweenManager::Current();
    if (m == nullptr) {
        Log::Warning("tween ignored: no tween manager is running");
    }
    return m;
}

// `owner` decides how long the tween may live and `target` is what it writes, so the raw pointer
// must stay valid for as long as the owner does. The flags keep their defaults, waiting and owned.
// A negative duration becomes 0, which completes in the first pass.
TweenRecord Make(Object& owner, void* target, TweenKind kind, TweenValue end, float duration) {
    TweenRecord r;
    r.state.owner = Weak<Object>(owner);
    r.state.target = target;
    r.state.kind = kind;
    r.state.end = end;
    r.state.duration = std::max(0.0f, duration);
    return r;
}

TweenHandle Start(TweenRecord record) {
    TweenManager* m = Manager();
    return m != nullptr ? m->Add(std::move(record)) : TweenHandle{};
}

TweenHandle OnTransform(Transform& t, TweenKind kind, TweenValue end, float duration, int axis = 0) {
    // The owner is the game object, not the transform; Kill(const Transform&) relies on this.
    TweenRecord r = Make(t.gameObject(), &t, kind, end, duration);
    r.info.axis = static_cast<std::uint8_t>(axis);
    return Start(std::move(r));
}

// Turns a rate per second into a whole count, halves rounding away from zero: 10 per second over
// 0.25 s is 2.5, hence 3. A zero or negative duration falls back to `least`, so the count stays
// positive if `least` is.
int Segments(int perSecond, float duration, int least) {
    return std::max(least, static_cast<int>(std::lround(static_cast<float>(perSecond) * duration)));
}

// The record's `end` holds the punch vector here, not a destination.
TweenHandle Punch(Transform& t, TweenKind kind, Vec3 punch, float duration, int vibrato, float elasticity) {
    TweenRecord r = Make(t.gameObject(), &t, kind, TweenValue::Of(punch), duration);
    r.info.extra = std::make_unique<TweenExtra>();
    r.info.extra->segments = Segments(vibrato, duration, 1);
    r.info.extra->elasticity = Clamp01(elasticity);
    return Start(std::move(r));
}

}  // namespace

TweenHandle Move(Transform& t, Vec3 p, float d) {
    return OnTransform(t, TweenKind::Position, TweenValue::Of(p), d);
}
TweenHandle LocalMove(Transform& t, Vec3 p, float d) {
    return OnTransform(t, TweenKind::LocalPosition, TweenValue::Of(p), d);
}
TweenHandle MoveX(Transform& t, float v, float d) {
    return OnTransform(t, TweenKind::PositionAxis, TweenValue::Of(v), d, 0);
}
TweenHandle MoveY(Transform& t, float v, float d) {
    return OnTransform(t, TweenKind::PositionAxis, TweenValue::Of(v), d, 1);
}
TweenHandle MoveZ(Transform& t, float v, float d) {
    return OnTransform(t, TweenKind::PositionAxis, TweenValue::Of(v), d, 2);
}
TweenHandle LocalMoveX(Transform& t, float v, float d) {
    return OnTransform(t, TweenKind::LocalPositionAxis, TweenValue::Of(v), d, 0);
}
TweenHandle LocalMoveY(Transform& t, float v, float d) {
    return OnTransform(t, TweenKind::LocalPositionAxis, TweenValue::Of(v), d, 1);
}
TweenHandle LocalMoveZ(Transform& t, float v, float d) {
    return OnTransform(t, TweenKind::LocalPositionAxis, TweenValue::Of(v), d, 2);
}
TweenHandle Scale(Transform& t, Vec3 s, float d) {
    return OnTransform(t, TweenKind::Scale, TweenValue::Of(s), d);
}
TweenHandle Scale(Transform& t, float s, float d) {
    return Scale(t, Vec3{s, s, s}, d);
}

// Both modes store the same degrees; only the kind differs. Shortest blends quaternions, so a turn
// of 360 degrees or more needs the Euler kind.
TweenHandle Rotate(Transform& t, Vec3 deg, float d, RotateMode mode) {
    return OnTransform(t, mode == RotateMode::Shortest ? TweenKind::Rotation : TweenKind::RotationEuler,
                       TweenValue::Of(deg), d);
}
TweenHandle LocalRotate(Transform& t, Vec3 deg, float d, RotateMode mode) {
    return OnTransform(
        t, mode == RotateMode::Shortest ? TweenKind::LocalRotation : TweenKind::LocalRotationEuler,
        TweenValue::Of(deg), d);
}

TweenHandle PunchPosition(Transform& t, Vec3 punch, float d, int vibrato, float elasticity) {
    return Punch(t, TweenKind::PunchPosition, punch, d, vibrato, elasticity);
}
TweenHandle PunchScale(Transform& t, Vec3 punch, float d, int vibrato, float elasticity) {
    return Punch(t, TweenKind::PunchScale, punch, d, vibrato, elasticity);
}
TweenHandle PunchRotation(Transform& t, Vec3 punch, float d, int vibrato, float elasticity) {
    return Punch(t, TweenKind::PunchRotation, punch, d, vibrato, elasticity);
}

TweenHandle ShakePosition(Transform& t, float d, Vec3 strength, int vibrato, float randomness, bool fadeOut) {
    // The end stays zero because a shake is described wholly by its extra data.
    TweenRecord r = Make(t.gameObject(), &t, TweenKind::ShakePosition, {}, d);
    r.info.extra = std::make_unique<TweenExtra>();
    r.info.extra->strength = strength;
    // At least two segments, however short the shake: 10 per second over 0.05 s rounds to 1 and is
    // raised to 2.
    r.info.extra->segments = Segments(vibrato, d, 2);
    r.info.extra->randomness = std::clamp(randomness, 0.0f, 180.0f);
    r.info.extra->fadeOut = fadeOut;
    return Start(std::move(r));
}
TweenHandle ShakePosition(Transform& t, float d, float strength, int vibrato, float randomness,
                          bool fadeOut) {
    // Zero z strength confines the shake to x and y.
    return ShakePosition(t, d, Vec3{strength, strength, 0}, vibrato, randomness, fadeOut);
}

TweenHandle Fade(Object& owner, Colorable& c, float alpha, float d) {
    return Start(Make(owner, &c, TweenKind::Fade, TweenValue::Of(alpha), d));
}
TweenHandle Tint(Object& owner, Colorable& c, Color color, float d) {
    return Start(Make(owner, &c, TweenKind::Tint, TweenValue::Of(color), d));
}

TweenHandle CameraMove(Camera& camera, Vec3 p, float d) {
    // The camera itself is the owner, though its transform is what moves, unlike in OnTransform.
    return Start(Make(camera, &camera.transform(), TweenKind::Position, TweenValue::Of(p), d));
}
TweenHandle CameraOrthoSize(Camera& camera, float size, float d) {
    return Start(Make(camera, &camera, TweenKind::OrthoSize, TweenValue::Of(size), d));
}

TweenHandle Value(Weak<Object> owner, std::function<TweenValue()> get, std::function<void(TweenValue)> set,
                  TweenValue end, float d) {
    // Filled by hand since Make wants a live object and a target pointer. The target stays null,
    // as the getter and setter do the access, and HasOwner stays set, so the tween ends once
    // `owner` reads empty.
    TweenRecord r;
    r.state.owner = std::move(owner);
    r.state.kind = TweenKind::Value;
    r.state.end = end;
    r.state.duration = std::max(0.0f, d);
    r.info.extra = std::make_unique<TweenExtra>();
    r.info.extra->get = std::move(get);
    r.info.extra->set = std::move(set);
    return Start(std::move(r));
}

SequenceHandle Sequence() {
    TweenManager* m = Manager();
    if (m == nullptr) {
        return {};
    }
    TweenRecord r;
    r.state.kind = TweenKind::Sequence;
    // With the flag cleared, OwnerAlive holds despite the empty owner, and Simple() is false, so
    // the pass does not treat the sequence as a plain tween.
    r.state.Set(TweenFlag::HasOwner, false);
    // Replaces the OutQuad default, which maps 0.5 to 0.75; Linear keeps 0.5 at 0.5.
    r.state.ease = Ease::Linear;
    r.info.extra = std::make_unique<TweenExtra>();
    TweenHandle h = m->Add(std::move(r));
    return SequenceHandle(m, h.id());
}

int Kill(const Object& target, bool complete) {
    // Asks Current() directly, not Manager(), so killing without a manager logs nothing and counts
    // 0.
    TweenManager* m = TweenManager::Current();
    return m != nullptr ? m->Kill(target, complete) : 0;
}
int Kill(const Transform& transform, bool complete) {
    // Reaches every tween owned by the game object, not just those that write this transform.
    return Kill(transform.gameObject(), complete);
}

void KillAll(bool complete) {
    if (TweenManager* m = TweenManager::Current()) {
        m->KillAll(complete);
    }
}

}  // namespace engine::Tweens
