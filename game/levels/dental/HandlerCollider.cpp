/*
 * Counts stains off as the handler touches them, then lets Update fade in the overlay and report
 * the finished step. Start makes the overlay transparent and shows a tap hint just above the
 * handler, which the first wiped stain closes.
 */
#include "game/levels/dental/HandlerCollider.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/MessageCenter.h"
#include "game/core/TagsManager.h"
#include "game/hints/Tips_Touch.h"

void HandlerCollider::Start() {
    if (engine::SpriteRenderer* overlay = sr.Get()) {
        overlay->tint = engine::Color::White().WithAlpha(0);
    }
    const engine::Vec3 at = transform().position();
    Tips_Touch::Instance().ShowClick({at.x, at.y + 1});
}

void HandlerCollider::OnTriggerEnter2D(engine::Collider2D& other) {
    if (!other.gameObject().CompareTag(TagsManager::TAG_STAIN)) {
        return;
    }
    stainCount -= 1;
    other.gameObject().SetActive(false);
    Tips_Touch::Instance().Close();
    if (stainCount <= 0) {
        brushOver = true;
    }
}

void HandlerCollider::Update() {
    if (!brushOver) {
        return;
    }
    engine::SpriteRenderer* overlay = sr.Get();
    // Alpha grows by the frame time, so the fade lasts one second. Without an overlay it stays 1
    // and the step ends on this very update.
    float alpha = 1;
    if (overlay != nullptr) {
        alpha = overlay->tint.a + engine().time().deltaTime;
        overlay->tint.a = std::min(alpha, 1.0f);
    }
    if (alpha < 1) {
        return;
    }
    // Cleared before the message goes out, so later frames don't send it again.
    brushOver = false;
    if (overlay != nullptr && hiddenOnOver) {
        overlay->gameObject().SetActive(false);
    }
    const MessageEntity done(kStepKey, {});
    MessageCenter::DispatchMessage(MsgKeys::FINISH_STEP, done);
}
