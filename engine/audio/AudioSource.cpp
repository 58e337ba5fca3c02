/*
 * Tracks a source's playback position by the engine's unscaled clock: a start time while it plays,
 * a held position while it is paused. The audio system is told of plays, pauses and stops if one
 * runs, but state and timing don't depend on it. Running out is found by comparison, not by an
 * event: the queries report it at once, while Settle turns it into a real stop and gives the
 * channel back.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine {
namespace {
// A clip ends when this little of it is left, so that 60 frames of 1/60 s play a clip of 1 s (the same
// tolerance as timed routines).
constexpr double kEndEpsilon = 1e-6;
}  // namespace

AudioSource::~AudioSource() {
    ReleaseChannel();
}

void AudioSource::SetClip(std::shared_ptr<const AudioClip> clip) {
    if (clip != clip_) {
        // Stops before the swap, so that the channel no longer plays the old samples when the last
        // reference to them may go.
        Stop();
        clip_ = std::move(clip);
    }
}

void AudioSource::SetLoop(bool loop) {
    // A clip that already ran out is stopped first; otherwise switching looping on would bring it
    // back to life.
    Settle();
    if (loop == loop_) {
        return;
    }
    if (state_ == State::Playing && !loop && clip_ && clip_->length() > 0) {
        // Keep the position in the pass under way; the clip then ends at that pass's end.
        startedAt_ = Now() - std::fmod(Elapsed(), clip_->length());
    }
    loop_ = loop;
}

void AudioSource::SetVolume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    if (AudioSystem* system = AudioSystem::Current()) {
        system->ApplyVolume(*this);
    }
}

void AudioSource::SetMute(bool mute) {
    mute_ = mute;
    if (AudioSystem* system = AudioSystem::Current()) {
        system->ApplyVolume(*this);
    }
}

void AudioSource::Play() {
    if (!clip_) {
        Log::Debug("audio source {} has no clip to play", name());
        return;
    }
    // Not isActiveAndEnabled: a source made inside a build batch may play before it wakes.
    if (!enabled() || !gameObject().activeInHierarchy()) {
        Log::Warning("audio source {} is inactive: {} not played", name(), clip_->name());
        return;
    }
    state_ = State::Playing;
    startedAt_ = Now();
    pausedAt_ = 0;
    if (AudioSystem* system = AudioSystem::Current()) {
        system->Play(*this);
    }
}

void AudioSource::Stop() {
    state_ = State::Stopped;
    pausedAt_ = 0;
    ReleaseChannel();
}

void AudioSource::Pause() {
    Settle();
    if (state_ != State::Playing) {
        return;
    }
    pausedAt_ = Elapsed();
    state_ = State::Paused;
    if (AudioSystem* system = AudioSystem::Current()) {
        system->Pause(*this);
    }
}

void AudioSource::UnPause() {
    if (state_ != State::Paused) {
        return;
    }
    // Shifts the start past the pause: held at 3 s and resumed when the clock reads 10, it becomes
    // 7, and Elapsed goes on from 3.
    startedAt_ = Now() - pausedAt_;
    state_ = State::Playing;
    if (AudioSystem* system = AudioSystem::Current()) {
        system->Resume(*this);
    }
}

bool AudioSource::isPlaying() const {
    return state_ == State::Playing && !ReachedEnd();
}

double AudioSource::time() const {
    if (!clip_ || state_ == State::Stopped || ReachedEnd()) {
        return 0;
    }
    const double position = state_ == State::Paused ? pausedAt_ : Elapsed();
    const double length = clip_->length();
    return loop_ && length > 0 ? std::fmod(position, length) : std::min(position, length);
}

void AudioSource::OnEnable() {
    if (playOnAwake_ && clip_) {
        Play();
    }
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::OnDestroy() {
    Stop();
}

double AudioSource::Now() const {
    return engine().time().unscaledTime;
}

double AudioSource::Elapsed() const {
    return Now() - startedAt_;
}

bool AudioSource::ReachedEnd() const {
    return state_ == State::Playing && !loop_ && (!clip_ || Elapsed() + kEndEpsilon >= clip_->length());
}

void AudioSource::Settle() {
    if (ReachedEnd()) {
        Stop();
    }
}

void AudioSource::ReleaseChannel() {
    if (channel_ < 0) {
        return;
    }
    if (AudioSystem* system = AudioSystem::Current()) {
        system->Stop(*this);
    }
    // Cleared last, because the system finds the entry to free by this number.
    channel_ = -1;
}

}  // namespace engine
