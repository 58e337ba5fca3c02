/*
 * Checks how the game reaches its host: an activity is looked up first, then passed to each call
 * with a method name and, for some, one string argument. The lookup takes no engine or host, so a
 * test that expects an activity must have both alive beforehand. The recording host keeps the
 * calls in order for comparison.
 */
#include "game/services/HostBridge.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/host/RecordingHost.h"

namespace {

TEST(HostBridgeTest, ReachesTheActivityThroughTheHost) {
    engine::Engine engine;
    engine::RecordingHost host(engine);
    auto ajc = HostBridge::GetActivity();
    ASSERT_NE(ajc, nullptr);
    HostBridge::Call(ajc, HostBridge::ShowVideoAD);
    HostBridge::Call(ajc, HostBridge::RateUs, "com.maker.ninja");
    // A call made without an argument is recorded as nullopt, not as an empty string.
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
        // A host that offers no activity gives the same null as having no host.
        host.noActivity = true;
        EXPECT_EQ(HostBridge::GetActivity(), nullptr);
        EXPECT_TRUE(host.calls().empty());
    }
    EXPECT_EQ(log.Count("HostBridge: no host activity"), 2u);
}

TEST(HostBridgeTest, TheNamesAreTheHostsOwn) {
    // The expected strings are written out below so that changing a constant's value fails here.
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

}  // namespace
