#include "engine/ui/Text.h"

#include "engine/ui/UILayout.h"

namespace engine {

void Text::OnDraw(RenderContext& ctx, const UIDrawArgs& args) {
    if (text.empty() || fontSize <= 0) {
        return;
    }
    // Text cannot be cut along a mask: a label shows while its box touches the mask.
    ScreenRect overlap;
    if (args.clip != nullptr && !ui_detail::Intersect(args.rect, *args.clip, overlap)) {
        return;
    }
    ctx.DrawText(text, args.rect, fontSize * args.pixelsPerUnit, drawColor(), alignment);
}

}  // namespace engine
