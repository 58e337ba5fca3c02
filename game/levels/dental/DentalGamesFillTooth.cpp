/*
 * Runs the level from one running count of finished jobs. OnAddToothFill raises the count and at a
 * milestone starts or schedules the next stage; Announce then records the step and asks for its
 * diagram. When StepDiagram::stepdiagrambool turns true, Update unlocks what belongs to the
 * recorded step. So a normal step travels from count to delay, diagram, flag and tool, with
 * _toothscount and _stepdiagram as the controller's own state. The count does not know who sent a
 * message, so a job that sent twice would bring the milestones too early.
 */
#include "game/levels/dental/DentalGamesFillTooth.h"

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/Tweens.h"
#include "game/audio/AudioManager.h"
#include "game/audio/VoiceManager.h"
#include "game/core/MessageCenter.h"
#include "game/core/WaitToDoSomething.h"
#include "game/hints/StepDiagram.h"
#include "game/levels/dental/DentalGamesLeftHand.h"
#include "game/levels/dental/DentalGamesTools.h"
#include "game/shell/LevelManager.h"

namespace {

constexpr float kStepDelay = 1.0f;
constexpr float kTrayStepDelay = 2.0f;
constexpr float kGameOverDelay = 2.0f;
constexpr float kFillTrayInSeconds = 0.5f;
constexpr float kFillTrayOutSeconds = 1.0f;

void SetToolActive(const engine::Weak<engine::GameObject>& obj, bool active) {
    if (engine::GameObject* o = obj.Get()) {
        o->SetActive(active);
    }
}

void PlaySparkle(const engine::Weak<engine::ParticleSystem>& sparkle) {
    if (engine::ParticleSystem* ps = sparkle.Get()) {
        ps->gameObject().SetActive(true);
        ps->Play();
    }
}

}  // namespace

void DentalGamesFillTooth::Start() {
    if (VoiceManager* voices = VoiceManager::Instance.Get()) {
        voices->PlayVoices({"牙齿生病了就要去牙医诊所"});
    }
    MessageCenter::AddMsgListener(MsgKeys::OnAddToothFill,
                                  DelMessageDelivery::Bind<&DentalGamesFillTooth::OnAddToothFill>(this));
    Hint(4);
    Hint(5);
    // The flag outlives scenes: a level left during an announcement must not bring the drill before the
    // first diagram is over.
    StepDiagram::stepdiagrambool = false;
    Announce(1);
}

void DentalGamesFillTooth::OnDestroy() {
    MessageCenter::ClearMsgListener();
}

void DentalGamesFillTooth::Update() {
    if (!StepDiagram::stepdiagrambool) {
        return;
    }
    // Cleared before the switch, so one finished diagram unlocks one step and does not unlock it
    // again on the next frame.
    StepDiagram::stepdiagrambool = false;
    switch (_stepdiagram) {
        case 1:
            DentalGamesLeftHand::Instance().UpMove();
            break;
        case 2:
            DentalGamesLeftHand::Instance().UpMove();
            SetToolActive(_needle, true);
            break;
        case 3:
            DentalGamesLeftHand::Instance().UpMove();
            SetToolActive(_fillers, true);
            break;
        case 4:
            DentalGamesLeftHand::Instance().UpMove();
            SetToolActive(_clips, true);
            break;
        case 5:
            if (engine::GameObject* tray = _tray.Get()) {
                tray->SetActive(true);
                engine::Tweens::MoveX(tray->transform(), kTrayInX, kFillTrayInSeconds);
            }
            for (const auto& tooth : _niceteeth) {
                SetToolActive(tooth, true);
            }
            break;
        default:
            break;
    }
}

void DentalGamesFillTooth::OnAddToothFill(const MessageEntity*) {
    _toothscount += 1;
    engine::Log::Info("补牙进度{}", _toothscount);
    // Milestones are running totals: 2 cavities drilled, then 2 shots make 4, then 2 cavities of 2
    // layers make 8. The counts between, such as 5 to 7, reach the default and change nothing.
    switch (_toothscount) {
        case 2:
            dentaltools::StopLoop("激光");
            FinishStep(2, 0, 1, _drillers);
            break;
        case 4:
            FinishStep(3, 0, 1, _needle);
            break;
        case 8:
            dentaltools::StopLoop("抹平");
            FinishStep(4, 2, 3, _fillers);
            break;
        case 10:
            // This step has no sparkle and no spots to hint, so it bypasses FinishStep and waits 2
            // s rather than 1.
            WaitToDoSomething::Instance().WaitForTimeToDo(kTrayStepDelay, *this, [this] {
                Announce(5);
                SetToolActive(_clips, false);
            });
            break;
        case 12:
            if (engine::GameObject* tray = _tray.Get()) {
                engine::Tweens::MoveX(tray->transform(), kTrayOutX, kFillTrayOutSeconds);
            }
            // The gear comes at once, with no diagram before it, so _stepdiagram stays at 5.
            SetToolActive(_gear, true);
            break;
        case 14:
            LevelManager::RaiseLevelindex(engine(), kLevelindex);
            AudioManager::Instance().PlayEffect("闪亮2");
            PlaySparkle(_texiaos[0]);
            WaitToDoSomething::Instance().WaitForTimeToDo(kGameOverDelay, *this, [] {
                const MessageEntity over(kLevelKey, {});
                MessageCenter::DispatchMessage(MsgKeys::PLAY_GAMEOVER_ANIM, over);
            });
            break;
        default:
            break;
    }
}

void DentalGamesFillTooth::FinishStep(int nextStep, int tipA, int tipB,
                                      engine::Weak<engine::GameObject> oldTool) {
    PlaySparkle(_texiaos[1]);
    AudioManager::Instance().PlayEffect("闪亮1");
    // oldTool is captured by value as a weak handle: if the tool is destroyed during the delay,
    // SetToolActive finds nothing and does nothing. Until the delay ends the old tool stays
    // active.
    WaitToDoSomething::Instance().WaitForTimeToDo(kStepDelay, *this, [this, nextStep, tipA, tipB, oldTool] {
        Announce(nextStep);
        Hint(tipA);
        Hint(tipB);
        SetToolActive(oldTool, false);
    });
}

void DentalGamesFillTooth::Announce(int step) {
    // Recorded before the message goes out, so Update finds the right step however soon the flag
    // is raised. Step 2 is sent as "Step2".
    _stepdiagram = step;
    const MessageEntity msg(std::nullopt, {std::string("Step") + std::to_string(step)});
    MessageCenter::DispatchMessage(MsgKeys::OnPlayDBStepDiagram, msg);
}

void DentalGamesFillTooth::Hint(int tip) {
    // tip must lie in 0 to 5, as the array access is unchecked; an empty handle simply gives no
    // hint.
    if (engine::GameObject* spot = _tips[static_cast<size_t>(tip)].Get()) {
        dentaltools::ShowClickHint(*spot);
    }
}
