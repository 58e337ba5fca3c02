/*
 * Moves a content rect inside a view rect, by dragging and afterwards by inertia or a spring.
 * Positions and speeds are kept in content units while edges are compared in screen pixels, so
 * PixelsPerUnit converts between the two. OnBeginDrag records the start, OnDrag places the content
 * relative to it, and LateUpdate measures the speed during the drag and spends it once the drag
 * has ended. Moves go through SetContentPosition, which holds the locked axes still and tells the
 * listeners.
 */
#include "engine/ui/ScrollRect.h"

#include "engine/core/Engine.h"
#include "engine/ui/UILayout.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Where content pulled `overstretch` pixels past an edge shows: a little less for every further pixel,
// never more than a view's length.
float Rubber(float overstretch, float viewSize) {
    // Without a length there is nothing to scale by, and the division below would fail. In a 400
    // pixel view a pull of 400 shows as (1 - 1 / 1.55) * 400, about 142 pixels.
    if (viewSize <= 0) {
        return 0;
    }
    float pulled = (1 - 1 / (std::fabs(overstretch) * 0.55f / viewSize + 1)) * viewSize;
    return overstretch < 0 ? -pulled : pulled;
}

// A critically damped spring from `current` to `target` that settles in about `smoothTime` seconds and
// never overshoots; `velocity` (units per second) carries over between calls.
float SpringTo(float current, float target, float& velocity, float smoothTime, float dt) {
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2 / smoothTime;
    float x = omega * dt;
    // A polynomial approximation of exp(-x). With x never negative it stays between 0 and 1, so a
    // long frame cannot make the spring blow up.
    float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * decay;
    float out = target + (change + temp) * decay;
    // True when the step reached or passed the target from either side: both tests hold when
    // rising past it, neither when falling to it or below.
    if ((target - current > 0) == (out > target)) {
        out = target;
        velocity = 0;
    }
    return out;
}

// Offset (pixels) that brings a content span inside a view span. Content shorter than the view sits
// where its pivot puts it (a top pivot keeps a short list at the top).
float AxisOffset(float cMin, float cSize, float vMin, float vSize, float pivot) {
    // Short content is widened to the view's length around its pivot, so the tests below serve
    // both cases. Content of 100 in a view of 300 from 0, with pivot 1, rests at 200: 200 - 200 *
    // 1 = 0, the view's start.
    if (cSize < vSize) {
        cMin -= (vSize - cSize) * pivot;
        cSize = vSize;
    }
    if (cMin > vMin) {
        return vMin - cMin;
    }
    if (cMin + cSize < vMin + vSize) {
        return vMin + vSize - (cMin + cSize);
    }
    return 0;
}

float AxisNormalized(float cMin, float cSize, float vMin, float vSize) {
    // Content that fits has no range to divide by, so it reports one end or the other. Otherwise,
    // content of 1000 starting 150 before a view of 400 gives 150 / 600 = 0.25. The result is not
    // clamped and leaves 0 to 1 while the content is pulled past an edge.
    if (cSize <= vSize) {
        return vMin > cMin ? 1.0f : 0.0f;
    }
    return (vMin - cMin) / (cSize - vSize);
}

}  // namespace

RectTransform* ScrollRect::view() const {
    if (RectTransform* v = viewport.Get()) {
        return v;
    }
    return &RectTransform::Of(gameObject());
}

Vec2 ScrollRect::PixelsPerUnit() const {
    RectTransform* c = content.Get();
    const GameObject* parent = c != nullptr ? c->gameObject().parent() : nullptr;
    if (parent == nullptr) {
        return {1, 1};
    }
    // The parent's scale counts, not the content's own, because the anchored position is measured
    // in the parent's space. The floor keeps the callers' divisions finite when that scale is 0.
    Affine2 m;
    UIRect r;
    ui_detail::NodeGeometry(*parent, m, r);
    return {std::max(m.ScaleX(), 1e-6f), std::max(m.ScaleY(), 1e-6f)};
}

