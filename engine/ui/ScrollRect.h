#pragma once

#include "engine/core/Component.h"
#include "engine/ui/Listeners.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"

namespace engine {

/// A scroll view: dragging moves the content rect inside the viewport, horizontally and/or vertically,
/// held to the viewport's edges. Give the scroll view's object (or the viewport) a raycast-target image so
/// drags on empty space reach it, and a `RectMask` on the viewport to cut off what lies outside.
///
/// The drag calls are public so another control can hand its drags on: a control that handles drags
/// itself (and so takes them from the scroll view) passes the ones it does not want to `OnBeginDrag`,
/// `OnDrag` and `OnEndDrag`. Movement after a drag (inertia, springing back) runs in unscaled time, so
/// a scroll view works while the game is paused.
class ScrollRect : public Component, public BeginDragHandler, public DragHandler, public EndDragHandler {
public:
    enum class Movement {
        Unrestricted,  // the content goes anywhere
        Elastic,       // it can be pulled past the edges, against a growing resistance, and springs back
        Clamped,       // it stops at the edges
    };

    Weak<RectTransform> content;
    /// The visible window; empty means this object's rect.
    Weak<RectTransform> viewport;
    bool horizontal = true;
    bool vertical = true;
    Movement movementType = Movement::Elastic;
    /// Seconds the content takes, roughly, to spring back inside after an elastic pull.
    float elasticity = 0.1f;
    /// Whether the content keeps moving after a flick, slowing down.
    bool inertia = true;
    /// Fraction of the speed kept after one second of coasting.
    float decelerationRate = 0.135f;
    /// Called with the normalized position whenever the content moves.
    Listeners<Vec2> onValueChanged;

    /// Content speed in content units (the content parent's reference units) per second.
    Vec2 velocity() const { return velocity_; }
    void StopMovement() { velocity_ = {}; }
    bool dragging() const { return dragging_; }
    /// Where the view is along the content: 0 at the left or bottom edge, 1 at the right or top.
    Vec2 normalizedPosition() const;
    void SetNormalizedPosition(Vec2 position);
    /// The share of the content the view shows along x and y, 0 to 1 (1 when it all shows).
    Vec2 visibleFraction() const;

    void OnBeginDrag(const PointerEventData& data) override;
    void OnDrag(const PointerEventData& data) override;
    void OnEndDrag(const PointerEventData& data) override;

protected:
    void LateUpdate() override;
    void OnDisable() override;

private:
    RectTransform* view() const;
    // Screen pixels per content unit along x and y (the scale of the content's parent).
    Vec2 PixelsPerUnit() const;
    // How far (screen pixels) the content must move to sit inside the view after moving by `delta`.
    Vec2 Offset(Vec2 delta) const;
    void SetContentPosition(Vec2 position);

    bool dragging_ = false;
    Vec2 pointerStart_;  // screen pixels
    Vec2 contentStart_;  // content units
    Vec2 velocity_;
    Vec2 previousPosition_;
    bool hasPrevious_ = false;
};

}  // namespace engine
