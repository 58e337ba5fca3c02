/*
 * Drives one cannon from PlayCannon, which picks the behaviour by _style. Style 0 swings to a
 * fixed angle and then turns to a random one each period. Other styles loop through Aim, Fire and
 * Explode: Aim stores a target x in _ran, Update turns the barrel towards it, Fire launches a shot
 * at it half a period later, and Explode puts the burst where the shot then is. _ran and _fruitpos
 * carry the state between these steps.
 */
#include "game/minigames/ninja/NinjaCannon.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/SkeletonFigure.h"
#include "engine/core/Camera.h"
#include "engine/core/Engine.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/Tweens.h"
#include "game/audio/AudioManager.h"

namespace {

constexpr float kFirstAim = 0.5f;
constexpr float kRotatingStart = 100;
constexpr float kRotatingStartTime = 1;
constexpr float kRotateTime = 0.5f;
constexpr float kTurnRate = 3;
constexpr engine::Vec3 kCameraPunch{0.1f, 0.1f, 0.1f};
constexpr float kCameraPunchTime = 0.2f;
constexpr engine::Vec3 kCameraHome{0, 0, -10};

}  // namespace

void NinjaCannon::Start() {
    if (engine::GameObject* figure = gameObject().child(0)) {
        _cannonDB = figure->GetComponent<engine::SkeletonFigure>();
    }
}

void NinjaCannon::PlayCannon(float time) {
    _time = time;
    if (_style != 0) {
        // With a period of 3 s, Aim runs at 0.5, 3.5 and 6.5 s, and each Fire follows 1.5 s later,
        // at 2, 5 and 8 s.
        StartRoutine(Every(kFirstAim, time, &NinjaCannon::Aim));
        return;
    }
    engine::Weak<NinjaCannon> self(this);
    engine::Tweens::LocalRotate(transform(), {0, 0, kRotatingStart}, kRotatingStartTime).OnComplete([self] {
        if (NinjaCannon* cannon = self.Get()) {
            // A first delay of 0 makes Rotate run as soon as the opening swing ends.
            cannon->StartRoutine(cannon->Every(0, cannon->_time, &NinjaCannon::Rotate));
        }
    });
}

engine::Routine NinjaCannon::Every(float first, float every, void (NinjaCannon::*action)()) {
    // Skipping the wait for 0 starts the action at once instead of going through a wait first.
    if (first > 0) {
        co_await engine::WaitForSeconds(first);
    }
    for (;;) {
        (this->*action)();
        co_await engine::WaitForSeconds(every);
    }
}

engine::Routine NinjaCannon::After(float seconds, void (NinjaCannon::*action)()) {
    co_await engine::WaitForSeconds(seconds);
    (this->*action)();
}

void NinjaCannon::Rotate() {
    const auto angle = static_cast<float>(engine().random().Range(_minRan, _maxRan));
    engine::Tweens::LocalRotate(transform(), {0, 0, angle}, kRotateTime);
}

void NinjaCannon::Aim() {
    _ran = engine().random().Range(-kAimRange, kAimRange);
    // Half a period leaves the barrel time to turn, and Fire runs before the next Aim replaces
    // _ran.
    StartRoutine(After(_time * 0.5f, &NinjaCannon::Fire));
}

void NinjaCannon::Update() {
    // A cannon without a shot template is turned by the Rotate tweens, so this must not set its
    // rotation too.
    if (!_fruit.empty()) {
        TurnTowardsAim(engine().time().deltaTime);
    }
}

void NinjaCannon::TurnTowardsAim(float seconds) {
    const engine::Vec3 position = transform().position();
    const engine::Vec2 d = engine::Vec2{_ran, kAimY} - position.xy();
    const engine::Vec2 right = (transform().rotation() * engine::Vec3{1, 0, 0}).xy();
    // At 60 frames per second t is about 0.05. The cap at 1 stops a frame longer than a third of a
    // second from overshooting the aim direction.
    const float t = std::min(seconds * kTurnRate, 1.0f);
    // d keeps its full length, so a distant aim point pulls the barrel round faster than a near
    // one.
    const engine::Vec2 turned = right + (d - right) * t;
    // A cannon standing on its aim point has no direction to turn to: it keeps the one it has.
    if (turned.Length() < 1e-6f) {
        return;
    }
    const float degrees = std::atan2(turned.y, turned.x) * engine::kRad2Deg;
    transform().SetRotation(engine::Quat::Euler(0, 0, degrees));
}

void NinjaCannon::Fire() {
    AudioManager::Instance().PlayEffect("炮弹击打");
    if (engine::SkeletonFigure* figure = _cannonDB.Get()) {
        figure->Play("Shoot", 1);
    }
    const engine::Vec3 position = transform().position();
    engine::GameObject* shot = engine().Instantiate(_fruit, position, transform().rotation());
    _fruitpos = shot;
    if (shot == nullptr) {
        return;
    }
    if (auto* body = shot->GetComponent<engine::Rigidbody2D>()) {
        // The force grows with distance: from (0, 3) with _ran at 2 it is (400, -800).
        body->AddForce({(_ran - position.x) * kShotForce, (kAimY - position.y) * kShotForce});
    }
    // kExplodeAfter (0.3) must stay below kShotLifetime (0.32), because Explode reads the position
    // from the live shot.
    StartRoutine(After(kExplodeAfter, &NinjaCannon::Explode));
    // On the shot itself, so that it goes even when this cannon went with its level meanwhile.
    engine().Destroy(*shot, kShotLifetime);
}

void NinjaCannon::Explode() {
    AudioManager::Instance().PlayEffect("忍者爆炸");
    if (engine::GameObject* shot = _fruitpos.Get()) {
        if (engine::GameObject* boom =
                engine().Instantiate(_texiao, shot->transform().position(), engine::Quat::Identity())) {
            if (auto* ps = boom->GetComponent<engine::ParticleSystem>()) {
                ps->Play();
            }
        }
    }
    if (engine::Camera* camera = engine::Camera::main(engine())) {
        engine::Weak<engine::GameObject> cameraObj(&camera->gameObject());
        engine::Tweens::PunchPosition(camera->transform(), kCameraPunch, kCameraPunchTime, 10, 1)
            .OnComplete([cameraObj] {
                if (engine::GameObject* c = cameraObj.Get()) {
                    // Setting the fixed home position clears what a punch leaves behind, so
                    // overlapping explosions can't make the camera drift.
                    c->transform().SetPosition(kCameraHome);
                }
            });
    }
}
