/*
 * Converts points between world space and screen pixels, through the main camera when there is one
 * and otherwise through a fixed orthographic view centred on the screen. ObjectToScreen builds on
 * this: an object with a RectTransform answers with the centre of its screen rect and bypasses the
 * camera, while any other goes through WorldToScreen.
 */
#include "engine/ui/ScreenPoint.h"

#include "engine/core/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

// The camera a scene gets when it has none: what a freshly added Camera would show.
constexpr Vec3 kDefaultCameraPosition{0, 0, -10};
constexpr float kDefaultOrthographicSize = 5;

// The view is twice the orthographic size tall, so a screen 1000 pixels high gives 10 / 1000 =
// 0.01 units per pixel. A screen without height gives 0, which WorldToScreen must test for before
// dividing.
float DefaultUnitsPerPixel(const Screen& s) {
    return s.height() > 0 ? 2 * kDefaultOrthographicSize / static_cast<float>(s.height()) : 0;
}

}  // namespace

Vec2 WorldToScreen(Engine& engine, Vec3 world) {
    if (Camera* cam = Camera::main(engine)) {
        return cam->WorldToScreenPoint(world).xy();
    }
    const Screen& s = engine.screen();
    float upp = DefaultUnitsPerPixel(s);
    if (upp == 0) {
        return {};
    }
    return {(world.x - kDefaultCameraPosition.x) / upp + static_cast<float>(s.width()) * 0.5f,
            (world.y - kDefaultCameraPosition.y) / upp + static_cast<float>(s.height()) * 0.5f};
}

Vec3 ScreenToWorld(Engine& engine, Vec2 screen, float depth) {
    if (Camera* cam = Camera::main(engine)) {
        return cam->ScreenToWorldPoint(Vec3(screen, depth));
    }
    const Screen& s = engine.screen();
    float upp = DefaultUnitsPerPixel(s);
    return {kDefaultCameraPosition.x + (screen.x - static_cast<float>(s.width()) * 0.5f) * upp,
            kDefaultCameraPosition.y + (screen.y - static_cast<float>(s.height()) * 0.5f) * upp,
            kDefaultCameraPosition.z + depth};
}

Vec2 ObjectToScreen(Engine& engine, const GameObject& object) {
    if (const auto* rect = object.GetComponent<RectTransform>()) {
        const ScreenRect r = rect->ScreenRect();
        return {r.x + r.w * 0.5f, r.y + r.h * 0.5f};
    }
    return WorldToScreen(engine, object.transform().position());
}

}  // namespace engine
