/*
 * Answers two separate questions about input and UI: whether the first one or two touches are on
 * controls, and whether the pointer is over one particular canvas. Both answer false when no
 * engine is running.
 */
#include "game/core/CheckClickUIObj.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UISystem.h"
#include "game/core/UIObjectMask.h"

namespace {

bool TouchOverUI(const engine::Input& input, int index) {
    // The count is checked first, so GetTouch is not asked for a touch that does not exist.
    return index < input.touchCount() && input.IsOverUI(input.GetTouch(index).position);
}

}  // namespace

bool CheckClickUIObj::CheckIsClickUIObj() {
    engine::Engine* e = engine::Engine::Current();
    if (e == nullptr) {
        return false;
    }
    const engine::Input& input = e->input();
    if (!TouchOverUI(input, 0)) {
        return false;
    }
    if (input.touchCount() < 2) {
        return true;  // one finger, on a control
    }
    // With one finger on a button and a second on the field this is false, so the field may react.
    return TouchOverUI(input, 1);
}

bool CheckClickUIObj::CheckGuiRaycastObjects() {
    UIObjectMask* mask = UIObjectMask::Instance.Get();
    engine::Engine* e = engine::Engine::Current();
    engine::UISystem* ui = engine::UISystem::Current();
    if (mask == nullptr || e == nullptr || ui == nullptr) {
        return false;
    }
    engine::Canvas* canvas = mask->GraphicRaycaster();
    const engine::Graphic* hit = ui->Raycast(e->input().mousePosition());
    if (canvas == nullptr || hit == nullptr) {
        return false;
    }
    // Only graphics of that canvas count.
    for (const engine::GameObject* o = &hit->gameObject(); o != nullptr; o = o->parent()) {
        // Climbs from the graphic to the root, so it counts at any depth below the canvas, or on
        // the canvas object itself.
        if (o == &canvas->gameObject()) {
            return true;
        }
    }
    return false;
}
