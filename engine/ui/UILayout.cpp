/*
 * Works out where UI objects lie, as a rect in the object's own space and a map out of that space.
 * NodeGeometry finds the topmost canvas, and Walk combines the maps from there down to the object,
 * with ChildLayout supplying the single steps. Nothing is cached, so a query walks the ancestors
 * again.
 */
#include "engine/ui/UILayout.h"

#include "engine/ui/Canvas.h"

#include <algorithm>

namespace engine::ui_detail {
namespace {

void Walk(const GameObject& obj, const GameObject* root, Affine2& toScreen, UIRect& rect) {
    // The recursion ends here. RootCanvasObject picked this object for its Canvas, so the
    // component is used without a null test.
    if (&obj == root) {
        obj.GetComponent<Canvas>()->RootGeometry(toScreen, rect);
        return;
    }
    Affine2 parentToScreen;
    UIRect parentRect;
    if (const GameObject* p = obj.parent(); p != nullptr && root != nullptr) {
        // The parent comes first, because the child is laid out against the parent's finished
        // rect.
        Walk(*p, root, parentToScreen, parentRect);
    }
    Affine2 toParent;
    ChildLayout(obj, parentRect, rect, toParent);
    toScreen = parentToScreen * toParent;
}

}  // namespace

Affine2 LocalMatrix(const Transform& t, Vec2 position) {
    Vec3 s = t.localScale();
    Quat q = t.localRotation();
    Vec2 ex{s.x, 0};
    Vec2 ey{0, s.y};
    // The scaled axes are turned in 3D and lose their z, which is how a half-turn about y mirrors:
    // (s.x, 0, 0) becomes (-s.x, 0, 0).
    if (q != Quat::Identity()) {
        ex = q.Rotate({s.x, 0, 0}).xy();
        ey = q.Rotate({0, s.y, 0}).xy();
    }
    return {ex.x, ex.y, ey.x, ey.y, position.x, position.y};
}

const GameObject* RootCanvasObject(const GameObject& obj) {
    const GameObject* root = nullptr;
    // Does not stop at the first canvas found, so with nested canvases the outermost wins.
    for (const GameObject* g = &obj; g != nullptr; g = g->parent()) {
        if (g->GetComponent<Canvas>() != nullptr) {
            root = g;
        }
    }
    return root;
}

void ChildLayout(const GameObject& child, const UIRect& parentRect, UIRect& rect, Affine2& toParent) {
    ChildLayout(child, child.GetComponent<RectTransform>(), parentRect, rect, toParent);
}

void ChildLayout(const GameObject& child, const RectTransform* rt, const UIRect& parentRect, UIRect& rect,
                 Affine2& toParent) {
    if (rt != nullptr) {
        rt->Layout(parentRect, rect, toParent);
        return;
    }
    rect = {};
    toParent = LocalMatrix(child.transform(), child.transform().localPosition().xy());
}

void NodeGeometry(const GameObject& obj, Affine2& toScreen, UIRect& rect) {
    const GameObject* root = RootCanvasObject(obj);
    if (root == nullptr) {
        // Not on a canvas: the object's own placement, without parents.
        Affine2 toParent;
        ChildLayout(obj, UIRect{}, rect, toParent);
        toScreen = toParent;
        return;
    }
    Walk(obj, root, toScreen, rect);
}

ScreenRect Bounds(const Affine2& m, const UIRect& r) {
    // Under a rotation any corner can be the outermost, so all four are mapped: a 2 by 2 square
    // turned by 45 degrees gets a box about 2.83 wide.
    Vec2 p[4] = {m.Apply({r.x, r.y}), m.Apply({r.x + r.w, r.y}), m.Apply({r.x, r.y + r.h}),
                 m.Apply({r.x + r.w, r.y + r.h})};
    float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
    for (const Vec2& q : p) {
        x0 = std::min(x0, q.x);
        x1 = std::max(x1, q.x);
        y0 = std::min(y0, q.y);
        y1 = std::max(y1, q.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

bool Intersect(const ScreenRect& a, const ScreenRect& b, ScreenRect& out) {
    float x0 = std::max(a.x, b.x);
    float y0 = std::max(a.y, b.y);
    float x1 = std::min(a.x + a.w, b.x + b.w);
    float y1 = std::min(a.y + a.h, b.y + b.h);
    // Rects that merely touch do not overlap: spans 0 to 10 and 10 to 20 give x0 = x1 = 10. The
    // output is still written, with zero size.
    if (x1 <= x0 || y1 <= y0) {
        out = {x0, y0, 0, 0};
        return false;
    }
    out = {x0, y0, x1 - x0, y1 - y0};
    return true;
}

}  // namespace engine::ui_detail
