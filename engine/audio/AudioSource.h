#pragma once

#include "engine/core/Component.h"

#include <memory>

namespace engine {

class AudioClip;
class AudioSystem;

/// Plays one clip at a time on its object. Playback runs on unscaled time, as sound does: a game paused
/// with time scale 0 still hears its sounds to their end, and `isPlaying` follows the same clock in every
/// back end (a clip of 1 s reports playing for 60 frames of 1/60 s). Deactivating the object or disabling
/// the component stops it; with `playOnAwake`, enabling it plays the clip from the start.
/// Without a running audio system a source still keeps this timing, silently.
class AudioSource : public Component {
public:
    AudioSource() = default;
    ~AudioSource() override;

    const std::shared_ptr<const AudioClip>& clip() const { return clip_; }
    /// A different clip stops what plays; the new one waits for Play.
    void SetClip(std::shared_ptr<const AudioClip> clip);
    bool loop() const { return loop_; }
    /// Takes effect at once in the timing; the device follows at the end of the pass under way.
    void SetLoop(bool loop);
    float volume() const { return volume_; }
    /// 0 (silent) to 1; values outside are clamped.
    void SetVolume(float volume);
    bool mute() const { return mute_; }
    /// A muted source goes on playing (and counting time) without being heard.
    void SetMute(bool mute);
    bool playOnAwake() const { return playOnAwake_; }
    void SetPlayOnAwake(bool play) { playOnAwake_ = play; }

    /// Plays the clip from the start, also when it already plays. Nothing without a clip, or while the
    /// source is inactive (with a warning).
    void Play();
    void Stop();
    /// Holds the position; UnPause goes on from there.
    void Pause();
    void UnPause();

    /// Playing (not paused, not stopped, and a non-looping clip not yet at its end).
    bool isPlaying() const;
    /// Seconds into the clip: the position while playing or paused, 0 when stopped.
    double time() const;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class AudioSystem;
    enum class State { Stopped, Playing, Paused };

    double Now() const;
    double Elapsed() const;
    bool ReachedEnd() const;
    /// Turns a non-looping source that ran out into a stopped one (frees its device channel).
    void Settle();
    void ReleaseChannel();

    std::shared_ptr<const AudioClip> clip_;
    bool loop_ = false;
    float volume_ = 1;
    bool mute_ = false;
    bool playOnAwake_ = true;
    State state_ = State::Stopped;
    double startedAt_ = 0;  // unscaled time at which the position was 0
    double pausedAt_ = 0;   // position held while paused
    int channel_ = -1;      // the audio system's channel, -1 when none
};

}  // namespace engine
