#pragma once

#include "engine/anim/AnimationClip.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Colorable;

/// How a clip repeats: as the clip says, once, or forever.
enum class ClipWrap { Default, Once, Loop };

/// Plays keyframe clips (hints, finales) on its own object: local position, rotation about z, scale,
/// and alpha through every Colorable component of the object (sprite renderers, figures). Clips advance
/// once per frame after the timed routines, on scaled time times `timeScale()`, only while active and
/// enabled. A clip started during a frame shows its first key at once and counts time from the next frame.
class ClipAnimator : public Component {
public:
    ClipAnimator() = default;
    /// Plays clips of the resource `resourcePath` ("Animations/Tips"), read from the run's AnimationLibrary.
    explicit ClipAnimator(std::string resourcePath);
    /// Plays clips built in code.
    explicit ClipAnimator(std::shared_ptr<const ClipSet> clips);

    /// Switches to another clip set; whatever played stops. False when it cannot be loaded.
    bool Load(std::string_view resourcePath);
    void SetClips(std::shared_ptr<const ClipSet> clips);
    const ClipSet* clips() const { return clips_.get(); }
    bool HasClip(std::string_view name) const;

    /// The clip that `Play()` plays; "" means the first clip of the set.
    std::string defaultClip;

    /// Plays the default clip as it says.
    bool Play();
    /// Plays `name` from its start. When a clip played once ends, its last key holds and `onComplete`
    /// runs (it may play another clip or destroy the object). Starting another clip or stopping drops the
    /// pending callback without calling it. False, with a warning, for an unknown clip.
    bool Play(std::string_view name, ClipWrap wrap = ClipWrap::Default,
              std::function<void()> onComplete = {});
    /// Holds the current pose; the pending callback is dropped.
    void Stop();
    bool IsPlaying() const { return playing_; }
    /// The clip playing or last played; "" before any.
    const std::string& currentClip() const { return currentName_; }

    float timeScale() const { return timeScale_; }
    void SetTimeScale(float scale) { timeScale_ = scale < 0 ? 0 : scale; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class FigureSystem;

    struct Tinted {
        Weak<Component> component;
        Colorable* colorable;
    };

    void Advance(float deltaTime, long long frame);
    void Apply(float seconds);

    std::string resource_;
    std::shared_ptr<const ClipSet> clips_;
    const AnimationClip* clip_ = nullptr;  // points into clips_
    std::string currentName_;
    bool loop_ = false;
    bool playing_ = false;
    double elapsed_ = 0;
    long long startFrame_ = -1;
    float timeScale_ = 1;
    std::function<void()> onComplete_;

    // The object's pose when the clip started: relative clips build on it, absolute ones keep its z and
    // its tilt out of the screen plane (a mirrored arrow stays mirrored).
    Vec3 startPosition_;
    Quat startRotation_;
    Quat startTilt_;
    Vec3 startScale_{1, 1, 1};
    std::vector<Tinted> tinted_;
};

}  // namespace engine
