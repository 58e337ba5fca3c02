#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "engine/physics/ContactListener2D.h"
#include "engine/tween/TweenHandle.h"

namespace engine {
class AudioSource;
class SkeletonFigure;
}  // namespace engine

/// The ninja the child steers: dragging moves it left and right, a quick upward swipe jumps (movement rule
/// 1), and an enemy's hit ends it.
class NinjaPlayer : public engine::Component, public engine::ContactListener2D {
public:
    /// Half the width of the playfield: past it the target is pulled back to kBackInside.
    static constexpr float kEdge = 2.5f;
    static constexpr float kBackInside = 2.4f;
    /// Per-frame pointer movement (world units) that turns the ninja, and the limit past which a frame's
    /// movement counts as kFastStep.
    static constexpr float kTurn = 0.04f;
    static constexpr float kFast = 0.3f;
    static constexpr float kFastStep = 0.2f;
    /// Upward pointer movement in one frame that jumps.
    static constexpr float kJumpSwipe = 0.1f;
    static constexpr float kJumpSpeed = 8;
    static constexpr float kFallSpeed = 4;
    static constexpr float kJumpTime = 0.4f;
    /// Seconds the ninja takes to reach the drag target, while dragging and after the release.
    static constexpr float kDragGlide = 0.4f;
    static constexpr float kReleaseGlide = 0.5f;
    static constexpr float kScale = 0.5f;

    /// Drag gain: the target moves by this times the pointer's x movement.
    float _speed = 10;
    float _selfY = 0;
    /// Input is accepted (cleared by a hit).
    bool _isStart = true;
    /// Editor-set: 1 drag and swipe-up jumps, 2 drag only, anything else ignores input.
    int _levelindex = 2;
    engine::Vec2 _startPos;
    engine::Vec2 _point;
    engine::Weak<engine::SkeletonFigure> _playerDB;  // child 0: "Run", "Idle", "Die"
    engine::Weak<engine::GameObject> _shadow;        // with a child "烟雾", the landing smoke
    /// On the ground (may jump and steer).
    bool _isJump = true;
    engine::Weak<engine::AudioSource> _runAud;

    void StopRunAud();

    /// One frame of a drag with the pointer at world point `w` (public for tests of the drag rules).
    void DragStep(engine::Vec2 w);

    void OnCollisionEnter2D(const engine::Collision2D& collision) override;

protected:
    void Start() override;
    void Update() override;

private:
    void HandleInput();
    void Press(engine::Vec2 w);
    void Release();
    void Jump(float a);
    void Hit(engine::GameObject& enemy);
    void PlayRun();
    void GlideTo(float x, float seconds);
    engine::Vec2 PointerWorld() const;
    engine::Routine Land();

    engine::TweenHandle _glide;
};
