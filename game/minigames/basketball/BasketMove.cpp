/*
 * Starts endless linear tweens there and back, one axis per method. Each method reads the position
 * at the moment of the call and aims relative to it, so a call on a basket already under way takes
 * its current place as the origin.
 */
#include "game/minigames/basketball/BasketMove.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/tween/Tweens.h"

void BasketMove::MoveHorizontal() {
    _originPos = transform().position().xy();
    engine::Random& random = engine().random();
    const float r = random.Range(-1.5f, -0.8f);
    // The integer range leaves out its upper end, so 8 is not drawn.
    const int d = random.Range(4, 8);
    engine::Tweens::MoveX(transform(), _originPos.x + r, static_cast<float>(d))
        .SetEase(engine::Ease::Linear)
        .SetLoops(-1, engine::LoopType::Yoyo);
}

void BasketMove::MoveVertical() {
    _originPos = transform().position().xy();
    engine::Random& random = engine().random();
    const float r1 = random.Range(-0.8f, 0.8f);
    // This draw only decides whether to move: 0.25 keeps the basket still, -0.5 lets it go. The
    // distance comes from r2.
    if (std::fabs(r1) < 0.3f) {
        return;
    }
    const float r2 = random.Range(-0.8f, 0.8f);
    const int d = random.Range(3, 6);
    engine::Tweens::MoveY(transform(), _originPos.y + r2, static_cast<float>(d))
        .SetEase(engine::Ease::Linear)
        .SetLoops(-1, engine::LoopType::Yoyo);
}

void BasketMove::StopMove() {
    engine::Tweens::Kill(transform());
}
