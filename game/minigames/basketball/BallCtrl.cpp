/*
 * Turns a press, drag and release into a launch velocity, then carries the ball through flight,
 * contacts and removal. Update routes the pointer to Press, Drag and Release, which share _power,
 * _clickAngle and MoveSpeed_ with the dotted preview line. A strong release waits in a routine
 * before Launch sets the flags that let FixedUpdate move the ball. Collisions and triggers then
 * end the scripted motion or send messages about goals, letters and clean shots. LeavePlay asks
 * for the next ball and schedules the destruction of this one.
 */
#include "game/minigames/basketball/BallCtrl.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/ScreenPoint.h"
#include "game/audio/AudioManager.h"
#include "game/core/CheckClickUIObj.h"
#include "game/core/MessageCenter.h"
#include "game/core/TagsManager.h"
#include "game/minigames/basketball/BallDropItem.h"

namespace {

constexpr float kDeg2Rad = 3.14159265358979f / 180.0f;
// Dots kept per press: a press lays out |MoveSpeed| / 0.3 attempts, of which the rising ones stay.
constexpr float kDotsPerSpeed = 1 / 0.3f;
// The line gains or loses a dot each time the finger is this much farther from or nearer to the ball.
constexpr float kDotStepDistance = 0.5f;
// The scripted flight's gravity scale once launched, and the items a dropping ball scatters.
constexpr float kLaunchGravityScale = 1.1f;
constexpr int kDropItems = 15;
// The launch angle stays within these, whatever the drag.
constexpr float kMinAngle = 25;
constexpr float kMaxLaunchAngle = 88;

// Polar to vector: 30 degrees and length 10 give about (8.66, 5, 0).
engine::Vec3 Direction(float degrees, float length) {
    return {std::cos(degrees * kDeg2Rad) * length, std::sin(degrees * kDeg2Rad) * length, 0};
}

void Dispatch(MsgKey key, const MessageEntity* msg = nullptr) {
    MessageCenter::DispatchMessage(key, msg);
}

void PlayerAnim(const char* cue) {
    const MessageEntity msg(cue, {});
    Dispatch(MsgKeys::PlayerAnim, &msg);
}

}  // namespace

// The sign is dropped, so (1, -1) and (1, 1) both give 45; Press therefore treats points below the
// ball separately. Equal points give 0.
float BallCtrl::CheckAngle(engine::Vec2 from, engine::Vec2 to) {
    const engine::Vec2 d = to - from;
    if (d.x == 0 && d.y == 0) {
        return 0;
    }
    return std::fabs(std::atan2(d.y, d.x)) / kDeg2Rad;
}

// With moveSpeed (6, 8), gravity -10 and k = 3, step is 0.3 and the gravity part -3, so the dot
// lies (1.8, 1.5) from the ball. Dot 0 is the ball point itself.
engine::Vec3 BallCtrl::DotPosition(engine::Vec2 ballPoint, engine::Vec3 moveSpeed, float gravity, int k) {
    // As laid out: (MoveSpeed + lineGravitySpeed) x 0.1 k, lineGravitySpeed.y = 2 gravity x 0.05 k.
    const float step = 0.1f * static_cast<float>(k);
    const engine::Vec3 lineGravitySpeed{0, gravity * 2 * 0.05f * static_cast<float>(k), 0};
    return engine::Vec3(ballPoint, 0) + (moveSpeed + lineGravitySpeed) * step;
}

void BallCtrl::Awake() {
    MessageCenter::AddMsgListener(MsgKeys::FinishCurLevel,
                                  DelMessageDelivery::Bind<&BallCtrl::OnFinishCurLevel>(this));
    MessageCenter::AddMsgListener(MsgKeys::WVContinueBasketball,
                                  DelMessageDelivery::Bind<&BallCtrl::OnContinue>(this));
}

void BallCtrl::OnDestroy() {
    MessageCenter::RemoveMsgListener(MsgKeys::FinishCurLevel,
                                     DelMessageDelivery::Bind<&BallCtrl::OnFinishCurLevel>(this));
    MessageCenter::RemoveMsgListener(MsgKeys::WVContinueBasketball,
                                     DelMessageDelivery::Bind<&BallCtrl::OnContinue>(this));
    // Only this ball's own dots: a ball that left play goes while the next one may be aiming.
    for (const engine::Weak<engine::GameObject>& dot : _lineList) {
        if (engine::GameObject* d = dot.Get()) {
            engine().Destroy(*d);
        }
    }
}

