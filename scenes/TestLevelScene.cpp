#include "scenes/TestLevelScene.h"

#include <array>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/audio/VoiceManager.h"
#include "game/core/MessageCenter.h"
#include "scenes/SceneKit.h"
#include "scenes/prefabs/LevelFrame.h"

namespace {

/// The keys the path levels end with, in path order.
constexpr std::array<const char*, 5> kLevelKeys = {"食物健康", "刷牙游戏", "色块游戏", "牙医游戏",
                                                   "美容游戏"};

/// Says when the level opens, and names every voice line that starts while it is open, so that scripted
/// runs can follow the finale's lines.
class TestLevelNotice : public engine::Component {
protected:
    void Start() override {
        engine::Log::Info("test level ready");
        if (VoiceManager* voice = VoiceManager::Instance.Get()) {
            voice_ = voice;
            observer_ = voice->AddVoiceObserver(
                [](const std::string& name) { engine::Log::Info("test level voice {}", name); });
        }
    }
    void OnDestroy() override {
        if (VoiceManager* voice = voice_.Get()) {
            voice->RemoveVoiceObserver(observer_);
        }
    }

private:
    engine::Weak<VoiceManager> voice_;
    int observer_ = 0;
};

void BuildTestLevel(engine::Scene& scene) {
    AddGameServices(scene);
    AddMainCamera(scene);
    AddBackground(scene, "Sprite/Loading/背景");
    scene.CreateObject("TestLevelNotice").AddComponent<TestLevelNotice>();
    engine::GameObject& canvas = AddCanvas(scene, "Canvas");
    AddLabel(canvas, "Title", "测试关卡 Test Level", 96, {0, 330}, {1600, 140});
    AddLabel(canvas, "Note", "（只供测试）For scripted runs only", 44, {0, 220}, {1600, 70});
    // Five buttons: three in the upper row, two centred below.
    for (std::size_t i = 0; i < kLevelKeys.size(); ++i) {
        const std::string key = kLevelKeys[i];
        const bool upper = i < 3;
        const float x = upper ? (static_cast<float>(i) - 1) * 520 : (static_cast<float>(i) - 3.5f) * 520;
        const float y = upper ? 40 : -150;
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
