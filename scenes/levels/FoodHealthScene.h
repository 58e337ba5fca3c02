#pragma once

namespace engine {
class Engine;
}

/// "食物健康": the food-health level, the first of the path. The feeding stage "喂食" (the character "豆丁"
/// and the tray of sweets), then the mouth stage "口腔" with the choice panel, the burning mouth and the
/// cold mouth with its magnifier and quilt puzzle.
void RegisterFoodHealthScene(engine::Engine& engine);
