/*
 * An item follows the pointer while held and glides home on release, and the character's figure
 * reacts alongside: its mouth opens on the press and it returns to idle on the release. Without a
 * figure the item still drags and returns.
 */
#include "game/levels/dental/FoodHealthMouseMove.h"

#include "engine/anim/SkeletonFigure.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/ScreenPoint.h"
#include "game/hints/Finger_Tips.h"
#include "game/levels/dental/FoodHealthPlayer.h"

void FoodHealthMouseMove::Start() {
    if (engine::GameObject* douding = engine().Find("豆丁")) {
        if (engine::GameObject* figure = douding->child(0)) {
            player = figure->GetComponent<engine::SkeletonFigure>();
        }
    }
    // Taken once rather than at each press, so an item caught in mid-glide still goes back to its
    // tray place.
    selfposition = transform().position().xy();
}

void FoodHealthMouseMove::OnMouseDown() {
    // A glide home still running would pull the item out of the child's hand.
    tweener.Kill();
    Finger_Tips::Instance().CloseFinger();
    engine::Log::Info("拿起食物");
    if (engine::SkeletonFigure* figure = player.Get()) {
        // The figure was found as a child, so it has a parent to ask.
        if (auto* eater = figure->gameObject().parent()->GetComponent<FoodHealthPlayer>()) {
            eater->RemoveIdle();
        }
        figure->Play("OpenMouth", 1);
    }
}

void FoodHealthMouseMove::OnMouseDrag() {
    transform().SetPosition(engine::ScreenToWorld(engine(), engine().input().mousePosition(), kDragDepth));
}

void FoodHealthMouseMove::OnMouseUp() {
    if (engine::SkeletonFigure* figure = player.Get()) {
        figure->Play("Idle", 0);
    }
    // Home keeps just x and y; the glide ends at z 0.
    tweener = engine::Tweens::Move(transform(), engine::Vec3(selfposition, 0), kReturnTime);
}
