#pragma once

#include "engine/core/Affine2.h"
#include "engine/core/Component.h"
#include "engine/render/RenderContext.h"

#include <string>
#include <vector>

namespace engine {

class Canvas;
class Graphic;

/// An axis-aligned rectangle in reference units (canvas units).
struct UIRect {
    float x = 0, y = 0, w = 0, h = 0;

    Vec2 min() const { return {x, y}; }
    Vec2 max() const { return {x + w, y + h}; }
    Vec2 size() const { return {w, h}; }
    Vec2 center() const { return {x + w * 0.5f, y + h * 0.5f}; }
    bool Contains(Vec2 p) const { return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }
    bool operator==(const UIRect&) const = default;
};

enum class RectAxis { Horizontal, Vertical };

/// Placement of a UI object inside its parent's rect. All lengths are reference units of the canvas
/// (the canvas scaler turns them into screen pixels), so a panel at "local y 1300" has anchored y 1300.
///
/// The anchors are fractions (0..1) of the parent's rect; with both anchors equal the rect keeps
/// `sizeDelta` as its size, otherwise it stretches with the parent and `sizeDelta` is what it adds to
/// the anchored span. The pivot (0..1 of this rect) is the point placed at `anchoredPosition` from the
/// anchor reference point, and the point that the object's local scale and z rotation turn about.
///
/// The object's transform and the anchored position are two views of one position: the transform's
/// local position is the pivot's place relative to the parent's pivot. Moving the transform directly (a
/// tween, `SetParent` keeping the world position) moves the anchored position by as much; changing the
/// parent's size or the anchors keeps the anchored position and moves the transform.
class RectTransform final : public Component {
public:
    /// The rect transform of `obj`, added if it has none.
    static RectTransform& Of(GameObject& obj);

    Vec2 anchorMin() const { return anchorMin_; }
    Vec2 anchorMax() const { return anchorMax_; }
    Vec2 pivot() const { return pivot_; }
    /// A root canvas reports its own size here (the screen in reference units).
    Vec2 sizeDelta() const;
    Vec2 anchoredPosition() const;

    void SetAnchorMin(Vec2 v);
    void SetAnchorMax(Vec2 v);
    void SetAnchors(Vec2 min, Vec2 max);
    void SetPivot(Vec2 v);
    void SetSizeDelta(Vec2 v);
    void SetAnchoredPosition(Vec2 v);
    /// Makes the rect `size` long along `axis` with the anchors as they are (adjusts `sizeDelta`).
    void SetSizeWithCurrentAnchors(RectAxis axis, float size);
    /// Anchors at the parent's corners with no margins: the rect covers its parent.
    void StretchToParent();

    /// This rect in its own space: reference units, origin at the pivot.
    UIRect rect() const;
    Vec2 size() const { return rect().size(); }
    /// Bounding rectangle on the screen in pixels (exact unless the object or a parent is rotated).
    engine::ScreenRect ScreenRect() const;
    /// Map from this rect's own space to screen pixels, through the parents and the canvas scale.
    Affine2 LocalToScreen() const;
    /// Whether a screen point lies inside this rect (rotation taken into account).
    bool ContainsScreenPoint(Vec2 screen) const;
    /// The screen point in this rect's own space; false if the rect is scaled to nothing.
    bool ScreenToLocal(Vec2 screen, Vec2& local) const;
    /// The root canvas above (or on) this object; null outside any canvas.
    Canvas* canvas() const;

    /// One layout step, used by the UI walks: given the parent's rect (in the parent's own space), this
    /// rect in its own space and the map from its own space into the parent's. Brings the transform and
    /// the anchored position back into agreement first.
    void Layout(const UIRect& parentRect, UIRect& rect, Affine2& toParent) const;

    /// The enabled graphics on this object, in the order they were enabled; and whether a mask is on.
    const std::vector<Weak<Graphic>>& graphics() const { return graphics_; }
    bool masked() const { return masks_ > 0; }

private:
    friend class Graphic;
    friend class RectMask;

    UIRect ParentRect() const;
    // Takes a direct move of the transform into the anchored position.
    void Absorb();
    // Writes the fields through to the transform.
    void Apply();

    Vec2 anchorMin_{0.5f, 0.5f};
    Vec2 anchorMax_{0.5f, 0.5f};
    Vec2 pivot_{0.5f, 0.5f};
    Vec2 sizeDelta_{100, 100};
    // Kept in step with the transform (see the class comment); mutable because any read may find the
    // transform moved or the parent resized.
    mutable Vec2 anchoredPosition_{};
    mutable Vec2 syncedOffset_{};  // anchor reference point the transform was last written from
    mutable Vec2 syncedLocal_{};   // transform position as last written or seen
    // Kept by the graphics and masks themselves, so the UI walks need no type tests per component.
    std::vector<Weak<Graphic>> graphics_;
    int masks_ = 0;
};

/// Makes a child object with a rect transform (the usual way to build UI trees).
RectTransform& CreateUIChild(GameObject& parent, std::string name);

}  // namespace engine
