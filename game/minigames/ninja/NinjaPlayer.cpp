/*
 * Turns pointer movement into the ninja's running, jumping and dying. Update passes input to
 * Press, DragStep and Release, which keep a target x in _point and reach it through one
 * replaceable tween, while vertical movement belongs to the rigid body. _isJump is true while the
 * ninja may jump: Jump clears it and a wall contact gives it back. _isStart is true until Hit
 * clears it, which shuts out further input, further hits and the landing step of a jump still
 * under way.
 */
#include "game/minigames/ninja/NinjaPlayer.h"

#include <cmath>

#include "engine/anim/SkeletonFigure.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/ScreenPoint.h"
#include "game/audio/AudioManager.h"
#include "game/core/TagsManager.h"
#include "game/minigames/ninja/NinjaManager.h"

namespace {

// The entrance: growing and rising share kAppear, so the ninja reaches full size at the top of its
// hop, then sinks back within kHopDown.
constexpr float kAppear = 0.5f;
constexpr float kHop = 0.5f;
constexpr float kHopDown = 0.4f;
// Degrees and seconds of a jump's somersault; it outlasts kJumpTime by 0.1 s, so the last part of
// the turn happens while falling.
constexpr float kSpin = 360;
constexpr float kSpinTime = 0.5f;
// A hit: the ninja spins away, grows, and falls under gravity, pushed off the enemy and up.
constexpr float kDieSpin = 2000;
constexpr float kDieTime = 2;
constexpr float kDieGrow = 2;
constexpr float kDiePush = 200;
constexpr engine::Vec3 kDeathCameraPunch{0.3f, 0.3f, 0.3f};
constexpr float kDeathCameraPunchTime = 0.2f;
constexpr engine::Vec3 kDeathCameraHome{0, 0, -10};

// Compares the whole object name, "(Clone)" included, so an enemy under another name gives null
// and Hit plays no sound for it.
const char* HitEffect(const std::string& enemy) {
    if (enemy == "寿司(Clone)") {
        return "击打1";
    }
    if (enemy == "南瓜怪(Clone)") {
        return "击打2";
    }
    if (enemy == "炮弹(Clone)") {
        return "炮弹击中";
    }
    return nullptr;
}

// A vector too short to have a direction gives zero instead of a division by almost nothing; Hit
// then pushes straight up.
engine::Vec2 Normalised(engine::Vec2 v) {
    const float length = v.Length();
    return length > 1e-6f ? v / length : engine::Vec2{};
}

}  // namespace

void NinjaPlayer::Start() {
    engine::AudioSource* run = _runAud.Get();
    // The run sound is a source of its own, so the mute setting is applied here, once: PlayRun
    // skips a source that is not active.
    if (run != nullptr && AudioManager::Instance().IsMuteEffect()) {
        run->gameObject().SetActive(false);
    }
    // Read before the hop starts, because the hop has to come back down to this height.
    _selfY = transform().localPosition().y;
    AudioManager::Instance().PlayEffect("出场");
    engine::Tweens::Scale(transform(), kScale, kAppear);
    engine::Weak<engine::Rigidbody2D> body(gameObject().GetComponent<engine::Rigidbody2D>());
    // The hop takes 0.5 + 0.4 s; the body's velocity is then zeroed so that nothing gathered
    // meanwhile carries on. The handle is weak because the ninja may be gone by then.
    engine::Tweens::Sequence()
        .Append(engine::Tweens::LocalMoveY(transform(), _selfY + kHop, kAppear))
        .Append(engine::Tweens::LocalMoveY(transform(), _selfY, kHopDown))
        .AppendCallback([body] {
            if (engine::Rigidbody2D* b = body.Get()) {
                b->SetVelocity({0, 0});
            }
        });
    if (engine::GameObject* figure = gameObject().child(0)) {
        _playerDB = figure->GetComponent<engine::SkeletonFigure>();
    }
    // A finger already down when the ninja appears drags from where it is, not from the origin.
    _startPos = PointerWorld();
    // A release that comes before a drag step glides to _point, so it has to start where the ninja
    // stands.
    _point = transform().localPosition().xy();
}

void NinjaPlayer::Update() {
    // A time scale of 0 means the game is paused; without this test, dragging on the pause panel
    // would still steer the ninja.
    if (engine().time().timeScale != 0 && _isStart && (_levelindex == 1 || _levelindex == 2)) {
        HandleInput();
    }
    // The shadow follows in x alone and keeps its own height, so it stays put below a jump.
    if (engine::GameObject* shadow = _shadow.Get()) {
        const engine::Vec3 at = shadow->transform().position();
        shadow->transform().SetPosition({transform().position().x, at.y, 0});
    }
}

