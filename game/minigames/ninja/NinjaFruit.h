#pragma once

#include "engine/core/Component.h"

/// The bouncing cat bomb: walks in from the side of the playfield, then bounces about inside it at
/// random speeds, growing while it moves down and shrinking while it moves up.
class NinjaFruit : public engine::Component {
public:
    /// The box it bounces in (world units).
    static constexpr float kTop = 0.5f;
    static constexpr float kBottom = -2;
    static constexpr float kSide = 2.5f;
    static constexpr float kWalkSpeed = 2;
    static constexpr float kMinScale = 0.25f;
    static constexpr float kMaxScale = 0.4f;

    int _ySpeed = 1;
    float _xSpeed = 0.5f;
    /// It has entered the playfield.
    bool _start = false;
    float scale = 0.3f;

protected:
    void Start() override;
    void Update() override;

private:
    void Bounce(float dt);
};
