#pragma once

// Turns the primary pointer into press, drag and release calls on colliders (see PointerListener2D);
// none while a modal panel is open (see ModalPanel).
// Private to engine/physics: PhysicsWorld puts one on its persistent "PhysicsPointer" object.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/physics/PointerListener2D.h"

namespace engine {

class PointerDispatcher2D final : public Component {
protected:
    void Update() override;

private:
    GameObject* TargetUnderPointer() const;
    void Release(GameObject& target);
    static void Send(GameObject& target, void (PointerListener2D::*call)(), const char* what);

    Weak<GameObject> pressed_;
};

}  // namespace engine
