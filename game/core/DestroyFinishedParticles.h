#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class ParticleSystem;
}

/// Put on a one-shot particle effect: removes the effect's scene object once the effect has stopped
/// playing, or at once when the effect goes out of the camera's view after having been in it.
class DestroyFinishedParticles : public engine::Component {
protected:
    void Start() override;
    void Update() override;

private:
    /// Whether any live particle lies within the main camera's view (true without a camera).
    bool Visible() const;

    engine::Weak<engine::ParticleSystem> _particleSystem;
    bool _wasVisible = false;
};
