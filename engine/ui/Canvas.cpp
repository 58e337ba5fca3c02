/*
 * Works out where a canvas sits on the screen and how large its units are, and registers it with
 * the current UI system while it is enabled. RootGeometry combines the rest: a screen-space canvas
 * takes its size from the screen divided by the scaler's factor, while a world-space one takes it
 * from its rect transform and is mapped through its place in the world and then the main camera.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/Camera.h"
#include "engine/core/Engine.h"
#include "engine/ui/UILayout.h"
#include "engine/ui/UISystem.h"

#include <cmath>

namespace engine {

float Canvas::scaleFactor() const {
    if (worldSpace()) {
        return 1;
    }
    if (const CanvasScaler* s = gameObject().GetComponent<CanvasScaler>(); s != nullptr && s->enabled()) {
        const Screen& screen = engine().screen();
        return s->ScaleFactorFor({static_cast<float>(screen.width()), static_cast<float>(screen.height())});
    }
    return 1;
}

Vec2 Canvas::size() const {
    if (worldSpace()) {
        const RectTransform* rt = gameObject().GetComponent<RectTransform>();
        return rt != nullptr ? rt->sizeDelta() : Vec2{};
    }
    const Screen& screen = engine().screen();
    // Dividing by the factor turns pixels into reference units: a 3840 x 2160 screen at factor 2
    // gives 1920 x 1080.
    float s = scaleFactor();
    return {static_cast<float>(screen.width()) / s, static_cast<float>(screen.height()) / s};
}

bool Canvas::isRootCanvas() const {
    const GameObject* p = gameObject().parent();
    // The search starts at the parent, so this canvas does not find itself.
    return p == nullptr || p->GetComponentInParent<Canvas>() == nullptr;
}

void Canvas::RootGeometry(Affine2& toScreen, UIRect& rect) const {
    float s = scaleFactor();
    Vec2 sz = size();
    const RectTransform* rt = gameObject().GetComponent<RectTransform>();
    Vec2 pivot = rt != nullptr ? rt->pivot() : Vec2{0.5f, 0.5f};
    rect = {-pivot.x * sz.x, -pivot.y * sz.y, sz.x, sz.y};
    if (worldSpace()) {
        toScreen = WorldToScreen() * WorldPlacement();
        return;
    }
    // Moves the lower corner of the rect to the origin before scaling. With a 1920 x 1080 size and
    // a centred pivot, (-960, -540) goes to pixel (0, 0) at any factor.
    toScreen = Affine2::Scale(s) * Affine2::Translate({pivot.x * sz.x, pivot.y * sz.y});
}

Affine2 Canvas::WorldPlacement() const {
    // The object's own turn and scale and those of its parents, its pivot at its world position.
    Affine2 m;
    for (const GameObject* g = &gameObject(); g != nullptr; g = g->parent()) {
        const Transform& t = g->transform();
        // Each parent multiplies from the left, so the innermost transform applies first.
        m = ui_detail::LocalMatrix(t, t.localPosition().xy()) * m;
    }
    if (const GameObject* target = followTarget.Get()) {
        const Vec2 at = target->transform().position().xy() + followOffset;
        // Only the translation is replaced; the turn and scale gathered above stay.
        m.tx = at.x;
        m.ty = at.y;
    }
    return m;
}

Affine2 Canvas::WorldToScreen() const {
    const Screen& screen = engine().screen();
    float orthographicSize = 5;
    Vec2 eye{0, 0};
    if (const Camera* cam = Camera::main(engine())) {
        orthographicSize = cam->orthographicSize;
        eye = cam->transform().position().xy();
    }
    // Guards the division below; a zero scale collapses the canvas to a point.
    if (orthographicSize <= 0) {
        return Affine2::Scale(0);
    }
    // The orthographic size is half the visible height: 1080 pixels at size 5 give 108 pixels per
    // world unit, with the eye landing at the screen's centre.
    const float ppu = static_cast<float>(screen.height()) / (2 * orthographicSize);
    return Affine2::Translate({static_cast<float>(screen.width()) * 0.5f - eye.x * ppu,
                               static_cast<float>(screen.height()) * 0.5f - eye.y * ppu}) *
           Affine2::Scale(ppu);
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

Canvas& AddWorldCanvas(GameObject& obj, Vec2 size, int sortOrder) {
    RectTransform& rt = RectTransform::Of(obj);
    rt.SetSizeDelta(size);
    auto& canvas = obj.AddComponent<Canvas>();
    canvas.renderMode = CanvasRenderMode::WorldSpace;
    canvas.sortOrder = sortOrder;
    return canvas;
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
    // For a 1920 x 1080 reference and a 3840 x 1080 screen the logarithms are 1 and 0, so match 0
    // gives 2, match 1 gives 1 and match 0.5 gives about 1.41.
    return std::exp2(Lerp(logW, logH, match));
}

}  // namespace engine
