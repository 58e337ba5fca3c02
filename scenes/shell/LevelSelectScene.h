#pragma once

namespace engine {
class Engine;
}

/// Level selection "关卡选择": the five level buttons on their road and the mascot.
void RegisterLevelSelectScene(engine::Engine& engine);
