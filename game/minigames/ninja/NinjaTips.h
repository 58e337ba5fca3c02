#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/physics/ContactListener2D.h"

namespace engine {
class CircleCollider2D;
}

/// The interactive tutorial of level button 0: a sushi rolls up and stops in front of the goal, a hand
/// shows the swipe, and the ninja that jumps into the goal wins. Touching the sushi starts it over.
class NinjaTips : public engine::Component, public engine::ContactListener2D {
public:
    /// The tutorial is still due in this run (cleared by the next button of its win panel).
    static inline bool TipsBool = true;

    /// Editor-set.
    engine::Weak<engine::GameObject> Tips;         // the hint hand
    std::string TipsLevel;                         // the tutorial's playfield template
    engine::Weak<engine::CircleCollider2D> _goal;  // the goal's solid circle, on only once the sushi waits

    /// The live playfield.
    engine::Weak<engine::GameObject> _tipsLevel;

    /// Starts the playfield over.
    void AgainTips();

    void OnTriggerStay2D(engine::Collider2D& other) override;
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;

protected:
    void Start() override;

private:
    engine::Routine Hint();
};
