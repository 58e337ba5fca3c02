/*
 * Turns presses and trigger contacts into drilling. A press starts the sound, the spin and the
 * drag; each contact step with a cavity adds to that cavity's own alpha, so the progress lives in
 * the picture and outlasts a lifted drill. held_ links the two sides: it tells the exit handler
 * which animation to return to, and OnDisable whether a loop is still to be stopped. A finished
 * cavity goes through the same Release as a lifted finger, and only then is the drill locked.
 */
#include "game/levels/dental/DentalGamesDrillers.h"

#include <algorithm>

#include "engine/anim/SkeletonFigure.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/TagsManager.h"
#include "game/levels/dental/DentalGamesLeftHand.h"
#include "game/levels/dental/DentalGamesTools.h"

void DentalGamesDrillers::OnEnable() {
    dentaltools::ShowClickHint(gameObject());
}

void DentalGamesDrillers::OnDisable() {
    // Hidden while held, it hears no release: its whir must not go on without it.
    if (held_) {
        held_ = false;
        dentaltools::StopLoop("激光");
    }
}

void DentalGamesDrillers::Start() {
    MoveItemBase::Start();
    if (engine::GameObject* figure = gameObject().FindChild("钻牙器")) {
        _drillersDB = figure->GetComponent<engine::SkeletonFigure>();
    }
}

void DentalGamesDrillers::Play(const char* animation) {
    if (engine::SkeletonFigure* figure = _drillersDB.Get()) {
        figure->Play(animation, 0);
    }
}

void DentalGamesDrillers::OnMouseDown() {
    if (_parentbool) {
        _parentbool = false;
        DentalGamesLeftHand::TakeTool(gameObject(), StartPos);
    }
    engine::Log::Info("拿起砖牙器");
    dentaltools::PlayLoop("激光");
    held_ = true;
    dentaltools::DestroyClickHint(gameObject());
    IsCanMove = true;
    dentaltools::SwitchHeldColliders(gameObject(), true);
    Play("Rotate");
}

void DentalGamesDrillers::OnMouseUp() {
    Release();
}

void DentalGamesDrillers::Release() {
    held_ = false;
    if (engine::ParticleSystem* debris = texiao.Get()) {
        debris->Stop();
    }
    engine::Log::Info("停止砖牙器");
    dentaltools::StopLoop("激光");
    MoveItemBase::OnMouseUp();
    dentaltools::SwitchHeldColliders(gameObject(), false);
    Play("Static");
}

void DentalGamesDrillers::OnTriggerEnter2D(engine::Collider2D& other) {
    if (other.gameObject().CompareTag(TagsManager::TAG_TOOTHHOLES)) {
        Play("Drill");
    }
}

void DentalGamesDrillers::OnTriggerExit2D(engine::Collider2D& other) {
    if (!other.gameObject().CompareTag(TagsManager::TAG_TOOTHHOLES)) {
        return;
    }
    if (engine::ParticleSystem* debris = texiao.Get()) {
        debris->Stop();
    }
    // Back to spinning in the air while held; a drill that has just sprung home stays still.
    Play(held_ ? "Rotate" : "Static");
}

void DentalGamesDrillers::OnTriggerStay2D(engine::Collider2D& other) {
    engine::GameObject& cavity = other.gameObject();
    // A cavity once drilled is done, even for the rest of a frame that runs several physics steps.
    if (!cavity.CompareTag(TagsManager::TAG_TOOTHHOLES) || !other.enabled()) {
        return;
    }
    if (engine::ParticleSystem* debris = texiao.Get()) {
        debris->transform().SetPosition(cavity.transform().position());
        if (!debris->IsEmitting()) {
            debris->Play();
        }
    }
    engine::Log::Debug("开始砖牙");
    auto* sprite = cavity.GetComponent<engine::SpriteRenderer>();
    // At 0.5 a second a frame of 0.02 s adds 0.01, so a cavity starting at alpha 0 needs 2 s of
    // contact. The raw sum is kept for the test below: 0.995 + 0.01 gives 1.005, stored as 1 but
    // still counted as done.
    const float alpha = (sprite != nullptr ? sprite->tint.a : 0) + kDrillSpeed * engine().time().deltaTime;
    dentaltools::MaskMove(alpha);
    if (sprite != nullptr) {
        sprite->tint.a = std::min(alpha, 1.0f);
    }
    if (alpha < 1) {
        return;
    }
    dentaltools::DestroyClickHint(cavity);
    // Disabling comes before Destroy because the enabled() test above is what turns away further
    // contacts in the same frame.
    other.SetEnabled(false);
    engine().Destroy(other);
    Release();
    // Locked after Release, not before, so the base release does not run with the lock already
    // set; the next press sets IsCanMove again.
    IsCanMove = false;
    dentaltools::SendToothFill();
}
