/*
 * Converts between screen pixels and world units for an orthographic view centred on the camera's
 * position, and picks the camera in use. Both conversions share one scale, UnitsPerPixel.
 */
#include "engine/core/Camera.h"

#include "engine/core/Engine.h"

namespace engine {

Camera* Camera::main(Engine& engine) {
    // Asked for every frame (canvases that follow the camera): walked in place, no list is built.
    Camera* first = nullptr;
    // The predicate also notes the first camera it is asked about, so one walk yields both the
    // tagged camera and the fallback.
    Camera* tagged = engine.FirstObjectOfType<Camera>([&first](Camera* c) {
        if (first == nullptr) {
            first = c;
        }
        return c->gameObject().CompareTag("MainCamera");
    });
    return tagged != nullptr ? tagged : first;
}

float Camera::UnitsPerPixel() const {
    // With orthographicSize 5 and a height of 1000 pixels this gives 0.01.
    int h = engine().screen().height();
    return h > 0 ? 2 * orthographicSize / static_cast<float>(h) : 0;
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
    const Screen& s = engine().screen();
    float upp = UnitsPerPixel();
    Vec3 cam = transform().position();
    return {cam.x + (screen.x - static_cast<float>(s.width()) * 0.5f) * upp,
            cam.y + (screen.y - static_cast<float>(s.height()) * 0.5f) * upp, cam.z + screen.z};
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
    const Screen& s = engine().screen();
    float upp = UnitsPerPixel();
    Vec3 cam = transform().position();
    // A screen without height has no scale to divide by.
    if (upp == 0) {
        return {};
    }
    return {(world.x - cam.x) / upp + static_cast<float>(s.width()) * 0.5f,
            (world.y - cam.y) / upp + static_cast<float>(s.height()) * 0.5f, world.z - cam.z};
}

}  // namespace engine
