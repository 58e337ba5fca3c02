#pragma once

#include "engine/anim/SkeletonFigure.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/physics/PointerListener2D.h"

/// The mascot on level selection: a tap on his head greets, a tap lower down makes him laugh; he idles
/// again when the animation ends.
class LeveManagerPlayer : public engine::Component, public engine::PointerListener2D {
public:
    /// World y from which a tap counts as on the head.
    static constexpr float kHeadY = -2.5f;

    void OnMouseDown() override;

protected:
    void Start() override;

private:
    engine::Weak<engine::SkeletonFigure> _playerDB;
    int _completeListener = 0;
};
