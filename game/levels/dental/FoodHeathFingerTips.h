#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

/// The opening hint of the feeding stage: the finger slides from the food to the mouth, over and over,
/// until the child picks an item up.
class FoodHeathFingerTips : public engine::Component {
public:
    /// Seconds of one slide.
    static constexpr float kSlideTime = 1.5f;

    /// Editor-set: where the finger points (the mouth).
    engine::Weak<engine::GameObject> _mousepoint;

protected:
    void Start() override;
};
