#include "game/hints/StepDiagram.h"

#include "engine/anim/SkeletonFigure.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"
#include "game/audio/AudioManager.h"
#include "game/core/MessageCenter.h"
#include "game/core/WaitToDoSomething.h"

void StepDiagram::Awake() {
    MessageCenter::AddMsgListener(kMessage,
                                  DelMessageDelivery::Bind<&StepDiagram::OnPlayDBStepDiagram>(this));
}

void StepDiagram::OnDestroy() {
    // A level left before its end never empties the bus; a handler left behind would outlive the panel.
    MessageCenter::RemoveMsgListener(kMessage,
                                     DelMessageDelivery::Bind<&StepDiagram::OnPlayDBStepDiagram>(this));
    StopListening();
}

void StepDiagram::OnPlayDBStepDiagram(const MessageEntity* msg) {
    // A new announcement while one plays starts over: the old step may neither end it nor be tapped
    // away during the new drop.
    inputbool = false;
    StopListening();
    DownTweening(0);
    const std::string* step = msg != nullptr ? msg->Get<std::string>(0) : nullptr;
    std::string name = step != nullptr ? *step : std::string();
    WaitToDoSomething::Instance().WaitForTimeToDo(0.5f, *this, [this, name = std::move(name)] {
        PlayStepAnimation(name);
        stepdiagrambool = false;
        inputbool = true;
    });
}

void StepDiagram::DownTweening(float y) {
    engine::Log::Info("步骤图向下");
    AudioManager::Instance().PlayEffect("其他物品2");
    _move.Kill();
    _move = engine::Tweens::MoveY(transform(), y, 0.7f).SetEase(engine::Ease::OutBack);
}

void StepDiagram::UpTweening() {
    engine::Log::Info("步骤图向上");
    StopListening();
    _move.Kill();
    _move = engine::Tweens::MoveY(transform(), kHiddenY, 0.5f);
}

void StepDiagram::PlayStepAnimation(const std::string& name) {
    StopListening();
    engine::GameObject* first = gameObject().child(0);
    engine::SkeletonFigure* figure =
        first != nullptr ? first->GetComponent<engine::SkeletonFigure>() : nullptr;
    _stepdiagram = figure;
    if (figure == nullptr) {
        engine::Log::Warning("步骤图没有动画: {}", name);
        return;
    }
    if (!figure->Play(name, 1)) {
        return;
    }
    // The figure is the panel's child and dies with it, so the captured panel outlives the handler.
    _completeListener = figure->AddCompleteListener(
        [this](engine::SkeletonFigure&, const std::string&) { OnStepComplete(); });
}

void StepDiagram::OnStepComplete() {
    inputbool = false;
    stepdiagrambool = true;
    UpTweening();
}

void StepDiagram::Update() {
    // A tap on an open pause panel (or any modal panel) is the panel's, not the announcement's.
    const engine::Input& in = engine().input();
    if (in.GetMouseButtonDown() && inputbool && !in.modalOpen()) {
        inputbool = false;
        StopListening();
        stepdiagrambool = true;
        UpTweening();
    }
}

void StepDiagram::StopListening() {
    if (_completeListener != 0) {
        if (engine::SkeletonFigure* figure = _stepdiagram.Get()) {
            figure->RemoveCompleteListener(_completeListener);
        }
        _completeListener = 0;
    }
}
