/*
 * Builds a plain level screen whose buttons each send the game-over message with one level's key.
 * The level frame is added to the same scene, and a run notice logs the opening and the voice
 * lines, so a script can tap a button and follow what comes after.
 */
#include "scenes/TestLevelScene.h"

#include <array>
#include <string>

#include "engine/core/Engine.h"
#include "game/core/MessageCenter.h"
#include "scenes/RunNotice.h"
#include "scenes/SceneKit.h"
#include "scenes/prefabs/LevelFrame.h"

namespace {

/// The keys the path levels end with, in path order.
constexpr std::array<const char*, 5> kLevelKeys = {"食物健康", "刷牙游戏", "色块游戏", "牙医游戏",
                                                   "美容游戏"};

void BuildTestLevel(engine::Scene& scene) {
    AddGameServices(scene);
    AddMainCamera(scene);
    AddBackground(scene, "Sprite/Loading/背景");
    scene.CreateObject("TestLevelNotice").AddComponent<RunNotice>("test level ready", "test level voice");
    engine::GameObject& canvas = AddCanvas(scene, "Canvas");
    AddLabel(canvas, "Title", "测试关卡 Test Level", 96, {0, 330}, {1600, 140});
    AddLabel(canvas, "Note", "（只供测试）For scripted runs only", 44, {0, 220}, {1600, 70});
    // Five buttons: three in the upper row, two centred below.
    for (std::size_t i = 0; i < kLevelKeys.size(); ++i) {
        const std::string key = kLevelKeys[i];
        const bool upper = i < 3;
        // Columns are 520 units apart around the centre: i = 0, 1, 2 gives x = -520, 0, 520, and i
        // = 3, 4 gives -260, 260.
        const float x = upper ? (static_cast<float>(i) - 1) * 520 : (static_cast<float>(i) - 3.5f) * 520;
        const float y = upper ? 40 : -150;
        // The key is captured by value because the button outlives this pass of the loop.
        AddButton(canvas, "完成" + key, "完成 " + key, {x, y}, [key] {
            const MessageEntity msg(key, {});
            MessageCenter::DispatchMessage(MsgKeys::PLAY_GAMEOVER_ANIM, msg);
        });
    }
    AddLevelFrame(scene);
}

}  // namespace

void RegisterTestLevelScene(engine::Engine& engine) {
    engine.RegisterScene(kTestLevelScene, BuildTestLevel);
}
