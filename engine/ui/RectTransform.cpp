/*
 * Places a rect inside its parent's from anchors, pivot, size and position, keeping the object's
 * transform in agreement. Each setter takes in a direct move of the transform, changes its fields,
 * then runs Layout, which writes the new local position. The synced offset and position remember
 * the last agreement, so a differing transform position shows that something else moved it. Screen
 * queries use the geometry walk in ui_detail instead and work from the rect and screen map it
 * returns.
 */
#include "engine/ui/RectTransform.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/UILayout.h"

namespace engine {

RectTransform& RectTransform::Of(GameObject& obj) {
    if (RectTransform* rt = obj.GetComponent<RectTransform>()) {
        return *rt;
    }
    return obj.AddComponent<RectTransform>();
}

RectTransform& CreateUIChild(GameObject& parent, std::string name) {
    return parent.CreateChild(std::move(name)).AddComponent<RectTransform>();
}

Vec2 RectTransform::sizeDelta() const {
    // A nested or world-space canvas reports its stored value, like an ordinary rect.
    if (const Canvas* c = gameObject().GetComponent<Canvas>();
        c != nullptr && c->isRootCanvas() && !c->worldSpace()) {
        return c->size();
    }
    return sizeDelta_;
}

Vec2 RectTransform::anchoredPosition() const {
    Vec2 local = transform().localPosition().xy();
    // A moved transform is read without storing anything. With offset 100 and synced position 130
    // the anchored value was 30; a transform now at 150 reads as 50.
    return local != syncedLocal_ ? local - syncedOffset_ : anchoredPosition_;
}

void RectTransform::Absorb() {
    Vec2 local = transform().localPosition().xy();
    if (local != syncedLocal_) {
        anchoredPosition_ = local - syncedOffset_;
        // Marking the move as seen makes Layout trust the anchored position from here on.
        syncedLocal_ = local;
    }
}

void RectTransform::Apply() {
    UIRect r;
    Affine2 m;
    // The rect and matrix are discarded; the call is made for its write to the transform.
    Layout(ParentRect(), r, m);
}

void RectTransform::SetAnchorMin(Vec2 v) {
    Absorb();
    anchorMin_ = v;
    Apply();
}

void RectTransform::SetAnchorMax(Vec2 v) {
    Absorb();
    anchorMax_ = v;
    Apply();
}

void RectTransform::SetAnchors(Vec2 min, Vec2 max) {
    Absorb();
    anchorMin_ = min;
    anchorMax_ = max;
    Apply();
}

void RectTransform::SetPivot(Vec2 v) {
    Absorb();
    pivot_ = v;
    Apply();
}

void RectTransform::SetSizeDelta(Vec2 v) {
    Absorb();
    sizeDelta_ = v;
    Apply();
}

void RectTransform::SetAnchoredPosition(Vec2 v) {
    // Without this, an unseen move of the transform would make Layout overwrite the new value.
    Absorb();
    anchoredPosition_ = v;
    Apply();
}

void RectTransform::SetSizeWithCurrentAnchors(RectAxis axis, float size) {
    Absorb();
    UIRect parent = ParentRect();
    if (axis == RectAxis::Horizontal) {
        // The anchored span already supplies part of the length. In a parent 800 wide with anchors
        // 0.25 and 0.75 the span is 400, so a size of 500 needs a delta of 100.
        sizeDelta_.x = size - parent.w * (anchorMax_.x - anchorMin_.x);
    } else {
        sizeDelta_.y = size - parent.h * (anchorMax_.y - anchorMin_.y);
    }
    Apply();
}

void RectTransform::StretchToParent() {
    Absorb();
    anchorMin_ = {0, 0};
    anchorMax_ = {1, 1};
    sizeDelta_ = {0, 0};
    anchoredPosition_ = {0, 0};
    Apply();
}

UIRect RectTransform::ParentRect() const {
    const GameObject* p = gameObject().parent();
    if (p == nullptr) {
        // With an empty parent rect the anchors add nothing, and the size is just the size delta.
        return {};
    }
    Affine2 m;
    UIRect r;
    ui_detail::NodeGeometry(*p, m, r);
    return r;
}

void RectTransform::Layout(const UIRect& parentRect, UIRect& rect, Affine2& toParent) const {
    Vec2 span = anchorMax_ - anchorMin_;
    // In a parent 800 wide starting at x -400, anchors 0 and 1 with a delta of -40 give a width of
    // 760. A pivot of 0.5 then puts the rect's left edge at -380 and the reference point at 0.
    Vec2 size{parentRect.w * span.x + sizeDelta_.x, parentRect.h * span.y + sizeDelta_.y};
    rect = {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
    // The anchor reference point: where the pivot sits, in the parent's space, at anchored position 0.
    Vec2 ref{parentRect.x + parentRect.w * (anchorMin_.x + span.x * pivot_.x),
             parentRect.y + parentRect.h * (anchorMin_.y + span.y * pivot_.y)};

    Transform& t = transform();
    Vec3 lp = t.localPosition();
    Vec2 local = lp.xy();
    if (local != syncedLocal_) {
        anchoredPosition_ = local - syncedOffset_;
    }
    Vec2 want = ref + anchoredPosition_;
    // Saved so that a later direct move can be measured from this reference point.
    syncedOffset_ = ref;
    syncedLocal_ = want;
    // The transform is written only when its position changes, and its z is kept.
    if (want != local) {
        t.SetLocalPosition({want.x, want.y, lp.z});
    }
    toParent = ui_detail::LocalMatrix(t, want);
}

UIRect RectTransform::rect() const {
    Affine2 m;
    UIRect r;
    ui_detail::NodeGeometry(gameObject(), m, r);
    return r;
}

Affine2 RectTransform::LocalToScreen() const {
    Affine2 m;
    UIRect r;
    ui_detail::NodeGeometry(gameObject(), m, r);
    return m;
}

engine::ScreenRect RectTransform::ScreenRect() const {
    Affine2 m;
    UIRect r;
    ui_detail::NodeGeometry(gameObject(), m, r);
    return ui_detail::Bounds(m, r);
}

bool RectTransform::ScreenToLocal(Vec2 screen, Vec2& local) const {
    Affine2 inv;
    // A map that flattens the rect has no inverse, so `local` is left untouched.
    if (!LocalToScreen().Invert(inv)) {
        return false;
    }
    local = inv.Apply(screen);
    return true;
}

bool RectTransform::ContainsScreenPoint(Vec2 screen) const {
    Affine2 m;
    UIRect r;
    ui_detail::NodeGeometry(gameObject(), m, r);
    Affine2 inv;
    return m.Invert(inv) && r.Contains(inv.Apply(screen));
}

Canvas* RectTransform::canvas() const {
    const GameObject* root = ui_detail::RootCanvasObject(gameObject());
    return root != nullptr ? root->GetComponent<Canvas>() : nullptr;
}

}  // namespace engine
