#pragma once

#include "engine/audio/AudioClip.h"

#include <memory>
#include <string>

namespace engine {

/// SDL_mixer opened on a sound device. SDL_mixer decodes nothing until a device is open, so the silent
/// back end opens SDL's "dummy" driver: it plays nowhere, needs no hardware, and gives the same clips and
/// lengths as a real device. Private to the audio system.
class MixerDevice {
public:
    enum class Driver {
        System,  // SDL's choice (SDL_AUDIODRIVER, else the first that works)
        Dummy,
    };

    /// Null, with `error` set, when SDL cannot open audio on that driver.
    static std::unique_ptr<MixerDevice> Open(Driver driver, std::string& error);
    ~MixerDevice();
    MixerDevice(const MixerDevice&) = delete;
    MixerDevice& operator=(const MixerDevice&) = delete;

    /// Seconds, from the decoder's own sample count at the file's rate; negative when it cannot tell.
    double Duration(const std::string& file) const;
    /// The whole file decoded to the device's format; null (with `error`) when it cannot be decoded.
    AudioClip::ChunkPtr LoadChunk(const std::string& file, std::string& error) const;
    /// Seconds of decoded samples, at the device's rate.
    double ChunkSeconds(const Mix_Chunk& chunk) const;
    /// Makes sure the mixer has at least `count` channels.
    void EnsureChannels(int count);

    const std::string& driverName() const { return driver_; }

private:
    MixerDevice() = default;

    std::string driver_;
    int frequency_ = 0;
    int channels_ = 0;
    int bytesPerSample_ = 0;
    int mixChannels_ = 0;
};

}  // namespace engine
