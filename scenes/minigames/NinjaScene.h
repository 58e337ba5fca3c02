#pragma once

namespace engine {
class Engine;
}

/// "忍者小游戏": the ninja mini-game, in portrait. The level list (nine buttons on three pages), the
/// tutorial, the versus and ready-go animations, the three level templates (sushi, cat bombs, cannons) with
/// their enemies, the timer, the win, lose and pause panels.
void RegisterNinjaScene(engine::Engine& engine);
