/*
 * Runs a round of the game: baskets, score, record, pause and the fail panel. A scored shot
 * arrives through AddMark, directly or by way of CreateBallUI, and the ball then calls
 * CreateBasket for the other side. The buttons wired in Start lead to pause, restart, return and
 * continue, while the exit message and the end of the game meet in SetAgainBtn. Pausing sets the
 * engine's time scale to 0, so resume, restart, return and continue each set it back to 1.
 */
#include "game/minigames/shotgame/ShotGameManager.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/KeyValueStore.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/audio/AudioManager.h"
#include "game/core/MessageCenter.h"
#include "game/minigames/shotgame/JumpingNumberTextComponent.h"
#include "game/minigames/shotgame/NormalProgress.h"
#include "game/minigames/shotgame/ShotGameBasketball.h"
#include "game/services/HostBridge.h"
#include "game/services/UI_ShowAd.h"
#include "game/services/WatchVideoContinue.h"
#include "game/shell/SceneMgr.h"

namespace {

constexpr float kCarWaitX = -7.5f;
constexpr float kCarGoneX = -30;
constexpr engine::Vec3 kCarStart{14, 2.1f, 0};
constexpr float kCarSpeed = 4;  // world units per second

// Accepts null, as ParentOf does, so the two can be chained on editor references that were left
// unset or whose object is gone.
void SetShown(engine::GameObject* object, bool shown) {
    if (object != nullptr) {
        object->SetActive(shown);
    }
}

engine::GameObject* ParentOf(const engine::Component* c) {
    return c != nullptr ? c->gameObject().parent() : nullptr;
}

template <class C>
engine::Transform* TransformOf(const engine::Weak<C>& c) {
    return c ? &c->gameObject().transform() : nullptr;
}

}  // namespace

void ShotGameManager::Awake() {
    Instance = this;
}

void ShotGameManager::Start() {
    // The buzzer flag is static; a game left at time-up must not make this game's first basket one.
    ShotGameBasketball::_isSentryball = false;
    engine::Engine& e = engine();
    // Physics runs in steps of 0.02 seconds, 50 per second of scaled time.
    e.time().fixedDeltaTime = 0.02f;
    AudioManager::Instance().PlayBGM("BGM_2");
    _highestrecord = e.store().GetInt(kRecordKey, 0);
    engine::Log::Info("投篮游戏开始：得分 {}，最高纪录 {}", _mark, _highestrecord);
    // A factor of 1 keeps X at its initial 1: the first basket comes from the right, where the
    // ball's initial positive side force sends it.
    CreateBasket(1);
    if (engine::Button* b = _suspendbtn[0].Get()) {
        b->onClick.Add([this] { OnSuspend(); });
    }
    // The restart buttons of the pause panel and the fail panel share one handler, as do the two
    // return buttons below.
    for (const engine::Weak<engine::Button>& restart : {_suspendbtn[1], _againbtn}) {
        if (engine::Button* b = restart.Get()) {
            b->onClick.Add([this] { OnRestart(); });
        }
    }
    for (const engine::Weak<engine::Button>& back : {_suspendbtn[2], _returnbtn}) {
        if (engine::Button* b = back.Get()) {
            b->onClick.Add([this] { OnReturn(); });
        }
    }
    if (engine::Button* b = _continuebtn.Get()) {
        b->onClick.Add([this] { OnContinue(); });
    }
    MessageCenter::AddMsgListener(MsgKeys::WVExitShotGame,
                                  DelMessageDelivery::Bind<&ShotGameManager::OnExit>(this));
}

// Takes back the listener added in Start, with the same binding, so that the message centre isn't
// left calling a destroyed manager.
void ShotGameManager::OnDestroy() {
    MessageCenter::RemoveMsgListener(MsgKeys::WVExitShotGame,
                                     DelMessageDelivery::Bind<&ShotGameManager::OnExit>(this));
}

// After a declined video offer this is the second call for the same game over; the counter in
// SetAgainBtn is past 1 by then, so the fail panel opens.
void ShotGameManager::OnExit(const MessageEntity*) {
    SetAgainBtn(true);
}

