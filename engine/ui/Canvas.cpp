#include "engine/ui/Canvas.h"

#include "engine/core/Engine.h"
#include "engine/ui/UISystem.h"

#include <cmath>

namespace engine {

float Canvas::scaleFactor() const {
    if (const CanvasScaler* s = gameObject().GetComponent<CanvasScaler>(); s != nullptr && s->enabled()) {
        const Screen& screen = engine().screen();
        return s->ScaleFactorFor({static_cast<float>(screen.width()), static_cast<float>(screen.height())});
    }
    return 1;
}

Vec2 Canvas::size() const {
    const Screen& screen = engine().screen();
    float s = scaleFactor();
    return {static_cast<float>(screen.width()) / s, static_cast<float>(screen.height()) / s};
}

bool Canvas::isRootCanvas() const {
    const GameObject* p = gameObject().parent();
    return p == nullptr || p->GetComponentInParent<Canvas>() == nullptr;
}

void Canvas::RootGeometry(Affine2& toScreen, UIRect& rect) const {
    float s = scaleFactor();
    Vec2 sz = size();
    const RectTransform* rt = gameObject().GetComponent<RectTransform>();
    Vec2 pivot = rt != nullptr ? rt->pivot() : Vec2{0.5f, 0.5f};
    rect = {-pivot.x * sz.x, -pivot.y * sz.y, sz.x, sz.y};
    toScreen = Affine2::Scale(s) * Affine2::Translate({pivot.x * sz.x, pivot.y * sz.y});
}

void Canvas::Awake() {
    RectTransform::Of(gameObject());
}

void Canvas::OnEnable() {
    if (UISystem* ui = UISystem::Current()) {
        ui->AddCanvas(*this);
    }
}

void Canvas::OnDisable() {
    if (UISystem* ui = UISystem::Current()) {
        ui->RemoveCanvas(*this);
    }
}

float CanvasScaler::ScaleFactorFor(Vec2 screenPixels) const {
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screenPixels.x <= 0 ||
        screenPixels.y <= 0) {
        return 1;
    }
    // Blending the logarithms keeps the blend symmetric: matching halfway between a screen twice as wide
    // and one half as tall as the reference gives 1.
    float logW = std::log2(screenPixels.x / referenceResolution.x);
    float logH = std::log2(screenPixels.y / referenceResolution.y);
    float match = Clamp01(matchWidthOrHeight);
    return std::exp2(Lerp(logW, logH, match));
}

}  // namespace engine
