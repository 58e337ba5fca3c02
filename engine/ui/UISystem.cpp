/*
 * Draws the UI and answers pointer hits by walking the same object tree in opposite directions, so
 * the graphic a click finds is the one painted last at that point. Both walks begin with
 * SortCanvases, which refills the shared order_ list, and take the transform and rect of a root
 * from its canvas. From there each child's geometry is derived from its parent's on the way down,
 * together with a clip that masks can narrow. The constructor hooks Draw and IsOverUI into the
 * engine as callbacks, and the destructor has to unhook them.
 */
#include "engine/ui/UISystem.h"

#include "engine/core/Engine.h"
#include "engine/render/OverlayPasses.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/UILayout.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace engine {
namespace {

// Not an owner: the constructor sets it and the destructor clears it, so it is null outside the
// system's lifetime.
UISystem* g_current = nullptr;

bool Usable(const Component& c) {
    return c.isActiveAndEnabled() && !c.IsDestroying();
}

// The clip for an object and its subtree: the parent's, cut by the object's own mask if it has one.
const ScreenRect* Clip(const RectTransform* rt, const Affine2& toScreen, const UIRect& rect,
                       const ScreenRect* parentClip, ScreenRect& storage) {
    // Without a mask the parent's pointer passes through and `storage` stays unused; null keeps
    // meaning "not clipped".
    if (rt == nullptr || !rt->masked()) {
        return parentClip;
    }
    storage = ui_detail::Bounds(toScreen, rect);
    if (parentClip != nullptr) {
        // `storage` is input and output at once, so Intersect has to cope with a result that
        // aliases its second argument.
        ui_detail::Intersect(*parentClip, storage, storage);
    }
    // Points into the caller's local variable, which stays alive until the caller has walked the
    // whole subtree.
    return &storage;
}

// Splits the transform into an unturned screen rect around the mapped centre and a separate angle.
// Example: a 100 x 50 rect whose centre maps to (300, 200), with both scales 2, gives the rect
// {200, 150, 200, 100}.
UIDrawArgs MakeArgs(const Affine2& m, const UIRect& r, const ScreenRect* clip) {
    UIDrawArgs args;
    Vec2 c = m.Apply(r.center());
    // A rect may have a negative width or height; its size on screen must not.
    float w = std::fabs(r.w) * m.ScaleX();
    float h = std::fabs(r.h) * m.ScaleY();
    args.rect = {c.x - w * 0.5f, c.y - h * 0.5f, w, h};
    // Measured on the y axis, so a mirrored x (a half turn about y) draws unturned.
    float deg = std::atan2(-m.c, m.d) * kRad2Deg;
    // Snaps rounding noise to exactly 0, including the -0 that atan2 yields when c is 0 and d is
    // positive.
    args.rotationDeg = std::fabs(deg) < 1e-3f ? 0.0f : deg;
    args.pixelsPerUnit = m.ScaleY();
    args.clip = clip;
    return args;
}

// The walks ask this of children only; a root has already passed the filter in SortCanvases.
bool Visible(const GameObject& g) {
    return g.activeInHierarchy() && !g.IsDestroying();
}

// Paints the object before its children, so children cover it and later siblings cover earlier
// ones. `rt` may be null: such an object paints nothing itself but still hands its rect and
// transform to its children. HitNode mirrors this order and these skips, so change the two
// together.
void DrawNode(const GameObject& obj, const RectTransform* rt, const Affine2& toScreen, const UIRect& rect,
              const ScreenRect* parentClip, RenderContext& ctx) {
    ScreenRect storage;
    const ScreenRect* clip = Clip(rt, toScreen, rect, parentClip, storage);
    // Masks further down can only cut the clip smaller, so once it is empty the whole subtree can
    // be skipped.
    if (clip != nullptr && (clip->w <= 0 || clip->h <= 0)) {
        return;
    }
    if (rt != nullptr && !rt->graphics().empty()) {
        const UIDrawArgs args = MakeArgs(toScreen, rect, clip);
        const auto& graphics = rt->graphics();
        for (size_t i = 0; i < graphics.size(); ++i) {
            // The list holds weak handles: a graphic that is gone yields null.
            if (Graphic* g = graphics[i].Get(); g != nullptr && Usable(*g)) {
                g->Draw(ctx, args);
            }
        }
    }
    for (size_t i = 0; i < obj.childCount(); ++i) {
        const GameObject* child = obj.child(i);
        if (!Visible(*child)) {
            continue;
        }
        const RectTransform* childRt = child->GetComponent<RectTransform>();
        UIRect childRect;
        Affine2 toParent;
        ui_detail::ChildLayout(*child, childRt, rect, childRect, toParent);
        // The order of the product matters: a point in the child's space goes through toParent
        // first, then through toScreen.
        DrawNode(*child, childRt, toScreen * toParent, childRect, clip, ctx);
    }
}

Graphic* HitNode(const GameObject& obj, const RectTransform* rt, const Affine2& toScreen, const UIRect& rect,
                 const ScreenRect* parentClip, Vec2 p) {
    ScreenRect storage;
    const ScreenRect* clip = Clip(rt, toScreen, rect, parentClip, storage);
    if (clip != nullptr && !clip->Contains(p)) {
        return nullptr;  // nothing here or below shows at that point
    }
    // Children draw after their parent, later siblings after earlier ones: test in reverse.
    for (size_t i = obj.childCount(); i-- > 0;) {
        const GameObject* child = obj.child(i);
        if (!Visible(*child)) {
            continue;
        }
        const RectTransform* childRt = child->GetComponent<RectTransform>();
        UIRect childRect;
        Affine2 toParent;
        ui_detail::ChildLayout(*child, childRt, rect, childRect, toParent);
        if (Graphic* hit = HitNode(*child, childRt, toScreen * toParent, childRect, clip, p)) {
            return hit;
        }
    }
    // Tested after the children, so an object without a RectTransform can still have a hit below
    // it.
    if (rt == nullptr) {
        return nullptr;
    }
    // The top-most target on this object; all of them share its rect.
    const auto& graphics = rt->graphics();
    for (size_t i = graphics.size(); i-- > 0;) {
        Graphic* g = graphics[i].Get();
        if (g == nullptr || !g->raycastTarget || !Usable(*g)) {
            continue;
        }
        Affine2 inv;
        // Takes the point back into local space, so turned and scaled rects are tested exactly. A
        // transform without an inverse, such as a scale of zero, gives no hit, and `inv` is then
        // not read.
        return toScreen.Invert(inv) && rect.Contains(inv.Apply(p)) ? g : nullptr;
    }
    return nullptr;
}

}  // namespace

