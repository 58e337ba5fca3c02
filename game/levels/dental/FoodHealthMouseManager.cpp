/*
 * Two branches, fire and puzzle, run through one shared ending. AddFire (by way of FinishFire) and
 * AddJigsaw each raise levelcount and call Celebrate, whose animation, once complete, calls
 * BranchDone. BranchDone brings back the choice panel and, at the second branch, saves progress
 * and announces the end of the level. Intro and Celebrate share the single listener slot
 * listener_, so StopListening has to run before a new listener is added.
 */
#include "game/levels/dental/FoodHealthMouseManager.h"

#include "engine/anim/SkeletonFigure.h"
#include "engine/core/Engine.h"
#include "engine/core/KeyValueStore.h"
#include "engine/core/Log.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Button.h"
#include "game/audio/AudioManager.h"
#include "game/audio/VoiceManager.h"
#include "game/core/MessageCenter.h"
#include "game/core/WaitToDoSomething.h"

#include <string>
#include <vector>

namespace {

void SetLevelPartActive(const engine::Weak<engine::GameObject>& obj, bool active) {
    if (engine::GameObject* o = obj.Get()) {
        o->SetActive(active);
    }
}

// A clean start, as the finale's: a line started while another list's step is pending would otherwise be
// cut short (sound and caption) when that step ends the other list.
void PlayVoice(const char* line) {
    if (VoiceManager* voices = VoiceManager::Instance.Get()) {
        voices->StopDelayCallVoices();
        voices->PlayVoices(std::vector<std::string>{line});
    }
}

}  // namespace

void FoodHealthMouseManager::Awake() {
    coldmouth = gameObject().FindChild("冷口腔背景");
    heatmouth = gameObject().FindChild("热口腔背景");
    _sunlight = gameObject().FindChild("太阳");
}

void FoodHealthMouseManager::OnEnable() {
    // The stage is active when the scene loads and the character hides it at once: that first enabling
    // only finds the tooth. Every later one is the toothache opening the stage.
    if (!enabledOnce_) {
        enabledOnce_ = true;
        if (engine::GameObject* tooth = gameObject().FindChild("牙齿")) {
            toothDB = tooth->GetComponent<engine::SkeletonFigure>();
        }
        return;
    }
    WaitToDoSomething::Instance().WaitForTimeToDo(0, *this, [this] { Intro(); });
}

void FoodHealthMouseManager::Intro() {
    AudioManager::Instance().PlayBGM("遮罩BGM");
    engine::Log::Info("牙齿说话的语音");
    // The line starts half a second after the animation does; the choice panel below waits for the
    // animation, not for the voice.
    WaitToDoSomething::Instance().WaitForTimeToDo(0.5f, *this,
                                                  [] { PlayVoice("糟糕吃太多甜食，牙齿不舒服"); });
    engine::SkeletonFigure* tooth = toothDB.Get();
    // With no tooth there is no animation to wait for, so the panel opens at once.
    if (tooth == nullptr) {
        SetLevelPartActive(Level, true);
        return;
    }
    tooth->Play("Sarrow", 1);
    StopListening();
    listener_ = tooth->AddCompleteListener([this](engine::SkeletonFigure&, const std::string&) {
        StopListening();
        SetLevelPartActive(Level, true);
    });
}

void FoodHealthMouseManager::AddFire() {
    firecount += 1;
    AudioManager::Instance().PlayEffect("中枪");
    // The first two fires just count; the third brings firecount to 3 and schedules the ending.
    if (firecount > 2) {
        WaitToDoSomething::Instance().WaitForTimeToDo(kFireDoneDelay, *this, [this] { FinishFire(); });
    }
}

void FoodHealthMouseManager::FinishFire() {
    DisableButton("热食品");
    // Raised before Celebrate, because BranchDone reads it when the animation completes: the first
    // branch finished makes it 1 and returns to the choice, the second makes it 2 and ends the
    // level.
    levelcount += 1;
    AudioManager::Instance().PlayEffect("闪亮3");
    engine::Log::Info("灭火完成");
    AudioManager::Instance().StopEffect("火");
    // The extinguisher stops its loop on release, and the last fire can go out while it is still
    // held.
    AudioManager::Instance().StopEffect("灭火");
    SetLevelPartActive(heatmouth, false);
    Celebrate("Joy");
}

