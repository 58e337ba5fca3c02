/*
 * Turns game messages into score, letters and badges, and carries out the level change.
 * OnSetUIData brings the level and the goal; points then pass through Score, which updates the
 * label and the progress bar, and OnScore calls LoadLevel once the goal is met. Two flags gate
 * this flow: a continue lifts _isPlayOver, while _isLoadingLevel stays set, since the visit ends
 * in a scene reload. CountdownCtrl reports a lost level by calling LoadLevel directly.
 */
#include "game/minigames/basketball/UIBasketBallMgr.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/KeyValueStore.h"
#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/MessageCenter.h"
#include "game/core/TagsManager.h"
#include "game/core/WaitToDoSomething.h"
#include "game/minigames/basketball/BasketBall_CommonProgress.h"
#include "game/minigames/basketball/UITipsCtrl.h"

namespace {

// Registering and removing both build their delegate here from the same method and object, so that
// the one passed for removal can match the one registered.
template <auto Method>
DelMessageDelivery Handler(UIBasketBallMgr* self) {
    return DelMessageDelivery::Bind<Method>(self);
}

void SetText(engine::Text* label, int value) {
    if (label != nullptr) {
        label->text = std::to_string(value);
    }
}

}  // namespace

void UIBasketBallMgr::Awake() {
    MessageCenter::AddMsgListener(MsgKeys::SetUIData, Handler<&UIBasketBallMgr::OnSetUIData>(this));
    MessageCenter::AddMsgListener(MsgKeys::Score, Handler<&UIBasketBallMgr::OnScore>(this));
    MessageCenter::AddMsgListener(MsgKeys::CleanShot, Handler<&UIBasketBallMgr::OnCleanShot>(this));
    MessageCenter::AddMsgListener(MsgKeys::GetLetter, Handler<&UIBasketBallMgr::OnGetLetter>(this));
    MessageCenter::AddMsgListener(MsgKeys::FinishCurLevel, Handler<&UIBasketBallMgr::OnFinishCurLevel>(this));
    MessageCenter::AddMsgListener(MsgKeys::WVContinueBasketball, Handler<&UIBasketBallMgr::OnContinue>(this));
}

// Mirrors Awake pair by pair: a message added there needs its removal here, as the delegates point
// at this object.
void UIBasketBallMgr::OnDestroy() {
    MessageCenter::RemoveMsgListener(MsgKeys::SetUIData, Handler<&UIBasketBallMgr::OnSetUIData>(this));
    MessageCenter::RemoveMsgListener(MsgKeys::Score, Handler<&UIBasketBallMgr::OnScore>(this));
    MessageCenter::RemoveMsgListener(MsgKeys::CleanShot, Handler<&UIBasketBallMgr::OnCleanShot>(this));
    MessageCenter::RemoveMsgListener(MsgKeys::GetLetter, Handler<&UIBasketBallMgr::OnGetLetter>(this));
    MessageCenter::RemoveMsgListener(MsgKeys::FinishCurLevel,
                                     Handler<&UIBasketBallMgr::OnFinishCurLevel>(this));
    MessageCenter::RemoveMsgListener(MsgKeys::WVContinueBasketball,
                                     Handler<&UIBasketBallMgr::OnContinue>(this));
}

void UIBasketBallMgr::Start() {
    SetText(_txtCurScore.Get(), _curScore);
}

// Level and goal are read separately, so a message that lacks one of them leaves the earlier value
// in place.
void UIBasketBallMgr::OnSetUIData(const MessageEntity* msg) {
    if (msg == nullptr) {
        return;
    }
    if (const int* level = msg->Get<int>(0)) {
        _curLevel = *level;
        SetText(_txtCurLevel.Get(), _curLevel);
    }
    if (const int* goal = msg->Get<int>(1)) {
        _targetScore = *goal;
    }
    if (BasketBall_CommonProgress* bar = BasketBall_CommonProgress::Instance.Get()) {
        // The goal becomes the bar's full value, so raw scores can be passed to it: 2 points of 8
        // fill a quarter.
        bar->MaxProgress = static_cast<float>(_targetScore);
    }
    if (engine::GameObject* tips = _goTips.Get()) {
        tips->SetActive(true);
        if (auto* ctrl = tips->GetComponent<UITipsCtrl>()) {
            ctrl->ShowTips(_targetScore);
        }
    }
}

void UIBasketBallMgr::Score() {
    // The score stops at the goal, and surplus points change neither the label nor the bar.
    if (_curScore >= _targetScore) {
        return;
    }
    ++_curScore;
    SetText(_txtCurScore.Get(), _curScore);
    if (BasketBall_CommonProgress* bar = BasketBall_CommonProgress::Instance.Get()) {
        bar->SetProgress(static_cast<float>(_curScore));
    }
}

void UIBasketBallMgr::OnScore(const MessageEntity*) {
    if (_isPlayOver || _isLoadingLevel) {
        return;
    }
    Score();
    // Tested even if Score added nothing: when a clean shot has already brought the score to the
    // goal, the next Score message still finishes the level.
    if (_curScore >= _targetScore) {
        // This comes back to OnFinishCurLevel and closes play. The Countdown message after it
        // stops the clock, which could otherwise run out during the delay before the reload.
        MessageCenter::DispatchMessage(MsgKeys::FinishCurLevel, nullptr);
        const MessageEntity stop(std::nullopt, {false});
        MessageCenter::DispatchMessage(MsgKeys::Countdown, stop);
        LoadLevel(true, 3, false);
    }
}

