#pragma once

#include "engine/core/Handle.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AudioClip;
class AudioSource;
class Engine;
class MixerDevice;

enum class AudioBackendKind {
    Sdl,     // SDL2_mixer on the system's sound device
    Silent,  // nothing is heard; clips, lengths and playback timing are those of Sdl
};

/// The sound of a run: loads and caches clips, gives playing sources a mixer channel each, and ends them
/// by the clock (unscaled time) so that every back end agrees on what plays.
///
/// The run makes one right after its engine (and its window, if any) and drops it before them; while it
/// exists `AudioSystem::Current()` reaches it. Use `Silent` headless and for `--mute`. `Sdl` falls back to
/// silent, with one warning, when no sound device opens.
///
/// Lengths come from each file's decoder (its own sample count and rate), the same in both back ends; the
/// silent back end decodes through SDL's "dummy" audio driver, since SDL_mixer reads no file without an
/// open device, and keeps no samples. In the Sdl back end every clip, music included, is decoded whole
/// when first loaded and stays cached for the run (about 6 MB per 35 s of music at 44.1 kHz stereo): each
/// source then gets a mixer channel of its own, where SDL_mixer would stream only one music at a time.
///
/// A time scale of 0 (the game's pause) does not stop sounds: they play to their end, as in the usual
/// engines. Timers that the game runs on scaled time do stand still meanwhile.
class AudioSystem {
public:
    AudioSystem(Engine& engine, AudioBackendKind kind);
    ~AudioSystem();
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    static AudioSystem* Current();

    /// What plays: Silent when asked for, or when the sound device could not be opened.
    AudioBackendKind backend() const { return backend_; }
    /// False only when not even the dummy driver opens: then no clip loads.
    bool canDecode() { return OpenDecoder(); }

    /// See AudioClip::Load. Found clips are cached by resource path for the life of the system; a missing
    /// one is looked for again on the next call.
    std::shared_ptr<const AudioClip> LoadClip(std::string_view resourcePath);
    /// See AudioClip::LoadAll.
    std::vector<std::shared_ptr<const AudioClip>> LoadAllClips(std::string_view folder);

    /// Channels held by sources that play or are paused.
    int busyChannelCount() const;
    Engine& engine() const { return engine_; }

private:
    friend class AudioSource;

    // Called by sources. A source holds one channel from Play until it stops or runs out.
    void Play(AudioSource& source);
    void Stop(AudioSource& source);
    void Pause(AudioSource& source);
    void Resume(AudioSource& source);
    void ApplyVolume(const AudioSource& source);
    bool Owns(const AudioSource& source) const;
    int Acquire(AudioSource& source);
    bool audible() const { return backend_ == AudioBackendKind::Sdl && device_ != nullptr; }
    /// Once a frame: frees the channels of sources that ran out or died; restarts a looping clip whose
    /// samples ended before the clock did (its loop was switched on while it played).
    void Tick();
    std::shared_ptr<const AudioClip> Decode(const std::string& resourcePath, const std::string& file);

    Engine& engine_;
    AudioBackendKind backend_;
    // Opens the dummy driver for decoding when no sound device is open; false when even that fails.
    bool OpenDecoder();

    std::unique_ptr<MixerDevice> device_;
    bool decoderFailed_ = false;
    std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>> cache_;
    std::vector<Weak<AudioSource>> channels_;  // owner of each mixer channel
    int hook_ = 0;
};

}  // namespace engine
