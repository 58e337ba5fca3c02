/*
 * Moves the ball by taps and judges each pass through a hoop. Update adds the pull, wraps the ball
 * round the sides and turns a tap into a kick. Collisions and the marker trigger only leave two
 * flags behind, _isBackboard and _isEmptyball, which the hoop trigger reads to choose the kind of
 * shot. The points go to ShotGameManager, the refill to NormalProgress, and TouchBasket then asks
 * for the next basket. The sideways force changes sign there in step with the manager's side, so
 * both have to flip once per basket.
 */
#include "game/minigames/shotgame/ShotGameBasketball.h"

#include "engine/core/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/Tweens.h"
#include "game/audio/AudioManager.h"
#include "game/core/TagsManager.h"
#include "game/minigames/shotgame/NormalProgress.h"
#include "game/minigames/shotgame/ShotGameManager.h"

namespace {

constexpr float kRestingY = -4.2f;  // below this the ball lies on the floor and gets no extra pull
constexpr engine::Vec2 kPull{0, -10};
constexpr float kCameraSize = 5;

engine::Camera* MainCamera(engine::Engine& e) {
    return engine::Camera::main(e);
}

}  // namespace

void ShotGameBasketball::Start() {
    if (engine::GameObject* fire = gameObject().FindChild("火")) {
        _texiao = fire->GetComponent<engine::ParticleSystem>();
    }
    _ballrb = gameObject().GetComponent<engine::Rigidbody2D>();
}

void ShotGameBasketball::Update() {
    engine::Rigidbody2D* rb = _ballrb.Get();
    engine::Engine& e = engine();
    engine::Vec3 at = transform().position();
    // At time scale 0 no pull is added, so a paused game leaves the ball's forces alone.
    if (rb != nullptr && at.y > kRestingY && e.time().timeScale != 0) {
        rb->AddForce(kPull);
    }
    // The right limit has 0.1 of slack because a ball leaving on the left is put exactly on it.
    // With the defaults, x = -5.02 becomes 5, and the next frame must not take 5 for a crossing to
    // the right; that needs 5.1. Only the position changes here, so the ball keeps its flight.
    if (at.x <= _ballPosXMin) {
        _ballPosXNow = _ballPosXMax;
        transform().SetPosition({_ballPosXNow, at.y, 0});
    } else if (at.x >= _ballPosXMax + 0.1f) {
        _ballPosXNow = _ballPosXMin;
        transform().SetPosition({_ballPosXNow, at.y, 0});
    }
    if (!_isballStart && e.input().GetMouseButtonDown() && !e.input().IsPointerOverUI()) {
        engine::Log::Info("时间到了，点击不算");
    }
    if (_isballStart && e.input().GetMouseButtonDown() && !e.input().IsPointerOverUI()) {
        AudioManager::Instance().PlayEffect("点击屏幕", false);
        if (rb != nullptr) {
            // The old velocity is cleared first, so a tap gives the same kick whether the ball was
            // rising or falling fast.
            rb->SetVelocity({0, 0});
            rb->AddForce({_ballXForce, _ballYForce});
        }
    }
}

void ShotGameBasketball::OnCollisionEnter2D(const engine::Collision2D& collision) {
    engine::GameObject* other = collision.gameObject;
    if (other == nullptr) {
        return;
    }
    if (other->CompareTag(TagsManager::TAG_BASKET)) {
        if (engine::GameObject* board = other->parent()) {
            // The board is punched about z by the ball's vertical speed, so a harder hit swings it
            // further. The handle is weak because the basket can be destroyed before the half
            // second is over.
            const float vy = _ballrb ? _ballrb->velocity().y : 0;
            engine::Weak<engine::GameObject> weakBoard(board);
            engine::Tweens::PunchRotation(board->transform(), {0, 0, vy}, 0.5f, 10, 1)
                .OnComplete([weakBoard] {
                    if (engine::GameObject* b = weakBoard.Get()) {
                        engine::Tweens::LocalRotate(b->transform(), {0, 0, 0}, 0.5f);
                    }
                });
        }
    }
    // Touching anything but a wall spoils a clean shot, until the marker trigger or the next
    // scored basket sets the flag again.
    if (!other->CompareTag(TagsManager::TAG_WALL)) {
        _isEmptyball = false;
    }
    // Overwritten by every collision, so only the last thing touched counts: board then rim is no
    // backboard shot, rim then board is one.
    _isBackboard = other->CompareTag(TagsManager::TAG_BACKBOARD);
}