void ShotGameManager::CreateBasket(int a) {
    // X holds the side as 1 or -1. With X = 1 and a = -1 the basket starts at x = -10, is mirrored
    // by a negative x scale and slides to -5. The side changes even if the prefab can't be
    // created.
    X *= a;
    engine::Engine& e = engine();
    const float y = e.random().Range(kBasketMinY, kBasketMaxY);
    const float side = static_cast<float>(X);
    engine::GameObject* basket =
        e.Instantiate(_basket, engine::Vec3{kBasketStartX * side, y, 0}, engine::Quat{}, nullptr);
    if (basket == nullptr) {
        return;
    }
    // The hoop is kept so that SetAgainBtn can switch its collider off and on.
    _Basket = basket->FindChild("篮板 2/篮筐");
    engine::Vec3 scale = basket->transform().localScale();
    scale.x *= side;
    basket->transform().SetLocalScale(scale);
    engine::Tweens::MoveX(basket->transform(), kBasketRestX * side, 1.5f);
}

void ShotGameManager::CreateBallUI(int index) {
    // The n-th special shot in a row scores n + 1: 2, then 3, then 4, and the badge shows the same
    // number. The value passed on is therefore at least 2 and never sets off the streak reset that
    // AddMark does for 1.
    ++_TexiaoMark;
    if (engine::Text* streak = _TexiaoMarkUI.Get()) {
        SetShown(ParentOf(streak), true);
        streak->text = std::to_string(_TexiaoMark + 1);
    }
    AddMark(_TexiaoMark + 1);
    // An index outside the array only means no banner; the points are already counted.
    if (index >= 0 && index < static_cast<int>(_ballUI.size())) {
        if (engine::GameObject* banner = _ballUI[static_cast<size_t>(index)].Get()) {
            ShowBanner(*banner);
        }
    }
}

void ShotGameManager::ShowBanner(engine::GameObject& banner) {
    engine::Transform& t = banner.transform();
    // Drops the tweens of an earlier showing, so a banner called again too soon starts afresh from
    // the left. It slides in for 0.5 seconds, rests until second 1 and then leaves to the right.
    engine::Tweens::Kill(t);
    const engine::Vec3 at = t.localPosition();
    t.SetLocalPosition({-332, at.y, 0});
    engine::Tweens::LocalMoveX(t, 0, 0.5f);
    engine::Tweens::LocalMoveX(t, 1442, 0.5f).SetDelay(1);
}

void ShotGameManager::AddMark(int mark) {
    _mark += mark;
    engine::Log::Info("加分 {}，得分 {}", mark, _mark);
    if (NormalProgress* bar = NormalProgress::Instance.Get()) {
        // The bar drains faster as the score grows: 0.6 up to 5 points, 0.8 at 6 and 1.0 from 7
        // on.
        bar->SetSpeed(_mark <= 5 ? 0.6f : _mark == 6 ? 0.8f : 1.0f);
    }
    // Must run before the record is raised below, since afterwards the score can't be above it.
    // _againbool limits the celebration to one per game.
    if (_mark == _highestrecord + 1 && !_againbool) {
        if (engine::ParticleSystem* ps = _texiao.Get()) {
            ps->Play();
        }
        AudioManager::Instance().PlayEffect("历史新纪录", false);
        engine::Log::Info("破纪录了");
        _againbool = true;
    }
    // Stored with every score that reaches the record, not at game over, so leaving midway loses
    // nothing.
    if (_mark >= _highestrecord) {
        _highestrecord = _mark;
        engine().store().SetInt(kRecordKey, _highestrecord);
    }
    if (engine::Text* label = _marktext.Get()) {
        label->text = std::to_string(_mark);
        engine::Transform& t = label->gameObject().transform();
        // Half a unit per point, at most 4: a mark of 3 gives 1.5, and 8 or more gives 4. The same
        // number is passed as the strength and as the argument after it.
        const float s = std::min(0.5f * static_cast<float>(mark), 4.0f);
        // Without the kill and the reset to 1, a quick second score would punch from a
        // half-swollen label and leave the wrong size behind.
        engine::Tweens::Kill(t);
        t.SetLocalScale({1, 1, 1});
        engine::Weak<engine::Text> weakLabel(label);
        engine::Tweens::PunchScale(t, {s, s, s}, s, 10, 1).OnComplete([weakLabel] {
            if (engine::Text* l = weakLabel.Get()) {
                engine::Tweens::Scale(l->gameObject().transform(), 1, 0.4f);
            }
        });
    }
    if (mark == 1) {
        _TexiaoMark = 0;
        if (engine::Text* streak = _TexiaoMarkUI.Get()) {
            streak->text = std::string("0");  // assigning the bare literal trips a false -Wrestrict of GCC 12
            SetShown(ParentOf(streak), false);
        }
    }
}

