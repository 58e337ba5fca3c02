/*
 * Follows one press of the primary button from start to end, with a weak handle to the pressed
 * object as the only state. Update takes the first case that applies: open modal panel, new press,
 * release, drag. Handlers can change or destroy anything, so the handle is read again after
 * OnMouseDown, and it is cleared before the closing calls go out, which run with no press on
 * record.
 */
#include "engine/physics/PointerDispatcher2D.h"

#include "engine/core/CallListeners.h"
#include "engine/core/Camera.h"
#include "engine/core/Engine.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {

void PointerDispatcher2D::Update() {
    const Input& in = engine().input();
    if (in.modalOpen()) {
        // A modal panel takes the game away: nothing beneath it is pressed, and a press held when it
        // opened lets go.
        if (GameObject* held = pressed_.Get()) {
            pressed_.Reset();
            Send(*held, &PointerListener2D::OnMouseUp, "OnMouseUp");
        }
        return;
    }
    const bool down = in.GetMouseButtonDown();
    const bool up = in.GetMouseButtonUp();
    const bool held = in.GetMouseButton();
    if (down) {
        // A press that is still held here was released earlier in this frame, before this press.
        if (GameObject* old = pressed_.Get()) {
            pressed_.Reset();
            Release(*old);
        }
        // May be null over empty space; the rest of this press then sends nothing, even if the
        // pointer slides onto a collider.
        pressed_ = TargetUnderPointer();
        if (GameObject* g = pressed_.Get()) {
            Send(*g, &PointerListener2D::OnMouseDown, "OnMouseDown");
        }
        // Down, up and held together mean a release followed by a new press, so that press stays
        // open.
        if (up && !held) {  // pressed and released within the frame
            if (GameObject* g = pressed_.Get()) {
                pressed_.Reset();
                Release(*g);
            }
        }
        return;
    }
    GameObject* g = pressed_.Get();
    if (g == nullptr) {
        return;
    }
    if (up) {
        pressed_.Reset();
        Release(*g);
    } else if (held) {
        Send(*g, &PointerListener2D::OnMouseDrag, "OnMouseDrag");
    }
}

GameObject* PointerDispatcher2D::TargetUnderPointer() const {
    PhysicsWorld* world = PhysicsWorld::Current();
    Camera* camera = Camera::main(engine());
    if (world == nullptr || camera == nullptr) {
        return nullptr;
    }
    const Vec2 screen = engine().input().mousePosition();
    const Vec3 at = camera->ScreenToWorldPoint({screen.x, screen.y, 0});
    Collider2D* hit = world->OverlapPointFirst(at.xy(), world->pointerLayerMask);
    if (hit == nullptr) {
        return nullptr;
    }
    // Colliders on child objects of one body share a target, so sliding between them still counts
    // as a click.
    Rigidbody2D* body = hit->attachedRigidbody();
    return body != nullptr ? &body->gameObject() : &hit->gameObject();
}

// OnMouseUpAsButton goes first and may destroy the target, hence the weak handle before OnMouseUp.
void PointerDispatcher2D::Release(GameObject& target) {
    Weak<GameObject> keep(target);
    if (TargetUnderPointer() == &target) {
        Send(target, &PointerListener2D::OnMouseUpAsButton, "OnMouseUpAsButton");
    }
    if (GameObject* g = keep.Get()) {
        Send(*g, &PointerListener2D::OnMouseUp, "OnMouseUp");
    }
}

void PointerDispatcher2D::Send(GameObject& target, void (PointerListener2D::*call)(), const char* what) {
    CallListeners<PointerListener2D>(target, what, [call](PointerListener2D& l) { (l.*call)(); });
}

}  // namespace engine
