#include "game/minigames/ninja/NinjaFruit.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/tween/Tweens.h"

namespace {

constexpr float kMinRandom = 0.5f;
constexpr float kMaxRandom = 2;
constexpr float kYNudge = 0.1f;
constexpr float kXNudge = 0.2f;
constexpr float kTilt = 160;
constexpr float kTiltTime = 0.1f;
constexpr float kGrowth = 0.08f;

}  // namespace

void NinjaFruit::Start() {
    // The art faces left: one coming from the left is mirrored to face its way in.
    if (engine::GameObject* art = gameObject().child(0)) {
        art->transform().SetLocalScale({transform().position().x > 0 ? 1.0f : -1.0f, 1, 1});
    }
    scale = transform().localScale().z;
}

void NinjaFruit::Update() {
    const float dt = engine().time().deltaTime;
    if (!_start) {
        engine::Vec3 p = transform().position();
        p.x += (p.x > 0 ? -kWalkSpeed : kWalkSpeed) * dt;
        transform().SetPosition(p);
        if (std::fabs(p.x) < kSide) {
            _start = true;
        }
        return;
    }
    Bounce(dt);
}

void NinjaFruit::Bounce(float dt) {
    engine::GameObject* art = gameObject().child(0);
    const float r = engine().random().Range(kMinRandom, kMaxRandom);
    engine::Vec3 p = transform().position();
    p.x += _xSpeed * dt * r;
    p.y += static_cast<float>(_ySpeed) * dt * r;
    // Out of the box it turns back inwards, once: a long frame that leaves it outside after the turn
    // must not turn it out again.
    if ((p.y > kTop && _ySpeed > 0) || (p.y < kBottom && _ySpeed < 0)) {
        _ySpeed = -_ySpeed;
        p.y += static_cast<float>(_ySpeed) * kYNudge;
        if (art != nullptr) {
            engine::Tweens::LocalRotate(art->transform(),
                                        {0, 0, _xSpeed * (static_cast<float>(_ySpeed) * kTilt)}, kTiltTime);
        }
    }
    if ((p.x > kSide && _xSpeed > 0) || (p.x < -kSide && _xSpeed < 0)) {
        _xSpeed = -_xSpeed;
        p.x += _xSpeed * kXNudge;
        if (art != nullptr) {
            const float z = art->transform().localEulerAngles().z;
            engine::Tweens::LocalRotate(art->transform(), {0, 0, -z}, kTiltTime);
            art->transform().SetLocalScale({_xSpeed * -2, 1, 1});
        }
    }
    transform().SetPosition(p);
    scale = std::clamp(scale - dt * static_cast<float>(_ySpeed) * kGrowth, kMinScale, kMaxScale);
    // Depth keeps 1: a zero would make the monster's transform singular.
    transform().SetLocalScale({scale, scale, 1});
}