void BallCtrl::Start() {
    _lineGravity = Gravity * 2;
    if (engine::GameObject* point = engine().Find(kBallPoint)) {
        _ballPoint = point->transform().position().xy();
    }
    transform().SetPosition(engine::Vec3(_ballPoint, 0));
    _rd = gameObject().GetComponent<engine::Rigidbody2D>();
}

// Stops only the aiming; FixedUpdate does not look at the flag, so a ball in flight carries on.
void BallCtrl::OnFinishCurLevel(const MessageEntity*) {
    _isFreezing = true;
}

void BallCtrl::OnContinue(const MessageEntity*) {
    _isFreezing = false;
}

engine::Vec2 BallCtrl::PointerWorld() const {
    return engine::ScreenToWorld(engine(), engine().input().mousePosition()).xy();
}

void BallCtrl::Update() {
    // A ball that has left play (or flies) never aims again, even when a continue unfreezes every ball.
    if (_isFreezing || _isDestroy || _released) {
        return;
    }
    const engine::Input& input = engine().input();
    // Over UI the aim is held but not tuned. _startPoint stays where it was, so the next Drag off
    // UI counts the whole distance moved meanwhile.
    if (CheckClickUIObj::CheckIsClickUIObj()) {
        if (input.GetMouseButtonUp() && _isAiming) {
            CancelAim();  // let go over a button: no shot, nothing carried into the next press
        }
        return;
    }
    // Separate ifs in this order let one frame carry a press, its drag and its release.
    if (input.GetMouseButtonDown()) {
        Press();
    }
    if (input.GetMouseButton() && _isAiming) {
        Drag();
    }
    if (input.GetMouseButtonUp() && _isAiming) {
        Release();
    }
}

void BallCtrl::Press() {
    _isAiming = true;
    _startPoint = PointerWorld();
    _clickAngle = CheckAngle(_ballPoint, _startPoint);
    // The unsigned angle cannot tell below from above, so a low press counts as one 4 units above
    // the ball, at a fixed 55 degrees (85 after the addition below).
    if (_startPoint.y < _ballPoint.y) {
        _startPoint.y = _ballPoint.y + 4;
        _clickAngle = 55;
    }
    // With the ball at (0, 0), the finger at (3, 4) and _power 10, the distance 5 gives 10 + 7.5 =
    // 17.5, the angle becomes 53.13 + 30 = 83.13, and CreateLine gets floor(17.5 / 0.3) = 58
    // attempts.
    _power += 1.5f * engine::Vec2::Distance(_startPoint, _ballPoint);
    _clickAngle += 30;
    MoveSpeed_ = Direction(_clickAngle, _power);
    CreateLine(static_cast<int>(std::floor(MoveSpeed_.Length() * kDotsPerSpeed)));
    PlayerAnim("Ready");
}

void BallCtrl::Drag() {
    const engine::Vec2 p = PointerWorld();
    _curPoint = p;
    const float dy = p.y - _startPoint.y;
    const float dx = _startPoint.x - p.x;
    // Movement is measured since the last call: 0.5 up and 0.5 left add 1 to the power and 3 + 3.5
    // = 6.5 degrees to the angle.
    _power += 2 * dy;
    _clickAngle = std::max(kMinAngle, _clickAngle + 6 * dy + 7 * dx);
    // The upper limit is applied here but not stored. _clickAngle may climb past 88, and a drag
    // back must undo that excess before the direction changes.
    MoveSpeed_ = Direction(std::min(_clickAngle, kMaxLaunchAngle), _power);
    // Existing dots move first, because CreateLine compares a new dot with the last one's present
    // height.
    if (!(MoveSpeed_ == _curMoveSpeed)) {
        ChangeLine();
        _curMoveSpeed = MoveSpeed_;
    }
    const float d = engine::Vec2::Distance(_curPoint, _ballPoint);
    _dis2 = d;
    // _dis1 is the distance at the last step. From 5, a finger at 5.6 tries one more dot and one
    // at 4.4 drops one; the mark moves even if the line keeps its length.
    if (d - _dis1 > kDotStepDistance) {
        CreateLine(1);
        _dis1 = d;
    } else if (d - _dis1 < -kDotStepDistance) {
        RemovePoint();
        _dis1 = d;
    }
    _startPoint = _curPoint;
}

