/*
 * Leads the mouth through opening, closing for brushing and rinsing, each stage starting the next
 * when its animation completes or a delay runs out. OnEnable starts the opening, while
 * Onbrushteeth and OnWashMouth are called from outside. All three go through PlayThen, which keeps
 * a single pending step in listener_, so a new stage replaces one still waiting.
 */
#include "game/levels/dental/BrushTeethOralCavity.h"

#include <string>
#include <vector>

#include "engine/anim/SkeletonFigure.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/ParticleSystem.h"
#include "game/audio/AudioManager.h"
#include "game/audio/VoiceManager.h"
#include "game/core/MessageCenter.h"
#include "game/core/WaitToDoSomething.h"
#include "game/shell/LevelManager.h"

namespace {

void SetActive(const engine::Weak<engine::GameObject>& obj, bool active) {
    if (engine::GameObject* o = obj.Get()) {
        o->SetActive(active);
    }
}

}  // namespace

void BrushTeethOralCavity::Start() {
    FindFigure();
    _tweezers = gameObject().FindChild("夹菜渣");
    _brushteeth = gameObject().FindChild("刷牙/刷牙");
}

// Called from both OnEnable and Start, so the figure is found whichever runs first; the later call
// returns early.
void BrushTeethOralCavity::FindFigure() {
    if (_oralcavityDB) {
        return;
    }
    if (engine::GameObject* mouth = gameObject().FindChild("口腔")) {
        _oralcavityDB = mouth->GetComponent<engine::SkeletonFigure>();
    }
}

void BrushTeethOralCavity::OnEnable() {
    FindFigure();
    WaitToDoSomething::Instance().WaitForTimeToDo(
        0.01f, *this, [this] { PlayThen("Open", &BrushTeethOralCavity::Opened); });
}

// Plays the animation once and then runs the given step. If the figure is missing or cannot play
// it, the step runs at once, so the level goes on instead of waiting for a completion that would
// never come.
void BrushTeethOralCavity::PlayThen(const char* animation, void (BrushTeethOralCavity::*then)()) {
    engine::SkeletonFigure* mouth = _oralcavityDB.Get();
    // Drops the step of an interrupted animation: if brushing starts during "Open", Opened is not
    // called.
    StopListening();
    if (mouth == nullptr || !mouth->Play(animation, 1)) {
        (this->*then)();
        return;
    }
    listener_ = mouth->AddCompleteListener([this, then](engine::SkeletonFigure&, const std::string&) {
        // Removed before the step runs, because the step may start an idle animation whose
        // completion would otherwise trigger it again.
        StopListening();
        (this->*then)();
    });
}

void BrushTeethOralCavity::Opened() {
    if (engine::SkeletonFigure* mouth = _oralcavityDB.Get()) {
        mouth->Play("Idle", 0);
    }
}

void BrushTeethOralCavity::Onbrushteeth() {
    SetActive(_tweezers, false);
    PlayThen("CloseMouth", &BrushTeethOralCavity::Closed);
}

void BrushTeethOralCavity::Closed() {
    SetActive(_blot, true);
    if (engine::SkeletonFigure* mouth = _oralcavityDB.Get()) {
        mouth->Play("IdleClose", 0);
    }
    // The brush and the schedule appear together after the delay, while the stains already show on
    // the closed mouth.
    WaitToDoSomething::Instance().WaitForTimeToDo(kBrushDelay, *this, [this] {
        SetActive(_brushteeth, true);
        SetActive(_schedule, true);
    });
}

void BrushTeethOralCavity::OnWashMouth() {
    PlayThen("WashMouth", &BrushTeethOralCavity::Rinsed);
}

// The cup calls this right after OnWashMouth, so the stains go as the rinse begins, not when
// Rinsed runs.
void BrushTeethOralCavity::DestroyBlot() {
    if (engine::GameObject* blot = _blot.Get()) {
        engine().Destroy(*blot);
    }
}

void BrushTeethOralCavity::Rinsed() {
    // The counter only ever goes up: a replay of this level leaves later levels open.
    LevelManager::RaiseLevelindex(engine(), 3);
    engine::Log::Info("刷牙完成  播放闪亮粒子");
    AudioManager::Instance().PlayEffect("闪亮2");
    if (VoiceManager* voices = VoiceManager::Instance.Get()) {
        voices->PlayVoices({std::string("太棒了牙齿刷得白花花的")});
    }
    if (engine::ParticleSystem* sparkles = _texiao.Get()) {
        sparkles->gameObject().SetActive(true);
        sparkles->Play();
    }
    if (engine::SkeletonFigure* mouth = _oralcavityDB.Get()) {
        mouth->Play("IdleClose", 0);
    }
    // Gives the sound, voice and sparkles time before the game-over animation is requested.
    WaitToDoSomething::Instance().WaitForTimeToDo(kGameOverDelay, *this, [] {
        const MessageEntity over(kLevelKey, {});
        MessageCenter::DispatchMessage(MsgKeys::PLAY_GAMEOVER_ANIM, over);
    });
}

void BrushTeethOralCavity::StopListening() {
    // Zero means no listener is registered, so repeated calls do nothing. The id is cleared even
    // when the figure is gone.
    if (listener_ == 0) {
        return;
    }
    if (engine::SkeletonFigure* mouth = _oralcavityDB.Get()) {
        mouth->RemoveCompleteListener(listener_);
    }
    listener_ = 0;
}
