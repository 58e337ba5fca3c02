/*
 * Builds clips and hands loading on to the current audio system, which finds, decodes and caches
 * the files; without one the loading calls return nothing, while a silent clip can still be made,
 * since it has no samples and enters no cache.
 */
#include "engine/audio/AudioClip.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"

#include <SDL_mixer.h>

#include <algorithm>
#include <utility>

namespace engine {

void AudioClip::ChunkDeleter::operator()(Mix_Chunk* chunk) const {
    // Safe after the device closed: SDL_mixer then only frees the samples.
    Mix_FreeChunk(chunk);
}

// A negative length, which CreateSilent may be given, is stored as 0. Such a clip counts as ended
// as soon as it is played, unless its source loops.
AudioClip::AudioClip(Key, std::string name, double length, std::string resourcePath, ChunkPtr chunk)
    : name_(std::move(name)),
      length_(std::max(0.0, length)),
      resourcePath_(std::move(resourcePath)),
      chunk_(std::move(chunk)) {}

std::shared_ptr<const AudioClip> AudioClip::Load(std::string_view resourcePath) {
    AudioSystem* system = AudioSystem::Current();
    if (system == nullptr) {
        Log::Debug("no audio system: clip {} not loaded", resourcePath);
        return nullptr;
    }
    return system->LoadClip(resourcePath);
}

std::vector<std::shared_ptr<const AudioClip>> AudioClip::LoadAll(std::string_view folder) {
    AudioSystem* system = AudioSystem::Current();
    if (system == nullptr) {
        Log::Debug("no audio system: clips of {} not loaded", folder);
        return {};
    }
    return system->LoadAllClips(folder);
}

std::shared_ptr<const AudioClip> AudioClip::CreateSilent(std::string name, double lengthSeconds) {
    return std::make_shared<const AudioClip>(Key{}, std::move(name), lengthSeconds, std::string(), nullptr);
}

}  // namespace engine
