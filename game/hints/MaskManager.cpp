#include "game/hints/MaskManager.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"

void MaskManager::Awake() {
    instance = this;
}

void MaskManager::MaskMove(float v) {
    if (v >= 10) {
        return;
    }
    const float x = kLength * v;
    const float y = transform().localPosition().y;
    // Only the newest value counts: a move still running toward an older one would drag the mask back.
    _tweener.Kill();
    if (x <= 0.8f) {
        transform().SetLocalPosition({x, y, 0});
    } else {
        _tweener = engine::Tweens::LocalMove(transform(), {x, y, 0}, 0.6f);
    }
}

void MaskManager::Destroy() {
    engine::GameObject* bar = gameObject().parent();
    engine().Destroy(bar != nullptr ? *bar : gameObject());
}
