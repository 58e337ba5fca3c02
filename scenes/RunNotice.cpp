/*
 * Logs the opening text at start, then reports voice lines through an observer whose id is kept
 * for removal; the weak handle skips that removal if the voice manager has gone first.
 */
#include "scenes/RunNotice.h"

#include "engine/core/Log.h"
#include "game/audio/VoiceManager.h"

RunNotice::RunNotice(std::string opened, std::string voiceLead)
    : opened_(std::move(opened)), voiceLead_(std::move(voiceLead)) {}

void RunNotice::Start() {
    engine::Log::Info("{}", opened_);
    if (VoiceManager* voice = VoiceManager::Instance.Get()) {
        voice_ = voice;
        observer_ = voice->AddVoiceObserver(
            [lead = voiceLead_](const std::string& name) { engine::Log::Info("{} {}", lead, name); });
    }
}

void RunNotice::OnDestroy() {
    if (VoiceManager* voice = voice_.Get()) {
        voice->RemoveVoiceObserver(observer_);
    }
}
