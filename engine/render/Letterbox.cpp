/*
 * Fits the screen by the smaller of the two axis ratios, then runs that same fit backwards to take
 * a mouse point to the screen.
 */
#include "engine/render/Letterbox.h"

#include <algorithm>
#include <cmath>

namespace engine {

Letterbox Letterbox::Fit(int outputW, int outputH, int screenW, int screenH) {
    Letterbox lb;
    if (outputW <= 0 || outputH <= 0 || screenW <= 0 || screenH <= 0) {
        // Scale 0 marks that there is no fit; WindowToScreen tests for it before it divides by the
        // scale.
        lb.scale = 0;
        return lb;
    }
    const float sx = static_cast<float>(outputW) / static_cast<float>(screenW);
    const float sy = static_cast<float>(outputH) / static_cast<float>(screenH);
    lb.scale = std::min(sx, sy);
    // Whole output pixels on the long side, so the bars are an even split and the picture edge is sharp.
    lb.w = sx <= sy ? static_cast<float>(outputW) : std::round(static_cast<float>(screenW) * lb.scale);
    lb.h = sy <= sx ? static_cast<float>(outputH) : std::round(static_cast<float>(screenH) * lb.scale);
    // A 1280 x 720 screen in 1920 x 1200 gets scale 1.5, size 1920 x 1080 and y = 60. An odd
    // remainder leaves its extra pixel right or below.
    lb.x = std::floor((static_cast<float>(outputW) - lb.w) * 0.5f);
    lb.y = std::floor((static_cast<float>(outputH) - lb.h) * 0.5f);
    return lb;
}

Vec2 Letterbox::WindowToScreen(float wx, float wy, int windowW, int windowH, int outputW, int outputH,
                               int screenW, int screenH) {
    if (windowW <= 0 || windowH <= 0) {
        return {};
    }
    const Letterbox lb = Fit(outputW, outputH, screenW, screenH);
    if (lb.scale <= 0) {
        return {};
    }
    const float ox = wx * static_cast<float>(outputW) / static_cast<float>(windowW);
    const float oy = wy * static_cast<float>(outputH) / static_cast<float>(windowH);
    const float lx = (ox - lb.x) / lb.scale;
    const float ly = (oy - lb.y) / lb.scale;
    // Engine screen y grows upwards, so the distance from the top is taken from the height.
    return {lx, static_cast<float>(screenH) - ly};
}

}  // namespace engine
