#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"

namespace engine {
class SkeletonFigure;
}

/// A cannon of the cannon level. A rotating cannon (style 0) only turns within its range; an aiming cannon
/// picks a point on the ground, turns its barrel (its right axis) there and fires a shot that explodes.
class NinjaCannon : public engine::Component {
public:
    /// Height on the ground the shots aim at, and the x range of the aim points.
    static constexpr float kAimY = -1;
    static constexpr float kAimRange = 2.5f;
    /// Force per world unit between cannon and aim point.
    static constexpr float kShotForce = 200;
    static constexpr float kExplodeAfter = 0.3f;
    static constexpr float kShotLifetime = 0.32f;

    /// Editor-set.
    int _minRan = 0;
    int _maxRan = 0;
    int _style = 0;
    std::string _fruit;  // the shot template; empty on rotating cannons
    float _time = 3;
    std::string _texiao;  // the explosion template

    engine::Weak<engine::SkeletonFigure> _cannonDB;  // child 0, "Shoot"
    /// x of the current aim point.
    float _ran = 0;
    engine::Weak<engine::GameObject> _fruitpos;  // the last shot

    void PlayCannon(float time);
    void Rotate();
    void Aim();
    void Fire();
    /// Turns the barrel a step (`seconds` of the frame) towards the aim point.
    void TurnTowardsAim(float seconds);

protected:
    void Start() override;
    void Update() override;

private:
    void Explode();
    engine::Routine Every(float first, float every, void (NinjaCannon::*action)());
    engine::Routine After(float seconds, void (NinjaCannon::*action)());
};