void ShotGameManager::SetSuspendbtn(bool b) {
    if (engine::Button* pause = _suspendbtn[0].Get()) {
        pause->SetInteractable(b);
    }
}

void ShotGameManager::SetAgainBtn(bool b) {
    // The count decides between the video offer and the fail panel. With _watchVideoContinue set,
    // the first call makes it 1 and opens the dialog, and later calls find 2 or more. Without it
    // the count goes straight to 2 and the offer is skipped for the whole game. Calls with b false
    // count too.
    _watchvideocontinue += _watchVideoContinue ? 1 : 2;
    if (_watchvideocontinue == 1) {
        if (WatchVideoContinue* dialog = WatchVideoContinue::Instance.Get()) {
            dialog->SetContinueUI(0, false);
            ajc = HostBridge::GetActivity();
            HostBridge::Call(ajc, HostBridge::BeforeReward);
            return;
        }
        // A scene without the dialog has no continue to offer: straight to the fail panel.
    }
    engine::Log::Info("-----------无限篮球失败广告-----------");
    UI_ShowAd::Instance().LoadNShow(false);
    SetShown(ParentOf(_againbtn.Get()), b);
    auto* hoopBox = _Basket ? _Basket->GetComponent<engine::BoxCollider2D>() : nullptr;
    if (!b) {
        if (hoopBox != nullptr) {
            hoopBox->SetEnabled(true);
        }
        if (engine::Transform* t = TransformOf(_record[0])) {
            engine::Tweens::LocalMoveY(*t, 302, 0.5f).SetEase(engine::Ease::OutBack);
        }
        return;
    }
    // With the hoop's collider off, a ball still moving behind the panel can't score; the continue
    // branch above turns it on again.
    if (hoopBox != nullptr) {
        hoopBox->SetEnabled(false);
    }
    // Read back from the store, which AddMark has kept up to date.
    _highestrecord = engine().store().GetInt(kRecordKey, 0);
    if (engine::Text* best = _record[1].Get()) {
        best->text = std::to_string(_highestrecord);
    }
    engine::Log::Info("失败界面：得分 {}，最高纪录 {}", _mark, _highestrecord);
    const engine::Ease ease = engine::Ease::OutBack;
    if (engine::Transform* t = TransformOf(_record[1])) {
        engine::Tweens::LocalMoveY(*t, -154, 0.5f).SetEase(ease);
    }
    if (engine::GameObject* panel = _failUI.Get()) {
        engine::Tweens::LocalMoveY(panel->transform(), 17, 0.5f).SetEase(ease);
    }
    if (engine::Transform* t = TransformOf(_againbtn)) {
        engine::Tweens::LocalMoveX(*t, 220, 0.5f).SetEase(ease);
    }
    // Copied by value, so the callback doesn't depend on this manager still being there when the
    // slide ends.
    const int finalMark = _mark;
    auto roll = [finalMark] {
        if (JumpingNumberTextComponent* score = JumpingNumberTextComponent::Instance.Get()) {
            score->Change(0, finalMark);
        }
    };
    if (engine::Transform* t = TransformOf(_returnbtn)) {
        engine::Tweens::LocalMoveX(*t, -193, 0.5f).SetEase(ease).OnComplete(roll);
    } else {
        // Without a return button there is no slide to wait for, so the score rolls at once.
        roll();
    }
}

