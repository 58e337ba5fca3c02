/*
 * Gives a shot in two phases. Entering a spot locks the needle, tilts it and places it at a fixed
 * offset; staying there with the button down raises _timeDB, which drives the mask, the spot's
 * alpha and the frozen pose together. IsCanMove separates the phases: a release while it is false
 * leaves the progress alone, so injecting can resume. A full shot runs the ordinary release and
 * then locks the needle until the next press.
 */
#include "game/levels/dental/DentalGamesNeedle.h"

#include "engine/anim/SkeletonFigure.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"
#include "game/audio/AudioManager.h"
#include "game/core/TagsManager.h"
#include "game/hints/ToolClickHint.h"
#include "game/levels/dental/DentalGamesLeftHand.h"
#include "game/levels/dental/DentalGamesTools.h"

namespace {
constexpr float kHintFadeSeconds = 2.0f;
// From 0.95 a shot counts as full.
constexpr float kFullFrom = 0.95f;
}  // namespace

void DentalGamesNeedle::OnEnable() {
    dentaltools::ShowClickHint(gameObject());
}

void DentalGamesNeedle::Start() {
    // Kept as an absolute pose taken at set-up, so a second spot gets the same angle and not
    // another 25 degrees on top.
    _vector3 = transform().localEulerAngles() + engine::Vec3{0, 0, kInjectTilt};
    MoveItemBase::Start();
    if (engine::GameObject* figure = gameObject().FindChild("麻醉针")) {
        _needleDB = figure->GetComponent<engine::SkeletonFigure>();
    }
}

void DentalGamesNeedle::OnMouseDown() {
    IsCanMove = true;
    if (_parentbool) {
        _parentbool = false;
        DentalGamesLeftHand::TakeTool(gameObject(), StartPos);
    }
    engine::Log::Info("拿起麻醉针");
    dentaltools::DestroyClickHint(gameObject());
    dentaltools::SwitchHeldColliders(gameObject(), true);
}

void DentalGamesNeedle::OnMouseUp() {
    MoveItemBase::OnMouseUp();
    if (IsCanMove) {
        engine::Log::Info("放下砖牙");
        dentaltools::SwitchHeldColliders(gameObject(), false);
        _timeDB = 0;
    }
}

void DentalGamesNeedle::FadeHint(float alpha) {
    if (engine::GameObject* hint = _toothstishi.Get()) {
        if (auto* sprite = hint->GetComponent<engine::SpriteRenderer>()) {
            // The fade in lasts 2 s but a full shot can take about 1.9 s, so it may still be
            // running when the fade out starts; without Kill two tweens would write the same
            // alpha.
            hintFade_.Kill();
            hintFade_ = engine::Tweens::Fade(*sprite, alpha, kHintFadeSeconds);
        }
    }
}

void DentalGamesNeedle::OnTriggerEnter2D(engine::Collider2D& other) {
    if (!other.gameObject().CompareTag(TagsManager::TAG_TOOTHWATER)) {
        return;
    }
    FadeHint(1);
    IsCanMove = false;
    transform().SetLocalEulerAngles(_vector3);
    transform().SetPosition(other.transform().position() + kInjectOffset);
}

void DentalGamesNeedle::OnTriggerStay2D(engine::Collider2D& other) {
    engine::GameObject& spot = other.gameObject();
    // A spot once given its shot is done, even for the rest of a frame that runs several physics steps.
    if (!spot.CompareTag(TagsManager::TAG_TOOTHWATER) || !other.enabled()) {
        return;
    }
    const engine::Input& input = engine().input();
    if (input.GetMouseButtonDown()) {
        engine::Log::Info("开始注射");
    }
    if (!input.GetMouseButton()) {
        return;
    }
    _timeDB += kInjectSpeed * engine().time().deltaTime;
    // At 0.5 a second this is reached after about 1.9 s of pressing; the jump to 1 makes the spot
    // fully opaque and completes the pose.
    if (_timeDB >= kFullFrom) {
        _timeDB = 1;
    }
    dentaltools::MaskMove(_timeDB);
    if (auto* sprite = spot.GetComponent<engine::SpriteRenderer>()) {
        sprite->tint.a = _timeDB;
    }
    if (engine::SkeletonFigure* figure = _needleDB.Get()) {
        figure->ShowFrozen("Inject", _timeDB);
    }
    if (_timeDB < 1) {
        return;
    }
    AudioManager::Instance().PlayEffect("点击音效1");
    // The spot's click hint: its own, or the one of the hole it numbs, which holds it.
    if (!ToolClickHint::Remove(spot) && spot.parent() != nullptr) {
        ToolClickHint::Remove(*spot.parent());
    }
    FadeHint(0);
    other.SetEnabled(false);
    engine().Destroy(other);
    // OnMouseUp resets _timeDB and switches the colliders back only while IsCanMove is true, so it
    // is raised for this call; otherwise the next spot would start from a progress of 1.
    IsCanMove = true;
    OnMouseUp();
    IsCanMove = false;
    dentaltools::SendToothFill();
}
