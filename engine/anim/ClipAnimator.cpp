/*
 * Plays keyframe clips on the transform and the Colorable components of one object. Play looks a
 * clip up in the current set, records the object's pose as the base and shows time zero. From then
 * on FigureSystem calls Advance while the component is enabled; Advance moves the clock and hands
 * it to Apply, which writes the sampled values. Clip sets come from the library of the current
 * FigureSystem or straight from the caller, and without a set Play returns false.
 */
#include "engine/anim/ClipAnimator.h"

#include "engine/anim/FigureSystem.h"
#include "engine/core/Color.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

#include <cmath>

namespace engine {

namespace {

constexpr double kTimeEpsilon = 1e-6;

std::shared_ptr<const ClipSet> FromLibrary(std::string_view resourcePath) {
    if (FigureSystem* system = FigureSystem::Current()) {
        return system->library().Clips(resourcePath);
    }
    Log::Error("clips {}: no FigureSystem in this run, so they stay empty", resourcePath);
    return nullptr;
}

}  // namespace

ClipAnimator::ClipAnimator(std::string resourcePath) : resource_(std::move(resourcePath)) {
    // The lookup happens during construction, so a FigureSystem must already exist; otherwise the
    // set stays null until Load or SetClips supplies one.
    clips_ = FromLibrary(resource_);
}

ClipAnimator::ClipAnimator(std::shared_ptr<const ClipSet> clips) : clips_(std::move(clips)) {
    if (clips_) {
        resource_ = clips_->resource;
    }
}

bool ClipAnimator::Load(std::string_view resourcePath) {
    // Stored before the lookup: when that yields null, SetClips leaves resource_ alone, and later
    // warnings name the path that was asked for.
    resource_ = std::string(resourcePath);
    SetClips(FromLibrary(resource_));
    return clips_ != nullptr;
}

void ClipAnimator::SetClips(std::shared_ptr<const ClipSet> clips) {
    Stop();
    // clip_ points into the old set, which may be freed once clips_ is replaced, so it is cleared
    // first.
    clip_ = nullptr;
    currentName_.clear();
    clips_ = std::move(clips);
    if (clips_) {
        resource_ = clips_->resource;
    }
}

bool ClipAnimator::HasClip(std::string_view name) const {
    return clips_ != nullptr && clips_->Find(name) != nullptr;
}

bool ClipAnimator::Play() {
    if (!defaultClip.empty()) {
        return Play(defaultClip);
    }
    if (!clips_ || clips_->clips.empty()) {
        Log::Warning("clips {} on {}: nothing to play", resource_, name());
        return false;
    }
    return Play(clips_->clips.front().name);
}

bool ClipAnimator::Play(std::string_view clipName, ClipWrap wrap, std::function<void()> onComplete) {
    const AnimationClip* clip = clips_ ? clips_->Find(clipName) : nullptr;
    if (clip == nullptr) {
        Log::Warning("clips {} on {}: no clip \"{}\"", resource_, name(), clipName);
        return false;
    }
    // The pose the clip starts from: relative clips build on it (also when another clip left it).
    Transform& t = transform();
    startPosition_ = t.localPosition();
    startRotation_ = t.localRotation();
    Vec3 euler = startRotation_.EulerAngles();
    // Only the x and y angles are kept. Absolute rotation keys supply the z angle themselves, so a
    // start of (0, 180, 30) with a key of 10 gives the (0, 180, 0) tilt turned by 10, not by 40.
    startTilt_ = Quat::Euler(euler.x, euler.y, 0);
    startScale_ = t.localScale();
    tinted_.clear();
    // Collected once per Play, so a Colorable added while the clip runs is not faded until the
    // next Play.
    for (const auto& c : gameObject().components()) {
        if (auto* colorable = dynamic_cast<Colorable*>(c.get()); colorable != nullptr && !c->IsDestroying()) {
            tinted_.push_back({Weak<Component>(c.get()), colorable});
        }
    }
    clip_ = clip;
    currentName_ = clip->name;
    loop_ = wrap == ClipWrap::Default ? clip->loop : wrap == ClipWrap::Loop;
    playing_ = true;
    elapsed_ = 0;
    startFrame_ = engine().time().frameCount;
    onComplete_ = std::move(onComplete);
    Apply(0);
    return true;
}

void ClipAnimator::Stop() {
    playing_ = false;
    onComplete_ = nullptr;
}

void ClipAnimator::OnEnable() {
    if (FigureSystem* system = FigureSystem::Current()) {
        system->clips_.Add(*this);
    } else {
        Log::Error("clips {} on {}: no FigureSystem in this run, so they will not play", resource_, name());
    }
}

void ClipAnimator::OnDisable() {
    if (FigureSystem* system = FigureSystem::Current()) {
        system->clips_.Remove(*this);
    }
}

void ClipAnimator::Advance(float deltaTime, long long frame) {
    // Play already showed time zero in startFrame_, so a clip started in frame 10 takes its first
    // step in frame 11.
    if (!playing_ || clip_ == nullptr || frame == startFrame_) {
        return;
    }
    const double step = static_cast<double>(deltaTime) * timeScale_;
    if (step <= 0) {
        return;
    }
    elapsed_ += step;
    const double duration = clip_->duration;
    // The epsilon absorbs rounding in the summed steps: with a duration of 1, an elapsed time of
    // 0.9999995 already counts as the end instead of costing one more frame.
    if (!loop_ && elapsed_ + kTimeEpsilon >= duration) {
        playing_ = false;
        Apply(clip_->duration);
        // Moved out first: the callback may play another clip or destroy this one.
        std::function<void()> done = std::move(onComplete_);
        onComplete_ = nullptr;
        if (done) {
            try {
                done();
            } catch (const std::exception& e) {
                Log::Error("clip {}: its completion callback failed: {}", currentName_, e.what());
            } catch (...) {
                Log::Error("clip {}: its completion callback failed", currentName_);
            }
        }
        return;
    }
    if (duration > 0 && elapsed_ >= duration) {
        // The overshoot is kept so that loops do not drift: with a duration of 2, an elapsed time
        // of 2.25 continues at 0.25.
        elapsed_ = std::fmod(elapsed_, duration);
    }
    Apply(duration > 0 ? static_cast<float>(elapsed_) : 0.0f);
}

void ClipAnimator::Apply(float seconds) {
    const AnimationClip& c = *clip_;
    Transform& t = transform();
    if (!c.position.empty()) {
        Vec2 p = SampleTrack(c.position, seconds, {0, 0});
        t.SetLocalPosition(c.relative ? startPosition_ + Vec3(p) : Vec3(p, startPosition_.z));
    }
    if (!c.rotation.empty()) {
        Quat turn = Quat::AngleAxis(SampleTrack(c.rotation, seconds, 0), {0, 0, 1});
        t.SetLocalRotation((c.relative ? startRotation_ : startTilt_) * turn);
    }
    if (!c.scale.empty()) {
        Vec2 s = SampleTrack(c.scale, seconds, {1, 1});
        // With a start scale of 2 and a key of 1.5, a relative clip gives 3 and an absolute one
        // 1.5. The z scale stays as it was at the start in both cases.
        Vec3 base = c.relative ? startScale_ : Vec3::One();
        t.SetLocalScale({base.x * s.x, base.y * s.y, startScale_.z});
    }
    if (!c.alpha.empty()) {
        float a = SampleTrack(c.alpha, seconds, 1);
        for (const Tinted& target : tinted_) {
            // The weak handle guards the raw colorable pointer beside it, since the component may
            // be destroyed while the clip plays.
            if (target.component) {
                target.colorable->SetColor(target.colorable->color().WithAlpha(a));
            }
        }
    }
}

}  // namespace engine
