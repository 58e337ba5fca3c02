#pragma once

namespace engine {
class Engine;
}

/// "SceneLoading": the loading screen with its background and the jumping mascot.
void RegisterSceneLoading(engine::Engine& engine);
