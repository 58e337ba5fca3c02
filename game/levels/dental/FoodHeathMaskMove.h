#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/physics/PointerListener2D.h"
#include "engine/tween/TweenHandle.h"

/// The magnifier of the cold branch. The child drags it over the hidden quilt or sun, lets go and taps it
/// there: the thing is found and flies to its corner. Both found, the quilt puzzle takes over.
class FoodHeathMaskMove : public engine::Component, public engine::PointerListener2D {
public:
    /// Depth in front of the camera at which it is dragged: the plane of the hidden things.
    static constexpr float kDragDepth = 30;
    /// How near (world units, in 3D) the lens must be to a thing to find it.
    static constexpr float kFindDistance = 0.5f;
    /// Seconds a found thing takes to reach its corner, and from the second find to the puzzle.
    static constexpr float kFlyTime = 1;
    static constexpr float kPuzzleDelay = 2;
    /// Sorting order of a found thing, above the cold mouth.
    static constexpr int kFoundOrder = 30;
    /// Height (world units) of the "tap" mark above the lens while it rests on a thing still hidden.
    static constexpr float kHintHeight = 1.4f;

    /// Editor-set.
    engine::Weak<engine::GameObject> quilt;        // the hidden quilt (a sprite)
    engine::Weak<engine::GameObject> quiltJigsaw;  // the quilt puzzle, inactive until both are found
    engine::Weak<engine::GameObject> sunlight;     // the hidden sun (a figure)
    engine::Weak<engine::GameObject> _points;      // child 7: the quilt's corner; child 8: the sun's

    engine::TweenHandle _tweener;
    int _jigsawcount = 0;    // things found, 0 to 2
    bool quiltbool = false;  // the lens is now within reach of the quilt
    bool sunbool = false;    // ... of the sun
    bool quiltb = false;     // the quilt has been found
    bool sunb = false;       // the sun has been found

    /// Offered to scene bindings; nothing in the level calls them.
    void SetQuilt();
    void SetSunlight();

protected:
    void OnMouseDown() override;
    void OnMouseDrag() override;

private:
    void Found(engine::GameObject& thing, int corner, float scale);
    /// Shows the tap mark while the lens is within reach of a thing not yet found, removes it otherwise:
    /// letting go finds nothing, so the child is told to tap.
    void UpdateTapHint();
    void CountFind();
};
