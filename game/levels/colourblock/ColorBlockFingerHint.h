#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

/// The opening hint of the colour-block level: the finger slides along the lanes under the block, over and
/// over, until the child first puts a finger on the field.
class ColorBlockFingerHint : public engine::Component {
public:
    /// Seconds of one slide.
    static constexpr float kSlideTime = 1.5f;

    /// Editor-set: where the slide starts and ends (world).
    engine::Vec2 from;
    engine::Vec2 to;

protected:
    void Start() override;
    void Update() override;
};
