#pragma once

namespace engine {
class Engine;
}

/// The scene the game opens with.
inline constexpr const char* kFirstScene = "游戏入口";

/// Registers every scene and prefab of the game with the engine.
void RegisterAllScenes(engine::Engine& engine);
