#pragma once

#include "engine/core/Scene.h"

/// Pieces every scene builder uses.

/// The scene's main camera: "Main Camera" at (0, 0, -10), orthographic size 5, tagged "MainCamera".
engine::GameObject& AddMainCamera(engine::Scene& scene, float orthographicSize = 5);
