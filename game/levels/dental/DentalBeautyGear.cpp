/*
 * Turns the dragging of a gear into straightening progress and shows that progress on the chosen
 * pair of braces. The name of the braces arrives by message and picks two figures. Each drag step
 * then points the gear at the pointer, adds what the turn gained to `_schedule` and freezes both
 * figures at that value. `_schedule` never falls, and it is also the guard that lets the ending
 * run only once.
 */
#include "game/levels/dental/DentalBeautyGear.h"

#include <cmath>
#include <string>

#include "engine/anim/SkeletonFigure.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/ScreenPoint.h"
#include "game/audio/AudioManager.h"
#include "game/core/MessageCenter.h"
#include "game/core/WaitToDoSomething.h"
#include "game/hints/Tips_Touch.h"
#include "game/levels/dental/DentalGamesGear.h"
#include "game/levels/dental/DentalGamesTools.h"
#include "game/shell/LevelManager.h"

namespace {

// A lost object and an object without a figure both give an empty handle, so callers have one case
// to test.
engine::Weak<engine::SkeletonFigure> FigureOf(const engine::Weak<engine::GameObject>& obj) {
    engine::GameObject* o = obj.Get();
    return o != nullptr ? o->GetComponent<engine::SkeletonFigure>() : nullptr;
}

void ShowRotate(const engine::Weak<engine::SkeletonFigure>& figure, float progress) {
    // Nothing to show before "OnOrthopaedic" has named the braces.
    if (engine::SkeletonFigure* f = figure.Get()) {
        f->ShowFrozen("Rotate", progress);
    }
}

}  // namespace

// For a turn about z alone, the quaternion z is sin(angle / 2) up to its sign. Turning from 90 to
// 60 degrees gives 0.707 - 0.5 = 0.207, and from -90 to -60 gives the same.
float DentalBeautyGear::Approach(float zBefore, float zAfter) {
    return std::abs(zBefore) - std::abs(zAfter);
}

void DentalBeautyGear::OnEnable() {
    // A set of braces sends "OnGearManager", which shows the gear, and right after it
    // "OnOrthopaedic". The listener has to be in place as soon as the gear is enabled, or the name
    // is missed.
    MessageCenter::AddMsgListener(MsgKeys::OnOrthopaedic,
                                  DelMessageDelivery::Bind<&DentalBeautyGear::OnOrthopaedic>(this));
    Tips_Touch::Instance().Show(transform().position().xy(), MoveType::rotateRight);
}

void DentalBeautyGear::OnDisable() {
    // Registered on every enable: a gear shown twice must not hear each message twice.
    MessageCenter::RemoveMsgListener(MsgKeys::OnOrthopaedic,
                                     DelMessageDelivery::Bind<&DentalBeautyGear::OnOrthopaedic>(this));
}

void DentalBeautyGear::OnDestroy() {
    MessageCenter::ClearMsgListener();
}

void DentalBeautyGear::OnMouseDown() {
    Tips_Touch::Instance().Close();
    turning_ = false;
}

void DentalBeautyGear::OnOrthopaedic(const MessageEntity* msg) {
    const std::string* name = msg != nullptr ? msg->Get<std::string>(0) : nullptr;
    if (name == nullptr) {
        return;
    }
    engine::Log::Info("齿轮带动{}", *name);
    const std::array<engine::Weak<engine::GameObject>, 2>* set = nullptr;
    if (*name == "矫正器1") {
        set = &_orthopaedic1;
    } else if (*name == "矫正器2") {
        set = &_orthopaedic2;
    } else if (*name == "矫正器3") {
        set = &_orthopaedic3;
    }
    // An unknown name leaves `set` null, and the braces chosen before stay in use.
    if (set != nullptr) {
        _ortDBup = FigureOf((*set)[0]);
        _ortDBdown = FigureOf((*set)[1]);
    }
}

void DentalBeautyGear::OnMouseDrag() {
    // Once a turn in the log, not once a frame.
    if (!turning_) {
        turning_ = true;
        engine::Log::Info("转动齿轮");
    } else {
        engine::Log::Debug("转动齿轮");
    }
    // Has to be read before the new angle overwrites it; the gain is the difference between the
    // two.
    const float before = transform().localRotation().z;
    const engine::Vec2 pointer = engine::ScreenToWorld(engine(), engine().input().mousePosition()).xy();
    const float angle = DentalGamesGear::PointingAngle(transform().position().xy(), pointer);
    transform().SetLocalEulerAngles({0, 0, angle});
    const float a = Approach(before, transform().localRotation().z);
    // Turning away from 0 degrees moves the gear but takes no progress back. Complete() leaves
    // `_schedule` at 1, above kDone, so later drags stop here as well.
    if (!(a > 0 && _schedule <= kDone)) {
        return;
    }
    // With speed 10 and a frame of 0.02 s, a gain of 0.207 adds about 0.041.
    _schedule += a * engine().time().deltaTime * Rotationspeed;
    dentaltools::MaskMove(_schedule);
    if (_schedule >= kDone) {
        Complete();
    }
    // Runs after Complete(), so the finishing step shows the braces at 1 and not at the value just
    // past 0.95.
    ShowRotate(_ortDBup, _schedule);
    ShowRotate(_ortDBdown, _schedule);
}

void DentalBeautyGear::Complete() {
    _schedule = 1;
    if (engine::ParticleSystem* sparkle = _texiao.Get()) {
        sparkle->gameObject().SetActive(true);
        sparkle->Play();
    }
    AudioManager::Instance().PlayEffect("闪亮2");
    engine::Log::Info("牙齿矫正成功");
    LevelManager::Levebool = false;
    WaitToDoSomething::Instance().WaitForTimeToDo(kGameOverDelay, *this, [] {
        const MessageEntity over(kLevelKey, {});
        MessageCenter::DispatchMessage(MsgKeys::PLAY_GAMEOVER_ANIM, over);
    });
}
