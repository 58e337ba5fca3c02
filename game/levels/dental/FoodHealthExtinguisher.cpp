/*
 * A frame counter drives the idle wobble until the first press clears _variablebool, which ends it
 * for good. From then on the pointer events take over: a press starts the looping sound, each drag
 * moves the object and plays the spray, and a release stops both and leaves the object where it
 * is.
 */
#include "game/levels/dental/FoodHealthExtinguisher.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/ScreenPoint.h"
#include "game/audio/AudioManager.h"

void FoodHealthExtinguisher::Awake() {
    if (!fire) {
        if (engine::GameObject* spray = gameObject().child(0)) {
            fire = spray->GetComponent<engine::ParticleSystem>();
        }
    }
}

void FoodHealthExtinguisher::Update() {
    if (!_variablebool) {
        return;
    }
    _time += 1;  // frames, not seconds
    if (_time < kWobbleFrom) {
        return;
    }
    if (_time >= kCycleFrames) {
        _time = 0;
        transform().SetLocalEulerAngles({0, 0, 0});
        return;
    }
    // The turn is tested before the step, so the angle overshoots: at speed 200 and 60 frames a
    // second it goes 3.3, 6.7, 10 and then turns back.
    if (_variable <= -kWobbleLimit || _variable >= kWobbleLimit) {
        _speed = -_speed;
    }
    _variable += engine().time().deltaTime * _speed;
    transform().SetLocalEulerAngles({0, 0, _variable});
}

void FoodHealthExtinguisher::OnMouseDown() {
    _variablebool = false;
    engine::Log::Info("开启灭火器");
    AudioManager::Instance().PlayEffect("灭火", true);
}

void FoodHealthExtinguisher::OnMouseDrag() {
    if (engine::ParticleSystem* spray = fire.Get()) {
        spray->Play();
    }
    transform().SetPosition(engine::ScreenToWorld(engine(), engine().input().mousePosition(), kDragDepth));
    // Clears a tilt left over from a wobble that the press interrupted.
    transform().SetLocalEulerAngles({0, 0, 0});
}

void FoodHealthExtinguisher::OnMouseUp() {
    if (engine::ParticleSystem* spray = fire.Get()) {
        spray->Stop();
    }
    engine::Log::Info("停止灭火器");
    AudioManager::Instance().StopEffect("灭火");
}
