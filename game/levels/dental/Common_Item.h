#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/physics/ContactListener2D.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {
class Collider2D;
class GameObject;
}  // namespace engine

/// A tool driven by a small state machine that polls the pointer every frame: in `idle` a press on
/// `objTouch` picks it up, in `touch` it follows the pointer, and a release sends it `back`, gliding home to
/// `originPos` at 30 world units per second, after which it is `idle` again. A release over a target (a
/// collider tagged `hitTag`) calls TouchUpOnHit instead, which the base leaves empty.
///
/// The base never leaves `disable` by itself, nor sets `originPos`: a subclass (or the scene) starts the
/// cycle. Subclasses override the operations below; the contact handlers only record the target. A
/// subclass that works from the engine's press and drag calls instead adds engine::PointerListener2D.
class Common_Item : public engine::Component, public engine::ContactListener2D {
public:
    enum class State : int {
        disable = 0,  // inert
        idle = 1,     // waiting for a press on objTouch
        touch = 2,    // held: follows the pointer
        wait = 3,     // for subclasses; the base does nothing in it
        other = 4,    // for subclasses; the base does nothing in it
        back = 5,     // gliding home to originPos
    };

    /// Editor-set: the object whose collider a press must hit to pick the tool up.
    engine::Weak<engine::GameObject> objTouch;
    /// Editor-set: the layers the pick-up ray may hit.
    int mask = engine::PhysicsWorld::kDefaultRaycastLayers;
    /// Editor-set: tag of the colliders that count as the tool's target.
    std::string hitTag;

    /// World units per second of frame time that `back` glides at.
    static constexpr float kBackSpeed = 30;
    /// Distance from `originPos` at which the glide home ends.
    static constexpr float kHomeDistance = 0.01f;

protected:
    /// Runs the handler of the current state.
    void Update() override;
    /// A press this frame, not on a UI control, whose ray hits `objTouch`: TouchDown.
    virtual void UpdateIdle();
    /// Glides towards `originPos`; Idle once within kHomeDistance.
    virtual void UpdateBack();
    /// Picks the tool up, keeping where on it the pointer landed.
    virtual void TouchDown();
    /// Follows the pointer; on release, TouchUpOnHit over a target, else TouchUp.
    virtual void UpdateTouch();
    virtual void FollowMouse();
    virtual void Idle();
    virtual void TouchUp();
    virtual void TouchUpOnHit() {}
    virtual void UpdateWait() {}
    virtual void UpdateDisable() {}
    virtual void UpdateOther() {}
    /// Remembers the target in `objHit`.
    virtual void OnHitEnter(engine::Collider2D& collider);
    /// Forgets `objHit` if it is this collider's object.
    virtual void OnHitExit(engine::Collider2D& collider);

    void OnTriggerEnter2D(engine::Collider2D& other) final;
    void OnTriggerExit2D(engine::Collider2D& other) final;

    /// The target the tool overlaps now.
    engine::Weak<engine::GameObject> objHit;
    State state = State::disable;
    /// Pointer position minus tool position at pick-up.
    engine::Vec2 dis;
    /// Home that `back` glides to.
    engine::Vec2 originPos;
};