void BallCtrl::Release() {
    _isAiming = false;
    _isFreezing = true;
    _lineStep = 0;
    ClearLine();
    // A power of exactly 13 is still weak. After a strong release _power and MoveSpeed_ keep their
    // values for the flight and the pushes on contact.
    if (_power > kShootPower) {
        _released = true;
        StartRoutine(LaunchAfterDelay());
        PlayerAnim("Shot");
    } else {
        _isFreezing = false;
        _power = kStartPower;
        PlayerAnim("Idle");
    }
}

void BallCtrl::CancelAim() {
    _isAiming = false;
    _lineStep = 0;
    ClearLine();
    _power = kStartPower;
    PlayerAnim("Idle");
}

engine::Routine BallCtrl::LaunchAfterDelay() {
    co_await engine::WaitForSeconds(kLaunchDelay);
    Launch();
}

void BallCtrl::Launch() {
    if (engine::Rigidbody2D* rd = _rd.Get()) {
        rd->SetGravityScale(kLaunchGravityScale);
        rd->AddTorque(static_cast<float>(engine().random().Range(100, 150)));
    }
    // The first collision clears _isShot, while _launched stays set and keeps the play timer
    // running.
    _isShot = true;
    _launched = true;
    if (auto* drop = gameObject().GetComponent<BallDropItem>()) {
        drop->StartDropItem(transform(), kDropItems);
    }
    if (auto* sprite = gameObject().GetComponent<engine::SpriteRenderer>()) {
        sprite->SetEnabled(true);
    }
}

void BallCtrl::FixedUpdate() {
    if (!_launched) {
        return;
    }
    const float step = engine().time().deltaTime;
    _playTime += step;
    if (_isShot) {
        // Speed changes before the move: with Gravity -10 and a 0.02 s step, the first move
        // already includes -0.2 of vertical speed.
        dTime += step;
        GritySpeed.y = Gravity * dTime;
        transform().Translate((MoveSpeed_ + GritySpeed) * step);
    }
    // Tested after the move, so a ball that met a wall trigger in mid-arc flies on, but cannot
    // time out as well.
    if (_isDestroy) {
        return;
    }
    const engine::Rigidbody2D* rd = _rd.Get();
    // Scripted flight never counts as rest, since it moves the transform whatever the body's
    // velocity. A single faster step sets the timer back to 0.
    const bool still = !_isShot && rd != nullptr && rd->velocity().Length() < kRestSpeed;
    _restTime = still ? _restTime + step : 0;
    if (_restTime >= kRestSeconds || _playTime >= kMaxPlaySeconds) {
        engine::Log::Info("球停住了，换下一个球");
        LeavePlay();
    }
}

void BallCtrl::OnCollisionEnter2D(const engine::Collision2D&) {
    _isShot = false;
    if (engine::Rigidbody2D* rd = _rd.Get()) {
        const int k = engine().random().Range(3, 6);
        // Each contact pushes along +x, not just the first: power 17.5 with k = 4 gives a force of
        // 70.
        rd->AddForce({_power * static_cast<float>(k), 0});
    }
}

void BallCtrl::OnTriggerEnter2D(engine::Collider2D& other) {
    engine::GameObject& obj = other.gameObject();
    const bool ground = obj.CompareTag(TagsManager::TAG_GROUND);
    // The blocks below do not test _isDestroy, so a ball that touched a wall first can still
    // score, and the floor effect can still play.
    if (ground || obj.CompareTag(TagsManager::TAG_WALL)) {
        LeavePlay();
        if (ground && !HitAE.empty()) {
            AudioManager::Instance().PlayEffect(HitAE);
        }
    }
    if (obj.CompareTag(TagsManager::TAG_CLEANSHOT)) {
        const bool again =
            std::any_of(_cleanShotZones.begin(), _cleanShotZones.end(),
                        [&obj](const engine::Weak<engine::GameObject>& z) { return z == &obj; });
        if (!again) {
            _cleanShotZones.emplace_back(&obj);
            ++_cleanShotCount;
            // Equality rather than "at least" keeps a third zone from sending the bonus again.
            if (_cleanShotCount == 2) {
                engine::Log::Info("-----------空心球------------");
                AudioManager::Instance().PlayEffect("欢呼声");
                const MessageEntity msg(std::nullopt, {AddTimeIndex});
                Dispatch(MsgKeys::CleanShot, &msg);
            }
        }
    }
    if (obj.name() == kGoalCol && !_isScore) {
        // A letter is reported only once its ball scores, and ahead of the goal itself.
        if (_isGetLetter) {
            const MessageEntity msg(_curLetterName, {});
            Dispatch(MsgKeys::GetLetter, &msg);
        }
        engine::Log::Info("--------进球了---------");
        _isScore = true;
        Dispatch(MsgKeys::Score);
    }
    if (obj.CompareTag(TagsManager::TAG_LETTER) && !_isGetLetter) {
        _isGetLetter = true;
        // The name is copied before the object goes, because the goal message needs it later.
        _curLetterName = obj.name();
        engine().Destroy(obj);
    }
}

