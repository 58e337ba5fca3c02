/*
 * Runs one coroutine that walks the list of effects in order; a slot whose effect is gone still
 * takes its interval, so the later ones keep their timing.
 */
#include "game/minigames/basketball/StarPsCtrl.h"

#include "engine/render/ParticleSystem.h"

void StarPsCtrl::Start() {
    StartRoutine(PlayStars());
}

engine::Routine StarPsCtrl::PlayStars() {
    for (size_t i = 0; i < _psStars.size(); ++i) {
        if (engine::ParticleSystem* ps = _psStars[i].Get()) {
            ps->Play();
        }
        co_await engine::WaitForSeconds(kInterval);
    }
}
