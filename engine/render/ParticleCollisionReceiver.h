#pragma once

namespace engine {

class GameObject;

/// Implemented by components that want to hear of particles hitting their object's collider.
class ParticleCollisionReceiver {
public:
    virtual ~ParticleCollisionReceiver() = default;
    /// Called once per simulation step in which particles of `emitter`'s system hit this object. May
    /// destroy objects (carried out at the end of the frame) and change the emitting system.
    virtual void OnParticleCollision(GameObject& emitter) = 0;
};

}  // namespace engine
