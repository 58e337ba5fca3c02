#include "engine/audio/MixerDevice.h"

#include "engine/audio/OggLength.h"

#include <SDL.h>
#include <SDL_mixer.h>

namespace engine {
namespace {

struct MusicDeleter {
    void operator()(Mix_Music* music) const { Mix_FreeMusic(music); }
};
struct RwDeleter {
    void operator()(SDL_RWops* rw) const { SDL_RWclose(rw); }
};
using RwPtr = std::unique_ptr<SDL_RWops, RwDeleter>;

constexpr int kFrequency = 44100;
constexpr int kChannels = 2;
constexpr int kChunkSize = 1024;  // sample frames per callback: about 23 ms of latency
// The dummy driver's thread sleeps a buffer's time between callbacks, and closing waits for it: small
// buffers close in about 10 ms instead of 50 (every test that makes an audio system closes one).
constexpr int kDummyChunkSize = 256;

}  // namespace

std::unique_ptr<MixerDevice> MixerDevice::Open(Driver driver, std::string& error) {
    if (driver == Driver::Dummy) {
        // The hint overrides SDL_AUDIODRIVER for this one start, then goes back to what the run asked for.
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    }
    const int started = SDL_InitSubSystem(SDL_INIT_AUDIO);
    if (driver == Driver::Dummy) {
        SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    }
    if (started != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    Mix_Init(MIX_INIT_OGG | MIX_INIT_MP3);
    if (Mix_OpenAudio(kFrequency, MIX_DEFAULT_FORMAT, kChannels,
                      driver == Driver::Dummy ? kDummyChunkSize : kChunkSize) != 0) {
        error = Mix_GetError();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    std::unique_ptr<MixerDevice> device(new MixerDevice());
    const char* name = SDL_GetCurrentAudioDriver();
    device->driver_ = name != nullptr ? name : "?";
    Uint16 format = 0;
    Mix_QuerySpec(&device->frequency_, &format, &device->channels_);
    device->bytesPerSample_ = SDL_AUDIO_BITSIZE(format) / 8;
    device->mixChannels_ = Mix_AllocateChannels(-1);
    return device;
}

MixerDevice::~MixerDevice() {
    Mix_HaltChannel(-1);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// The files are opened and closed here, not by SDL_mixer: some of its failure paths leave them open.

double MixerDevice::Duration(const std::string& file) const {
    if (file.ends_with(".ogg")) {
        if (const double seconds = OggVorbisSeconds(file); seconds >= 0) {
            return seconds;
        }
    }
    RwPtr rw(SDL_RWFromFile(file.c_str(), "rb"));
    if (!rw) {
        return -1;
    }
    std::unique_ptr<Mix_Music, MusicDeleter> music(Mix_LoadMUS_RW(rw.get(), 0));
    if (!music) {
        return -1;
    }
    return Mix_MusicDuration(music.get());
}

AudioClip::ChunkPtr MixerDevice::LoadChunk(const std::string& file, std::string& error) const {
    RwPtr rw(SDL_RWFromFile(file.c_str(), "rb"));
    if (!rw) {
        error = SDL_GetError();
        return nullptr;
    }
    AudioClip::ChunkPtr chunk(Mix_LoadWAV_RW(rw.get(), 0));
    if (!chunk) {
        error = Mix_GetError();
    }
    return chunk;
}

double MixerDevice::ChunkSeconds(const Mix_Chunk& chunk) const {
    const int frameBytes = channels_ * bytesPerSample_;
    if (frameBytes <= 0 || frequency_ <= 0) {
        return 0;
    }
    return static_cast<double>(chunk.alen) / frameBytes / frequency_;
}

void MixerDevice::EnsureChannels(int count) {
    if (count > mixChannels_) {
        mixChannels_ = Mix_AllocateChannels(count);
    }
}

}  // namespace engine
