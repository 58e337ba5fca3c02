#pragma once

namespace engine {
class Engine;
}

/// "色块游戏": the colour-block level, the third of the path. Ten level roots "关卡1" to "关卡10", each
/// with its germ column "色块列" (the goal "Victory" riding at its far end); the block "色块" above the
/// lower wall "LowerWall" and the pit "over"; the lane markers "车道1" to "车道5"; the bosses; the score
/// board; the victory panel "胜利界面" and the failure panel "失败界面".
void RegisterColorBlockScene(engine::Engine& engine);
