/*
 * Runs the level as three steps, each announced by a message and started only when the shared
 * step-diagram flag comes up. Announce() stores the step number, and Update() consumes the flag
 * and starts that step. Messages from the pieces and the braces drive the way onwards: the count
 * of piece messages announces steps 2 and 3, and the braces' message brings the gear.
 */
#include "game/levels/dental/DentalBeautyManager.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"
#include "game/audio/AudioManager.h"
#include "game/audio/VoiceManager.h"
#include "game/core/MessageCenter.h"
#include "game/core/WaitToDoSomething.h"
#include "game/hints/Finger_Tips.h"
#include "game/hints/StepDiagram.h"
#include "game/levels/dental/DentalGamesTools.h"

namespace {

constexpr float kTrayInSeconds = 0.5f;
constexpr float kTrayOutSeconds = 1.0f;
constexpr float kLaserUpSeconds = 0.5f;
// The finger shows the first gap a little after the tray has come in.
constexpr float kFingerDelay = 0.7f;
constexpr float kFingerSeconds = 1.5f;
constexpr engine::Vec2 kFingerFromGap{0.8f, -0.3f};

void SetStepActive(const engine::Weak<engine::GameObject>& obj, bool active) {
    if (engine::GameObject* o = obj.Get()) {
        o->SetActive(active);
    }
}

}  // namespace

void DentalBeautyManager::Start() {
    if (VoiceManager* voices = VoiceManager::Instance.Get()) {
        voices->PlayVoices({"牙齿还可以美容哦，窟牙和牙齿美白都是牙齿美容项目"});
    }
    // The flag outlives scenes: an announcement of an earlier level must not start this level's tray.
    StepDiagram::stepdiagrambool = false;
    // Has to follow the clearing of the flag, which could otherwise wipe out the signal for this
    // very step.
    Announce(1);
    SetStepActive(_Toothfilling, true);
    SetStepActive(_Correctteeth, false);
    MessageCenter::AddMsgListener(MsgKeys::OnBrokenTeethManager,
                                  DelMessageDelivery::Bind<&DentalBeautyManager::OnBrokenTeethManager>(this));
    MessageCenter::AddMsgListener(MsgKeys::OnGearManager,
                                  DelMessageDelivery::Bind<&DentalBeautyManager::OnGearManager>(this));
}

void DentalBeautyManager::OnDestroy() {
    MessageCenter::ClearMsgListener();
}

void DentalBeautyManager::Update() {
    if (!StepDiagram::stepdiagrambool) {
        return;
    }
    // Taken down at once, so one finished diagram starts its step once and not on every frame.
    StepDiagram::stepdiagrambool = false;
    switch (_stepdiagram) {
        case 1:
            MoveTray(kTrayInX, kTrayInSeconds);
            WaitToDoSomething::Instance().WaitForTimeToDo(kFingerDelay, *this, [this] {
                // Looked up when the delay is over, as the gap may be gone by then. For a gap at
                // (2, 1) the finger shows at (2.8, 0.7).
                const engine::GameObject* gap = _brokenpoint.Get();
                if (gap == nullptr) {
                    return;
                }
                const engine::Vec2 to = gap->transform().position().xy() + kFingerFromGap;
                Finger_Tips::Instance().ShowFinger(to, kFingerSeconds, true);
            });
            break;
        case 2:
            if (engine::GameObject* laser = _laser.Get()) {
                engine::Tweens::MoveY(laser->transform(), kLaserUpY, kLaserUpSeconds);
            }
            break;
        case 3:
            SetStepActive(_Correctteeth, true);
            // The braces note their position as they first show and add a shift of 10 to find
            // their place on the tray. That is the way from kTrayOutX to kTrayInX, -17 to -7, so
            // they must be shown before the tray moves, while it is still out.
            SetStepActive(_correct, true);
            MoveTray(kTrayInX, kTrayInSeconds);
            break;
        default:
            break;
    }
}

void DentalBeautyManager::OnBrokenTeethManager(const MessageEntity*) {
    _brokenteeth += 1;
    engine::Log::Info("美容进度{}", _brokenteeth);
    AudioManager::Instance().PlayEffect("点击音效2");
    // The laser comes only after the third message, so the first three are pieces being set and
    // the next three are pieces being bonded. Testing for equality makes each change happen once.
    if (_brokenteeth == 3) {
        Announce(2);
        MoveTray(kTrayOutX, kTrayOutSeconds);
    } else if (_brokenteeth == 6) {
        // The stage goes with the laser in it, held or not: no release comes to stop its sound.
        dentaltools::StopLoop("激光");
        Announce(3);
        engine::Log::Info("修复完成");
        SetStepActive(_Toothfilling, false);
    }
}

// The braces send this message with a null entity, so the parameter must not be read.
void DentalBeautyManager::OnGearManager(const MessageEntity*) {
    MoveTray(kTrayOutX, kTrayOutSeconds);
    // The gear starts listening when it is enabled, and the braces send their name straight after
    // this handler returns. Showing the gear later would lose that name.
    SetStepActive(_gear, true);
}

void DentalBeautyManager::Announce(int step) {
    // Stored before the message goes out, so the right step is known however soon the flag comes
    // up.
    _stepdiagram = step;
    const MessageEntity msg(std::nullopt, {std::string("Step") + std::to_string(step)});
    MessageCenter::DispatchMessage(MsgKeys::OnPlayDBStepDiagram, msg);
}

void DentalBeautyManager::MoveTray(float x, float seconds) {
    if (engine::GameObject* tray = _tray.Get()) {
        engine::Tweens::MoveX(tray->transform(), x, seconds);
    }
}
