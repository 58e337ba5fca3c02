#include "game/services/DownTipsForOnce.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/audio/VoiceManager.h"
#include "game/core/WaitToDoSomething.h"
#include "game/services/HostBridge.h"

void DownTipsForOnce::Start() {
    ajc = HostBridge::GetActivity();
    _started = true;
    ScheduleJump();
}

void DownTipsForOnce::OnEnable() {
    _jumped = false;
    // The first showing is set up by Start; a later one (the overlay shown again in the same scene) gets
    // its own voice line and timed jump.
    if (_started) {
        ScheduleJump();
    }
}

void DownTipsForOnce::ScheduleJump() {
    if (VoiceManager* voices = VoiceManager::Instance.Get()) {
        voices->PlayVoices({"点击这里还有更多好玩的"});
    }
    WaitToDoSomething::Instance().WaitForTimeToDo(kJumpDelay, *this, [this] { Jump(); });
}

void DownTipsForOnce::Update() {
    if (engine().input().GetMouseButtonDown()) {
        Jump();
    }
}

void DownTipsForOnce::Jump() {
    if (_jumped) {
        return;
    }
    _jumped = true;
    gameObject().SetActive(false);
    engine::Log::Warning("真正跳转到应用市场:{}", packageName);
    HostBridge::Call(ajc ? ajc : (ajc = HostBridge::GetActivity()), HostBridge::RateUs, packageName);
}
