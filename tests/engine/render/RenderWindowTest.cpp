/*
 * Runs the windowed renderer against a window whose shape differs from the screen's, and checks
 * that drawing, screenshots and pixel reads keep to screen coordinates while window points are
 * converted. SetUp builds the engine, scene and camera, then creates the window and adds one white
 * sprite on a blue background. The driver variable has to be set before the window is created, and
 * TearDown releases the renderer before the engine it refers to.
 */
#include "tests/engine/render/RenderTestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

using namespace rendertest;
using engine::Color;

// The windowed back end on SDL's dummy video driver: a real window and software renderer without a
// display. A 400 x 300 window shows the 200 x 100 screen at twice its size with 50-pixel bars above and
// below.
class RenderWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        ::setenv("SDL_VIDEODRIVER", "dummy", 1);
        engine_ = std::make_unique<engine::Engine>(ConfigFor(assets_.dir()));
        engine_->screen().SetSize(200, 100);
        engine_->RegisterScene("Test", [](engine::Scene&) {});
        engine_->LoadSceneNow("Test");
        engine::GameObject& cam = engine_->CreateObject("Main Camera");
        cam.SetTag("MainCamera");
        cam.AddComponent<engine::Camera>();
        engine::WindowOptions options;
        options.width = 400;
        options.height = 300;
        options.kind = engine::RendererKind::Software;
        std::string error;
        renderer_ = engine::Renderer::CreateWindowed(*engine_, options, &error);
        if (!renderer_) {
            GTEST_SKIP() << "no dummy video driver: " << error;
        }
        renderer_->SetClearColor(Color::Rgb(0, 0, 255));
        engine::GameObject& g = engine_->CreateObject("white");
        auto& sr = g.AddComponent<engine::SpriteRenderer>();
        // The fields are texture, crop rectangle, pivot and pixels per unit. The empty rectangle
        // stands for the whole picture.
        sr.sprite = {"Solid/white", {}, {0.5f, 0.5f}, 10};
    }
    void TearDown() override {
        renderer_.reset();
        engine_.reset();
        ::unsetenv("SDL_VIDEODRIVER");
    }

    TempAssets assets_;
    std::unique_ptr<engine::Engine> engine_;
    std::unique_ptr<engine::Renderer> renderer_;
};

TEST_F(RenderWindowTest, LetterboxesTheScreenAndMapsWindowPixelsBack) {
    EXPECT_FALSE(renderer_->headless());
    engine_->StepFrames(1);  // windows draw every frame
    renderer_->Present();
    // Present shows the frame already drawn and does not count as another one.
    EXPECT_EQ(renderer_->stats().framesDrawn, 1);
    EXPECT_EQ(renderer_->ReadPixel(100, 50), kWhite);
    // Read positions are screen pixels, so (10, 10) is the blue background and not part of a bar.
    EXPECT_EQ(renderer_->ReadPixel(10, 10), (Rgba8{0, 0, 255, 255}));
    // The scale is 2 and the top bar 50: window y 150 is (150 - 50) / 2 = 50 from the screen's
    // top, so 100 - 50 = 50 from its foot.
    EXPECT_EQ(renderer_->WindowToScreen(200, 150), (engine::Vec2{100, 50}));
    EXPECT_EQ(renderer_->WindowToScreen(0, 50), (engine::Vec2{0, 100}));
    EXPECT_EQ(renderer_->WindowToScreen(400, 250), (engine::Vec2{200, 0}));
}

TEST_F(RenderWindowTest, ScreenshotsHaveTheScreensSizeWhateverTheWindow) {
    const fs::path file = assets_.dir() / "window.png";
    // No frame has been stepped yet, so SaveScreenshot has to draw the scene itself.
    ASSERT_TRUE(renderer_->SaveScreenshot(file));
    SDL_Surface* raw = IMG_Load(file.string().c_str());
    ASSERT_NE(raw, nullptr);
    // The loaded surface may use another pixel layout; converting it lets the checks below read
    // bytes as r, g, b, a.
    SDL_Surface* img = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    EXPECT_EQ(img->w, 200);
    EXPECT_EQ(img->h, 100);
    const auto* centre = static_cast<const Uint8*>(img->pixels) + 50 * img->pitch + 100 * 4;
    EXPECT_EQ((Rgba8{centre[0], centre[1], centre[2], centre[3]}), kWhite);
    const auto* corner = static_cast<const Uint8*>(img->pixels) + 2 * img->pitch + 2 * 4;
    EXPECT_EQ((Rgba8{corner[0], corner[1], corner[2], corner[3]}), (Rgba8{0, 0, 255, 255}));  // no bar
    SDL_FreeSurface(img);
}

TEST_F(RenderWindowTest, APortraitScreenTurnsTheWindow) {
    engine_->screen().SetOrientation(engine::ScreenOrientation::Portrait);
    // The window follows the new orientation when a frame runs, swapping its sides from 400 x 300
    // to 300 x 400.
    engine_->StepFrames(1);
    int w = 0;
    int h = 0;
    SDL_GetWindowSize(renderer_->sdlWindow(), &w, &h);
    EXPECT_EQ(w, 300);
    EXPECT_EQ(h, 400);
}

TEST_F(RenderWindowTest, FullscreenToggles) {
    // The starting state is read, not assumed, so the test holds whichever mode the window opens
    // in.
    const bool before = renderer_->fullscreen();
    renderer_->ToggleFullscreen();
    EXPECT_NE(renderer_->fullscreen(), before);
    renderer_->ToggleFullscreen();
    EXPECT_EQ(renderer_->fullscreen(), before);
}

}  // namespace
