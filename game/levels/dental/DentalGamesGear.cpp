/*
 * Turns the drag of the pointer into a rotation, and clockwise rotation into the descent of two
 * teeth. Each drag step reads the turn before and after pointing the gear, and passes a clockwise
 * difference to ScrewDown for both teeth. A tooth's own local x holds its progress, and exactly 0
 * marks it as finished.
 */
#include "game/levels/dental/DentalGamesGear.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/ui/ScreenPoint.h"
#include "game/hints/Tips_Touch.h"
#include "game/levels/dental/DentalGamesTools.h"

namespace {
// A step of turn this large is a fling, not a turn.
constexpr float kLargestStep = 0.5f;
// The progress bar runs from 0.25 (local x 0.3) to 1 (local x 0.05).
constexpr float kBarAtZero = 1.15f;
constexpr float kGearBarPerUnit = 3.0f;
}  // namespace

float DentalGamesGear::PointingAngle(engine::Vec2 from, engine::Vec2 towards) {
    const engine::Vec2 d = towards - from;
    const float length = d.Length();
    if (length <= 0) {
        return 0;
    }
    // acos yields 0 to 180 only, so the sign of y picks the half: (0, -2) gives 90, returned as
    // -90. The clamp keeps a rounding error from taking acos out of its domain.
    const float degrees =
        std::acos(std::clamp(d.x / length, -1.0f, 1.0f)) * 180.0f / std::numbers::pi_v<float>;
    return d.y < 0 ? -degrees : degrees;
}

void DentalGamesGear::OnEnable() {
    Tips_Touch::Instance().Show(transform().position().xy(), MoveType::rotateRight);
}

void DentalGamesGear::OnMouseDown() {
    engine::Log::Info("转动齿轮");
    Tips_Touch::Instance().Close();
}

void DentalGamesGear::OnMouseDrag() {
    const float before = TurnOf(transform().localRotation());
    const engine::Vec2 pointer = engine::ScreenToWorld(engine(), engine().input().mousePosition()).xy();
    const float angle = PointingAngle(transform().position().xy(), pointer);
    transform().SetLocalEulerAngles({0, 0, angle});
    const float delta = TurnOf(transform().localRotation()) - before;
    if (!IsClockwiseStep(delta)) {
        return;
    }
    for (const auto& tooth : niceteeth) {
        if (engine::GameObject* t = tooth.Get()) {
            ScrewDown(*t, delta);
        }
    }
}

void DentalGamesGear::ScrewDown(engine::GameObject& tooth, float delta) {
    const float step = std::abs(delta);
    engine::Transform& t = tooth.transform();
    // The exact comparison with 0 works because a seated tooth is set to 0 below; it also keeps
    // that tooth from sending again.
    if (step >= kLargestStep || t.localPosition().x == 0) {
        return;
    }
    // A step of 0.1 in a frame of 0.02 s moves the tooth by 0.002 on both axes.
    const float move = step * engine().time().deltaTime;
    t.SetLocalPosition(t.localPosition() + engine::Vec3{-move, -move, 0});
    const float x = t.localPosition().x;
    dentaltools::MaskMove(kBarAtZero - kGearBarPerUnit * x);
    if (x <= kSeatedX) {
        dentaltools::SendToothFill();
        t.SetLocalPosition({0, 0, 0});
    }
}
