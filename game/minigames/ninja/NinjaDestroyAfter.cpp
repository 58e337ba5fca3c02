/*
 * Waits in a routine on the object itself, started from Awake, and then destroys that object.
 */
#include "game/minigames/ninja/NinjaDestroyAfter.h"

#include "engine/core/Engine.h"

void NinjaDestroyAfter::On(engine::GameObject& obj, float seconds) {
    obj.AddComponent<NinjaDestroyAfter>(seconds);
}

void NinjaDestroyAfter::Awake() {
    StartRoutine(CountDown());
}

engine::Routine NinjaDestroyAfter::CountDown() {
    co_await engine::WaitForSeconds(seconds_);
    engine().Destroy(gameObject());
}
