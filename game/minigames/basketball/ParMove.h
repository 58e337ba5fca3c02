#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/render/ParticleSystem.h"

/// Draws the particles of its effect into a target: each frame every particle moves a random share
/// (`minSpeed` to `maxSpeed`, 0..1) of the way that is left to the target's origin. The effect simulates
/// in the target's space, so the particles follow the target as it moves.
class ParMove : public engine::Component {
public:
    // Editor-set.
    engine::Weak<engine::GameObject> target;
    float maxSpeed = 0.1f;
    float minSpeed = 0.1f;

    void Play();
    void Play(engine::GameObject& t);
    void SetTarget(engine::Weak<engine::GameObject> t);

protected:
    void Awake() override;
    void Update() override;

private:
    engine::Weak<engine::ParticleSystem> par;
    std::vector<engine::Particle> arrPar;
    int arrCount = 0;
    float speed = 0.1f;
};
