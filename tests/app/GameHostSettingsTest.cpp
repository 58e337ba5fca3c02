/*
 * Plays a one-second video through the desktop host, clicks its finish button with queued pointer
 * input, and checks which callbacks reach a recording component, and in what order.
 */
#include "app/GameHostSettings.h"

#include "engine/core/Engine.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "game/services/HostBridge.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The continue dialog's object, answering the host's four callbacks.
class Dialog : public engine::Component {
public:
    std::vector<std::string> got;

protected:
    void Awake() override {
        for (const char* m : {HostBridge::AfterVideoBasketBall, HostBridge::FailVideoBasketBall,
                              HostBridge::ShowLoadFail, HostBridge::CloseWatchVideo}) {
            // The closure keeps its own copy of the name, so each registered method appends
            // exactly the name it was called by.
            std::string name = m;
            RegisterMethod(name, [this, name] { got.push_back(name); });
        }
    }
};

TEST(HostBridgeTest, TheDesktopHostAnswersTheContinueDialog) {
    engine::Engine engine;
    engine::UISystem ui(engine);
    engine::DesktopHostSettings settings = GameHostSettings();
    settings.videoSeconds = 1;
    engine::DesktopHost host(engine, settings);
    auto& dialog = engine.CreateObject(HostBridge::kCallbackObject).AddComponent<Dialog>();

    auto ajc = HostBridge::GetActivity();
    HostBridge::Call(ajc, HostBridge::InitVideoAds);
    HostBridge::Call(ajc, HostBridge::ShowVideoAD);
    // At 1/60 s a frame, 61 frames last about 1.017 s, just past the one-second video.
    engine.StepFrames(61);
    engine::GameObject* finish = engine.Find("HostVideo/Panel/Finish");
    ASSERT_NE(finish, nullptr);
    const engine::ScreenRect r = engine::RectTransform::Of(*finish).ScreenRect();
    const engine::Vec2 at{r.x + r.w / 2, r.y + r.h / 2};
    // Press and release go into separate frames, so the button sees a full click.
    engine.input().QueuePointerDown(at);
    engine.StepFrames(1);
    engine.input().QueuePointerUp(at);
    engine.StepFrames(2);
    // Comparing whole vectors also rejects extra, repeated or reordered callbacks.
    EXPECT_EQ(dialog.got, (std::vector<std::string>{"AfterVideoBasketBall", "CloseWatchVideo"}));
}

}  // namespace