void ShotGameBasketball::OnTriggerEnter2D(engine::Collider2D& other) {
    engine::GameObject& hoop = other.gameObject();
    if (hoop.CompareTag(TagsManager::TAG_EMPTYBALL)) {
        _isEmptyball = true;
        return;
    }
    engine::Rigidbody2D* rb = _ballrb.Get();
    // Only a falling ball scores; one entering the hoop from below has a velocity of 0 or more and
    // is ignored.
    if (!hoop.CompareTag(TagsManager::TAG_BASKET) || rb == nullptr || rb->velocity().y >= 0) {
        return;
    }
    engine::Camera* camera = MainCamera(engine());
    engine::Weak<ShotGameBasketball> self(this);
    auto restore = [self] {
        if (ShotGameBasketball* ball = self.Get()) {
            ball->RestoreZoom();
        }
    };
    // The buzzer-beater is scored on top of the shot's own kind. Off the backboard with no streak
    // running, it brings 2 points here and 3 more below, 5 in all.
    if (_isSentryball) {
        SpecialShot("压哨球", 2);
    }
    // Tested before the clean shot, since the marker trigger can set _isEmptyball again after the
    // board was touched.
    if (_isBackboard) {
        SpecialShot("擦板球", 1);
        if (camera != nullptr) {
            engine::Tweens::ShakePosition(camera->transform(), 0.5f, 0.6f, 10, 90, true);
        }
    } else if (_isEmptyball) {
        SpecialShot("空心球", 0);
        if (camera != nullptr) {
            engine::Tweens::ShakePosition(camera->transform(), 0.3f, 1, 10, 90, true);
            engine::Tweens::CameraOrthoSize(*camera, 4, 0.1f).OnComplete(restore);
        }
        engine().SetTimeScale(NormalProgress::kTimeUpScale);
    } else {
        rb->AddForce({0, -300});
        if (ShotGameManager* manager = ShotGameManager::Instance.Get()) {
            // One point makes the manager end its streak, and StopTexiao below clears the ball's
            // own count, so the two counters drop together.
            manager->AddMark(1);
        }
        engine::Log::Info("进球了");
        StopTexiao();
        if (camera != nullptr) {
            engine::Tweens::CameraOrthoSize(*camera, 4.5f, 0.2f).OnComplete(restore);
        }
    }
    TouchBasket(hoop);
    // The scored basket stays for another 0.7 seconds; with its trigger off it can't score a
    // second time meanwhile.
    other.SetEnabled(false);
}

// Pushes the ball down through the net, lengthens the fire streak and leaves the points to
// CreateBallUI, which works them out from its own streak count.
void ShotGameBasketball::SpecialShot(const char* name, int bannerIndex) {
    if (engine::Rigidbody2D* rb = _ballrb.Get()) {
        rb->AddForce({0, -200});
    }
    engine::Log::Info("{}", name);
    AddTexiaoIndex();
    if (ShotGameManager* manager = ShotGameManager::Instance.Get()) {
        manager->CreateBallUI(bannerIndex);
    }
}

void ShotGameBasketball::RestoreZoom() {
    engine().SetTimeScale(1);
    if (engine::Camera* camera = MainCamera(engine())) {
        engine::Tweens::CameraOrthoSize(*camera, kCameraSize, 0.2f);
    }
}

void ShotGameBasketball::TouchBasket(engine::GameObject& basket) {
    AudioManager::Instance().PlayEffect("篮网", false);
    if (NormalProgress* bar = NormalProgress::Instance.Get()) {
        bar->SetProgress();
    }
    if (!_Basket) {
        _Basket = &basket;
    }
    _isEmptyball = true;
    // Has to come before the slide below, which uses the new sign. For a basket on the right, 100
    // becomes -100 and the target is -100 / -10 = 10, off the same side it came from.
    _ballXForce = -_ballXForce;
    if (ShotGameManager* manager = ShotGameManager::Instance.Get()) {
        manager->CreateBasket(-1);
    }
    // The scored basket slides out and goes. The slide and the removal belong to the basket itself, so a
    // direct reload that takes the basket first takes them with it.
    engine::GameObject* board = _Basket ? _Basket->parent() : nullptr;
    engine::GameObject* root = board != nullptr ? board->parent() : nullptr;
    if (root == nullptr) {
        return;
    }
    engine::Tweens::MoveX(root->transform(), _ballXForce / -10, kBasketLeaveTime).SetDelay(kBasketLeaveDelay);
    engine().Destroy(*root, kBasketLeaveDelay + kBasketLeaveTime);
}

void ShotGameBasketball::SetBasketBoxCollider(bool b) {
    if (engine::GameObject* hoop = _Basket.Get()) {
        if (auto* box = hoop->GetComponent<engine::BoxCollider2D>()) {
            box->SetEnabled(b);
        }
    }
}

void ShotGameBasketball::AddTexiaoIndex() {
    ++_texiaoindex;
    engine::GameObject* effect = gameObject().child(2);
    if (effect == nullptr) {
        return;
    }
    if (auto* ps = effect->GetComponent<engine::ParticleSystem>()) {
        ps->Play();
    }
    // The third special shot in a row is the first to add the copy and the fire. The copy is
    // removed after a second, so long streaks don't pile up children under the ball.
    if (_texiaoindex > 2) {
        if (engine::GameObject* copy = engine().InstantiateCopy(*effect, &gameObject())) {
            copy->transform().SetLocalPosition({0, 0, 0});
            if (auto* ps = copy->GetComponent<engine::ParticleSystem>()) {
                ps->Play();
            }
            engine().Destroy(*copy, 1.0);
        }
        if (engine::ParticleSystem* fire = _texiao.Get()) {
            fire->Play();
        }
    }
}

void ShotGameBasketball::StopTexiao() {
    // From 0 it takes three more special shots before the fire burns again.
    _texiaoindex = 0;
    if (engine::ParticleSystem* fire = _texiao.Get()) {
        fire->Stop();
    }
}
