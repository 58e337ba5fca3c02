/*
 * Moves a sushi's shadow along the ground below it and removes both once the sushi has fallen out
 * of view. On touching the ninja, a sushi inside the tutorial's playfield asks NinjaTips to start
 * over.
 */
#include "game/minigames/ninja/NinjaSushi.h"

#include "engine/core/Engine.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/audio/AudioManager.h"
#include "game/core/TagsManager.h"
#include "game/minigames/ninja/NinjaTips.h"

void NinjaSushi::Start() {
    if (engine::GameObject* shadow = gameObject().child(0)) {
        _shadow = shadow;
        // As a sibling the shadow does not turn with the rolling sushi. It is then no longer
        // destroyed along with the sushi, so Update has to do that itself.
        shadow->SetParent(gameObject().parent());
    }
    if (Tips) {
        if (auto* body = gameObject().GetComponent<engine::Rigidbody2D>()) {
            body->AddForce({kTipsPush, 0});
        }
    }
}

void NinjaSushi::Update() {
    const engine::Vec3 p = transform().position();
    if (engine::GameObject* shadow = _shadow.Get()) {
        shadow->transform().SetPosition({p.x, kShadowY, 0});
    }
    if (p.y < kGoneBelow) {
        if (engine::GameObject* shadow = _shadow.Get()) {
            engine().Destroy(*shadow);
        }
        engine().Destroy(gameObject());
    }
}

void NinjaSushi::OnCollisionEnter2D(const engine::Collision2D& collision) {
    engine::GameObject* other = collision.gameObject;
    if (other == nullptr) {
        return;
    }
    if (other->CompareTag(TagsManager::TAG_WALL)) {
        AudioManager::Instance().PlayEffect("落地");
    } else if (other->CompareTag(TagsManager::TAG_PLAYER)) {
        // Relies on the sushi being a direct child of the playfield, which NinjaTips creates under
        // its own object. Elsewhere no NinjaTips is found and nothing happens.
        engine::GameObject* parent = gameObject().parent();
        engine::GameObject* grandparent = parent != nullptr ? parent->parent() : nullptr;
        if (auto* tips = grandparent != nullptr ? grandparent->GetComponent<NinjaTips>() : nullptr) {
            // Comes last because it destroys the playfield this sushi belongs to.
            tips->AgainTips();
        }
    }
}
