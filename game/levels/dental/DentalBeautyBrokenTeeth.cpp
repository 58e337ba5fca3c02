/*
 * Handles one broken piece of tooth in two phases: dragging it into its gap, then bonding it under
 * the laser. While `_brokenwhether` is set the pointer moves the piece, and coming close enough to
 * the gap makes SetIn attach it and end dragging. Contact with a laser-tagged collider then sinks
 * it until `_bonded` is set. Listeners to OnBrokenTeethManager get the same empty message for both
 * events, once at setting and once at bonding.
 */
#include "game/levels/dental/DentalBeautyBrokenTeeth.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/ScreenPoint.h"
#include "game/audio/AudioManager.h"
#include "game/core/MessageCenter.h"
#include "game/core/TagsManager.h"
#include "game/core/WaitToDoSomething.h"
#include "game/hints/Finger_Tips.h"
#include "game/levels/dental/DentalGamesTools.h"

namespace {
constexpr float kDropSoundDelay = 0.3f;
// The progress bar over one piece's sinking: 0.01 at local y 0.15, 0.67 at 0.05.
constexpr float kBarPerUnit = 6.6f;
constexpr float kBarBonded = 0.95f;
}  // namespace

void DentalBeautyBrokenTeeth::OnEnable() {
    dentaltools::ShowClickHint(gameObject());
}

void DentalBeautyBrokenTeeth::Start() {
    // World position before the first frame; a failed drag returns relative to it.
    _selfpoint = transform().position();
}

void DentalBeautyBrokenTeeth::OnMouseDown() {
    // A set piece becomes a child of the gap, so a gap with children gets no hint.
    if (engine::GameObject* gap = _brokenpoint.Get(); gap != nullptr && gap->childCount() == 0) {
        dentaltools::ShowClickHint(*gap);
    }
    Finger_Tips::Instance().CloseFinger();
    if (_brokenwhether) {
        engine::Log::Info("拿起烂牙");
        // A piece caught on its way back to the tray follows the finger, not the tween.
        _tween.Kill();
    }
    dentaltools::DestroyClickHint(gameObject());
}

void DentalBeautyBrokenTeeth::OnMouseDrag() {
    if (!_brokenwhether) {
        return;
    }
    const engine::Vec3 pointer = engine::ScreenToWorld(engine(), engine().input().mousePosition());
    transform().SetPosition({pointer.x, pointer.y, 0});
    engine::GameObject* gap = _brokenpoint.Get();
    if (gap != nullptr &&
        engine::Vec3::Distance(transform().position(), gap->transform().position()) <= kSnapDistance) {
        // The piece snaps in during the drag, without waiting for a release. SetIn clears
        // `_brokenwhether`, so the release that follows does not send it back to the tray.
        SetIn(*gap);
    }
}

void DentalBeautyBrokenTeeth::SetIn(engine::GameObject& gap) {
    dentaltools::DestroyClickHint(gap);
    engine::Log::Info("拼上烂牙");
    MessageCenter::DispatchMessage(MsgKeys::OnBrokenTeethManager, nullptr);
    dentaltools::SwitchHeldColliders(gameObject(), false);
    _brokenwhether = false;
    if (auto* sprite = gameObject().GetComponent<engine::SpriteRenderer>()) {
        // The piece named `kBehindName` is drawn one order lower, so it stays behind the other set
        // pieces.
        sprite->sortingOrder = gameObject().name() == kBehindName ? kSetOrder - 1 : kSetOrder;
    }
    // The parent has to change first: `kSetLocal` is meant relative to the gap and would otherwise
    // be applied under the old parent.
    gameObject().SetParent(&gap);
    transform().SetLocalPosition(kSetLocal);
}

void DentalBeautyBrokenTeeth::OnMouseUp() {
    if (!_brokenwhether) {
        return;
    }
    if (engine::GameObject* gap = _brokenpoint.Get()) {
        dentaltools::DestroyClickHint(*gap);
    }
    engine::Log::Info("放开烂牙");
    WaitToDoSomething::Instance().WaitForTimeToDo(kDropSoundDelay, *this,
                                                  [] { AudioManager::Instance().PlayEffect("其他物品2"); });
    // The piece returns to its starting place shifted by `kTrayShift`, not to the exact starting
    // point.
    _tween = engine::Tweens::Move(transform(), _selfpoint + kTrayShift, kBackSeconds);
}

void DentalBeautyBrokenTeeth::OnTriggerEnter2D(engine::Collider2D& other) {
    if (other.gameObject().CompareTag(TagsManager::TAG_LASER)) {
        engine::Log::Info("激光烂牙");
    }
}

// Sinking advances only while the laser overlaps the piece. When the laser leaves, the depth is
// kept, and a later contact resumes from there.
void DentalBeautyBrokenTeeth::OnTriggerStay2D(engine::Collider2D& other) {
    if (_bonded || !other.gameObject().CompareTag(TagsManager::TAG_LASER)) {
        return;
    }
    engine::Vec3 local = transform().localPosition();
    if (local.y < kBondedY) {
        return;
    }
    local.y -= kSinkSpeed * engine().time().deltaTime;
    transform().SetLocalPosition(local);
    // Lower means fuller: at local y 0.1 the bar gets 1 - 0.66 = 0.34. The value comes from this
    // piece's own depth, so the bar starts over with each piece.
    dentaltools::MaskMove(1 - kBarPerUnit * local.y);
    if (local.y <= kBondedY) {
        // Setting `_bonded` stops further sinking and keeps the message to one per piece. The bar
        // is put at 0.95 whatever value the last step gave.
        _bonded = true;
        dentaltools::MaskMove(kBarBonded);
        MessageCenter::DispatchMessage(MsgKeys::OnBrokenTeethManager, nullptr);
    }
}
