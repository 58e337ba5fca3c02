#pragma once

#include "engine/core/Math.h"

namespace engine {

class Engine;
class GameObject;

/// A world point in screen pixels (origin bottom-left) through the main camera. Without a camera the
/// mapping of a default one applies: orthographic size 5 at (0, 0, -10), over the engine's screen.
Vec2 WorldToScreen(Engine& engine, Vec3 world);

/// Where a player would touch an object: the centre of a UI object's rect, or a world object's position
/// through the main camera.
Vec2 ObjectToScreen(Engine& engine, const GameObject& object);

/// A screen point (pixels, origin bottom-left) to the world, `depth` units in front of the main camera
/// (or the default camera, as above).
Vec3 ScreenToWorld(Engine& engine, Vec2 screen, float depth = 10);

}  // namespace engine
