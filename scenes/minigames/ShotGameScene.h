#pragma once

#include "engine/core/Engine.h"

namespace shotgameprefabs {
/// The basket: a root whose child "篮板 2" (the backboard) holds "篮筐" (the hoop).
inline constexpr const char* kBasket = "ShotBasket";
/// The ball's one-shot effect of a special shot (the ball's child 2).
inline constexpr const char* kBallSpark = "ShotBallSpark";
}  // namespace shotgameprefabs

/// Registers the basket-shooting game "ShotGame" (landscape) and its prefabs.
void RegisterShotGameScene(engine::Engine& engine);
