#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/physics/ContactListener2D.h"

/// A rolling sushi with its shadow on the ground. The tutorial's sushi rolls in by itself and, when the
/// ninja walks into it, starts the tutorial over.
class NinjaSushi : public engine::Component, public engine::ContactListener2D {
public:
    static constexpr float kShadowY = -1.6f;
    static constexpr float kGoneBelow = -10;
    static constexpr float kTipsPush = -150;

    /// Editor-set: the tutorial's sushi.
    bool Tips = false;
    engine::Weak<engine::GameObject> _shadow;

    void OnCollisionEnter2D(const engine::Collision2D& collision) override;

protected:
    void Start() override;
    void Update() override;
};
