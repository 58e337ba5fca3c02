#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/physics/PointerListener2D.h"

namespace engine {
class SkeletonFigure;
}

/// The decorative tree of the feeding stage: shakes when tapped, then sways again.
class FoodHealthTree : public engine::Component, public engine::PointerListener2D {
public:
    /// Its own figure ("Click", "Idle"); taken from its object when not set.
    engine::Weak<engine::SkeletonFigure> tree;

protected:
    void Start() override;
    void OnMouseDown() override;

private:
    int listener_ = 0;
};
