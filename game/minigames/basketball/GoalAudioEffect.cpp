/*
 * Plays the goal sound for the first tagged ball to enter the trigger; the flag set then is not
 * cleared here, so later entries stay silent.
 */
#include "game/minigames/basketball/GoalAudioEffect.h"

#include "engine/physics/Collider2D.h"
#include "game/audio/AudioManager.h"
#include "game/core/TagsManager.h"

void GoalAudioEffect::OnTriggerEnter2D(engine::Collider2D& other) {
    if (_isPlay || !other.gameObject().CompareTag(TagsManager::TAG_BALL)) {
        return;
    }
    _isPlay = true;
    AudioManager::Instance().PlayEffect("投篮声2");
}