UISystem::UISystem(Engine& engine) : engine_(engine) {
    assert(g_current == nullptr && "one UI system at a time");
    // Set before anything is created below, so components enabled from here on can reach this
    // system through Current().
    g_current = this;
    // This callback and the hit test capture `this`; they must not outlive the system.
    overlayPass_ = Overlays(engine_).Add(kOverlayOrder, [this](RenderContext& ctx) { Draw(ctx); });
    engine_.input().SetUIHitTest([this](Vec2 p) { return IsOverUI(p); });
    // Canvases and event systems enabled before the UI system existed.
    for (Canvas* c : engine_.FindObjectsOfType<Canvas>()) {
        AddCanvas(*c);
    }
    // AddOnce makes it harmless if one of these has already been added.
    for (EventSystem* e : engine_.FindObjectsOfType<EventSystem>()) {
        AddEventSystem(*e);
    }
    // Created after the scan, so event systems that already existed stand earlier in the list and
    // eventSystem() prefers them.
    GameObject& obj = engine_.persistentScene().CreateObject("EventSystem");
    obj.AddComponent<EventSystem>();
    ownEventSystem_ = &obj;
}

UISystem::~UISystem() {
    // The callbacks go first, so that neither can run on a half-destroyed system.
    Overlays(engine_).Remove(overlayPass_);
    engine_.input().SetUIHitTest(nullptr);
    // Cleared before the object goes, so Current() is already null during that object's teardown.
    g_current = nullptr;
    if (GameObject* obj = ownEventSystem_.Get()) {
        engine_.DestroyImmediate(*obj);
    }
}

UISystem* UISystem::Current() {
    return g_current;
}

namespace {

// A second add keeps the item's first position, which decides ties in canvas order and which event
// system is preferred.
template <class T>
void AddOnce(std::vector<Weak<T>>& list, T& item) {
    for (const auto& w : list) {
        if (w.Get() == &item) {
            return;
        }
    }
    list.emplace_back(&item);
}

// Drops `item` and, while at it, entries whose target is gone.
template <class T>
void RemoveWithGone(std::vector<Weak<T>>& list, T& item) {
    std::erase_if(list, [&item](const Weak<T>& w) { return w.Get() == nullptr || w.Get() == &item; });
}

}  // namespace

void UISystem::AddCanvas(Canvas& c) {
    AddOnce(canvases_, c);
}

void UISystem::RemoveCanvas(Canvas& c) {
    RemoveWithGone(canvases_, c);
}

void UISystem::AddEventSystem(EventSystem& e) {
    AddOnce(eventSystems_, e);
}

void UISystem::RemoveEventSystem(EventSystem& e) {
    RemoveWithGone(eventSystems_, e);
}

// Checked anew on each call: when the first event system is disabled, the next usable one takes
// over without any re-registration.
EventSystem* UISystem::eventSystem() const {
    for (const auto& w : eventSystems_) {
        if (EventSystem* e = w.Get(); e != nullptr && e->isActiveAndEnabled() && !e->IsDestroying()) {
            return e;
        }
    }
    return nullptr;
}

// Duplicates are not filtered. The weak handle lets an image be destroyed before the next Draw
// empties the queue.
void UISystem::RequestNativeSize(Image& image) {
    nativeSizeRequests_.emplace_back(&image);
}

Vec2 UISystem::SpriteSize(const Sprite& sprite) const {
    // Both sides must be positive: a 64 x 32 rect answers {64, 32}, while 64 x 0 falls through to
    // the size source.
    if (sprite.rect.w > 0 && sprite.rect.h > 0) {
        return {static_cast<float>(sprite.rect.w), static_cast<float>(sprite.rect.h)};
    }
    if (spriteSize_ && !sprite.empty()) {
        return spriteSize_(sprite);
    }
    return {};
}

