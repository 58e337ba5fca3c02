/*
 * Moves one puzzle piece between its tray spot, the player's hand and its solved place. OnStart
 * sends it to the tray, dragging carries it and shows its outline, and letting go sends it back.
 * Coming close enough to the solved place locks the piece through isactive, and once the snap
 * animation ends Placed reports to the puzzle manager two levels up.
 */
#include "game/levels/dental/FoodHeathJigsaw.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/ScreenPoint.h"
#include "game/audio/AudioManager.h"
#include "game/levels/dental/FoodHeathJigsawManager.h"

void FoodHeathJigsaw::Start() {
    isactive = true;
    // The piece must still be at its solved place here. The manager calls OnStart and then
    // activates it, and the tray move waits kTrayDelay, which leaves time to record the position.
    self = transform().position();
}

engine::GameObject* FoodHeathJigsaw::Spot() const {
    engine::GameObject* tray = point.Get();
    // The sign is checked before the cast, since a negative index would turn into a huge size_t.
    return tray != nullptr && selfindex >= 0 ? tray->child(static_cast<size_t>(selfindex)) : nullptr;
}

// The outline of piece n is child n - 1 of the holder; a name that is no number has none.
engine::GameObject* FoodHeathJigsaw::Outline() const {
    engine::GameObject* holder = tips.Get();
    const std::string& name = gameObject().name();
    const std::optional<int> number = engine::ParseNumber<int>(name);
    if (holder == nullptr || !number || *number < 1) {
        return nullptr;
    }
    return holder->child(static_cast<size_t>(*number - 1));
}

void FoodHeathJigsaw::OnStart(int posindex) {
    selfindex = posindex;
    engine::GameObject* spot = Spot();
    if (spot == nullptr) {
        return;
    }
    // Tweens, unlike routines, run while the piece is still inactive.
    tweener = engine::Tweens::Move(transform(), spot->transform().position(), kTrayTime).SetDelay(kTrayDelay);
    engine::Tweens::Scale(transform(), kTrayScale, kTrayTime).SetDelay(kTrayDelay);
}

void FoodHeathJigsaw::OnMouseDown() {
    engine::Log::Info("点击拼图");
}

void FoodHeathJigsaw::OnMouseDrag() {
    if (!isactive) {
        return;
    }
    // The hand wins over a move still under way (to the tray, or back to it).
    engine::Tweens::Kill(transform());
    if (auto* sprite = gameObject().GetComponent<engine::SpriteRenderer>()) {
        sprite->sortingOrder = kHeldOrder;
    }
    if (engine::GameObject* outline = Outline()) {
        outline->SetActive(true);
    }
    tweener = engine::Tweens::Scale(transform(), kHeldScale, 0.5f);
    const engine::Vec3 at = engine::ScreenToWorld(engine(), engine().input().mousePosition(), kDragDepth);
    transform().SetPosition(at);
    // The distance includes depth, so kDragDepth has to match the plane of the solved places. On
    // that plane, a piece off by 0.6 in x and y is about 0.85 away and snaps; off by 0.8 in both
    // it is about 1.13 away and does not.
    if (engine::Vec3::Distance(self, at) >= kSnapDistance) {
        return;
    }
    // Cleared first, so further drag steps and the coming release leave the snapped piece alone.
    isactive = false;
    tweener.Kill();
    engine::Tweens::Move(transform(), self, 0.1f);
    engine::Tweens::PunchScale(transform(), {0.2f, 0.2f, 0}, 0.5f, 10, 1).OnComplete([this] { Placed(); });
}

void FoodHeathJigsaw::Placed() {
    engine::Log::Info("完成一个拼图");
    AudioManager::Instance().PlayEffect("其他物品1");
    if (auto* sprite = gameObject().GetComponent<engine::SpriteRenderer>()) {
        sprite->sortingOrder = kPlacedOrder;
    }
    // The punch ends at the scale it began with, which may still be the enlarged held one, so the
    // piece is brought to full size here.
    tweener = engine::Tweens::Scale(transform(), 1.0f, 0.2f);
    engine::GameObject* parent = gameObject().parent();
    engine::GameObject* grandparent = parent != nullptr ? parent->parent() : nullptr;
    if (auto* manager =
            grandparent != nullptr ? grandparent->GetComponent<FoodHeathJigsawManager>() : nullptr) {
        manager->AddCompletecount();
    }
}

void FoodHeathJigsaw::OnMouseUp() {
    if (!isactive) {
        return;
    }
    AudioManager::Instance().PlayEffect("其他物品2");
    engine::Log::Info("放开拼图");
    if (engine::GameObject* outline = Outline()) {
        outline->SetActive(false);
    }
    if (engine::GameObject* spot = Spot()) {
        tweener = engine::Tweens::Move(transform(), spot->transform().position(), kTrayTime);
    }
    engine::Tweens::Scale(transform(), kTrayScale, kTrayTime);
}
