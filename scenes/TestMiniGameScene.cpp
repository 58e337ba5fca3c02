/*
 * Builds a small scene in which one button loses a pretend game and the continue dialog answers
 * it. The tap reaches the game component, which opens the dialog through its shared instance; the
 * answer comes back through the message centre and is logged. The component listens from Awake
 * until it is destroyed.
 */
#include "scenes/TestMiniGameScene.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "game/core/MessageCenter.h"
#include "game/services/WatchVideoContinue.h"
#include "scenes/SceneKit.h"
#include "scenes/prefabs/WatchVideoContinue.h"

namespace {

/// Answers the continue dialog as a mini-game would, listening to one family's keys only.
class TestMiniGame : public engine::Component {
public:
    // The dialog is looked up at each tap, so it may be added to the scene after this component;
    // with no dialog alive, only the log line appears.
    void Lose() {
        engine::Log::Info("test mini-game: lost");
        if (WatchVideoContinue* dialog = WatchVideoContinue::Instance.Get()) {
            dialog->SetContinueUI(0, true);
        }
    }

protected:
    void Awake() override {
        MessageCenter::AddMsgListener(MsgKeys::WVContinueShotGame,
                                      DelMessageDelivery::Bind<&TestMiniGame::OnContinue>(this));
        MessageCenter::AddMsgListener(MsgKeys::WVExitShotGame,
                                      DelMessageDelivery::Bind<&TestMiniGame::OnExit>(this));
    }
    // Each removal binds the same method and object again in place of a stored delegate, so these
    // pairs of key and method must mirror those in Awake.
    void OnDestroy() override {
        MessageCenter::RemoveMsgListener(MsgKeys::WVContinueShotGame,
                                         DelMessageDelivery::Bind<&TestMiniGame::OnContinue>(this));
        MessageCenter::RemoveMsgListener(MsgKeys::WVExitShotGame,
                                         DelMessageDelivery::Bind<&TestMiniGame::OnExit>(this));
    }

private:
    void OnContinue(const MessageEntity*) { engine::Log::Info("test mini-game: continue"); }
    void OnExit(const MessageEntity*) { engine::Log::Info("test mini-game: exit"); }
};

void Build(engine::Scene& scene) {
    AddGameServices(scene);
    AddMainCamera(scene);
    AddBackground(scene, "Sprite/Loading/背景");
    engine::GameObject& canvas = AddCanvas(scene, "Canvas");
    auto& game = canvas.AddComponent<TestMiniGame>();
    // The button's callback holds a weak handle, so a tap after the component is gone does nothing
    // instead of using a dangling reference.
    engine::Weak<TestMiniGame> weak(&game);
    AddLabel(canvas, "Title", "测试小游戏 Test mini-game", 80, {0, 330}, {1600, 120});
    AddButton(canvas, "输了", "输了 Lose", {0, 0}, [weak] {
        if (TestMiniGame* g = weak.Get()) {
            g->Lose();
        }
    });
    AddWatchVideoContinue(scene);
}

}  // namespace

void RegisterTestMiniGameScene(engine::Engine& engine) {
    engine.RegisterScene("TestMiniGame", Build);
}
