/*
 * Moves a tool through pick-up, drag and return by running one virtual handler per frame, chosen
 * by `state`. In the base only TouchDown, TouchUp and Idle change that state, and a change takes
 * effect on the next Update. Trigger callbacks separately maintain `objHit`, which UpdateTouch
 * reads at release to decide how the drag ends.
 */
#include "game/levels/dental/Common_Item.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/ui/ScreenPoint.h"

namespace {

engine::Vec2 PointerWorld(engine::Engine& engine) {
    return engine::ScreenToWorld(engine, engine.input().mousePosition()).xy();
}

}  // namespace

void Common_Item::Update() {
    switch (state) {
        case State::disable:
            UpdateDisable();
            break;
        case State::idle:
            UpdateIdle();
            break;
        case State::touch:
            UpdateTouch();
            break;
        case State::wait:
            UpdateWait();
            break;
        case State::other:
            UpdateOther();
            break;
        case State::back:
            UpdateBack();
            break;
    }
}

void Common_Item::UpdateIdle() {
    engine::Input& input = engine().input();
    if (!input.GetMouseButtonDown()) {
        return;
    }
    if (input.IsPointerOverUI()) {
        engine::Log::Info("点击到UI返回");
        return;
    }
    engine::PhysicsWorld* world = engine::PhysicsWorld::Current();
    if (world == nullptr) {
        return;
    }
    // The camera looks along +z, so the camera ray through the pointer has no 2D direction: the cast
    // tests the pointer's own point.
    const engine::RaycastHit2D hit = world->Raycast(PointerWorld(engine()), {0, 0}, 1, mask);
    // The hit must be `objTouch` itself; a collider on one of its children does not count. Testing
    // `hit` first keeps an empty result from matching an unset `objTouch`.
    if (hit && hit.object == objTouch.Get()) {
        engine::Log::Info("点中{}", hit.object->name());
        TouchDown();
    }
}

// The step scales with frame time: a 0.02 s frame allows 30 x 0.02 = 0.6 units.
void Common_Item::UpdateBack() {
    const engine::Vec3 home(originPos);
    const engine::Vec3 here = transform().position();
    const engine::Vec3 next =
        engine::Vec3::MoveTowards({here.x, here.y, 0}, home, kBackSpeed * engine().time().deltaTime);
    transform().SetPosition(next);
    if (engine::Vec3::Distance(next, home) <= kHomeDistance) {
        Idle();
    }
}

void Common_Item::TouchDown() {
    const engine::Vec2 pointer = PointerWorld(engine());
    const engine::Vec3 here = transform().position();
    // With the pointer at (5, 3) and the tool at (4, 1) this stores (1, 2). FollowMouse subtracts
    // it again, so the tool does not jump to centre itself on the pointer.
    dis = {pointer.x - here.x, pointer.y - here.y};
    state = State::touch;
}

// The tool is moved before the release is tested, so it ends at the release point. TouchUpOnHit
// leaves `state` alone in the base; an override has to change it, or the tool keeps following the
// pointer.
void Common_Item::UpdateTouch() {
    FollowMouse();
    if (engine().input().GetMouseButtonUp()) {
        if (objHit) {
            TouchUpOnHit();
        } else {
            TouchUp();
        }
    }
}

void Common_Item::FollowMouse() {
    const engine::Vec2 pointer = PointerWorld(engine());
    transform().SetPosition({pointer.x - dis.x, pointer.y - dis.y, 0});
}

void Common_Item::Idle() {
    state = State::idle;
}

void Common_Item::TouchUp() {
    state = State::back;
}

void Common_Item::OnHitEnter(engine::Collider2D& collider) {
    objHit = collider.gameObject();
}

void Common_Item::OnHitExit(engine::Collider2D& collider) {
    // When targets overlap, the tool may enter a second one before leaving the first; the late
    // exit must not erase the newer target.
    if (objHit == &collider.gameObject()) {
        objHit = nullptr;
    }
}

void Common_Item::OnTriggerEnter2D(engine::Collider2D& other) {
    if (other.gameObject().CompareTag(hitTag)) {
        OnHitEnter(other);
    }
}

void Common_Item::OnTriggerExit2D(engine::Collider2D& other) {
    if (other.gameObject().CompareTag(hitTag)) {
        OnHitExit(other);
    }
}
