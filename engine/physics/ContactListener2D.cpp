/*
 * Tells the current world whenever a listener comes (true) or goes (false), so that it can renew
 * what it knows of whom to call.
 */
#include "engine/physics/ContactListener2D.h"

#include "engine/physics/PhysicsWorld.h"

namespace engine {

ContactListener2D::ContactListener2D() {
    if (PhysicsWorld* w = PhysicsWorld::Current()) {
        w->ListenersChanged(true);
    }
}

// Delegates so that a copy is announced too, matching the notice its destructor will give.
ContactListener2D::ContactListener2D(const ContactListener2D&) : ContactListener2D() {}

ContactListener2D::~ContactListener2D() {
    if (PhysicsWorld* w = PhysicsWorld::Current()) {
        w->ListenersChanged(false);
    }
}

}  // namespace engine
