#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/physics/PointerListener2D.h"

namespace engine {
class ParticleSystem;
}

/// The extinguisher of the hot branch: wobbles to catch the eye until first pressed, sprays while dragged.
class FoodHealthExtinguisher : public engine::Component, public engine::PointerListener2D {
public:
    /// Depth in front of the camera at which it is dragged: the plane of the fires.
    static constexpr float kDragDepth = 30;
    /// Frames of each wobble cycle, and the frame of the cycle from which it wobbles.
    static constexpr int kCycleFrames = 100;
    static constexpr int kWobbleFrom = 70;
    /// The wobble turns back at this many degrees either way.
    static constexpr float kWobbleLimit = 8;

    /// Editor-set: wobble speed, degrees per second (its sign flips at each turn).
    float _speed = 200;
    /// The spray, child 0 (named "雾"); taken when not set.
    engine::Weak<engine::ParticleSystem> fire;
    /// Current wobble angle, degrees.
    float _variable = 0;
    /// Frames into the wobble cycle.
    float _time = 0;
    /// Wobbling to attract attention; cleared for good at the first press.
    bool _variablebool = true;

protected:
    void Awake() override;
    void Update() override;
    void OnMouseDown() override;
    void OnMouseDrag() override;
    void OnMouseUp() override;
};
