#pragma once

namespace engine {
class Engine;
}

/// Stand-ins for the scenes that are not built yet (now only the basketball-letters game "投篮游戏"): each
/// shows its name and a button that leads back through the loading screen. Every placeholder logs
/// "placeholder scene <name>" when it opens. A scene registered for real before this is left alone.
void RegisterPlaceholderScenes(engine::Engine& engine);
