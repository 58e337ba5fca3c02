#pragma once

#include <string>

namespace engine {
class Engine;
class GameObject;
class Scene;
}  // namespace engine

/// The frame every path level carries, as the scene editor would place it:
///   "GameUI"   a canvas (1920 x 1080, above the level's own canvases) with `GameUI`: the pause button
///              "暂停" at the top right, and the pause panel "暂停界面" (hidden; a modal panel): a
///              see-through mask over the screen, the board, the language picture "暂停标题" and the
///              buttons "继续" (Continue), "重玩" (Replay) and "返回" (Return with `returnScene`).
///   "GameEnd"  the finale listener with its colour lists and the five finale templates.
/// Registers the finale templates if nobody has yet (see RegisterLevelFramePrefabs). Returns the frame's
/// canvas object.
engine::GameObject& AddLevelFrame(engine::Scene& scene, std::string returnScene = "关卡选择");

/// Registers the prefabs the level frame spawns: the five finale templates. Safe to call more than once.
void RegisterLevelFramePrefabs(engine::Engine& engine);
