/*
 * Runs the shot game's time bar and the end of a round. SetProgress refills the bar and starts it,
 * and Update drains it each frame while ResetProgress crops the picture to match. Once the bar is
 * used up, Update slows time and shows the mask until the ball has fallen, then offers another
 * game. _iscurProgress links the phases: the first draining frame after a refill sets it, and the
 * end of the round clears it.
 */
#include "game/minigames/shotgame/NormalProgress.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/UISystem.h"
#include "game/audio/AudioManager.h"
#include "game/core/MessageCenter.h"
#include "game/minigames/shotgame/ShotGameBasketball.h"
#include "game/minigames/shotgame/ShotGameManager.h"

void NormalProgress::Awake() {
    Instance = this;
}

void NormalProgress::Start() {
    _basketball = engine().Find("篮球");
    MessageCenter::AddMsgListener(MsgKeys::WVContinueShotGame,
                                  DelMessageDelivery::Bind<&NormalProgress::OnContinue>(this));
}

void NormalProgress::OnDestroy() {
    // Bound to the same method and object as in Start, so this takes off the listener added there
    // before the object goes.
    MessageCenter::RemoveMsgListener(MsgKeys::WVContinueShotGame,
                                     DelMessageDelivery::Bind<&NormalProgress::OnContinue>(this));
}

void NormalProgress::OnContinue(const MessageEntity*) {
    SetProgress();
}

void NormalProgress::SetProgress() {
    // Cleared so that the next Update runs its once-per-refill block, which lifts the slow motion
    // and hides the mask.
    _iscurProgress = false;
    if (engine::GameObject* ball = _basketball.Get()) {
        if (auto* b = ball->GetComponent<ShotGameBasketball>()) {
            b->_isballStart = true;
            b->SetBasketBoxCollider(true);
        }
    }
    if (ShotGameManager* manager = ShotGameManager::Instance.Get()) {
        manager->SetSuspendbtn(true);
    }
    _isStart = true;
    _targetProgress = _curProgress = MaxProgress;
}

void NormalProgress::Update() {
    if (!_isStart) {
        return;
    }
    engine::Engine& e = engine();
    if (_curProgress > 0.15f) {
        _curProgress -= e.time().deltaTime * Speed * _speed;
        ResetProgress();
        if (!_iscurProgress) {
            _isAudio = true;
            // The refill ends a time-up's slow motion; the short one of a clean shot ends with its zoom.
            if (ShotGameBasketball::_isSentryball) {
                e.SetTimeScale(1);
            }
            ShotGameBasketball::_isSentryball = false;
            _iscurProgress = true;
            if (engine::Image* mask = _mask.Get()) {
                mask->gameObject().SetActive(false);
            }
            FadeMask(0, 0.2f);
        }
        return;
    }
    // Held below the 0.15 threshold, so later frames keep coming to the time-up part until a
    // refill raises it.
    _curProgress = 0.1f;
    // issuspend() is true while the game runs and false in a pause. Without a manager the time-up
    // goes on.
    const ShotGameManager* manager = ShotGameManager::Instance.Get();
    // A pause holds the time-up where it is: its time scale of 0 stays until the resume.
    if (!_iscurProgress || (manager != nullptr && !manager->issuspend())) {
        return;
    }
    engine::GameObject* ballObject = _basketball.Get();
    ShotGameBasketball* ball =
        ballObject != nullptr ? ballObject->GetComponent<ShotGameBasketball>() : nullptr;
    if (ball != nullptr) {
        ball->_isballStart = false;
    }
    ShotGameBasketball::_isSentryball = true;
    if (engine::Image* mask = _mask.Get()) {
        mask->gameObject().SetActive(true);
    }
    // This part repeats every frame until the ball has fallen. FadeMask drops the fade before it,
    // so fades do not pile up, and _isAudio lets the sound and the log line through once per
    // time-up.
    FadeMask(0.8f, 0.5f);
    e.SetTimeScale(kTimeUpScale);
    if (_isAudio) {
        _isAudio = false;
        engine::Log::Info("时间条用完：慢动作");
        AudioManager::Instance().PlayEffect("时间到", false);
    }
    if (ballObject != nullptr && ballObject->transform().position().y <= kFallenY) {
        _isAudio = true;
        if (ball != nullptr) {
            ball->SetBasketBoxCollider(false);
            ball->StopTexiao();
        }
        e.SetTimeScale(1);
        // Keeps later frames out of the time-up part; otherwise the again button would be set anew
        // each frame until the next refill.
        _iscurProgress = false;
        engine::Log::Info("篮球落地：游戏结束");
        if (ShotGameManager* m = ShotGameManager::Instance.Get()) {
            m->SetSuspendbtn(false);
            m->SetAgainBtn(true);
        }
    }
}

void NormalProgress::ResetProgress() {
    engine::Image* img = _img.Get();
    if (img == nullptr) {
        return;
    }
    // Kept from the first call only, because the crop below replaces img->sprite and a later read
    // would get the shortened picture.
    if (_fullSprite.empty()) {
        _fullSprite = img->sprite;  // the whole picture, as laid out
    }
    if (_fullSprite.empty()) {
        return;
    }
    engine::Vec2 size;
    if (engine::UISystem* ui = engine::UISystem::Current()) {
        size = ui->SpriteSize(engine::Sprite{_fullSprite.texture});
    }
    const int height = static_cast<int>(size.y);
    // With a picture 200 high and half of MaxProgress left, h is 100. The limits below keep it
    // between 1 and the picture's height, so the rectangle is never empty.
    int h = static_cast<int>(_curProgress * size.y / MaxProgress);
    if (h <= 0) {
        h = 1;
    }
    h = std::min(h, std::max(height, 1));
    const int w = size.x < 2 ? 1 : static_cast<int>(size.x);
    // The bar keeps its bottom part: the rectangle (0, 0, w, h) from the picture's bottom-left corner.
    img->SetSpriteFromTextureRect(_fullSprite.texture, {0, 0, w, h});
    img->sprite.pivot = {0.5f, 0.5f};
    img->SetNativeSize();
}

void NormalProgress::Setballrb(bool b) {
    if (engine::Image* mask = _mask.Get()) {
        mask->gameObject().SetActive(b);
    }
    // The fade towards full alpha starts whether b shows or hides the mask.
    FadeMask(1, 0.1f);
}

void NormalProgress::FadeMask(float alpha, float duration) {
    if (engine::Image* mask = _mask.Get()) {
        // The old fade goes first, or two tweens would pull the mask's alpha to different values.
        engine::Tweens::Kill(*mask);
        engine::Tweens::Fade(*mask, alpha, duration);
    }
}
