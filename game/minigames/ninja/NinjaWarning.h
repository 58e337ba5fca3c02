#pragma once

#include "engine/core/Component.h"

/// The blinking warning on the side a sushi comes from: two blinks, gone after a second.
class NinjaWarning : public engine::Component {
public:
    static constexpr float kLifetime = 1.0f;
    static constexpr float kBlink = 0.2f;

protected:
    void Start() override;
};
