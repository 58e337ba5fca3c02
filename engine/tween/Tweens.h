#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/tween/TweenHandle.h"
#include "engine/tween/TweenValue.h"

#include <concepts>
#include <functional>
#include <type_traits>

namespace engine {

class Camera;
class Transform;

/// How a rotation tween turns.
enum class RotateMode : std::uint8_t {
    Shortest,   // the shortest way to the rotation (through quaternions)
    Beyond360,  // through the Euler angles, so that 720 about z turns twice; with SetRelative, "turn by"
};

/// Values a value tween can blend.
template <class T>
concept Tweenable =
    std::same_as<T, float> || std::same_as<T, Vec2> || std::same_as<T, Vec3> || std::same_as<T, Color>;

/// Factories of tweens, run by the current TweenManager (without one they log a warning and return an
/// empty handle). Durations are seconds of scaled time unless the tween is set unscaled. Start values are
/// read when the tween starts, after its delay. A tween dies quietly, without its callback, once the object
/// or component it belongs to is destroyed: a transform's tweens belong to its object.
namespace Tweens {

// --- transforms ------------------------------------------------------------------------------------
TweenHandle Move(Transform& transform, Vec3 position, float duration);
TweenHandle LocalMove(Transform& transform, Vec3 localPosition, float duration);
/// One world axis only; the others stay free for other tweens.
TweenHandle MoveX(Transform& transform, float x, float duration);
TweenHandle MoveY(Transform& transform, float y, float duration);
TweenHandle MoveZ(Transform& transform, float z, float duration);
TweenHandle LocalMoveX(Transform& transform, float x, float duration);
TweenHandle LocalMoveY(Transform& transform, float y, float duration);
TweenHandle LocalMoveZ(Transform& transform, float z, float duration);
/// Local scale.
TweenHandle Scale(Transform& transform, Vec3 scale, float duration);
TweenHandle Scale(Transform& transform, float uniformScale, float duration);
/// To the rotation given by Euler angles in degrees (world or local). Spin by 720 about z:
///   LocalRotate(t, {0, 0, 720}, 1.0f, RotateMode::Beyond360).SetRelative()
TweenHandle Rotate(Transform& transform, Vec3 eulerDegrees, float duration,
                   RotateMode mode = RotateMode::Shortest);
TweenHandle LocalRotate(Transform& transform, Vec3 eulerDegrees, float duration,
                        RotateMode mode = RotateMode::Shortest);

/// Swings the local position (scale, rotation in Euler degrees) towards `punch` and back, `vibrato` swings
/// a second, shrinking to nothing: it ends exactly where it started. `elasticity` (0..1) is how far each
/// swing goes back past the start, as a fraction of the swing towards the punch.
TweenHandle PunchPosition(Transform& transform, Vec3 punch, float duration, int vibrato = 10,
                          float elasticity = 1);
TweenHandle PunchScale(Transform& transform, Vec3 punch, float duration, int vibrato = 10,
                       float elasticity = 1);
TweenHandle PunchRotation(Transform& transform, Vec3 punchDegrees, float duration, int vibrato = 10,
                          float elasticity = 1);
/// Shakes the local position up to `strength` world units per axis, changing direction `vibrato` times a
/// second; each new direction reverses the last one turned by up to `randomness` degrees (0..180). With
/// `fadeOut` the shake dies down towards the end. Ends exactly where it started. Directions come from the
/// engine's random source, so a seeded run repeats. The xy plane; a z strength adds a random depth.
TweenHandle ShakePosition(Transform& transform, float duration, Vec3 strength, int vibrato = 10,
                          float randomness = 90, bool fadeOut = true);
/// Shakes in the xy plane only (depth decides drawing order, so it stays).
TweenHandle ShakePosition(Transform& transform, float duration, float strength = 1, int vibrato = 10,
                          float randomness = 90, bool fadeOut = true);

// --- colours ---------------------------------------------------------------------------------------
/// The alpha of something colourable that `owner` keeps alive (a material of a renderer, say).
TweenHandle Fade(Object& owner, Colorable& colorable, float alpha, float duration);
TweenHandle Tint(Object& owner, Colorable& colorable, Color color, float duration);
/// The alpha, or the whole colour, of a colourable component (sprite renderer, UI image, text).
template <class C>
requires std::derived_from<C, Component> && std::derived_from<C, Colorable> TweenHandle Fade(C& target,
                                                                                             float alpha,
                                                                                             float duration) {
    return Fade(static_cast<Object&>(target), static_cast<Colorable&>(target), alpha, duration);
}
template <class C>
requires std::derived_from<C, Component> && std::derived_from<C, Colorable> TweenHandle Tint(C& target,
                                                                                             Color color,
                                                                                             float duration) {
    return Tint(static_cast<Object&>(target), static_cast<Colorable&>(target), color, duration);
}

// --- cameras ---------------------------------------------------------------------------------------
/// World position of the camera's object; belongs to the camera component.
TweenHandle CameraMove(Camera& camera, Vec3 position, float duration);
TweenHandle CameraOrthoSize(Camera& camera, float orthographicSize, float duration);

// --- any value -------------------------------------------------------------------------------------
TweenHandle Value(Weak<Object> owner, std::function<TweenValue()> get, std::function<void(TweenValue)> set,
                  TweenValue end, float duration);
/// A value reached through a getter and a setter (a UI control's anchored position, say), living as long
/// as `owner`:  Tweens::To<Vec2>(image, [&] { return rt.anchoredPosition; },
///                                [&](Vec2 p) { rt.anchoredPosition = p; }, {0, 120}, 0.3f);
/// The getter runs when the tween starts (and for From); the setter every frame it runs.
template <Tweenable T>
TweenHandle To(Weak<Object> owner, std::type_identity_t<std::function<T()>> get,
               std::type_identity_t<std::function<void(T)>> set, T end, float duration) {
    return Value(
        std::move(owner), [get = std::move(get)] { return TweenValue::Of(get()); },
        [set = std::move(set)](TweenValue v) { set(v.As<T>()); }, TweenValue::Of(end), duration);
}

// --- sequences and killing -------------------------------------------------------------------------
SequenceHandle Sequence();
/// Kills every tween of `target` (see TweenManager::Kill); returns how many.
int Kill(const Object& target, bool complete = false);
/// The tweens of a transform's object.
int Kill(const Transform& transform, bool complete = false);
void KillAll(bool complete = false);

}  // namespace Tweens
}  // namespace engine