void ShotGameManager::OnSuspend() {
    // Two flags work together. _ISsuspend is true while the panel is at rest, and taps during a
    // slide are dropped here; _issuspend is true while the game is not paused. The first tap
    // clears both, the end of the slide sets _ISsuspend, and the next tap takes the resume path
    // and sets _issuspend.
    if (!_ISsuspend) {
        return;
    }
    _ISsuspend = false;
    engine::GameObject* panel = _suspendUI.Get();
    engine::Transform* restart = TransformOf(_suspendbtn[1]);
    engine::Transform* back = TransformOf(_suspendbtn[2]);
    engine::Weak<ShotGameManager> self(this);
    if (_issuspend) {
        engine::Log::Info("暂停 {}", _issuspend);
        _issuspend = false;
        SetShown(panel != nullptr ? panel->parent() : nullptr, true);
        if (panel != nullptr) {
            engine::Tweens::LocalMoveY(panel->transform(), 116, 0.2f);
        }
        if (restart != nullptr) {
            engine::Tweens::LocalMoveX(*restart, 214, 0.2f).SetEase(engine::Ease::OutBack);
        }
        // Time stops only when the return button has arrived, so the panel is in place before the
        // game freezes. The weak handle covers a manager destroyed during the slide.
        auto paused = [self] {
            if (ShotGameManager* m = self.Get()) {
                m->_ISsuspend = true;
                m->engine().SetTimeScale(0);
            }
        };
        if (back != nullptr) {
            engine::Tweens::LocalMoveX(*back, -193, 0.2f).SetEase(engine::Ease::OutBack).OnComplete(paused);
        } else {
            paused();
        }
        if (NormalProgress* bar = NormalProgress::Instance.Get()) {
            bar->Setballrb(true);
        }
        return;
    }
    if (panel != nullptr) {
        engine::Tweens::LocalMoveY(panel->transform(), 667, 0.2f);
    }
    if (restart != nullptr) {
        engine::Tweens::LocalMoveX(*restart, 1376, 0.2f).SetEase(engine::Ease::OutBack);
    }
    // Resuming hides the panel's parent and restarts time at once; only the gate for the next tap
    // waits for the slide.
    auto slid = [self] {
        if (ShotGameManager* m = self.Get()) {
            m->_ISsuspend = true;
        }
    };
    if (back != nullptr) {
        engine::Tweens::LocalMoveX(*back, -1420, 0.2f).SetEase(engine::Ease::OutBack).OnComplete(slid);
    } else {
        slid();
    }
    SetShown(panel != nullptr ? panel->parent() : nullptr, false);
    if (NormalProgress* bar = NormalProgress::Instance.Get()) {
        bar->Setballrb(false);
    }
    _issuspend = true;
    engine().SetTimeScale(1);
}

void ShotGameManager::OnRestart() {
    // The flag is static and would outlive the scene. The time scale is reset too, because this
    // button is also used from the pause panel, where it is 0.
    ShotGameBasketball::_isSentryball = false;
    engine().SetTimeScale(1);
    engine().LoadScene(kSceneName);
}

void ShotGameManager::OnReturn() {
    engine().SetTimeScale(1);
    SceneMgr::Instance().LoadNextScene("游戏入口");
}

void ShotGameManager::OnContinue() {
    engine::Log::Info("--------------看广告继续---------------");
    engine().SetTimeScale(1);
    // A game over has already raised the counter to at least 1, so this call brings it to 2 or
    // more and reaches the continue branch instead of the video offer.
    SetAgainBtn(false);
    if (NormalProgress* bar = NormalProgress::Instance.Get()) {
        bar->SetProgress();
    }
}

void ShotGameManager::Update() {
    MoveCar();
}

void ShotGameManager::MoveCar() {
    engine::GameObject* car = _car.Get();
    if (car == nullptr) {
        return;
    }
    engine::Transform& t = car->transform();
    const float dt = engine().time().deltaTime;
    // The car drives left at 4 units per second until x = -7.5 and waits there. _cartime grows by
    // 2 per second, so it passes 20 after about 10 seconds. It stays above 20 while the car drives
    // on, which keeps the car moving, and is cleared only when the car passes -30 and returns to
    // the start.
    if (t.position().x > kCarWaitX || _cartime > 20) {
        t.Translate({-kCarSpeed * dt, 0, 0});
    } else {
        _cartime += 2 * dt;
    }
    if (t.position().x < kCarGoneX) {
        _cartime = 0;
        t.SetPosition(kCarStart);
    }
}
