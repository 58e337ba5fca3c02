#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

#include <array>

/// Puts its object, before the first frame, at one of two places, each as likely.
class FoodHeathPoint : public engine::Component {
public:
    /// Editor-set: the two places.
    std::array<engine::Weak<engine::GameObject>, 2> point;

protected:
    void Start() override;
};