// Example of the estimate at size 20 without wrapping: "Hello" is 5 x 10 = 50 wide and a second
// line of two Chinese characters 2 x 20 = 40, so the result is 50 wide, 2 lines, 56 high. Empty
// text still counts as one line, and a trailing newline adds one.
TextMetrics UISystem::MeasureText(std::string_view utf8, float pixelSize, float wrapWidth) const {
    if (textMeasure_) {
        return textMeasure_(utf8, pixelSize, wrapWidth);
    }
    // An estimate: Latin letters about half the size wide, Chinese characters square, lines 1.4 apart.
    const float lineHeight = pixelSize * 1.4f;
    int lines = 0;
    float widest = 0;
    size_t at = 0;
    while (true) {
        const size_t nl = utf8.find('\n', at);
        const std::string_view p =
            utf8.substr(at, nl == std::string_view::npos ? std::string_view::npos : nl - at);
        float width = 0;
        // Must be unsigned: as negative chars, the bytes of a multi-byte character would pass the
        // ASCII test.
        for (unsigned char c : p) {
            if (c < 0x80) {
                width += pixelSize * 0.5f;
            } else if ((c & 0xC0) != 0x80) {
                // UTF-8 continuation bytes (10xxxxxx) are skipped, so a three-byte character
                // counts once, by its lead byte.
                width += pixelSize;
            }
        }
        // Divides by width alone, ignoring word breaks: 50 wide at a wrap width of 40 gives
        // ceil(1.25) = 2 lines.
        const int wraps =
            wrapWidth > 0 && width > wrapWidth ? static_cast<int>(std::ceil(width / wrapWidth)) : 1;
        lines += wraps;
        widest = std::max(widest, wrapWidth > 0 ? std::min(width, wrapWidth) : width);
        if (nl == std::string_view::npos) {
            break;
        }
        at = nl + 1;
    }
    return {{widest, lineHeight * static_cast<float>(lines)}, lineHeight, lines};
}

// Fills order_ with raw pointers meant for the caller's immediate loop. Nothing reached from the
// loops in Draw or Raycast may sort again, since that would rebuild the list being walked.
void UISystem::SortCanvases() const {
    order_.clear();
    for (const auto& w : canvases_) {
        Canvas* c = w.Get();
        if (c != nullptr && c->isActiveAndEnabled() && !c->IsDestroying() && c->isRootCanvas()) {
            order_.push_back(c);
        }
    }
    // World-space canvases are part of the scene: every screen-space canvas covers them.
    auto below = [](const Canvas* a, const Canvas* b) {
        if (a->worldSpace() != b->worldSpace()) {
            return a->worldSpace();
        }
        return a->sortOrder < b->sortOrder;
    };
    // Insertion sort: stable, in place, and the list is short.
    for (size_t i = 1; i < order_.size(); ++i) {
        Canvas* c = order_[i];
        size_t j = i;
        // The strict comparison leaves equal canvases in the order they were added: A(1), B(0),
        // C(1) becomes B, A, C. A world-space canvas with order 9 would still come before all
        // three.
        while (j > 0 && below(c, order_[j - 1])) {
            order_[j] = order_[j - 1];
            --j;
        }
        order_[j] = c;
    }
}

void UISystem::Draw(RenderContext& ctx) {
    // Resolved before any layout is computed, so this same frame already uses the new sizes.
    if (!nativeSizeRequests_.empty()) {
        for (auto& w : nativeSizeRequests_) {
            if (Image* image = w.Get()) {
                image->ResolveNativeSize(ctx);
            }
        }
        nativeSizeRequests_.clear();
    }
    SortCanvases();
    // Changed for each canvas below and put back at the end, so later drawing sees the scale it
    // had before.
    const float artScale = ctx.artScale();
    for (Canvas* c : order_) {
        Affine2 toScreen;
        UIRect rect;
        c->RootGeometry(toScreen, rect);
        // Pictures are laid out in canvas units, one per native pixel.
        ctx.SetArtScale(toScreen.ScaleY());
        // A root starts with no clip; only masks in the tree introduce one.
        DrawNode(c->gameObject(), c->gameObject().GetComponent<RectTransform>(), toScreen, rect, nullptr,
                 ctx);
    }
    ctx.SetArtScale(artScale);
}

Graphic* UISystem::Raycast(Vec2 screen) const {
    SortCanvases();
    // Walks from the canvas drawn last to the first. The decrement inside the condition keeps the
    // unsigned index from wrapping in the body, also when the list is empty.
    for (size_t i = order_.size(); i-- > 0;) {
        Affine2 toScreen;
        UIRect rect;
        order_[i]->RootGeometry(toScreen, rect);
        const GameObject& root = order_[i]->gameObject();
        if (Graphic* g = HitNode(root, root.GetComponent<RectTransform>(), toScreen, rect, nullptr, screen)) {
            return g;
        }
    }
    return nullptr;
}

}  // namespace engine
