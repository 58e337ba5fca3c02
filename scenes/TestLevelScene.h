#pragma once

namespace engine {
class Engine;
}

/// The scene "TestLevel": a level that only scripted runs open (`scene TestLevel`, or `--scene`); no button
/// of the game leads to it. It carries the game services and the level frame, as every path level does,
/// and one finish button per level key ("完成食物健康", "完成刷牙游戏", "完成色块游戏", "完成牙医游戏",
/// "完成美容游戏") that ends it the way that level ends: "PLAY_GAMEOVER_ANIM" with the key. So the frame
/// and the five finales can be played whatever state the real levels are in. It logs "test level ready"
/// when it opens and "test level voice <name>" for every voice line that starts while it is open.
void RegisterTestLevelScene(engine::Engine& engine);

/// The scene's name.
inline constexpr const char* kTestLevelScene = "TestLevel";
