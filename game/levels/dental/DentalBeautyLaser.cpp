/*
 * Lets the player carry a laser about and keeps its light, sound and colliders in step with the
 * finger. A press switches everything to shining, a drag moves it, and a release undoes what the
 * press switched on. The handles these steps use are looked up once in Start().
 */
#include "game/levels/dental/DentalBeautyLaser.h"

#include "engine/anim/SkeletonFigure.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/ScreenPoint.h"
#include "game/levels/dental/DentalGamesTools.h"

void DentalBeautyLaser::Start() {
    auto* figure = gameObject().GetComponent<engine::SkeletonFigure>();
    // The object's own figure wins; children are searched in order only while none is found.
    // Without a figure Play() does nothing, but the colliders still switch.
    for (size_t i = 0; figure == nullptr && i < gameObject().childCount(); ++i) {
        figure = gameObject().child(i)->GetComponent<engine::SkeletonFigure>();
    }
    DB = figure;
    collider2d = gameObject().GetComponent<engine::CircleCollider2D>();
    boxcollider2d = gameObject().GetComponent<engine::BoxCollider2D>();
}

void DentalBeautyLaser::OnEnable() {
    dentaltools::ShowClickHint(gameObject());
}

void DentalBeautyLaser::Play(const char* animation) {
    if (engine::SkeletonFigure* figure = DB.Get()) {
        figure->Play(animation, 0);
    }
}

void DentalBeautyLaser::OnMouseDown() {
    if (_parentbool) {
        _parentbool = false;
        // The laser becomes a sibling of its holder, or the holder's tween would carry it down as
        // well.
        if (engine::GameObject* holder = gameObject().parent()) {
            engine::Tweens::MoveY(holder->transform(), kHolderDownY, kHolderDownSeconds);
            gameObject().SetParent(holder->parent());
        }
    }
    engine::Log::Info("拿起激光器");
    dentaltools::PlayLoop("激光");
    dentaltools::DestroyClickHint(gameObject());
    // Exactly one of the two colliders is meant to be on: the circle while held, the box while
    // lying. OnMouseUp() swaps them back.
    if (auto* box = boxcollider2d.Get()) {
        box->SetEnabled(false);
    }
    if (auto* circle = collider2d.Get()) {
        circle->SetEnabled(true);
    }
    Play("Shoot");
}

void DentalBeautyLaser::OnMouseDrag() {
    const engine::Vec3 pointer = engine::ScreenToWorld(engine(), engine().input().mousePosition());
    transform().SetPosition({pointer.x, pointer.y, 0});
}

void DentalBeautyLaser::OnMouseUp() {
    dentaltools::StopLoop("激光");
    engine::Log::Info("放开激光器");
    if (auto* circle = collider2d.Get()) {
        circle->SetEnabled(false);
    }
    Play("Static");
    if (auto* box = boxcollider2d.Get()) {
        box->SetEnabled(true);
    }
}
