/*
 * Plays a level's finale and then leads to the level selection. Start asks for an ad and shakes
 * the title; the end of the shake starts the left figure, its completion starts the right one, and
 * the right one's completion marks the animation as finished. Update leaves once that mark and the
 * voice manager's finished flag are both set. The skip button leaves at once and stops the voices.
 * Both ways load the scene first and destroy this object a second later.
 */
#include "game/shell/Game_Animations.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/ClipAnimator.h"
#include "engine/anim/SkeletonFigure.h"
#include "engine/core/Engine.h"
#include "engine/core/KeyValueStore.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/audio/VoiceManager.h"
#include "game/services/UI_ShowAd.h"
#include "game/shell/SceneMgr.h"

namespace {

constexpr const char* kLevelSelection = "关卡选择";
constexpr const char* kPlayTimes = "PlayTimes";

/// Shakes the local scale of `transform` in x and y by up to `strength`, `vibrato` new directions a second,
/// each turning the last one round by about half a turn give or take `randomness` degrees; with `fadeOut`
/// the swings die down. Ends exactly on the start scale. Directions come from the engine's random source.
engine::TweenHandle ShakeScale(engine::Transform& transform, float duration, float strength, int vibrato,
                               float randomness, bool fadeOut) {
    struct Shake {
        engine::Vec3 start;
        std::vector<engine::Vec2> waypoints;  // offsets at the segment ends; the last is zero
    };
    // Shared because the setter lambda outlives this function and reads the start scale and the
    // waypoints on each step.
    auto shake = std::make_shared<Shake>();
    shake->start = transform.localScale();
    // For example, a vibrato of 10 over 0.8 s gives 8 segments. At least two are needed: one to
    // swing out and one to return, and the fade below divides by segments - 1.
    const int segments = std::max(2, static_cast<int>(std::lround(static_cast<float>(vibrato) * duration)));
    engine::Random& random = transform.gameObject().engine().random();
    float angle = 0;
    for (int i = 0; i < segments; ++i) {
        if (i == segments - 1) {
            shake->waypoints.push_back({});
            break;
        }
        // The first direction is free; later ones turn by 180 degrees plus or minus `randomness`.
        // The extra 360 keeps the sum positive before fmod: from 0 with -90 it is 450, which
        // becomes 90.
        angle = i == 0 ? random.Range(0.0f, 360.0f)
                       : std::fmod(angle + 180.0f + random.Range(-randomness, randomness) + 360.0f, 360.0f);
        // With 8 segments the factor falls from 7/7 at the first waypoint to 1/7 at the seventh;
        // the eighth is the zero offset pushed above.
        const float fade =
            fadeOut ? static_cast<float>(segments - 1 - i) / static_cast<float>(segments - 1) : 1.0f;
        const float rad = angle * engine::kDeg2Rad;
        shake->waypoints.push_back(engine::Vec2{std::cos(rad), std::sin(rad)} * (strength * fade));
    }
    return engine::Tweens::To<float>(
               engine::Weak<engine::Object>(&transform.gameObject()), [] { return 0.0f; },
               [shake, &transform](float e) {
                   // Turns progress into a segment and a position inside it. With 8 waypoints, 0.3
                   // gives 2.4: segment 2, 40 percent of the way from waypoint 1 to waypoint 2.
                   const float pos = std::clamp(e, 0.0f, 1.0f) * static_cast<float>(shake->waypoints.size());
                   // At progress 1 the position equals the number of waypoints, so the index is
                   // limited to the last one.
                   const std::size_t k = std::min(shake->waypoints.size() - 1, static_cast<std::size_t>(pos));
                   const float local = pos - static_cast<float>(k);
                   const engine::Vec2 from = k == 0 ? engine::Vec2{} : shake->waypoints[k - 1];
                   const engine::Vec2 to = shake->waypoints[k];
                   // At the end the offset is exactly zero instead of an interpolated value, so no
                   // rounding error stays in the scale.
                   const engine::Vec2 offset = e >= 1 ? engine::Vec2{} : from * (1 - local) + to * local;
                   transform.SetLocalScale(
                       {shake->start.x + offset.x, shake->start.y + offset.y, shake->start.z});
               },
               1.0f, duration)
        .SetEase(engine::Ease::Linear);
}

}  // namespace

void Game_Animations::Start() {
    UI_ShowAd::Instance().LoadNShow(false);
    if (engine::Button* skip = _btnSkip.Get()) {
        skip->onClick.Add([this] { OnBtnSkipClick(); });
    }
    // Must come before the title branch: without a title OnDoTextComplete runs at once and needs
    // _leftBone.
    TakeBones();
    if (engine::Text* title = _txtTitle.Get()) {
        title->gameObject().SetActive(true);
        engine::Tweens::Fade(*title, 1.0f, 0.5f);
        // The 0.8 s shake, not the 0.5 s fade, decides when the left figure starts.
        ShakeScale(title->transform(), 0.8f, 1, 10, 90, true).OnComplete([this] { OnDoTextComplete(); });
    } else {
        // Without a title the sequence begins directly with the left figure.
        OnDoTextComplete();
    }
    ListenToBones();
    _isAnimFinish = false;
}

