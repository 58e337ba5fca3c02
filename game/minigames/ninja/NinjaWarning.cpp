/*
 * Schedules the object's destruction first, so it goes after kLifetime even without a sprite, then
 * queues four fades of 0.2 s; these 0.8 s fit inside the one-second life.
 */
#include "game/minigames/ninja/NinjaWarning.h"

#include "engine/core/Engine.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"

void NinjaWarning::Start() {
    engine().Destroy(gameObject(), kLifetime);
    auto* sprite = gameObject().GetComponent<engine::SpriteRenderer>();
    if (sprite == nullptr) {
        return;
    }
    engine::Tweens::Sequence()
        .Append(engine::Tweens::Fade(*sprite, 0, kBlink))
        .Append(engine::Tweens::Fade(*sprite, 1, kBlink))
        .Append(engine::Tweens::Fade(*sprite, 0, kBlink))
        .Append(engine::Tweens::Fade(*sprite, 1, kBlink));
}
