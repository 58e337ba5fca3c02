/*
 * Runs one level: Awake picks scenery, ball template and animation suffix from the stored level,
 * and Start makes the first ball and basket. After that NextBall messages drive the play, each
 * bringing a new ball and a new basket. _isFinishCurLevel is the gate: while it is set, CreateBall
 * and CreateBasket do nothing and letters are not counted. A finish message or QuickFinishLevel
 * sets it, and a continue clears it.
 */
#include "game/minigames/basketball/BasketBallMgr.h"

#include "engine/core/Engine.h"
#include "engine/core/KeyValueStore.h"
#include "engine/core/Log.h"
#include "game/audio/AudioManager.h"
#include "game/core/MessageCenter.h"
#include "game/core/RandomTheNum.h"
#include "game/minigames/basketball/BasketMove.h"
#include "game/minigames/basketball/CountdownCtrl.h"
#include "game/minigames/basketball/PlayerCtrl.h"
#include "game/minigames/basketball/UIBasketBallMgr.h"

namespace {

// Adding and removing both build their delegate here, so the two bindings name the same method and
// object.
template <auto Method>
DelMessageDelivery Handler(BasketBallMgr* self) {
    return DelMessageDelivery::Bind<Method>(self);
}

void Show(engine::GameObject* obj, bool show) {
    if (obj != nullptr) {
        obj->SetActive(show);
    }
}

}  // namespace

void BasketBallMgr::Awake() {
    engine::KeyValueStore& store = engine().store();
    int level = store.GetInt(kLevelKey, 0);
    // A missing key reads as 0 and so falls back to level 1, as does a value above 9. This range
    // also keeps the array indexes below within bounds.
    if (level < 1 || level > kLevels) {
        level = 1;
        store.SetInt(kLevelKey, level);
    }
    _curLevel = level;
    engine::Log::Info("投篮游戏 第 {} 关", _curLevel);
    Show(_scene1.Get(), _curLevel <= 5);
    Show(_scene2.Get(), _curLevel > 5);
    // Levels 4 to 6 give 1 and level 9 gives 2. The scenery changes after level 5 instead, so
    // levels 5 and 6 share a ball but not a scene.
    const int group = (_curLevel - 1) / 3;  // 0, 1, 2
    static const char* const kSuffix[] = {"", "2", "3"};
    _curBallPref = _preBalls[static_cast<size_t>(group)];
    if (PlayerCtrl* player = _curPlayer.Get()) {
        player->SetPlayAnimAdd(kSuffix[group]);
    }
    MessageCenter::AddMsgListener(MsgKeys::NextBall, Handler<&BasketBallMgr::OnNextBall>(this));
    MessageCenter::AddMsgListener(MsgKeys::GetLetter, Handler<&BasketBallMgr::OnGetLetter>(this));
    MessageCenter::AddMsgListener(MsgKeys::FinishCurLevel, Handler<&BasketBallMgr::OnFinishCurLevel>(this));
    MessageCenter::AddMsgListener(MsgKeys::WVContinueBasketball,
                                  Handler<&BasketBallMgr::OnWVCOntinueBasketball>(this));
    engine().screen().SetOrientation(engine::ScreenOrientation::Portrait);
}

void BasketBallMgr::OnDestroy() {
    MessageCenter::RemoveMsgListener(MsgKeys::NextBall, Handler<&BasketBallMgr::OnNextBall>(this));
    MessageCenter::RemoveMsgListener(MsgKeys::GetLetter, Handler<&BasketBallMgr::OnGetLetter>(this));
    MessageCenter::RemoveMsgListener(MsgKeys::FinishCurLevel,
                                     Handler<&BasketBallMgr::OnFinishCurLevel>(this));
    MessageCenter::RemoveMsgListener(MsgKeys::WVContinueBasketball,
                                     Handler<&BasketBallMgr::OnWVCOntinueBasketball>(this));
}

void BasketBallMgr::Start() {
    _indexArr = RandomTheNum(static_cast<int>(_letters.size()));
    CreateBall(_curBallPref);
    CreateBasket();
    SetUIData(_curLevel);
    AudioManager::Instance().PlayBGM("BGM1");
}

void BasketBallMgr::Update() {
    if (engine().input().GetKeyDown(engine::Key::A)) {
        QuickFinishLevel();
    }
}

// The former ball is not destroyed here, since it removes itself after leaving play; _curBall
// simply moves on to the new one.
void BasketBallMgr::CreateBall(const std::string& tpl) {
    if (_isFinishCurLevel) {
        return;
    }
    _curBall = engine().Instantiate(tpl);
}

