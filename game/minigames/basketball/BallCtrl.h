#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/physics/ContactListener2D.h"
#include "game/core/MessageEntity.h"

namespace engine {
class Rigidbody2D;
class Transform;
}  // namespace engine

/// One ball of the basketball-letters game, from the shooter's hands to the floor. A press sets a first
/// power and angle from where the finger lands, a drag tunes them while a dotted line shows the rising part
/// of the arc, and a strong enough release launches the ball 0.3 s later. It flies a scripted arc until it
/// first touches anything; then the physics engine alone moves it. Its triggers report the goal, a clean
/// shot and a letter; a wall or the floor ends its life and calls for the next ball.
///
/// Aiming reads the pointer only while no finger is on UI, the ball is not frozen and it has not left play.
/// A press that began on UI is no aim: its drag and release are ignored, and a release over UI drops the
/// aim as a weak release does (the dots go, the power returns to its start).
class BallCtrl : public engine::Component, public engine::ContactListener2D {
public:
    static constexpr const char* kBallPoint = "BallPoint";
    static constexpr const char* kPointContainer = "PointContainer";
    static constexpr const char* kPrevBallLayer = "PrevBall";
    static constexpr const char* kGoalCol = "GoalCol";
    /// Power a release must beat to shoot, and the power a weak release returns to.
    static constexpr float kShootPower = 13;
    static constexpr float kStartPower = 10;
    /// Seconds from a strong release to the launch; seconds a ball that left play stays before it goes.
    static constexpr float kLaunchDelay = 0.3f;
    static constexpr float kDestroyDelay = 2.5f;
    /// The line never shrinks below this many dots.
    static constexpr int kMinDots = 4;
    /// A launched ball that has lain still (slower than kRestSpeed units a second) for kRestSeconds, or has
    /// been in play for kMaxPlaySeconds, leaves play as one touching a wall does: a ball resting on the rim
    /// or on top of the backboard never stalls the game.
    static constexpr float kRestSpeed = 0.25f;
    static constexpr float kRestSeconds = 1.0f;
    static constexpr float kMaxPlaySeconds = 8.0f;

    // Editor-set.
    float _power = kStartPower;  // launch speed, world units per second
    float Gravity = -10;         // scripted vertical acceleration, units per second squared
    std::string _preLine;        // template of one dot of the aiming line
    std::string HitAE;           // effect played when the ball touches the floor
    int AddTimeIndex = 0;        // bonus index sent with a clean shot (0, 1 or 2)
    float _clickAngle = 0;       // aim angle in degrees from +x, counter-clockwise

    /// The unsigned angle in degrees (0 to 180) between +x and the direction from `from` to `to`.
    static float CheckAngle(engine::Vec2 from, engine::Vec2 to);
    /// Where dot k of the aiming line lies for launch velocity `moveSpeed`: ballPoint + 0.1 k moveSpeed +
    /// (0, 0.01 gravity k²), the point reached after 0.1 k s of flight under twice `gravity`.
    static engine::Vec3 DotPosition(engine::Vec2 ballPoint, engine::Vec3 moveSpeed, float gravity, int k);

    engine::Vec3 MoveSpeed() const { return MoveSpeed_; }
    engine::Vec2 ballPoint() const { return _ballPoint; }
    int lineStep() const { return _lineStep; }
    int dotCount() const { return static_cast<int>(_lineList.size()); }
    bool isShot() const { return _isShot; }
    bool isFreezing() const { return _isFreezing; }
    bool isDestroy() const { return _isDestroy; }
    bool isScore() const { return _isScore; }
    bool isGetLetter() const { return _isGetLetter; }
    bool launched() const { return _launched; }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void OnDestroy() override;
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;

private:
    void OnFinishCurLevel(const MessageEntity* msg);
    void OnContinue(const MessageEntity* msg);

    engine::Vec2 PointerWorld() const;
    void Press();
    void Drag();
    void Release();
    /// A weak release, or one over UI: the same ball waits for another try.
    void CancelAim();
    void Launch();
    engine::Routine LaunchAfterDelay();
    /// The ball has left play: the next ball comes now, this one goes a little later.
    void LeavePlay();
    void DestroyBall();

    engine::Transform* Container();
    void CreateLine(int num);
    void ChangeLine();
    void RemovePoint();
    void ClearLine();

    engine::Vec3 MoveSpeed_;
    engine::Vec3 GritySpeed;
    float dTime = 0;
    engine::Vec2 _ballPoint;
    engine::Vec3 _curMoveSpeed;
    bool _isShot = false;
    bool _isFreezing = false;
    int _cleanShotCount = 0;
    engine::Weak<engine::Rigidbody2D> _rd;
    engine::Vec2 _startPoint;
    engine::Vec2 _curPoint;
    bool _isDestroy = false;
    bool _isScore = false;
    bool _isGetLetter = false;
    std::string _curLetterName;
    engine::Weak<engine::GameObject> _prevLine;
    float _lineGravity = 0;
    int _lineStep = 0;
    engine::Weak<engine::GameObject> _container;
    std::vector<engine::Weak<engine::GameObject>> _lineList;
    float _dis1 = 0;
    float _dis2 = 0;

    bool _isAiming = false;  // a press off UI was taken and not yet released
    bool _released = false;  // a strong release: this ball aims no more
    bool _launched = false;  // it has left the shooter's hands
    float _restTime = 0;
    float _playTime = 0;
    // Clean-shot zones this ball has entered; re-entering one does not count again.
    std::vector<engine::Weak<engine::GameObject>> _cleanShotZones;
};
