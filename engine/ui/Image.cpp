/*
 * Draws a sprite or a flat colour in a rect and sizes that rect to the sprite. Drawing tracks the
 * visible part as fractions of the rect: the fill narrows them first, then the mask, and the same
 * fractions finally pick the pixels cut from the sprite. Native sizing is separate: a size that
 * can be had now is applied at once, otherwise a flag marks the image as waiting until
 * ResolveNativeSize asks the renderer.
 */
#include "engine/ui/Image.h"

#include "engine/ui/UILayout.h"
#include "engine/ui/UISystem.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

bool Inside(const ScreenRect& r, const ScreenRect& clip) {
    // Touching edges count as inside, so a rect equal to the mask needs no cutting.
    return r.x >= clip.x && r.y >= clip.y && r.x + r.w <= clip.x + clip.w && r.y + r.h <= clip.y + clip.h;
}

int Round(float v) {
    return static_cast<int>(std::lround(v));
}

}  // namespace

void Image::SetSpriteFromTextureRect(std::string texture, PixelRect rect, Vec2 pivot) {
    sprite = Sprite::FromTextureRect(std::move(texture), rect, pivot);
}

void Image::SetNativeSize() {
    if (sprite.empty()) {
        // Clearing the flag cancels a waiting request, because ResolveNativeSize returns early
        // without it.
        nativeSizePending_ = false;
        return;
    }
    UISystem* ui = UISystem::Current();
    if (sprite.rect.w > 0 || (ui != nullptr && ui->hasSpriteSizeSource())) {
        nativeSizePending_ = false;
        ApplyNativeSize(ui != nullptr
                            ? ui->SpriteSize(sprite)
                            : Vec2{static_cast<float>(sprite.rect.w), static_cast<float>(sprite.rect.h)});
        return;
    }
    // The flag keeps repeated calls from queueing the same image twice. With neither a UI system
    // nor a sprite rect, the size stays as it is.
    if (ui != nullptr && !nativeSizePending_) {
        nativeSizePending_ = true;
        ui->RequestNativeSize(*this);
    }
}

void Image::ResolveNativeSize(RenderContext& ctx) {
    if (!nativeSizePending_) {
        return;
    }
    // The request ends here even if the renderer reports no size; only another SetNativeSize call
    // starts a new one.
    nativeSizePending_ = false;
    ApplyNativeSize(ctx.SpriteSize(sprite));
}

void Image::ApplyNativeSize(Vec2 pixels) {
    if (pixels.x <= 0 || pixels.y <= 0) {
        return;  // the sprite cannot be loaded; keep the size the scene gave
    }
    // Sprites other than 100 pixels per unit are drawn at their size in units of the canvas.
    float toUnits = sprite.pixelsPerUnit > 0 ? 100.0f / sprite.pixelsPerUnit : 1.0f;
    // A 200 by 50 pixel sprite at 50 pixels per unit has a factor of 2 and becomes 400 by 100
    // units.
    RectTransform& rt = rectTransform();
    rt.SetSizeWithCurrentAnchors(RectAxis::Horizontal, pixels.x * toUnits);
    rt.SetSizeWithCurrentAnchors(RectAxis::Vertical, pixels.y * toUnits);
}

