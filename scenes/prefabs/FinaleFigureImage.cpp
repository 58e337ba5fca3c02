/*
 * On each draw the figure's visible sprite children are gathered into a list, sorted, and drawn as
 * turned rectangles on the canvas. Places come from each child's local transform times this
 * object's screen matrix, so only direct children are drawn.
 */
#include "scenes/prefabs/FinaleFigureImage.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Affine2.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/RectTransform.h"

namespace {

// Flattens a transform to 2D: the first two pairs are the turned and scaled x and y axes, the last
// is the position. A half turn about y gives an x axis of (-s.x, 0), which reads as a mirror.
engine::Affine2 LocalMatrix(const engine::Transform& t) {
    const engine::Vec3 s = t.localScale();
    const engine::Quat q = t.localRotation();
    const engine::Vec2 ex = q.Rotate({s.x, 0, 0}).xy();
    const engine::Vec2 ey = q.Rotate({0, s.y, 0}).xy();
    const engine::Vec3 p = t.localPosition();
    return {ex.x, ex.y, ey.x, ey.y, p.x, p.y};
}

}  // namespace

void FinaleFigureImage::OnDraw(engine::RenderContext& ctx, const engine::UIDrawArgs&) {
    const engine::Affine2 toScreen = rectTransform().LocalToScreen();
    std::vector<PartDraw>& parts = parts_;
    parts.clear();
    const engine::GameObject& obj = gameObject();
    for (std::size_t i = 0; i < obj.childCount(); ++i) {
        const engine::GameObject* child = obj.child(i);
        if (child == nullptr || !child->activeInHierarchy() || child->IsDestroying()) {
            continue;
        }
        const auto* r = child->GetComponent<engine::SpriteRenderer>();
        if (r == nullptr || !r->isActiveAndEnabled() || r->sprite.empty() || r->tint.a <= 0) {
            continue;
        }
        parts.push_back({r, r->orderInLayer, i});
    }
    // Child order breaks ties, as a stable sort would keep them, without the stable sort's buffer.
    std::sort(parts.begin(), parts.end(), [](const PartDraw& a, const PartDraw& b) {
        return a.order != b.order ? a.order < b.order : a.index < b.index;
    });
    const engine::Color own = drawColor();
    for (const PartDraw& part : parts) {
        const engine::SpriteRenderer& r = *part.renderer;
        engine::Vec2 size = r.size;
        // A size of 0 x 0 stands for the picture's own size, so 250 px at 100 pixels a unit is 2.5
        // units. If only one side is 0, the part is skipped below.
        if (size.x == 0 && size.y == 0) {
            const float ppu = r.sprite.pixelsPerUnit > 0 ? r.sprite.pixelsPerUnit : 100.0f;
            size = ctx.SpriteSize(r.sprite) / ppu;
        }
        if (size.x <= 0 || size.y <= 0) {
            continue;
        }
        const engine::Affine2 m = toScreen * LocalMatrix(r.transform());
        const engine::Vec2 pivot = r.sprite.pivot;
        // The pivot lies on the part's origin, so a pivot of (0.5, 0) on a part 2 units high puts
        // the centre 1 unit up, before the matrix is applied.
        const engine::Vec2 centre = m.Apply({(0.5f - pivot.x) * size.x, (0.5f - pivot.y) * size.y});
        float w = size.x * m.ScaleX();
        const float h = size.y * m.ScaleY();
        // Flips in both x and y make a half turn, not a mirror, so they count only when they
        // differ; one flip on a mirrored matrix cancels out.
        const bool mirrored = (m.Determinant() < 0) != (r.flipX != r.flipY);
        // The y axis gives the turn, so that a mirrored x (a half turn about y) draws unturned.
        float deg = std::atan2(-m.c, m.d) * engine::kRad2Deg;
        // A flip in y is a mirror in x plus a half turn; the mirror is already counted above.
        if (r.flipY) {
            deg += 180;
        }
        engine::ScreenRect dst{centre.x - w * 0.5f, centre.y - h * 0.5f, w, h};
        // A negative width mirrors the picture, so x moves to the right edge: x 100, w 40 becomes
        // x 140, w -40 over the same area.
        if (mirrored) {
            dst.x += w;
            dst.w = -w;
        }
        const engine::Color tint{r.tint.r * own.r, r.tint.g * own.g, r.tint.b * own.b, r.tint.a * own.a};
        ctx.DrawSprite(r.sprite, dst, tint, std::fabs(deg) < 1e-3f ? 0.0f : deg);
    }
}
