#pragma once

namespace engine {
class Engine;
}

/// Registers every scene and prefab of the game with the engine.
void RegisterAllScenes(engine::Engine& engine);
