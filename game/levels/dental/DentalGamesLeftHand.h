#pragma once

#include "engine/core/Math.h"
#include "engine/tween/TweenHandle.h"
#include "game/core/Singleton.h"

/// The dentist's left hand, which brings each tool up from the bottom of the screen and drops away once
/// the child takes it. The tools are its children until then. Reach it through `Instance()`.
class DentalGamesLeftHand : public Singleton<DentalGamesLeftHand> {
public:
    /// World y of the hand offering a tool, and out of view.
    static constexpr float kUpY = -3.5f;
    static constexpr float kDownY = -8.0f;
    static constexpr float kMoveSeconds = 0.5f;
    /// World y of a tool's home once it has been taken from the hand.
    static constexpr float kToolHomeY = -2.5f;

    /// The hand's last move.
    engine::TweenHandle _tweener;

    /// Raises the hand to y -3.5 in 0.5 s: the tool is offered.
    void UpMove();
    /// Lowers it to y -8 in 0.5 s: the hand leaves.
    void DownMove();

    /// A tool's first press takes it from the hand: its home (`startPos`) moves to y -2.5, it becomes a
    /// child of its grandparent (out of the hand, keeping its place) and the hand drops away.
    static void TakeTool(engine::GameObject& tool, engine::Vec3& startPos);
};
