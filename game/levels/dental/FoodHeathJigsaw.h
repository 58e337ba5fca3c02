#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/physics/PointerListener2D.h"
#include "engine/tween/TweenHandle.h"

/// One piece of the quilt puzzle (its object is named by its number, "1" to "9"). It waits on a tray spot;
/// dragged within reach of its solved place it snaps in and stays.
class FoodHeathJigsaw : public engine::Component, public engine::PointerListener2D {
public:
    /// Depth in front of the camera at which a piece is dragged: the plane of the solved places.
    static constexpr float kDragDepth = 10;
    /// How near (world units, in 3D) to its solved place a held piece snaps in.
    static constexpr float kSnapDistance = 1;
    /// Seconds before a piece brought in leaves for the tray, and of the move there.
    static constexpr float kTrayDelay = 0.7f;
    static constexpr float kTrayTime = 0.5f;
    /// Scales: waiting on the tray, held, placed.
    static constexpr float kTrayScale = 0.7f;
    static constexpr float kHeldScale = 1.2f;
    /// Sorting orders: held, placed.
    static constexpr int kHeldOrder = 25;
    static constexpr int kPlacedOrder = 24;

    /// Index of the tray spot the piece waits on.
    int selfindex = 0;
    /// Editor-set: the tray (children 4, 5, 6 are the spots) and the holder of the outlines (child n - 1
    /// belongs to piece n).
    engine::Weak<engine::GameObject> point;
    engine::Weak<engine::GameObject> tips;
    /// The solved place: the piece's world position before its first frame.
    engine::Vec3 self;
    engine::TweenHandle tweener;
    /// Can still be dragged: from its first frame until it is placed.
    bool isactive = false;

    /// Sends the piece to tray spot `posindex` (after a short pause at its solved place).
    void OnStart(int posindex);

protected:
    void Start() override;
    void OnMouseDown() override;
    void OnMouseDrag() override;
    void OnMouseUp() override;

private:
    engine::GameObject* Spot() const;
    engine::GameObject* Outline() const;
    void Placed();
};