// Waits for whichever ends last, the figures or the voices. Without a voice manager this condition
// is never met, and only the skip button leaves the finale.
void Game_Animations::Update() {
    VoiceManager* voice = VoiceManager::Instance.Get();
    if (_isAnimFinish && voice != nullptr && voice->IsFinishEffect) {
        LoadToMiniGame();
        // The object lives on for another second and _isAnimFinish stays true, so clearing this
        // flag keeps the next frames from asking for the scene again. It also resets state that
        // belongs to the shared voice manager.
        voice->IsFinishEffect = false;
        DestroyLater();
    }
}

// Does not look at either finish flag, so it works at any stage. The voices are stopped because
// the rest of the list would otherwise keep playing.
void Game_Animations::OnBtnSkipClick() {
    LoadToMiniGame();
    if (VoiceManager* voice = VoiceManager::Instance.Get()) {
        voice->StopDelayCallVoices();
    }
    DestroyLater();
}

void Game_Animations::LoadToMiniGame() {
    SceneMgr::Instance().LoadNextScene(kLevelSelection);
    engine::KeyValueStore& store = engine().store();
    // Only a missing or zero value is changed to 1; a count that is already set is left as it is,
    // so this marks the first finished play rather than counting plays.
    if (store.GetInt(kPlayTimes, 0) == 0) {
        store.SetInt(kPlayTimes, 1);
    }
}

// Replaces the whole colour of each listed image, alpha included; empty handles are skipped.
void Game_Animations::SetColor(engine::Color color) {
    for (const engine::Weak<engine::Image>& img : imgs) {
        if (engine::Image* image = img.Get()) {
            image->SetColor(color);
        }
    }
}

void Game_Animations::SetBtnColor(engine::Color color) {
    if (engine::Button* skip = _btnSkip.Get()) {
        if (auto* image = skip->gameObject().GetComponent<engine::Image>()) {
            image->SetColor(color);
        }
    }
}

// The delay runs as a routine on this component, so the caller returns at once and the finale
// stays in place while the scene load begins.
void Game_Animations::DestroyLater() {
    StartRoutine(DestroyAfter(1.0));
}

engine::Routine Game_Animations::DestroyAfter(double seconds) {
    co_await engine::WaitForSeconds(seconds);
    engine().Destroy(gameObject());
}

// Each skeleton figure is looked up on the same object as its clip animator. An object without one
// leaves the handle empty, and the later steps skip it.
void Game_Animations::TakeBones() {
    if (engine::ClipAnimator* left = animationLeft.Get()) {
        _leftBone = left->gameObject().GetComponent<engine::SkeletonFigure>();
    }
    if (engine::ClipAnimator* right = animationRight.Get()) {
        _rightBone = right->gameObject().GetComponent<engine::SkeletonFigure>();
    }
}

// The listeners ignore which animation ended, so any completion the figure reports moves the
// sequence on.
void Game_Animations::ListenToBones() {
    if (engine::SkeletonFigure* left = _leftBone.Get()) {
        left->AddCompleteListener(
            [this](engine::SkeletonFigure&, const std::string&) { OnLeftBoneAnimComplete(); });
    }
    if (engine::SkeletonFigure* right = _rightBone.Get()) {
        right->AddCompleteListener(
            [this](engine::SkeletonFigure&, const std::string&) { OnRightBoneAnimComplete(); });
    }
}

// Second stage: shows the left figure and plays its clip and its skeleton together. "Step" is
// preferred and "Step1" is the fallback; the play count of 1 lets the animation complete, which is
// what starts the right figure.
void Game_Animations::OnDoTextComplete() {
    if (engine::ClipAnimator* left = animationLeft.Get()) {
        left->gameObject().SetActive(true);
        left->Play();
    }
    if (engine::SkeletonFigure* bone = _leftBone.Get()) {
        if (bone->HasAnimation("Step")) {
            bone->Play("Step", 1);
        } else if (bone->HasAnimation("Step1")) {
            bone->Play("Step1", 1);
        }
    }
}

// Third stage: brings in the right figure while the left one goes on with "Step". The right figure
// plays "Step", or else "newAnimation", once, so that its completion can end the sequence.
void Game_Animations::OnLeftBoneAnimComplete() {
    if (engine::ClipAnimator* right = animationRight.Get()) {
        right->gameObject().SetActive(true);
        right->Play();
    }
    if (engine::SkeletonFigure* bone = _leftBone.Get()) {
        bone->Play("Step", -1);
    }
    if (engine::SkeletonFigure* bone = _rightBone.Get()) {
        if (bone->HasAnimation("Step")) {
            bone->Play("Step", 1);
        } else if (bone->HasAnimation("newAnimation")) {
            bone->Play("newAnimation", 1);
        }
    }
}

// Last stage: only sets the mark and keeps the right figure moving. Leaving is left to Update,
// because the voices may still be speaking.
void Game_Animations::OnRightBoneAnimComplete() {
    _isAnimFinish = true;
    if (engine::SkeletonFigure* bone = _rightBone.Get()) {
        bone->Play("Step", -1);
    }
}
