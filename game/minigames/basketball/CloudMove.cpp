/*
 * Runs as a loop of two steps: the tween started by Pass calls Arrive when it completes, and
 * Arrive starts Pass again, so DelayTime is waited before each crossing.
 */
#include "game/minigames/basketball/CloudMove.h"

#include "engine/core/Engine.h"
#include "engine/tween/Tweens.h"

void CloudMove::Start() {
    StartRoutine(Pass());
}

engine::Routine CloudMove::Pass() {
    co_await engine::WaitForSeconds(DelayTime);
    engine::Tweens::MoveX(transform(), kLeaveX, Duration).SetEase(engine::Ease::Linear).OnComplete([this] {
        Arrive();
    });
}

void CloudMove::Arrive() {
    engine::Random& random = engine().random();
    transform().SetPosition({kEnterX, random.Range(4.0f, 8.5f), 0});
    // Replaces the editor's value, which therefore holds for the first pass only.
    Duration = static_cast<float>(random.Range(18, 30));
    StartRoutine(Pass());
}
