#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/physics/PointerListener2D.h"
#include "engine/tween/TweenHandle.h"

namespace engine {
class SkeletonFigure;
}

/// A food or the cola on the tray: dragged to the character's mouth, back home when let go.
class FoodHealthMouseMove : public engine::Component, public engine::PointerListener2D {
public:
    /// Depth in front of the camera at which a held item moves: the plane of the mouth's trigger area.
    static constexpr float kDragDepth = 30;
    /// Seconds the item takes to glide home.
    static constexpr float kReturnTime = 0.5f;

    /// The character's figure, child 0 of "豆丁", found before the first frame.
    engine::Weak<engine::SkeletonFigure> player;
    /// Home position, taken before the first frame.
    engine::Vec2 selfposition;
    /// The glide home.
    engine::TweenHandle tweener;

protected:
    void Start() override;
    void OnMouseDown() override;
    void OnMouseDrag() override;
    void OnMouseUp() override;
};
