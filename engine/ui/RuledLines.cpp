/*
 * Draws horizontal rules at the feet of a label's text lines, as wide as this graphic's own rect.
 * Positions come from the label's measured metrics and screen rect, so the rules follow its text,
 * and they can carry on below the last line.
 */
#include "engine/ui/RuledLines.h"

#include "engine/ui/Text.h"
#include "engine/ui/UILayout.h"

#include <algorithm>
#include <cmath>

namespace engine {

void RuledLines::OnDraw(RenderContext& ctx, const UIDrawArgs& args) {
    const Text* label = text.Get();
    // Without an assigned label, the one on this object is used.
    if (label == nullptr) {
        label = gameObject().GetComponent<Text>();
    }
    if (label == nullptr || thickness <= 0) {
        return;
    }
    const TextMetrics m = label->Measure();
    if (m.lines <= 0) {
        return;
    }
    // The label centres its block of lines in its rect, which is the label's own rect.
    const ScreenRect labelRect = label->rectTransform().ScreenRect();
    const float ppu = args.pixelsPerUnit;
    const float top = labelRect.y + labelRect.h * 0.5f + m.size.y * ppu * 0.5f;
    const float t = thickness * ppu;
    const Color c = drawColor();
    const float pitch = m.lineHeight * ppu;
    int rules = m.lines;
    if (ruleBelowText && pitch > 0) {
        const float floor = args.clip != nullptr ? args.clip->y : args.rect.y;
        const float lastFoot = top - static_cast<float>(m.lines) * pitch + lift * ppu;
        // With the last foot at 100, thickness 2, floor 20 and pitch 30, 79 / 30 rounds down to 2
        // extra rules. The max covers text that already reaches below the floor.
        rules += std::max(0, static_cast<int>(std::floor((lastFoot - t * 0.5f - floor) / pitch)));
    }
    for (int i = 1; i <= rules; ++i) {
        const float foot = top - static_cast<float>(i) * pitch + lift * ppu;
        ScreenRect rule{args.rect.x, foot - t * 0.5f, args.rect.w, t};
        if (args.clip != nullptr && !ui_detail::Intersect(rule, *args.clip, rule)) {
            // Later rules lie lower and may still fall inside the mask.
            continue;
        }
        ctx.FillRect(rule, c);
    }
}

}  // namespace engine
