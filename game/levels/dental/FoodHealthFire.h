#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/render/ParticleCollisionReceiver.h"

namespace engine {
class ParticleSystem;
}

/// One fire of the burning mouth. The extinguisher's spray fades its flame; then the smoke shrinks and,
/// once small enough, the fire is out and tells the mouth manager (on its grandparent).
class FoodHealthFire : public engine::Component, public engine::ParticleCollisionReceiver {
public:
    /// Name of the spray's object; no other particles put a fire out.
    static constexpr const char* kSprayName = "雾";
    /// Flame alpha lost per second of spray.
    static constexpr float kFadeRate = 0.5f;
    /// Smoke start size (world units) gained per second of spray while the flame still burns.
    static constexpr float kSmokeGrowth = 3;
    /// The fire is out once the smoke's start size falls below this.
    static constexpr float kOutSize = 0.5f;
    /// Smoke above this size settles back by one unit a second.
    static constexpr float kRestSize = 1;

    /// The flame, on the fire object itself, and the smoke of child 0; taken before the first frame.
    engine::Weak<engine::ParticleSystem> fire;
    engine::Weak<engine::ParticleSystem> fire1;

    /// The flame's start alpha. Not clamped: below 0 it says how long the flame has been out, and a flame
    /// held at exactly 0 would grow its smoke as fast as it shrinks it.
    float flameAlpha() const { return alpha_; }
    bool isOut() const { return out_; }

    void OnParticleCollision(engine::GameObject& emitter) override;

protected:
    void Start() override;
    void Update() override;

private:
    float alpha_ = 1;
    bool out_ = false;
};
