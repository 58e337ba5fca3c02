/*
 * Runs the tutorial: AgainTips builds a fresh playfield with the goal switched off, and Hint loops
 * the hand animation beside it. The goal becomes solid when the sushi reaches the trigger, and the
 * ninja's collision with it then wins. A restart goes back through AgainTips, so the sushi has to
 * arrive again before the goal counts.
 */
#include "game/minigames/ninja/NinjaTips.h"

#include "engine/core/Engine.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"
#include "game/audio/AudioManager.h"
#include "game/core/TagsManager.h"
#include "game/minigames/ninja/NinjaManager.h"
#include "game/minigames/ninja/NinjaPlayer.h"

namespace {

// The hand shows a swipe from under the ninja up towards the goal.
constexpr engine::Vec3 kHandFrom{0, -2, 0};
constexpr engine::Vec3 kHandTo{1.5f, 0, 0};
constexpr float kHandPressed = 0.8f;
constexpr float kFadeIn = 0.2f;
constexpr float kStep = 0.5f;

}  // namespace

void NinjaTips::Start() {
    AgainTips();
    StartRoutine(Hint());
}

// Serves the first start too, when there is no old playfield to destroy.
void NinjaTips::AgainTips() {
    AudioManager::Instance().StopEffect("跑");
    if (engine::CircleCollider2D* goal = _goal.Get()) {
        // With the circle off the ninja cannot collide with the goal, and so cannot win before the
        // sushi is in place.
        goal->SetEnabled(false);
    }
    if (engine::GameObject* old = _tipsLevel.Get()) {
        engine().Destroy(*old);
    }
    // Must be created under this object: the sushi finds its way back here through its
    // grandparent.
    _tipsLevel = engine().Instantiate(TipsLevel, &gameObject());
}

// One round is fade in, press, swipe, let go and fade out, 0.2 + 4 * 0.5 = 2.2 s, repeated until
// the hand or its sprite is gone.
engine::Routine NinjaTips::Hint() {
    for (;;) {
        for (int step = 0; step < 5; ++step) {
            // Looked up at every step: the hand may be gone by the time a wait ends.
            engine::GameObject* hand = Tips.Get();
            auto* sprite = hand != nullptr ? hand->GetComponent<engine::SpriteRenderer>() : nullptr;
            if (sprite == nullptr) {
                co_return;
            }
            engine::Transform& t = hand->transform();
            switch (step) {
                case 0:
                    engine::Tweens::Fade(*sprite, 1, kFadeIn);
                    // From the second round on the hand is faded out at this point, so its jump
                    // back to the start is not seen.
                    t.SetPosition(kHandFrom);
                    break;
                case 1:
                    engine::Tweens::Scale(t, kHandPressed, kStep);
                    break;
                case 2:
                    engine::Tweens::Move(t, kHandTo, kStep);
                    break;
                case 3:
                    engine::Tweens::Scale(t, 1, kStep);
                    break;
                default:
                    engine::Tweens::Fade(*sprite, 0, kStep);
                    break;
            }
            co_await engine::WaitForSeconds(step == 0 ? kFadeIn : kStep);
        }
    }
}

// Called for as long as the sushi overlaps the trigger, so its velocity is zeroed again and again
// and it stays where it is. Switching on the goal repeatedly changes nothing.
void NinjaTips::OnTriggerStay2D(engine::Collider2D& other) {
    if (!other.gameObject().CompareTag(TagsManager::TAG_TIPS)) {
        return;
    }
    if (engine::CircleCollider2D* goal = _goal.Get()) {
        goal->SetEnabled(true);
    }
    if (engine::Rigidbody2D* body = other.attachedRigidbody()) {
        body->SetVelocity({0, 0});
    }
}

void NinjaTips::OnCollisionEnter2D(const engine::Collision2D& collision) {
    engine::GameObject* other = collision.gameObject;
    if (other == nullptr || !other->CompareTag(TagsManager::TAG_PLAYER)) {
        return;
    }
    if (NinjaManager* manager = NinjaManager::Instance.Get()) {
        manager->SetNext();
    }
    if (auto* ninja = other->GetComponent<NinjaPlayer>()) {
        ninja->StopRunAud();
    }
    // Done last; it also hides the playfield, which is a child of this object.
    gameObject().SetActive(false);
}
