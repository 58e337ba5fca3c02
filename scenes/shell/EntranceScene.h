#pragma once

namespace engine {
class Engine;
}

/// The entrance "游戏入口": the intro cartoon, the start target, the mini-games, settings, language and
/// about-us.
void RegisterEntranceScene(engine::Engine& engine);
