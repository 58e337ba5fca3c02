#include "game/services/HostBridge.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/host/DesktopHost.h"
#include "engine/host/HostOverlay.h"
#include "engine/host/RecordingHost.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

namespace {

TEST(HostBridgeTest, ReachesTheActivityThroughTheHost) {
    engine::Engine engine;
    engine::RecordingHost host(engine);
    auto ajc = HostBridge::GetActivity();
    ASSERT_NE(ajc, nullptr);
    HostBridge::Call(ajc, HostBridge::ShowVideoAD);
    HostBridge::Call(ajc, HostBridge::RateUs, "com.maker.ninja");
    EXPECT_EQ(host.calls(),
              (std::vector<engine::HostCall>{{"ShowVideoAD", std::nullopt}, {"RateUs", "com.maker.ninja"}}));
}

TEST(HostBridgeTest, WithoutActivityCallsAreDropped) {
    engine::Engine engine;
    engine::LogCapture log;
    EXPECT_EQ(HostBridge::GetActivity(), nullptr);  // no host at all
    HostBridge::Call(nullptr, HostBridge::ExitGame);
    {
        engine::RecordingHost host(engine);
        host.noActivity = true;
        EXPECT_EQ(HostBridge::GetActivity(), nullptr);
        EXPECT_TRUE(host.calls().empty());
    }
    EXPECT_EQ(log.Count("HostBridge: no host activity"), 2u);
}

TEST(HostBridgeTest, TheNamesAreTheHostsOwn) {
    const std::vector<std::string> methods = {
        HostBridge::InitVideoAds,   HostBridge::ShowVideoAD,    HostBridge::BeforeReward,
        HostBridge::LoadMyNativeAd, HostBridge::ShowMyNativeAd, HostBridge::HideAllAds,
        HostBridge::PageBegin,      HostBridge::RateMe,         HostBridge::RateUs,
        HostBridge::SendEmail,      HostBridge::SendQQMsg,      HostBridge::ExitGame};
    EXPECT_EQ(methods,
              (std::vector<std::string>{"InitVideoAds", "ShowVideoAD", "BeforeReward", "LoadMyNativeAd",
                                        "ShowMyNativeAd", "HideAllAds", "PageBegin", "RateMe", "RateUs",
                                        "SendEmail", "SendQQMsg", "ExitGame"}));
}

// The continue dialog's object, answering the host's four callbacks.
class Dialog : public engine::Component {
public:
    std::vector<std::string> got;

protected:
    void Awake() override {
        for (const char* m : {HostBridge::AfterVideoBasketBall, HostBridge::FailVideoBasketBall,
                              HostBridge::ShowLoadFail, HostBridge::CloseWatchVideo}) {
            std::string name = m;
            RegisterMethod(name, [this, name] { got.push_back(name); });
        }
    }
};

TEST(HostBridgeTest, TheDesktopHostAnswersTheContinueDialog) {
    engine::Engine engine;
    engine::UISystem ui(engine);
    engine::DesktopHostSettings settings = HostBridge::DesktopSettings();
    settings.videoSeconds = 1;
    engine::DesktopHost host(engine, settings);
    auto& dialog = engine.CreateObject(HostBridge::kCallbackObject).AddComponent<Dialog>();

    auto ajc = HostBridge::GetActivity();
    HostBridge::Call(ajc, HostBridge::InitVideoAds);
    HostBridge::Call(ajc, HostBridge::ShowVideoAD);
    engine.StepFrames(61);
    engine::GameObject* finish = engine.Find("HostVideo/Panel/Finish");
    ASSERT_NE(finish, nullptr);
    const engine::ScreenRect r = engine::RectTransform::Of(*finish).ScreenRect();
    const engine::Vec2 at{r.x + r.w / 2, r.y + r.h / 2};
    engine.input().QueuePointerDown(at);
    engine.StepFrames(1);
    engine.input().QueuePointerUp(at);
    engine.StepFrames(2);
    EXPECT_EQ(dialog.got, (std::vector<std::string>{"AfterVideoBasketBall", "CloseWatchVideo"}));
}

}  // namespace