Vec2 ScrollRect::Offset(Vec2 delta) const {
    RectTransform* c = content.Get();
    if (c == nullptr || movementType == Movement::Unrestricted) {
        return {};
    }
    ScreenRect v = view()->ScreenRect();
    ScreenRect r = c->ScreenRect();
    Vec2 pivot = c->pivot();
    Vec2 off;
    if (horizontal) {
        off.x = AxisOffset(r.x + delta.x, r.w, v.x, v.w, pivot.x);
    }
    if (vertical) {
        off.y = AxisOffset(r.y + delta.y, r.h, v.y, v.h, pivot.y);
    }
    return off;
}

void ScrollRect::SetContentPosition(Vec2 position) {
    RectTransform* c = content.Get();
    if (c == nullptr) {
        return;
    }
    Vec2 current = c->anchoredPosition();
    if (!horizontal) {
        position.x = current.x;
    }
    if (!vertical) {
        position.y = current.y;
    }
    // Listeners hear only real changes, so content at rest does not call them on every frame.
    if (position == current) {
        return;
    }
    c->SetAnchoredPosition(position);
    onValueChanged.Invoke(normalizedPosition());
}

Vec2 ScrollRect::normalizedPosition() const {
    RectTransform* c = content.Get();
    if (c == nullptr) {
        return {};
    }
    ScreenRect v = view()->ScreenRect();
    ScreenRect r = c->ScreenRect();
    return {AxisNormalized(r.x, r.w, v.x, v.w), AxisNormalized(r.y, r.h, v.y, v.h)};
}

Vec2 ScrollRect::visibleFraction() const {
    RectTransform* c = content.Get();
    if (c == nullptr) {
        return {1, 1};
    }
    ScreenRect v = view()->ScreenRect();
    ScreenRect r = c->ScreenRect();
    return {r.w > v.w ? v.w / r.w : 1.0f, r.h > v.h ? v.h / r.h : 1.0f};
}

void ScrollRect::SetNormalizedPosition(Vec2 position) {
    RectTransform* c = content.Get();
    if (c == nullptr) {
        return;
    }
    ScreenRect v = view()->ScreenRect();
    ScreenRect r = c->ScreenRect();
    Vec2 ppu = PixelsPerUnit();
    Vec2 pos = c->anchoredPosition();
    // The inverse of AxisNormalized: with 600 pixels of surplus and a view at 0, position 0.25
    // wants the content to start at -150; if it starts at -100, it shifts by -50 pixels. An axis
    // whose content fits is left where it is.
    if (r.w > v.w) {
        pos.x += (v.x - position.x * (r.w - v.w) - r.x) / ppu.x;
    }
    if (r.h > v.h) {
        pos.y += (v.y - position.y * (r.h - v.h) - r.y) / ppu.y;
    }
    StopMovement();
    SetContentPosition(pos);
}

void ScrollRect::OnBeginDrag(const PointerEventData& data) {
    RectTransform* c = content.Get();
    if (c == nullptr || !isActiveAndEnabled()) {
        return;
    }
    dragging_ = true;
    velocity_ = {};
    pointerStart_ = data.position;
    contentStart_ = c->anchoredPosition();
}