void Image::OnDraw(RenderContext& ctx, const UIDrawArgs& args) {
    const Color col = drawColor();
    const ScreenRect& dst = args.rect;
    if (dst.w <= 0 || dst.h <= 0) {
        return;
    }
    // The part of the rect shown, as fractions from its left (u) and bottom (v).
    float u0 = 0, u1 = 1, v0 = 0, v1 = 1;
    if (fill == ImageFill::Horizontal) {
        float f = Clamp01(fillAmount);
        if (f <= 0) {
            return;
        }
        if (fillOrigin == FillOrigin::Left) {
            u1 = f;
        } else {
            u0 = 1 - f;
        }
    }
    if (args.clip != nullptr && !Inside(dst, *args.clip)) {
        ScreenRect overlap;
        if (args.rotationDeg != 0) {
            // A turned rect cannot be cut along the mask; it shows whole while it touches the mask.
            ScreenRect turned = ui_detail::Bounds(
                Affine2::Translate({dst.x + dst.w * 0.5f, dst.y + dst.h * 0.5f}) *
                    Affine2{std::cos(args.rotationDeg * kDeg2Rad), std::sin(args.rotationDeg * kDeg2Rad),
                            -std::sin(args.rotationDeg * kDeg2Rad), std::cos(args.rotationDeg * kDeg2Rad), 0,
                            0},
                UIRect{-dst.w * 0.5f, -dst.h * 0.5f, dst.w, dst.h});
            if (!ui_detail::Intersect(turned, *args.clip, overlap)) {
                return;
            }
        } else {
            if (!ui_detail::Intersect(dst, *args.clip, overlap)) {
                return;
            }
            // The max and min keep whatever the fill already removed. For a rect at x 100, 200
            // wide, and an overlap from 150 to 250, u runs from 0.25 to 0.75; a left fill of 0.5
            // would still end it at 0.5.
            u0 = std::max(u0, (overlap.x - dst.x) / dst.w);
            u1 = std::min(u1, (overlap.x + overlap.w - dst.x) / dst.w);
            v0 = std::max(v0, (overlap.y - dst.y) / dst.h);
            v1 = std::min(v1, (overlap.y + overlap.h - dst.y) / dst.h);
            // The filled part and the mask can miss each other although the whole rect touches the
            // mask: a left fill of 0.2 with a mask starting at 0.25 leaves nothing.
            if (u1 <= u0 || v1 <= v0) {
                return;
            }
        }
    }

    ScreenRect part{dst.x + dst.w * u0, dst.y + dst.h * v0, dst.w * (u1 - u0), dst.h * (v1 - v0)};
    if (args.rotationDeg != 0 && (u0 != 0 || u1 != 1 || v0 != 0 || v1 != 1)) {
        // The part turns with the whole rect, about the whole rect's centre.
        float rad = args.rotationDeg * kDeg2Rad;
        // Turning the offset between the two centres finds where the part's centre belongs. For a
        // 200 by 100 rect at 90 degrees, the left half has offset (-50, 0), which turns to (0,
        // -50), so the part is centred 50 pixels below the rect's centre.
        Vec2 off{part.x + part.w * 0.5f - (dst.x + dst.w * 0.5f),
                 part.y + part.h * 0.5f - (dst.y + dst.h * 0.5f)};
        Vec2 turned{off.x * std::cos(rad) - off.y * std::sin(rad),
                    off.x * std::sin(rad) + off.y * std::cos(rad)};
        part.x = dst.x + dst.w * 0.5f + turned.x - part.w * 0.5f;
        part.y = dst.y + dst.h * 0.5f + turned.y - part.h * 0.5f;
    }

    if (sprite.empty()) {
        ctx.FillRect(part, col);
        return;
    }
    // An uncut sprite goes out as it is, so its pixel size need not be known.
    if (u0 == 0 && u1 == 1 && v0 == 0 && v1 == 1) {
        ctx.DrawSprite(sprite, dst, col, args.rotationDeg);
        return;
    }
    PixelRect base = sprite.rect;
    // Without a rect of its own the sprite is cut from its full size, which only the renderer can
    // give here.
    if (base.w <= 0) {
        Vec2 full = ctx.SpriteSize(sprite);
        if (full.x <= 0 || full.y <= 0) {
            return;  // nothing to cut from
        }
        base = {0, 0, Round(full.x), Round(full.y)};
    }
    // Copying the whole sprite carries over its other fields; only the rect is replaced below.
    drawn_ = sprite;
    // Both edges are rounded, not the width. A base at x 10, 64 wide, with u from 0.25 to 0.75
    // gives edges 26 and 58.
    int x0 = base.x + Round(static_cast<float>(base.w) * u0);
    int x1 = base.x + Round(static_cast<float>(base.w) * u1);
    // Rects and v both count from the bottom.
    int y0 = base.y + Round(static_cast<float>(base.h) * v0);
    int y1 = base.y + Round(static_cast<float>(base.h) * v1);
    // A very thin part can round to no pixels: 64 pixels filled to 0.005 end at 0.32, which rounds
    // to 0.
    if (x1 <= x0 || y1 <= y0) {
        return;
    }
    drawn_.rect = {x0, y0, x1 - x0, y1 - y0};
    ctx.DrawSprite(drawn_, part, col, args.rotationDeg);
}

}  // namespace engine
