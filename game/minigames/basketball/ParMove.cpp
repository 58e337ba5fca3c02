/*
 * Pulls live particles towards a target. Awake finds the effect first, since SetTarget and Play
 * act on it, and Update then reads the particles into a reused buffer, moves them and writes them
 * back.
 */
#include "game/minigames/basketball/ParMove.h"

#include <algorithm>

#include "engine/core/Engine.h"

void ParMove::Awake() {
    par = gameObject().GetComponent<engine::ParticleSystem>();
    if (engine::ParticleSystem* ps = par.Get()) {
        // Room for the maximum is taken once, ahead of the reads in each frame. A negative maximum
        // would turn into a huge size_t, hence the floor of 0.
        arrPar.reserve(static_cast<size_t>(std::max(0, ps->maxParticles)));
    }
    SetTarget(target);
    Play();
}

void ParMove::SetTarget(engine::Weak<engine::GameObject> t) {
    target = t;
    if (engine::ParticleSystem* ps = par.Get()) {
        ps->SetSimulationTarget(t);
    }
}

void ParMove::Play() {
    engine::ParticleSystem* ps = par.Get();
    if (ps != nullptr && !ps->IsPlaying()) {
        ps->Play(true);
    }
}

void ParMove::Play(engine::GameObject& t) {
    SetTarget(engine::Weak<engine::GameObject>(&t));
    Play();
}

void ParMove::Update() {
    engine::ParticleSystem* ps = par.Get();
    if (target.Get() == nullptr || ps == nullptr || !ps->IsPlaying()) {
        return;
    }
    arrCount = ps->GetParticles(arrPar);
    engine::Random& random = engine().effectsRandom();
    for (int i = 0; i < arrCount; ++i) {
        engine::Particle& p = arrPar[static_cast<size_t>(i)];
        // The share is per frame, not per second: at 0.1 a particle 10 units away goes to 9, then
        // 8.1. The clamp to 1 keeps it from shooting past the origin.
        speed = std::clamp(random.Range(minSpeed, maxSpeed), 0.0f, 1.0f);
        // In the target's space its origin is the zero point.
        p.position = engine::Vec3::Lerp(p.position, {}, speed);
    }
    ps->SetParticles({arrPar.data(), static_cast<size_t>(arrCount)});
}
