/*
 * Spray collisions drive the fire through two stages, both kept in alpha_: above zero the flame
 * fades while its smoke swells, below zero the smoke shrinks until the fire counts as out. Update
 * works against the swelling by settling large smoke on its own, sprayed or not.
 */
#include "game/levels/dental/FoodHealthFire.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/ParticleSystem.h"
#include "game/levels/dental/FoodHealthMouseManager.h"

void FoodHealthFire::Start() {
    fire = gameObject().GetComponent<engine::ParticleSystem>();
    if (engine::GameObject* smoke = gameObject().child(0)) {
        fire1 = smoke->GetComponent<engine::ParticleSystem>();
    }
    if (engine::ParticleSystem* flame = fire.Get()) {
        // The fade starts from the flame's own alpha; at one collision a frame, an alpha of 1
        // lasts two seconds.
        alpha_ = flame->startColor.a;
    }
}

void FoodHealthFire::OnParticleCollision(engine::GameObject& emitter) {
    if (out_ || emitter.name() != kSprayName) {
        return;
    }
    engine::ParticleSystem* flame = fire.Get();
    engine::ParticleSystem* smoke = fire1.Get();
    if (flame == nullptr || smoke == nullptr) {
        return;
    }
    const float dt = engine().time().deltaTime;
    alpha_ -= kFadeRate * dt;
    flame->startColor.a = alpha_ > 0 ? alpha_ : 0;
    if (alpha_ <= 0) {
        // Update shrinks the smoke too while it is above kRestSize, so with one collision a frame
        // it loses two units a second down to 1, then one.
        smoke->startSize.min -= dt;
        smoke->startSize.max -= dt;
        if (smoke->startSize.max < kOutSize) {
            // Set before the manager is told, so further collisions cannot count this fire twice.
            out_ = true;
            engine::GameObject* parent = gameObject().parent();
            engine::GameObject* grandparent = parent != nullptr ? parent->parent() : nullptr;
            if (auto* manager =
                    grandparent != nullptr ? grandparent->GetComponent<FoodHealthMouseManager>() : nullptr) {
                manager->AddFire();
            }
            gameObject().SetActive(false);
            return;
        }
    }
    if (alpha_ >= 0) {
        engine::Log::Info("冒烟");
        smoke->startSize.min += kSmokeGrowth * dt;
        smoke->startSize.max += kSmokeGrowth * dt;
    }
}

void FoodHealthFire::Update() {
    engine::ParticleSystem* smoke = fire1.Get();
    if (smoke != nullptr && smoke->startSize.max > kRestSize) {
        const float dt = engine().time().deltaTime;
        smoke->startSize.min -= dt;
        smoke->startSize.max -= dt;
    }
}