void ScrollRect::OnDrag(const PointerEventData& data) {
    RectTransform* c = content.Get();
    if (!dragging_ || c == nullptr || !isActiveAndEnabled()) {
        return;
    }
    Vec2 ppu = PixelsPerUnit();
    Vec2 movedPx = data.position - pointerStart_;
    // Worked out from the start of the drag rather than from the last event, so the rubber-band
    // reduction is not applied again to an already reduced position.
    Vec2 pos = contentStart_ + Vec2{movedPx.x / ppu.x, movedPx.y / ppu.y};
    Vec2 current = c->anchoredPosition();
    // Offset reads the content where it is now, so the wanted position goes in as a pixel shift
    // from there.
    Vec2 off = Offset({(pos.x - current.x) * ppu.x, (pos.y - current.y) * ppu.y});
    if (movementType == Movement::Clamped) {
        pos += Vec2{off.x / ppu.x, off.y / ppu.y};
    } else if (movementType == Movement::Elastic) {
        ScreenRect v = view()->ScreenRect();
        // Shown at the edge plus a rubber-band share of the pull beyond it.
        if (off.x != 0) {
            // With an offset of -100 in a 400 pixel view Rubber gives about -48, so the content
            // moves back by 52 and shows 48 pixels past the edge.
            pos.x += (off.x - Rubber(off.x, v.w)) / ppu.x;
        }
        if (off.y != 0) {
            pos.y += (off.y - Rubber(off.y, v.h)) / ppu.y;
        }
    }
    SetContentPosition(pos);
}

void ScrollRect::OnEndDrag(const PointerEventData&) {
    dragging_ = false;
}

void ScrollRect::OnDisable() {
    dragging_ = false;
    velocity_ = {};
    // Without this, the first drag frame after enabling again could measure a speed against an
    // outdated position.
    hasPrevious_ = false;
}

void ScrollRect::LateUpdate() {
    RectTransform* c = content.Get();
    float dt = engine().time().unscaledDeltaTime;
    if (c == nullptr || dt <= 0) {
        return;
    }
    Vec2 ppu = PixelsPerUnit();
    Vec2 pos = c->anchoredPosition();
    Vec2 off = Offset({});
    if (!dragging_ && (off != Vec2{} || velocity_ != Vec2{})) {
        Vec2 next = pos;
        float* nextAxis[2] = {&next.x, &next.y};
        float* vel[2] = {&velocity_.x, &velocity_.y};
        const float posAxis[2] = {pos.x, pos.y};
        const float offPx[2] = {off.x, off.y};
        const float unit[2] = {ppu.x, ppu.y};
        for (int a = 0; a < 2; ++a) {
            float& v = *vel[a];
            // Each axis is handled alone: the spring takes over from coasting while its axis is
            // past an edge, and starts with the speed the flick left.
            if (movementType == Movement::Elastic && offPx[a] != 0) {
                float target = posAxis[a] + offPx[a] / unit[a];
                if (std::fabs(offPx[a]) < 0.1f) {
                    *nextAxis[a] = target;  // close enough: settle
                    v = 0;
                } else {
                    *nextAxis[a] = SpringTo(posAxis[a], target, v, elasticity, dt);
                }
            } else if (inertia) {
                // Raising the rate to dt makes the slowdown independent of the frame rate: at
                // 0.135 a speed of 1000 falls to 135 after one second. Below 1 unit per second it
                // is cut to 0, since the decay alone would only creep towards it.
                v *= std::pow(decelerationRate, dt);
                if (std::fabs(v) < 1) {
                    v = 0;
                }
                *nextAxis[a] += v * dt;
            } else {
                v = 0;
            }
        }
        if (movementType == Movement::Clamped) {
            Vec2 over = Offset({(next.x - pos.x) * ppu.x, (next.y - pos.y) * ppu.y});
            next += Vec2{over.x / ppu.x, over.y / ppu.y};
            if (over.x != 0) {
                velocity_.x = 0;
            }
            if (over.y != 0) {
                velocity_.y = 0;
            }
        }
        SetContentPosition(next);
    }
    Vec2 now = c->anchoredPosition();
    // Blends the measured speed in over several frames: a frame of 0.02 s counts for 0.2, one of
    // 0.1 s or more replaces the old speed. Holding the pointer still therefore drains the speed
    // before release.
    if (dragging_ && inertia && hasPrevious_) {
        Vec2 measured = (now - previousPosition_) / dt;
        float k = std::min(1.0f, dt * 10);
        velocity_ = velocity_ + (measured - velocity_) * k;
    }
    previousPosition_ = now;
    hasPrevious_ = true;
}

}  // namespace engine
