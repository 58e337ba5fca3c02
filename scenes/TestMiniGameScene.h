#pragma once

namespace engine {
class Engine;
}

/// "TestMiniGame": a stand-in mini-game for scenarios of what every mini-game shares. Nothing in the game
/// links to it; a scenario opens it by name. A "输了" button loses the game and opens the continue dialog;
/// the game logs "test mini-game: continue" or "test mini-game: exit" when a burst answers it.
void RegisterTestMiniGameScene(engine::Engine& engine);
