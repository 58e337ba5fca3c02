/*
 * Measures and draws a wrapped label. Both paths scale the font size to screen pixels first, and
 * Measure converts the resulting lengths back to reference units.
 */
#include "engine/ui/Text.h"

#include "engine/ui/UILayout.h"
#include "engine/ui/UISystem.h"

#include <algorithm>
#include <cmath>

namespace engine {

TextMetrics Text::Measure() const {
    const RectTransform& rt = rectTransform();
    const UIRect r = rt.rect();
    const float ppu = std::max(rt.LocalToScreen().ScaleY(), 1e-6f);
    const UISystem* ui = UISystem::Current();
    if (ui == nullptr || text.empty() || fontSize <= 0) {
        return {};
    }
    const TextMetrics px =
        ui->MeasureText(text, fontSize * ppu, std::fabs(r.w) * rt.LocalToScreen().ScaleX());
    // At 2 pixels per unit a 36 unit font is measured at 72 pixels, and a line height of 80 pixels
    // returns as 40. The lines have no such scale and pass unchanged.
    return {{px.size.x / ppu, px.size.y / ppu}, px.lineHeight / ppu, px.lines};
}

void Text::OnDraw(RenderContext& ctx, const UIDrawArgs& args) {
    if (text.empty() || fontSize <= 0) {
        return;
    }
    ScreenRect overlap;
    if (args.clip != nullptr && !ui_detail::Intersect(args.rect, *args.clip, overlap)) {
        return;
    }
    const float px = fontSize * args.pixelsPerUnit;
    const ScreenRect& r = args.rect;
    const ScreenRect* c = args.clip;
    // Clipped drawing is needed only when the rect sticks out of the clip on some side.
    if (c != nullptr && (r.x < c->x || r.y < c->y || r.x + r.w > c->x + c->w || r.y + r.h > c->y + c->h)) {
        ctx.DrawTextClipped(text, r, px, drawColor(), alignment, *c);
        return;
    }
    ctx.DrawText(text, r, px, drawColor(), alignment);
}

}  // namespace engine
