/*
 * Lets the player find two hidden things with a dragged lens. Each drag step records which of them
 * is in reach, and a later press turns that into a find. A find enlarges or shrinks the thing,
 * sends it to its corner and adds to the count. The second find starts a delay, after which the
 * things and the lens give way to the quilt puzzle.
 */
#include "game/levels/dental/FoodHeathMaskMove.h"

#include "engine/anim/SkeletonFigure.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/ScreenPoint.h"
#include "game/audio/AudioManager.h"
#include "game/core/WaitToDoSomething.h"

namespace {

// A thing that is unset or already destroyed counts as out of reach.
bool Near(const engine::Weak<engine::GameObject>& thing, engine::Vec3 at, float reach) {
    const engine::GameObject* t = thing.Get();
    return t != nullptr && engine::Vec3::Distance(t->transform().position(), at) < reach;
}

void Hide(const engine::Weak<engine::GameObject>& obj) {
    if (engine::GameObject* o = obj.Get()) {
        o->SetActive(false);
    }
}

}  // namespace

void FoodHeathMaskMove::OnMouseDrag() {
    const engine::Vec3 at = engine::ScreenToWorld(engine(), engine().input().mousePosition(), kDragDepth);
    transform().SetPosition(at);
    quiltbool = Near(quilt, at, kFindDistance);
    sunbool = Near(sunlight, at, kFindDistance);
}

// The flags are those of the last drag step: the child drags the lens onto a thing, lifts the finger and
// taps the magnifier where it lies.
void FoodHeathMaskMove::OnMouseDown() {
    // quiltb and sunb make each thing count once, however often it is tapped. The press that first
    // picks up the lens finds nothing, as both reach flags start out false.
    if (!quiltb && quiltbool) {
        if (engine::GameObject* q = quilt.Get()) {
            engine::Log::Info("找到被子");
            AudioManager::Instance().PlayEffect("通用动作1");
            if (auto* sprite = q->GetComponent<engine::SpriteRenderer>()) {
                sprite->sortingOrder = kFoundOrder;
            }
            Found(*q, 7, 0.5f);
            quiltb = true;
            CountFind();
        }
    }
    // Not an else: with both things in reach, one tap finds both and the count goes from 0 to 2.
    if (!sunb && sunbool) {
        if (engine::GameObject* s = sunlight.Get()) {
            engine::Log::Info("找到太阳");
            AudioManager::Instance().PlayEffect("通用动作1");
            if (auto* figure = s->GetComponent<engine::SkeletonFigure>()) {
                figure->SetSortingOrder(kFoundOrder);
            }
            Found(*s, 8, 0.2f);
            sunb = true;
            CountFind();
        }
    }
}

// Without a corner the thing still changes size but stays where it is, and the find counts all the
// same.
void FoodHeathMaskMove::Found(engine::GameObject& thing, int corner, float scale) {
    engine::Tweens::Scale(thing.transform(), scale, kFlyTime);
    engine::GameObject* points = _points.Get();
    engine::GameObject* spot = points != nullptr ? points->child(static_cast<size_t>(corner)) : nullptr;
    if (spot != nullptr) {
        _tweener = engine::Tweens::Move(thing.transform(), spot->transform().position(), kFlyTime);
    }
}

void FoodHeathMaskMove::CountFind() {
    _jigsawcount += 1;
    // The first find stops here. The second waits kPuzzleDelay, 2 seconds, while the flight takes
    // kFlyTime, 1 second, so the thing rests in its corner for about a second before it is hidden.
    if (_jigsawcount <= 1) {
        return;
    }
    WaitToDoSomething::Instance().WaitForTimeToDo(kPuzzleDelay, *this, [this] {
        Hide(quilt);
        Hide(sunlight);
        if (engine::GameObject* puzzle = quiltJigsaw.Get()) {
            puzzle->SetActive(true);
        }
        gameObject().SetActive(false);
    });
}

void FoodHeathMaskMove::SetQuilt() {
    quiltbool = false;
    sunbool = true;
    Hide(quilt);
}

void FoodHeathMaskMove::SetSunlight() {
    quiltbool = true;
    sunbool = false;
    Hide(sunlight);
}