void BasketBallMgr::CreateBasket() {
    if (_isFinishCurLevel) {
        return;
    }
    if (engine::GameObject* basket = _curBasket.Get()) {
        engine().Destroy(*basket);
    }
    // A letter nobody caught goes with its basket. One already caught has been destroyed by the
    // ball, and the weak handle then gives null.
    if (engine::GameObject* letter = _curLetter.Get()) {
        engine().Destroy(*letter);
    }
    _curLetter.Reset();
    engine::Random& random = engine().random();
    const float x = random.Range(0.0f, 3.0f);
    const float y = random.Range(-2.5f, 6.0f);
    engine::GameObject* basket = engine().Instantiate(_preBasket, {x, y, 0}, engine::Quat());
    _curBasket = basket;
    if (basket == nullptr) {
        return;
    }
    engine::Log::Info("篮筐 ({:.2f}, {:.2f})", x, y);
    // Of the values 0 to 9, two bring a letter, 2 moves the basket sideways, 3 moves it up and
    // down, and the other six leave it plain. A basket with a letter therefore never moves.
    const int r = random.Range(0, 10);
    if (r == 0 || r == 1) {
        CreateLetter();
    } else if (r == 2 || r == 3) {
        if (auto* move = basket->GetComponent<BasketMove>()) {
            engine::Log::Info("篮筐移动");
            r == 2 ? move->MoveHorizontal() : move->MoveVertical();
        }
    }
}

void BasketBallMgr::CreateLetter() {
    engine::GameObject* basket = _curBasket.Get();
    // _index counts the letters scored, so the same letter is offered again until a ball brings it
    // home. Once all four are in, none is made.
    if (basket == nullptr || _index >= static_cast<int>(_letters.size()) ||
        _index >= static_cast<int>(_indexArr.size())) {
        return;
    }
    engine::Random& random = engine().random();
    // The letter hangs 2.5 to 3 units left of the basket, and between 1 below and 3 above it in
    // whole steps.
    const float dx = random.Range(-3.0f, -2.5f);
    const int dy = random.Range(-1, 4);
    const engine::Vec3 at = basket->transform().position() + engine::Vec3{dx, static_cast<float>(dy), 0};
    const std::string& letter = _letters[static_cast<size_t>(_indexArr[static_cast<size_t>(_index)])];
    _curLetter = engine().Instantiate(letter, at, engine::Quat());
    engine::Log::Info("字母 {} ({:.2f}, {:.2f})", letter, at.x, at.y);
}

void BasketBallMgr::SetUIData(int level) {
    // Level 3 reads index 2, a goal of 15.
    const MessageEntity msg(std::nullopt, {level, _levelGoal[static_cast<size_t>(level - 1)]});
    MessageCenter::DispatchMessage(MsgKeys::SetUIData, msg);
}

void BasketBallMgr::OnNextBall(const MessageEntity*) {
    CreateBall(_curBallPref);
    CreateBasket();
}

void BasketBallMgr::OnGetLetter(const MessageEntity*) {
    if (_isFinishCurLevel) {
        return;  // play is over: a ball still in the air collects nothing
    }
    ++_index;
    engine::Log::Info("收集字母 {}", _index);
    if (_index == 4) {
        QuickFinishLevel();
    }
}

void BasketBallMgr::OnFinishCurLevel(const MessageEntity*) {
    _isFinishCurLevel = true;
}

void BasketBallMgr::OnWVCOntinueBasketball(const MessageEntity*) {
    // Must come first, or CreateBall and CreateBasket below would return at once.
    _isFinishCurLevel = false;
    if (engine::GameObject* countdown = engine().Find(CountdownCtrl::kObjectName)) {
        if (auto* ctrl = countdown->GetComponentInChildren<CountdownCtrl>(true)) {
            ctrl->TotalTime = kContinueTime;
        }
    }
    engine::Log::Info("看完视频继续，还有 {} 秒", kContinueTime);
    // Destroying the ball directly bypasses its LeavePlay, so no NextBall message follows and the
    // replacement is made here. The letters collected so far are kept.
    if (engine::GameObject* ball = _curBall.Get()) {
        engine().Destroy(*ball);
    }
    CreateBall(_curBallPref);
    CreateBasket();
}

void BasketBallMgr::QuickFinishLevel() {
    // Set before the messages and calls below, so a NextBall arriving from now on creates nothing.
    _isFinishCurLevel = true;
    const MessageEntity stop(std::nullopt, {false});
    MessageCenter::DispatchMessage(MsgKeys::Countdown, stop);
    if (engine::GameObject* ps = _psCanvas.Get()) {
        ps->SetActive(true);
    }
    if (engine::GameObject* canvas = engine().Find(UIBasketBallMgr::kObjectName)) {
        if (auto* ui = canvas->GetComponent<UIBasketBallMgr>()) {
            ui->LoadLevel(true, 4, true);
        }
    }
}
