#pragma once

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Scene.h"

namespace watchvideoprefab {
inline constexpr const char* kName = "WatchVideoContinue";
/// The board's slid-out local y: above the top of a landscape or portrait screen.
inline constexpr float kBoardOutY = 1500;
}  // namespace watchvideoprefab

/// Registers the continue dialog's prefab "WatchVideoContinue".
void RegisterWatchVideoPrefab(engine::Engine& engine);

/// The continue dialog of a mini-game scene: a canvas above the game (for `reference` 1920 x 1080 or
/// 1080 x 1920) on the object the host's callbacks are sent to, hidden until the game opens it, with
/// rewarded videos prepared before its first frame.
engine::GameObject& AddWatchVideoContinue(engine::Scene& scene, engine::Vec2 reference = {1920, 1080});
