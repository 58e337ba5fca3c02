/*
 * Moves its object once, at start, to a randomly picked place; an unset place changes nothing.
 */
#include "game/levels/dental/FoodHeathPoint.h"

#include "engine/core/Engine.h"

void FoodHeathPoint::Start() {
    const int pick = engine().random().Range(0, 2);
    if (engine::GameObject* place = point[static_cast<size_t>(pick)].Get()) {
        transform().SetPosition(place->transform().position());
    }
}
