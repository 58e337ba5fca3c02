/*
 * Plays the popup's voice line, starts the finger's slide and books the popup's removal, all in
 * Start.
 */
#include "game/services/MiniGameCilckMe.h"

#include "engine/core/Engine.h"
#include "engine/tween/Tweens.h"
#include "game/audio/VoiceManager.h"

void MiniGameCilckMe::Start() {
    if (VoiceManager* voices = VoiceManager::Instance.Get()) {
        voices->PlayVoices({soundName});
    }
    if (engine::GameObject* finger = imageFinger.Get()) {
        // Restart puts the finger back at its starting x each time: five slides of 0.8 s make 4 s,
        // as long as kLifetime.
        engine::Tweens::LocalMoveX(finger->transform(), kFingerToX, 0.8f)
            .SetEase(engine::Ease::OutBack)
            .SetLoops(5, engine::LoopType::Restart);
    }
    engine().Destroy(gameObject(), kLifetime);
}
