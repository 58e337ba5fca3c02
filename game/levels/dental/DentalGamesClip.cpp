/*
 * Pulls bad teeth with a clip that is either free to carry or clamped to a tooth, and `IsCanMove`
 * tells which. Touching a tooth clamps the clip. From then on a press starts a wiggle, Update()
 * judges the pointer's moves and OnMouseUp() counts a good wiggle. After two of them Update()
 * lifts the clip until PullOut() drops the tooth and resets the wiggle state, and FreeAgain()
 * makes the clip free to carry after a delay.
 */
#include "game/levels/dental/DentalGamesClip.h"

#include "engine/anim/SkeletonFigure.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/ScreenPoint.h"
#include "game/audio/AudioManager.h"
#include "game/core/TagsManager.h"
#include "game/core/WaitToDoSomething.h"
#include "game/hints/Tips_Touch.h"
#include "game/levels/dental/DentalGamesLeftHand.h"
#include "game/levels/dental/DentalGamesTools.h"

namespace {

constexpr int kHeldOrder = 15;
// Stays in force after the pull until the next pick-up sets kHeldOrder again.
constexpr int kPulledOrder = 26;
constexpr float kTrashSoundDelay = 0.5f;
// Times both the tooth's removal and the clip's release, so it must outlast the fall of
// kFallSeconds.
constexpr float kFreeAgainDelay = 1.5f;
constexpr float kFallSeconds = 1.0f;
constexpr float kShrinkSeconds = 0.5f;
constexpr float kFallenScale = 0.5f;

template <class C>
void Enable(engine::GameObject& obj, bool on) {
    if (auto* c = obj.GetComponent<C>()) {
        c->SetEnabled(on);
    }
}

void ShowArrow(const engine::GameObject& at, MoveType type) {
    Tips_Touch::Instance().Show(at.transform().position().xy(), type);
}

}  // namespace

void DentalGamesClip::OnEnable() {
    dentaltools::ShowClickHint(gameObject());
}

void DentalGamesClip::Start() {
    MoveItemBase::Start();
    if (engine::GameObject* figure = gameObject().FindChild("夹子")) {
        _fillersDB = figure->GetComponent<engine::SkeletonFigure>();
    }
}

engine::Vec2 DentalGamesClip::Pointer() {
    return engine::ScreenToWorld(engine(), engine().input().mousePosition()).xy();
}

void DentalGamesClip::SetFigureOrder(int order) {
    if (engine::SkeletonFigure* figure = _fillersDB.Get()) {
        figure->SetSortingOrder(order);
    }
}

void DentalGamesClip::Play(const char* animation, int times) {
    if (engine::SkeletonFigure* figure = _fillersDB.Get()) {
        figure->Play(animation, times);
    }
}

void DentalGamesClip::OnMouseDown() {
    dentaltools::DestroyClickHint(gameObject());
    if (IsCanMove) {
        if (_parentbool) {
            _parentbool = false;
            DentalGamesLeftHand::TakeTool(gameObject(), StartPos);
        }
        SetFigureOrder(kHeldOrder);
        engine::Log::Info("拿起拔牙器");
        dentaltools::SwitchHeldColliders(gameObject(), true);
    } else {
        // The reference point is taken afresh at each press, so the way the finger travelled
        // between presses does not count as a move. The press that grabbed the tooth never gets
        // here, so the rest of its drag is no wiggle.
        _startmyselfX = Pointer();
        _wiggling = true;
    }
}

void DentalGamesClip::OnTriggerEnter2D(engine::Collider2D& other) {
    engine::GameObject& tooth = other.gameObject();
    // One tooth at a time: pulling one past another must not take both.
    if (!tooth.CompareTag(TagsManager::TAG_BADTEETH) || !engine().input().GetMouseButton() || _badteeth) {
        return;
    }
    engine::Log::Info("夹住坏牙");
    // Switched on here because the coming release will not do it: OnMouseUp() switches the
    // colliders back only while `IsCanMove` is true.
    Enable<engine::BoxCollider2D>(gameObject(), true);
    _badteeth = tooth;
    Play("Clamp", 1);
    IsCanMove = false;
    // The holder has to be read before the tooth moves to the jaw, which then becomes its parent.
    if (engine::GameObject* holder = tooth.parent()) {
        dentaltools::DestroyClickHint(*holder);
    }
    if (engine::GameObject* jaw = _toothclipDB.Get()) {
        tooth.SetParent(jaw);
    }
    ShowArrow(gameObject(), MoveType::left);
}