engine::Vec2 NinjaPlayer::PointerWorld() const {
    return engine::ScreenToWorld(engine(), engine().input().mousePosition()).xy();
}

void NinjaPlayer::HandleInput() {
    const engine::Input& input = engine().input();
    // The press is handled first, so a drag step in the same frame measures from the new touch and
    // not from where the last one ended.
    if (input.GetMouseButtonDown()) {
        Press(PointerWorld());
    }
    if (input.GetMouseButton()) {
        DragStep(PointerWorld());
    }
    if (input.GetMouseButtonUp()) {
        Release();
    }
}

void NinjaPlayer::PlayRun() {
    if (engine::AudioSource* run = _runAud.Get(); run != nullptr && run->isActiveAndEnabled()) {
        run->Play();
    }
    if (engine::SkeletonFigure* figure = _playerDB.Get()) {
        figure->Play("Run", 0);
    }
}

void NinjaPlayer::StopRunAud() {
    if (engine::AudioSource* run = _runAud.Get()) {
        run->Stop();
    }
}

void NinjaPlayer::Press(engine::Vec2 w) {
    PlayRun();
    _startPos = w;
}

void NinjaPlayer::Release() {
    StopRunAud();
    // In the air the figure keeps its pose; Land switches it to idle.
    if (_isJump) {
        if (engine::SkeletonFigure* figure = _playerDB.Get()) {
            figure->Play("Idle", 0);
        }
    }
    // Here the target itself is limited, so a drag that aimed at 4.3 ends at 2.4 once the finger
    // lifts.
    if (_point.x < -kEdge) {
        _point.x = -kBackInside;
    } else if (_point.x > kEdge) {
        _point.x = kBackInside;
    }
    GlideTo(_point.x, kReleaseGlide);
}

// Works on the movement since the last call, not since the press. With _speed 10, a movement of
// 0.25 sets the target 2.5 to the right of the ninja, while 0.35 counts as 0.2 and sets it 2 to
// the right. Movements within kTurn still steer but do not turn the figure.
void NinjaPlayer::DragStep(engine::Vec2 w) {
    float a = w.x - _startPos.x;
    const float dy = w.y - _startPos.y;
    if (a != 0) {
        engine::SkeletonFigure* figure = _playerDB.Get();
        // Landing leaves the figure idle with the finger perhaps still down; testing for that
        // restarts the run once instead of on every step.
        if (figure != nullptr && figure->LastAnimationName() == "Idle") {
            PlayRun();
        }
        // The art faces left: moving right mirrors it.
        if (a > kTurn) {
            transform().SetLocalScale({-kScale, kScale, kScale});
            if (a > kFast) {
                a = kFastStep;
            }
        } else if (a < -kTurn) {
            transform().SetLocalScale({kScale, kScale, kScale});
            if (a < -kFast) {
                a = -kFastStep;
            }
        }
    }
    _startPos = w;
    const float x = transform().localPosition().x;
    _point.x = x + _speed * a;
    // Jump uses the sign of a and whether it exceeds kTurn; cutting a fast movement to 0.2 changes
    // neither.
    if (_levelindex == 1 && dy > kJumpSwipe && _isJump) {
        Jump(a);
    }
    // Tests where the ninja is, not where it is heading: from x 2.3 the target may be 4.3, and it
    // becomes 2.4 once the ninja has passed 2.5.
    if (x < -kEdge) {
        _point.x = -kBackInside;
    } else if (x > kEdge) {
        _point.x = kBackInside;
    }
    // No new glide starts in the air, but the one already running carries the jump sideways.
    // _point is still updated, so a release in the air can use it.
    if (_isJump) {
        GlideTo(_point.x, kDragGlide);
    }
}

// Rises at 8 units a second until Land reverses it 0.4 s later, about 3.2 units if nothing else
// acts on the body. The somersault turns towards the movement, and a straight jump has none.
void NinjaPlayer::Jump(float a) {
    StopRunAud();
    AudioManager::Instance().PlayEffect(std::fabs(a) > kTurn ? "大跳" : "小跳");
    if (engine::SkeletonFigure* figure = _playerDB.Get()) {
        figure->Play("Run", 0);
    }
    if (a != 0) {
        engine::Tweens::LocalRotate(transform(), {0, 0, a > 0 ? -kSpin : kSpin}, kSpinTime,
                                    engine::RotateMode::Beyond360)
            .SetRelative();
    }
    _isJump = false;
    if (auto* body = gameObject().GetComponent<engine::Rigidbody2D>()) {
        body->SetVelocity({0, kJumpSpeed});
    }
    StartRoutine(Land());
}

