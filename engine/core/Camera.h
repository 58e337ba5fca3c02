#pragma once

#include "engine/core/Component.h"

namespace engine {

/// Orthographic camera looking along +z. The view is 2 * orthographicSize world units tall; its width
/// follows the screen's aspect. Rotation of the camera is not taken into account.
class Camera : public Component {
public:
    float orthographicSize = 5;

    /// The camera tagged "MainCamera", else the first live camera; nullptr when there is none.
    static Camera* main(Engine& engine);

    /// Screen pixels (origin bottom-left) and a depth in front of the camera, to a world point.
    Vec3 ScreenToWorldPoint(Vec3 screen) const;
    /// World point to screen pixels; z is the depth in front of the camera.
    Vec3 WorldToScreenPoint(Vec3 world) const;
    /// World units per screen pixel.
    float UnitsPerPixel() const;
};

}  // namespace engine
