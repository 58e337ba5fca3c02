/*
 * Draws the ad, video and gate overlays headless through the real renderer with the game's own
 * assets. The fixture sets up the engine, its subsystems, an empty scene and a host; the test then
 * opens one overlay after another, renders it at chosen moments, and finally checks that no
 * texture was missing.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/app/Subsystems.h"
#include "engine/core/Engine.h"
#include "engine/host/DesktopHost.h"
#include "engine/host/HostOverlay.h"
#include "engine/ui/RectTransform.h"

namespace {

// The desktop host's overlays drawn headless with the game's own art, over a plain sky.
class HostOverlayLookTest : public ::testing::Test {
protected:
    // Static, because it supplies the engine member's initial value before the constructor body
    // runs.
    static engine::EngineConfig Config() {
        engine::EngineConfig c;
        c.assetDir = HT_SOURCE_ASSET_DIR;
        return c;
    }
    HostOverlayLookTest() {
        engine.RegisterScene("Sky", [](engine::Scene&) {});
        engine.LoadSceneNow("Sky");
        sys.renderer().SetClearColor(engine::Color::Rgb(0x7f, 0xd3, 0xf7));
        engine::DesktopHostSettings s;
        s.appPackage = "com.happyteeth.game";
        s.showAdStandIn = true;
        host = std::make_unique<engine::DesktopHost>(engine, s);
        activity = host->GetStatic(engine::kHostPlayerClass, engine::kHostActivityField);
    }
    // Drops the host before any member is destroyed, while the engine and subsystems it works with
    // still exist.
    ~HostOverlayLookTest() override { host.reset(); }

    /// Draws the frame, and saves it where HT_SHOTS_DIR asks for it, to look at.
    void Shot(const std::string& name) {
        // Renders whether or not pictures are wanted, since the check for missing textures needs
        // the frames drawn.
        sys.renderer().RenderNow();
        if (const char* dir = std::getenv("HT_SHOTS_DIR")) {
            sys.renderer().SaveScreenshot(std::filesystem::path(dir) / (name + ".png"));
        }
    }
    engine::Rgba8 PixelAt(const std::string& path, float fx, float fy) {
        const engine::ScreenRect r = engine::RectTransform::Of(*engine.Find(path)).ScreenRect();
        return sys.renderer().ReadPixel(static_cast<int>(r.x + r.w * fx), static_cast<int>(r.y + r.h * fy));
    }

    // The engine must stay first, as the subsystems are built on it.
    engine::Engine engine{Config()};
    engine::Subsystems sys{engine};
    std::unique_ptr<engine::DesktopHost> host;
    std::shared_ptr<engine::HostObject> activity;
};

TEST_F(HostOverlayLookTest, EachOverlayDrawsWithTheGamesArt) {
    ASSERT_TRUE(sys.renderer().hasFont());
    activity->Call("LoadMyNativeAd");
    activity->Call("ShowMyNativeAd");
    engine.StepFrames(60 * 4);
    Shot("host_ad");
    activity->Call("HideAllAds");
    engine.StepFrames(1);

    activity->Call("ShowVideoAD");
    engine.StepFrames(60);
    Shot("host_video_playing");
    // Six seconds in all, past the video's five, so this shot shows its finished state.
    engine.StepFrames(60 * 5);
    Shot("host_video_done");
    host->videoOverlay()->Close();
    engine.StepFrames(1);

    activity->Call("RateMe");
    engine.StepFrames(1);
    Shot("host_gate");
    EXPECT_TRUE(sys.renderer().missingTextures().empty());
}

}  // namespace