void BallCtrl::LeavePlay() {
    if (_isDestroy) {
        return;
    }
    // Set before the message, so a later wall, floor or timeout cannot call for a second ball.
    _isDestroy = true;
    Dispatch(MsgKeys::NextBall);
    DestroyBall();
}

void BallCtrl::DestroyBall() {
    if (engine::PhysicsWorld* world = engine::PhysicsWorld::Current()) {
        // A negative layer means the name was not found; the ball then keeps its layer.
        if (const int layer = world->NameToLayer(kPrevBallLayer); layer >= 0) {
            gameObject().SetLayer(layer);
        }
    }
    engine().Destroy(gameObject(), kDestroyDelay);
}

// --- the aiming line ---------------------------------------------------------------------------------

engine::Transform* BallCtrl::Container() {
    if (_container.Get() == nullptr) {
        _container = engine().Find(kPointContainer);
    }
    engine::GameObject* c = _container.Get();
    return c != nullptr ? &c->transform() : nullptr;
}

void BallCtrl::CreateLine(int num) {
    engine::Transform* container = Container();
    if (container == nullptr || _preLine.empty()) {
        return;
    }
    // With gravity -10 and a vertical speed of 17.37, heights rise up to dot 9 (7.54) and fall at
    // dot 10 (7.37), so ten dots stay. A skipped attempt leaves _lineStep alone, so the remaining
    // ones compute the same point and are skipped too.
    for (int i = 0; i < num; ++i) {
        const engine::Vec3 at = DotPosition(_ballPoint, MoveSpeed_, Gravity, _lineStep);
        engine::GameObject* prev = _prevLine.Get();
        // Only the rising part of the arc is shown: a dot lower than the last one kept is not made.
        if (prev != nullptr && at.y < prev->transform().position().y) {
            continue;
        }
        engine::GameObject* dot = engine().Instantiate(_preLine, &container->gameObject());
        if (dot == nullptr) {
            return;
        }
        dot->transform().SetPosition(at);
        _prevLine = dot;
        _lineList.emplace_back(dot);
        ++_lineStep;
    }
}

// The index serves as the step number because _lineStep keeps pace with the list's size. No rising
// test is made here, so a flatter arc may show dots past its top.
void BallCtrl::ChangeLine() {
    for (size_t k = 0; k < _lineList.size(); ++k) {
        if (engine::GameObject* dot = _lineList[k].Get()) {
            dot->transform().SetPosition(DotPosition(_ballPoint, MoveSpeed_, Gravity, static_cast<int>(k)));
        }
    }
}

void BallCtrl::RemovePoint() {
    if (static_cast<int>(_lineList.size()) <= kMinDots) {
        return;
    }
    --_lineStep;
    if (engine::GameObject* dot = _lineList.back().Get()) {
        engine().Destroy(*dot);
    }
    _lineList.pop_back();
    // The next CreateLine measures against this dot, so it must follow the shortened list.
    _prevLine = _lineList.empty() ? engine::Weak<engine::GameObject>() : _lineList.back();
}

// Empties the whole container, not just _lineList. Counting upward needs Destroy to leave the
// child list unchanged during the loop. Callers reset _lineStep themselves, so the next press
// begins at dot 0.
void BallCtrl::ClearLine() {
    if (engine::GameObject* c = _container.Get()) {
        for (size_t i = 0; i < c->childCount(); ++i) {
            if (engine::GameObject* dot = c->child(i)) {
                engine().Destroy(*dot);
            }
        }
    }
    _lineList.clear();
    _prevLine.Reset();
}
