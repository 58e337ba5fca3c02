#pragma once

namespace engine {
class Engine;
}  // namespace engine

namespace basketballscene {
inline constexpr const char* kName = "投篮游戏";
// Templates the level spawns.
inline constexpr const char* kBalls[] = {"投篮篮球1", "投篮篮球2", "投篮篮球3"};
inline constexpr const char* kBasket = "投篮篮筐";
inline constexpr const char* kLetters[] = {"投篮字母A", "投篮字母B", "投篮字母C", "投篮字母D"};
inline constexpr const char* kDot = "投篮瞄准点";
// The camera, and where the shooter stands (the feet) and lets the ball go.
inline constexpr float kCameraSize = 9;
inline constexpr float kCameraX = 0.5f;
inline constexpr float kCameraY = 2.5f;
inline constexpr float kShooterX = -3.0f;
inline constexpr float kFloorY = -5.0f;
inline constexpr float kBallPointX = kShooterX + 1.25f;
inline constexpr float kBallPointY = kFloorY + 2.85f;
}  // namespace basketballscene

/// The basketball-letters mini-game "投篮游戏" (portrait), with its templates: balls, basket, letters,
/// aiming dot and dropped items.
void RegisterBasketballScene(engine::Engine& engine);
