/*
 * Schedules the destruction of its own object in Start, so whoever drops the item need not clean
 * it up.
 */
#include "game/minigames/basketball/DropItemCtrl.h"

#include "engine/core/Engine.h"

void DropItemCtrl::Start() {
    engine().Destroy(gameObject(), kLifetime);
}
