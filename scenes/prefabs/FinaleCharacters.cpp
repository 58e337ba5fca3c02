/*
 * Gives an object its skeletal figure and a ClipAnimator with one clip, built from the numbers
 * passed in. Left and right share the same keys, and the sign of side mirrors them.
 */
#include "scenes/prefabs/FinaleCharacters.h"

#include <memory>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/ClipAnimator.h"
#include "engine/anim/SkeletonFigure.h"
#include "engine/core/GameObject.h"

namespace {

constexpr float kEnterSeconds = 0.7f;

/// "Enter": slides in from beyond the edge, leaning into the run, overshoots a little and settles.
std::shared_ptr<const engine::ClipSet> EnterClip(float side, float standX, float feetY, float fromX) {
    auto set = std::make_shared<engine::ClipSet>();
    set->resource = side < 0 ? "Finale/EnterLeft" : "Finale/EnterRight";
    engine::AnimationClip clip;
    clip.name = "Enter";
    clip.duration = kEnterSeconds;
    // With side -1, standX 330 and fromX 1250, x runs from -1250 to -300 at 0.525 s, 30 past the
    // place towards the centre, then back to -330 at 0.7 s.
    clip.position = {
        {0.0f, {side * fromX, feetY}, engine::KeyEase::Out},
        {kEnterSeconds * 0.75f, {side * (standX - 30), feetY}, engine::KeyEase::Smooth},
        {kEnterSeconds, {side * standX, feetY}, engine::KeyEase::Linear},
    };
    // The lean changes sign at the overshoot, and the last key is 0 so the figure ends upright.
    clip.rotation = {
        {0.0f, side * 8, engine::KeyEase::Smooth},
        {kEnterSeconds * 0.75f, side * -4, engine::KeyEase::Smooth},
        {kEnterSeconds, 0, engine::KeyEase::Linear},
    };
    set->clips.push_back(std::move(clip));
    return set;
}

}  // namespace

engine::ClipAnimator& AddFinaleCharacter(engine::GameObject& obj, const std::string& figure, float side,
                                         float standX, float feetY, float enterFromX) {
    obj.AddComponent<engine::SkeletonFigure>(figure);
    auto& clips = obj.AddComponent<engine::ClipAnimator>(EnterClip(side, standX, feetY, enterFromX));
    clips.defaultClip = "Enter";
    return clips;
}