void DentalGamesClip::Update() {
    if (!engine().input().GetMouseButton() || IsCanMove || !_wiggling) {
        return;
    }
    const engine::Vec2 p = Pointer();
    const engine::Vec2 old = _startmyselfX;
    // Moves on every frame, so each step is measured from the last one and not from the start of
    // the press.
    _startmyselfX = p;
    const auto direction = static_cast<float>(_direction);
    // With direction 1 a step from x 2.0 to 1.9 gives -0.1 and counts as left; with -1 a step from
    // 1.9 to 2.0 gives -0.1 and counts as right. Only the flag is set here, so one press counts as
    // one wiggle at most, however often the finger swings.
    if ((p.x - old.x) * direction < 0 && _clampcount <= 1) {
        _toothclipDBbool = true;
        return;
    }
    // The direction is still -1 here, so only upward steps pass. Pointer heights 1.0, 1.3, 1.1,
    // 1.2 raise the clip by 0.3, nothing and 0.1. The clip keeps its height at a release, so a
    // pull may take several presses.
    if ((p.y - old.y) * direction < 0 && _clampcount >= 2) {
        engine::Log::Info("向上拔牙");
        transform().Translate({0, p.y - old.y, 0});
        if (transform().position().y > kPullOutY) {
            PullOut();
        }
    }
}

void DentalGamesClip::PullOut() {
    SetFigureOrder(kPulledOrder);
    engine::Log::Info("丢进垃圾桶");
    WaitToDoSomething::Instance().WaitForTimeToDo(kTrashSoundDelay, *this,
                                                  [] { AudioManager::Instance().PlayEffect("垃圾瓶子"); });
    engine::GameObject* tooth = _badteeth.Get();
    if (engine::GameObject* trash = _trash.Get()) {
        const engine::Vec3 at = tooth != nullptr ? tooth->transform().position() : transform().position();
        trash->transform().SetPosition({at.x, kTrashY, at.z});
        trash->SetActive(true);
    }
    Tips_Touch::Instance().Close();
    if (tooth != nullptr) {
        if (auto* circle = tooth->GetComponent<engine::CircleCollider2D>()) {
            circle->SetEnabled(false);
            engine().Destroy(*circle);
        }
        // Out of the jaw, so the tooth falls on its own while the clip stays up.
        tooth->SetParent(gameObject().parent());
        tweener = engine::Tweens::MoveY(tooth->transform(), kFallY, kFallSeconds);
        engine::Tweens::Scale(tooth->transform(), kFallenScale, kShrinkSeconds);
        engine().Destroy(*tooth, kFreeAgainDelay);
    }
    _clampcount = 0;
    _startmyselfX = {0, 0};
    // The clip is still above kPullOutY with the finger down; without this reset and that of
    // `_clampcount`, Update() could go on treating the press as a pull.
    _wiggling = false;
    _direction = 1;
    dentaltools::SendToothFill();
    // `IsCanMove` stays false and `_badteeth` stays set until FreeAgain(), so no other tooth can
    // be grabbed while this one falls.
    Enable<engine::CircleCollider2D>(gameObject(), false);
    Enable<engine::BoxCollider2D>(gameObject(), false);
    WaitToDoSomething::Instance().WaitForTimeToDo(kFreeAgainDelay, *this, [this] { FreeAgain(); });
}

void DentalGamesClip::FreeAgain() {
    StartPos = {0, 0, 0};
    // Must come before OnMouseUp(), which is called by hand to play "Static" and switch the
    // colliders back, and does so only for a clip that can move. `StartPos` is set before the call
    // too, so that the release works with the new place.
    IsCanMove = true;
    OnMouseUp();
    if (engine::GameObject* trash = _trash.Get()) {
        trash->SetActive(false);
    }
    // The tooth is gone by now (its destroy was due at the same time).
    _badteeth = nullptr;
    Enable<engine::BoxCollider2D>(gameObject(), true);
}

void DentalGamesClip::OnMouseUp() {
    MoveItemBase::OnMouseUp();
    if (IsCanMove) {
        engine::Log::Info("放开拔牙器");
        dentaltools::SwitchHeldColliders(gameObject(), false);
        Play("Static", 0);
    }
    // Only a wiggle the right way gets here. Any other release on a clamped clip leaves count and
    // direction alone, and the child can try again.
    if (_toothclipDBbool) {
        engine::Log::Info("拔牙");
        AudioManager::Instance().PlayEffect("其他物品1");
        ShowArrow(gameObject(), MoveType::right);
        _startmyselfX = {0, 0};
        _wiggling = false;
        _toothclipDBbool = false;
        // Serves both remaining moves: to the right at count 1 and upwards at count 2.
        _direction = -1;
        _clampcount += 1;
        // After the second wiggle the arrow up follows the arrow to the right at once, as the pull
        // comes next.
        if (_clampcount > 1) {
            ShowArrow(gameObject(), MoveType::up);
        }
        Play("Clamp2", 1);
    }
}
