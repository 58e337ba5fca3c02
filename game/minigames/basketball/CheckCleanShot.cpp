/*
 * Switches the clean-shot zone off whenever a tagged ball enters the trigger, while a flag that
 * nothing here clears limits the sound to the first entry.
 */
#include "game/minigames/basketball/CheckCleanShot.h"

#include "engine/physics/Collider2D.h"
#include "game/audio/AudioManager.h"
#include "game/core/TagsManager.h"

void CheckCleanShot::OnTriggerEnter2D(engine::Collider2D& other) {
    if (!other.gameObject().CompareTag(TagsManager::TAG_BALL)) {
        return;
    }
    if (engine::GameObject* zone = _cleanShotGo.Get()) {
        zone->SetActive(false);
    }
    if (!_isPlayAE) {
        _isPlayAE = true;
        AudioManager::Instance().PlayEffect("打到篮筐");
    }
}