void UIBasketBallMgr::OnCleanShot(const MessageEntity* msg) {
    if (_isPlayOver || _isLoadingLevel) {
        return;
    }
    if (engine::GameObject* badge = _goCleanShot.Get()) {
        ShowUIObj(*badge);
    }
    const int* index = msg != nullptr ? msg->Get<int>(0) : nullptr;
    // A message without an index becomes -1, which shows no time badge, but the point below still
    // counts.
    ShowAddTime(index != nullptr ? *index : -1);
    // Adds a point without testing the goal, which is left to OnScore. With a goal of 5 and a
    // score of 3, a clean shot makes 4 and a following Score message makes 5 and wins.
    Score();
}

void UIBasketBallMgr::ShowAddTime(int i) {
    engine::GameObject* badge = _goAddTime.Get();
    if (badge == nullptr || i < 0 || i >= static_cast<int>(_addTimeSprite.size())) {
        return;  // no such bonus: no badge
    }
    if (engine::GameObject* board = engine().FindWithTag(TagsManager::TAG_BACKBOARD)) {
        // Placed before the animation starts, because the later rise is relative: from 2 units
        // above the board's origin the badge climbs to 3.5.
        badge->transform().SetPosition(board->transform().position() + engine::Vec3{0, 2, 0});
    }
    if (auto* image = badge->GetComponent<engine::Image>()) {
        image->sprite = _addTimeSprite[static_cast<size_t>(i)];
    }
    ShowUIObj(*badge);
}

// Plays a badge in three linked steps: it grows to full size in 0.5 s, rises 1.5 units while
// fading for 1 s, and is then reset. It has to start at scale 0 for the growth to be seen. The
// callbacks hold a weak handle and look the object up again, since it may be gone by the time a
// tween completes.
void UIBasketBallMgr::ShowUIObj(engine::GameObject& go) {
    engine::Weak<engine::GameObject> weak(&go);
    engine::Tweens::Scale(go.transform(), 1.0f, 0.5f).SetEase(engine::Ease::OutBack).OnComplete([weak] {
        engine::GameObject* obj = weak.Get();
        if (obj == nullptr) {
            return;
        }
        engine::Tweens::MoveY(obj->transform(), 1.5f, 1).SetRelative();
        if (auto* image = obj->GetComponent<engine::Image>()) {
            engine::Tweens::Fade(*image, 0, 1).OnComplete([weak] {
                engine::GameObject* o = weak.Get();
                if (o == nullptr) {
                    return;
                }
                // Prepares the next showing: scale 0 hides the badge, and white undoes the fade,
                // without which it would grow back transparent.
                o->transform().SetPosition({0, 0, 0});
                o->transform().SetLocalScale({0, 0, 0});
                if (auto* img = o->GetComponent<engine::Image>()) {
                    img->SetColor(engine::Color::White());
                }
            });
        }
    });
}

void UIBasketBallMgr::OnGetLetter(const MessageEntity* msg) {
    if (_isPlayOver || msg == nullptr || !msg->Key) {
        return;
    }
    // A slot is filled when the message key contains its name. Filled slots are skipped and the
    // loop stops at the first match, so with two slots of the same name the first message fills
    // one and the second message the other.
    for (const engine::Weak<engine::GameObject>& weak : _letters) {
        engine::GameObject* slot = weak.Get();
        if (slot == nullptr || slot->activeSelf() || msg->Key->find(slot->name()) == std::string::npos) {
            continue;
        }
        slot->SetActive(true);
        engine::Tweens::PunchScale(slot->transform(), {0.2f, 0.2f, 0}, 0.3f, 10, 1);
        break;
    }
}

void UIBasketBallMgr::OnFinishCurLevel(const MessageEntity*) {
    _isPlayOver = true;
}

void UIBasketBallMgr::OnContinue(const MessageEntity*) {
    _isPlayOver = false;
}

void UIBasketBallMgr::LoadLevel(bool isNextLevel, float delay, bool isGetFourLetters) {
    if (_isLoadingLevel) {
        engine::Log::Info("本关已经结束");
        return;
    }
    // Set before the delay starts, so that a second call during the wait or the fade cannot count
    // the level up again or queue another reload.
    _isLoadingLevel = true;
    if (isNextLevel) {
        // The new level is stored at once, ahead of the delay and the reload. A retry writes
        // nothing, so the stored number stays as it was.
        ++_curLevel;
        engine().store().SetInt(kLevelKey, _curLevel);
        engine::Log::Info("过关，下一关 {}", _curLevel);
        if (!isGetFourLetters) {
            if (engine::GameObject* victory = _victoryUI.Get()) {
                victory->SetActive(true);
            }
        }
    } else {
        engine::Log::Info("失败，重玩第 {} 关", _curLevel);
        if (engine::GameObject* defeat = _defeatUI.Get()) {
            defeat->SetActive(true);
        }
    }
    WaitToDoSomething::Instance().WaitForTimeToDo(delay, *this, [this] { FadeMaskAndReload(); });
}

// Fades the mask in and reloads when the fade completes; with no mask or no image on it, the
// reload happens immediately.
void UIBasketBallMgr::FadeMaskAndReload() {
    engine::GameObject* mask = _mask.Get();
    auto* image = mask != nullptr ? mask->GetComponent<engine::Image>() : nullptr;
    auto reload = [this] {
        if (auto* canvas = gameObject().GetComponent<engine::Canvas>()) {
            canvas->sortOrder = 100;
        }
        // Pending timed actions are dropped before the reload, so that they do not run on objects
        // of the scene being left.
        WaitToDoSomething::Instance().CancelAll();
        engine().ReloadActiveScene();
    };
    if (image == nullptr) {
        reload();
        return;
    }
    // The mask object has to be active before the fade, or the picture would not be seen covering
    // the screen.
    mask->SetActive(true);
    engine::Tweens::Fade(*image, 1, kMaskFade).OnComplete(reload);
}
