/*
 * Loads clips into a cache and deals out mixer channels to sources. Entry i of channels_ names the
 * source that holds mixer channel i, and that source keeps the same number in channel_; the
 * pairing counts only while both sides agree. This bookkeeping runs in both back ends, whereas
 * playback calls reach the mixer only when audible() holds. At the end of each frame Tick lets
 * sources that ran out give their channels back. The constructor publishes the system through a
 * global pointer, and the destructor withdraws it.
 */
#include "engine/audio/AudioSystem.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/MixerDevice.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"

#include <SDL_mixer.h>

#include <algorithm>
#include <cassert>
#include <cmath>
#include <filesystem>
#include <set>
#include <system_error>

namespace engine {
namespace {

namespace fs = std::filesystem;

AudioSystem* g_current = nullptr;

// Tried in this order for a resource path without extension.
constexpr std::string_view kExtensions[] = {".ogg", ".wav", ".mp3"};

// The match is exact, case included: ".OGG" is not taken for a clip.
bool IsClipExtension(const std::string& ext) {
    return std::find(std::begin(kExtensions), std::end(kExtensions), ext) != std::end(kExtensions);
}

}  // namespace

AudioSystem::AudioSystem(Engine& engine, AudioBackendKind kind) : engine_(engine), backend_(kind) {
    assert(g_current == nullptr && "one audio system at a time");
    g_current = this;
    std::string error;
    if (kind == AudioBackendKind::Sdl) {
        device_ = MixerDevice::Open(MixerDevice::Driver::System, error);
        if (device_) {
            Log::Info("sound on the {} audio driver", device_->driverName());
        } else {
            Log::Warning("no sound device ({}): playing silently", error);
            // From here audible() is false, and with device_ still null OpenDecoder can open the
            // dummy driver, so clips keep loading with their lengths.
            backend_ = AudioBackendKind::Silent;
        }
    }
    // The silent back end opens SDL's dummy driver only when the first clip is decoded: a run that
    // plays nothing never pays for it.
    hook_ = engine_.AddPhaseHook(FramePhase::EndOfFrame, [this] { Tick(); });
}

AudioSystem::~AudioSystem() {
    // The hook captures this system, so it must not outlast it. The engine is touched only while
    // it is still the current one.
    if (Engine::Current() == &engine_) {
        engine_.RemovePhaseHook(hook_);
    }
    // Sources may outlive the system. With their number back at -1, a later ReleaseChannel returns
    // at once.
    for (Weak<AudioSource>& owner : channels_) {
        if (AudioSource* s = owner.Get()) {
            s->channel_ = -1;
        }
    }
    channels_.clear();
    cache_.clear();  // frees the samples while the device is still open
    device_.reset();
    if (g_current == this) {
        g_current = nullptr;
    }
}

// Reuses whichever device is open, real or dummy. A failure is remembered, so the dummy driver is
// tried, and the warning logged, only once.
bool AudioSystem::OpenDecoder() {
    if (device_ || decoderFailed_) {
        return device_ != nullptr;
    }
    std::string error;
    device_ = MixerDevice::Open(MixerDevice::Driver::Dummy, error);
    if (!device_) {
        decoderFailed_ = true;
        Log::Warning("audio clips cannot be decoded ({}): every clip reads as missing", error);
    }
    return device_ != nullptr;
}

AudioSystem* AudioSystem::Current() {
    return g_current;
}

std::shared_ptr<const AudioClip> AudioSystem::LoadClip(std::string_view resourcePath) {
    if (!IsSafeResourcePath(resourcePath)) {
        Log::Warning("audio clip refused, its path leaves the asset folder: {}", resourcePath);
        return nullptr;
    }
    if (auto it = cache_.find(resourcePath); it != cache_.end()) {
        return it->second;
    }
    const std::string path(resourcePath);
    // The first extension with a regular file decides: if that file cannot be decoded, the
    // remaining ones are not tried.
    for (std::string_view ext : kExtensions) {
        const fs::path file = engine_.assetDir() / (path + std::string(ext));
        std::error_code ec;
        // With an error code, a file system error reads as a missing file instead of throwing.
        if (fs::is_regular_file(file, ec)) {
            return Decode(path, file.string());
        }
    }
    return nullptr;
}

std::vector<std::shared_ptr<const AudioClip>> AudioSystem::LoadAllClips(std::string_view folder) {
    std::vector<std::shared_ptr<const AudioClip>> clips;
    if (!IsSafeResourcePath(folder)) {
        Log::Warning("audio folder refused, its path leaves the asset folder: {}", folder);
        return clips;
    }
    std::string prefix(folder);
    // "Audio/Effect/" and "Audio/Effect" must give the same cache keys; a doubled slash would load
    // each clip a second time.
    while (!prefix.empty() && prefix.back() == '/') {
        prefix.pop_back();
    }
    std::error_code ec;
    std::set<std::string> stems;  // sorted, and one clip per name whichever files carry it
    // For a folder that does not exist the iterator sets ec and equals the end, so the result
    // stays empty.
    for (const fs::directory_entry& entry : fs::directory_iterator(engine_.assetDir() / prefix, ec)) {
        if (entry.is_regular_file(ec) && IsClipExtension(entry.path().extension().string())) {
            stems.insert(entry.path().stem().string());
        }
    }
    for (const std::string& stem : stems) {
        // Going through LoadClip shares clips already cached and lets the extension order choose
        // between a.ogg and a.wav. Files that fail to decode are left out.
        if (auto clip = LoadClip(prefix + "/" + stem)) {
            clips.push_back(std::move(clip));
        }
    }
    return clips;
}

std::shared_ptr<const AudioClip> AudioSystem::Decode(const std::string& resourcePath,
                                                     const std::string& file) {
    if (!OpenDecoder()) {
        return nullptr;
    }
    double length = device_->Duration(file);
    AudioClip::ChunkPtr chunk;
    std::string error;
    // Samples are needed to be heard, or to measure a file whose length the decoder could not
    // tell. In the second case a silent run decodes them only to count them, and drops them below.
    if (audible() || length < 0) {
        chunk = device_->LoadChunk(file, error);
        if (!chunk) {
            Log::Warning("cannot decode audio file {}: {}", file, error);
            return nullptr;
        }
        if (length < 0) {
            length = device_->ChunkSeconds(*chunk);
        }
    }
    if (!audible()) {
        chunk.reset();
    }
    auto clip = std::make_shared<const AudioClip>(AudioClip::Key{}, fs::path(file).stem().string(), length,
                                                  resourcePath, std::move(chunk));
    Log::Debug("audio clip {} ({} s)", resourcePath, length);
    cache_.emplace(resourcePath, clip);
    return clip;
}

int AudioSystem::busyChannelCount() const {
    int n = 0;
    for (const Weak<AudioSource>& owner : channels_) {
        n += owner ? 1 : 0;
    }
    return n;
}

// The number alone proves nothing, since the entry may have been emptied or passed to another
// source; the entry must also point back to this one.
bool AudioSystem::Owns(const AudioSource& source) const {
    const int ch = source.channel_;
    return ch >= 0 && ch < static_cast<int>(channels_.size()) && channels_[ch].Get() == &source;
}

// Takes the lowest entry without an owner, else appends one. With 0 and 2 held, the source gets 1;
// with 0 to 2 held, it gets 3 and an audible mixer is grown to 4 channels. Entries are not removed
// while the system lives, so the numbers of other sources stay valid.
int AudioSystem::Acquire(AudioSource& source) {
    int ch = 0;
    const int n = static_cast<int>(channels_.size());
    while (ch < n && channels_[ch]) {
        ++ch;
    }
    if (ch == n) {
        channels_.emplace_back();
        if (audible()) {
            device_->EnsureChannels(static_cast<int>(channels_.size()));
        }
    }
    channels_[ch] = &source;
    source.channel_ = ch;
    return ch;
}

void AudioSystem::Play(AudioSource& source) {
    // A source that plays again keeps its channel, where the new start replaces the old sound
    // instead of overlapping it.
    const int ch = Owns(source) ? source.channel_ : Acquire(source);
    if (!audible()) {
        return;
    }
    if (Mix_Chunk* chunk = source.clip_ ? source.clip_->chunk_.get() : nullptr) {
        // The mixer channel still has the volume of its last use, so it is set before the first
        // sample sounds.
        ApplyVolume(source);
        Mix_PlayChannel(ch, chunk, source.loop_ ? -1 : 0);
    } else {
        Mix_HaltChannel(ch);  // a clip with no samples plays as silence
    }
}

void AudioSystem::Stop(AudioSource& source) {
    // Halting here would cut off whichever source holds that channel now, so a source that is not
    // the owner only loses its number.
    if (!Owns(source)) {
        source.channel_ = -1;
        return;
    }
    if (audible()) {
        Mix_HaltChannel(source.channel_);
    }
    channels_[source.channel_].Reset();
    source.channel_ = -1;
}

void AudioSystem::Pause(AudioSource& source) {
    if (Owns(source) && audible()) {
        Mix_Pause(source.channel_);
    }
}

void AudioSystem::Resume(AudioSource& source) {
    if (Owns(source) && audible()) {
        Mix_Resume(source.channel_);
    }
}

void AudioSystem::ApplyVolume(const AudioSource& source) {
    if (Owns(source) && audible()) {
        const float v = source.mute_ ? 0.0f : source.volume_;
        // Scales 0..1 to the mixer's 0..128: a volume of 0.5 gives 64. Muting leaves volume_ as it
        // is, so unmuting restores it.
        Mix_Volume(source.channel_, static_cast<int>(std::lround(v * MIX_MAX_VOLUME)));
    }
}

void AudioSystem::Tick() {
    const int n = static_cast<int>(channels_.size());
    for (int ch = 0; ch < n; ++ch) {
        AudioSource* s = channels_[ch].Get();
        if (s == nullptr) {
            continue;
        }
        // May stop the source and empty this entry, which is why Owns is asked again before the
        // mixer is used. Clips without samples are passed over below, as their channel is idle all
        // along.
        s->Settle();
        if (audible() && Owns(*s) && s->state_ == AudioSource::State::Playing && s->loop_ &&
            Mix_Playing(ch) == 0 && s->clip_ && s->clip_->chunk_) {
            Mix_PlayChannel(ch, s->clip_->chunk_.get(), -1);
        }
    }
}

}  // namespace engine
