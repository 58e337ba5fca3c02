/*
 * Keeps the level's clock and ends play when it runs out. A Countdown message switches the clock
 * on or off, and Update then takes off one second at a time. At 0, TimeOut announces the end of
 * play and either opens the continue dialog or goes to GameFail, which hands the retry to
 * UIBasketBallMgr. The WVExitBasketball message leads to the same GameFail.
 */
#include "game/minigames/basketball/CountdownCtrl.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include "game/core/MessageCenter.h"
#include "game/core/TagsManager.h"
#include "game/minigames/basketball/UIBasketBallMgr.h"
#include "game/services/WatchVideoContinue.h"

namespace {
// Where the label stands from the backboard's origin, world units.
constexpr engine::Vec3 kOffset{0.75f, 0.75f, 0};
}  // namespace

void CountdownCtrl::Awake() {
    MessageCenter::AddMsgListener(MsgKeys::Countdown,
                                  DelMessageDelivery::Bind<&CountdownCtrl::OnCountdown>(this));
    MessageCenter::AddMsgListener(MsgKeys::CleanShot,
                                  DelMessageDelivery::Bind<&CountdownCtrl::OnCleanShot>(this));
    MessageCenter::AddMsgListener(MsgKeys::WVExitBasketball,
                                  DelMessageDelivery::Bind<&CountdownCtrl::OnWVExitBasketball>(this));
}

// Each message and method pair from Awake has to be removed here, or the message centre would keep
// a delegate to a destroyed object.
void CountdownCtrl::OnDestroy() {
    MessageCenter::RemoveMsgListener(MsgKeys::Countdown,
                                     DelMessageDelivery::Bind<&CountdownCtrl::OnCountdown>(this));
    MessageCenter::RemoveMsgListener(MsgKeys::CleanShot,
                                     DelMessageDelivery::Bind<&CountdownCtrl::OnCleanShot>(this));
    MessageCenter::RemoveMsgListener(MsgKeys::WVExitBasketball,
                                     DelMessageDelivery::Bind<&CountdownCtrl::OnWVExitBasketball>(this));
}

void CountdownCtrl::Start() {
    _txtTime = gameObject().GetComponentInChildren<engine::Text>(true);
}

void CountdownCtrl::ShowTime() {
    if (engine::Text* txt = _txtTime.Get()) {
        txt->text = std::to_string(TotalTime);
    }
}

void CountdownCtrl::Update() {
    engine::GameObject* board = _backBoard.Get();
    // A board that is being destroyed counts as gone, so the label moves on to its replacement.
    // The frame that searches leaves the label where it is.
    if (board == nullptr || board->IsDestroying()) {
        _backBoard = engine().FindWithTag(TagsManager::TAG_BACKBOARD);
    } else {
        transform().SetPosition(board->transform().position() + kOffset);
    }
    // The check on TotalTime stops the ticking after 0, so TimeOut does not run again unless time
    // is added from outside.
    if (_isStartCountdown && TotalTime > 0) {
        _timer -= engine().time().deltaTime;
        if (_timer <= 0) {
            // The timer restarts at a full second, so one frame takes off at most one second,
            // however long it lasted.
            _timer = 1;
            --TotalTime;
            ShowTime();
            if (TotalTime == 0) {
                TimeOut();
            }
        }
    }
}

void CountdownCtrl::TimeOut() {
    engine::Log::Info("时间到");
    // Sent before the dialog or the defeat, because it makes UIBasketBallMgr ignore balls that are
    // still in the air.
    MessageCenter::DispatchMessage(MsgKeys::FinishCurLevel, nullptr);
    if (IsWatchVedio) {
        ++_watchVedioCount;
        // With a dialog present, the level now waits for its answer. Without one, control falls
        // through to GameFail.
        if (_watchVedioCount == 1) {
            if (WatchVideoContinue* dialog = WatchVideoContinue::Instance.Get()) {
                dialog->SetContinueUI(0, true);
                return;
            }
        }
    }
    GameFail();
}

void CountdownCtrl::OnCountdown(const MessageEntity* msg) {
    if (msg == nullptr) {
        return;
    }
    if (const bool* run = msg->Get<bool>(0)) {
        _isStartCountdown = *run;
    }
}

void CountdownCtrl::OnCleanShot(const MessageEntity* msg) {
    // A ball still in the air when the time ran out brings no time back: play is over until a continue.
    if (msg == nullptr || TotalTime <= 0) {
        return;
    }
    const int* index = msg->Get<int>(0);
    if (index == nullptr) {
        return;
    }
    static constexpr int kBonus[] = {2, 4, 8};
    if (*index >= 0 && *index < 3) {
        // With 10 s left, index 2 makes 18. The label is not redrawn here, so it next changes at
        // the following tick, to 17.
        TotalTime += kBonus[*index];
    }
}

void CountdownCtrl::OnWVExitBasketball(const MessageEntity*) {
    GameFail();
}

void CountdownCtrl::GameFail() {
    if (engine::GameObject* canvas = engine().Find(UIBasketBallMgr::kObjectName)) {
        if (auto* ui = canvas->GetComponent<UIBasketBallMgr>()) {
            ui->LoadLevel(false, 3, false);
        }
    }
}
