#pragma once

// Layout walks shared by the UI components; internal to engine/ui.

#include "engine/core/Affine2.h"
#include "engine/core/GameObject.h"
#include "engine/render/RenderContext.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui_detail {

/// The object's local position, z rotation (a y half-turn mirrors) and scale as a 2D map.
Affine2 LocalMatrix(const Transform& t, Vec2 position);
/// The topmost object with a canvas among `obj` and its ancestors, or null.
const GameObject* RootCanvasObject(const GameObject& obj);
/// One step down the tree: `child`'s rect in its own space and the map into its parent's space. An
/// object without a rect transform is an empty rect at its local position.
void ChildLayout(const GameObject& child, const UIRect& parentRect, UIRect& rect, Affine2& toParent);
/// The same with the child's rect transform (null if it has none) already at hand.
void ChildLayout(const GameObject& child, const RectTransform* rt, const UIRect& parentRect, UIRect& rect,
                 Affine2& toParent);
/// The rect of `obj` in its own space and the map from that space to screen pixels. Outside any canvas
/// the map is the object's own local one (pixels of reference units, 1:1).
void NodeGeometry(const GameObject& obj, Affine2& toScreen, UIRect& rect);
/// Screen bounding box of a rect under a map.
ScreenRect Bounds(const Affine2& m, const UIRect& r);
bool Intersect(const ScreenRect& a, const ScreenRect& b, ScreenRect& out);

}  // namespace engine::ui_detail