// Turns the rise into a fall at half the speed. It leaves _isJump false, so the next jump has to
// wait for the ground contact.
engine::Routine NinjaPlayer::Land() {
    co_await engine::WaitForSeconds(kJumpTime);
    // A ninja hit in the air keeps falling the way the hit threw it.
    if (!_isStart) {
        co_return;
    }
    // A press during the jump may have started the run sound again.
    StopRunAud();
    if (engine::SkeletonFigure* figure = _playerDB.Get()) {
        figure->Play("Idle", 0);
    }
    if (auto* body = gameObject().GetComponent<engine::Rigidbody2D>()) {
        body->SetVelocity({0, -kFallSpeed});
    }
}

void NinjaPlayer::GlideTo(float x, float seconds) {
    // Each glide replaces the one before (the newest would win anyway), so a drag keeps one tween.
    _glide.Kill();
    // The tween changes x alone, so it does not fight the velocity that a jump gives the body.
    _glide = engine::Tweens::LocalMoveX(transform(), x, seconds);
}

void NinjaPlayer::OnCollisionEnter2D(const engine::Collision2D& collision) {
    engine::GameObject* other = collision.gameObject;
    if (other == nullptr) {
        return;
    }
    if (other->CompareTag(TagsManager::TAG_WALL)) {
        AudioManager::Instance().PlayEffect("落地");
        // This contact ends the jump: from here DragStep steers and accepts an upward swipe again.
        _isJump = true;
        if (engine::GameObject* shadow = _shadow.Get()) {
            if (engine::GameObject* smoke = shadow->FindChild("烟雾")) {
                if (auto* ps = smoke->GetComponent<engine::ParticleSystem>()) {
                    ps->Play();
                }
            }
        }
    } else if (other->CompareTag(TagsManager::TAG_ENEMY) && _isStart) {
        // Hits after the first (other enemies, the same one again) change nothing.
        Hit(*other);
    }
}

// Hands the ninja over from player control to physics, then reports the loss to the manager.
void NinjaPlayer::Hit(engine::GameObject& enemy) {
    StopRunAud();
    if (const char* effect = HitEffect(enemy.name())) {
        AudioManager::Instance().PlayEffect(effect);
    }
    if (engine::SkeletonFigure* figure = _playerDB.Get()) {
        figure->Play("Die", 1);
    }
    if (engine::GameObject* shadow = _shadow.Get()) {
        shadow->SetActive(false);
    }
    engine::Log::Info("失败");
    // 2000 degrees in 2 s is about five and a half turns.
    engine::Tweens::LocalRotate(transform(), {0, 0, kDieSpin}, kDieTime, engine::RotateMode::Beyond360)
        .SetRelative();
    // The child grows rather than the ninja, whose own scale holds the facing (x is -0.5 when
    // mirrored).
    if (engine::GameObject* figure = gameObject().child(0)) {
        engine::Tweens::Scale(figure->transform(), kDieGrow, kDieTime);
    }
    if (auto* body = gameObject().GetComponent<engine::Rigidbody2D>()) {
        body->SetGravityScale(1);
        // An enemy directly to the left gives away = (1, 0); with the upward part added the force
        // is (200, 200).
        const engine::Vec2 away = Normalised(transform().position().xy() - enemy.transform().position().xy());
        body->AddForce((away + engine::Vec2{0, 1}) * kDiePush);
    }
    if (auto* box = gameObject().GetComponent<engine::BoxCollider2D>()) {
        // Without its box the thrown ninja no longer lands on the ground or bumps into enemies
        // through it.
        engine().Destroy(*box);
    }
    if (engine::Camera* camera = engine::Camera::main(engine())) {
        engine::Weak<engine::GameObject> cameraObj(&camera->gameObject());
        engine::Tweens::PunchPosition(camera->transform(), kDeathCameraPunch, kDeathCameraPunchTime, 10, 1)
            .OnComplete([cameraObj] {
                if (engine::GameObject* c = cameraObj.Get()) {
                    // Ends at a fixed place, not where the punch began, since the camera may still
                    // have been shaking from the ready-go then.
                    c->transform().SetPosition(kDeathCameraHome);
                }
            });
    }
    _isStart = false;
    if (NinjaManager* manager = NinjaManager::Instance.Get()) {
        manager->SetAgainUI();
    }
}