void FoodHealthMouseManager::AddJigsaw() {
    jigsawcount += 1;
    SetLevelPartActive(_sunlight, true);
    if (engine::SkeletonFigure* tooth = toothDB.Get()) {
        // The tooth has to be showing before Celebrate plays its animation.
        tooth->gameObject().SetActive(true);
    }
    DisableButton("冷食品");
    levelcount += 1;
    engine::Log::Info("拼图完成");
    AudioManager::Instance().PlayEffect("闪亮3");
    SetLevelPartActive(coldmouth, false);
    Celebrate("Warm");
}

// Relies on a live tooth: its complete event is the one path to BranchDone, which hides the
// effects again and reopens the panel.
void FoodHealthMouseManager::Celebrate(const char* animation) {
    if (engine::SkeletonFigure* tooth = toothDB.Get()) {
        tooth->Play(animation, 1);
        StopListening();
        listener_ =
            tooth->AddCompleteListener([this](engine::SkeletonFigure&, const std::string&) { BranchDone(); });
    }
    if (engine::ParticleSystem* sparkles = texiao.Get()) {
        sparkles->gameObject().SetActive(true);
        sparkles->Play();
    }
    if (engine::SkeletonFigure* cheer = texiaoDB.Get()) {
        cheer->gameObject().SetActive(true);
        cheer->Play("newAnimation", 0);
    }
}

void FoodHealthMouseManager::BranchDone() {
    if (engine::ParticleSystem* sparkles = texiao.Get()) {
        sparkles->gameObject().SetActive(false);
    }
    if (engine::SkeletonFigure* cheer = texiaoDB.Get()) {
        cheer->gameObject().SetActive(false);
    }
    SetLevelPartActive(_sunlight, false);
    // Removed before the tooth plays anything else, so the completion of "Sarrow" or "Happy"
    // cannot run this method again.
    StopListening();
    SetLevelPartActive(Level, true);
    engine::SkeletonFigure* tooth = toothDB.Get();
    if (tooth != nullptr) {
        tooth->Play("Sarrow", 0);
    }
    // After one branch the tooth stays on "Sarrow" and the player chooses again.
    if (levelcount < 2) {
        return;
    }
    // The counter only ever goes up: a replay of this level leaves later levels open.
    engine::KeyValueStore& store = engine().store();
    // A stored 0 or 1 becomes 2, while a stored 3 stays 3.
    if (store.GetInt("Levelindex") <= 1) {
        engine::Log::Info("第{}关", 2);
        store.SetInt("Levelindex", 2);
    }
    AudioManager::Instance().PlayBGM("BGM3");
    engine::Log::Info("完成两个关卡");
    // Replaces the "Sarrow" started above, now that both branches are done.
    if (tooth != nullptr) {
        tooth->Play("Happy", 0);
    }
    WaitToDoSomething::Instance().WaitForTimeToDo(kGameOverDelay, *this, [] {
        const MessageEntity over("食物健康", {});
        MessageCenter::DispatchMessage(MsgKeys::PLAY_GAMEOVER_ANIM, over);
    });
}

// Keeps a finished branch from being chosen again. A missing panel, object or button is passed
// over silently.
void FoodHealthMouseManager::DisableButton(const char* name) {
    engine::GameObject* panel = Level.Get();
    engine::GameObject* obj = panel != nullptr ? panel->FindDescendant(name) : nullptr;
    if (auto* button = obj != nullptr ? obj->GetComponent<engine::Button>() : nullptr) {
        button->SetInteractable(false);
    }
}

void FoodHealthMouseManager::StopListening() {
    // Zero means no listener is registered, so repeated calls do nothing.
    if (listener_ == 0) {
        return;
    }
    if (engine::SkeletonFigure* tooth = toothDB.Get()) {
        tooth->RemoveCompleteListener(listener_);
    }
    // Cleared even when the tooth is gone, so a stale id is never used later.
    listener_ = 0;
}
