/*
 * Checks the arithmetic behind drawing, without a window or a renderer: how a screen is fitted
 * into an output, how a window point maps back to a screen point, and how a sprite becomes a
 * rectangle with a turn and flips. WindowToScreen has to undo what Letterbox::Fit does, so both
 * are tried on the same kinds of sizes. The placement tests run AxesOf into PlaceSprite, while
 * BoundsOf gets a placement filled in by hand. Window and output positions count y from the top
 * and screen positions from the bottom, which is why expected y values are subtracted from a
 * height.
 */
#include "engine/render/Letterbox.h"
#include "engine/render/SpritePlacement.h"

#include <gtest/gtest.h>

namespace {

using engine::Letterbox;
using engine::Vec2;

// Input sizes, then the expected picture rectangle in output pixels and the output pixels per
// screen pixel. The scale is the smaller of the two side ratios: 960 x 960 showing 1920 x 1080 has
// 0.5 and 0.89, so 0.5 gives 960 x 540 and a bar of (960 - 540) / 2 = 210.
struct FitCase {
    int outW, outH, screenW, screenH;
    float x, y, w, h, scale;
};

TEST(RenderLetterboxTest, FitsTheScreenWithoutStretching) {
    const FitCase cases[] = {
        {1920, 1080, 1920, 1080, 0, 0, 1920, 1080, 1},
        {1280, 720, 1920, 1080, 0, 0, 1280, 720, 2.0f / 3},
        {960, 960, 1920, 1080, 0, 210, 960, 540, 0.5f},                // bars above and below
        {2000, 1000, 1920, 1080, 111, 0, 1778, 1000, 1000.0f / 1080},  // bars at the sides
        {1280, 720, 1080, 1920, 437, 0, 405, 720, 720.0f / 1920},      // portrait screen, landscape window
        {720, 1280, 1080, 1920, 0, 0, 720, 1280, 720.0f / 1080},       // portrait both
    };
    for (const FitCase& c : cases) {
        const Letterbox lb = Letterbox::Fit(c.outW, c.outH, c.screenW, c.screenH);
        SCOPED_TRACE(::testing::Message()
                     << c.outW << "x" << c.outH << " showing " << c.screenW << "x" << c.screenH);
        // The rectangle sits on whole pixels: a width of 1080 * 0.375 = 405 in 1280 leaves 875
        // over, and x is 437, not 437.5.
        EXPECT_FLOAT_EQ(lb.x, c.x);
        EXPECT_FLOAT_EQ(lb.y, c.y);
        EXPECT_FLOAT_EQ(lb.w, c.w);
        EXPECT_FLOAT_EQ(lb.h, c.h);
        EXPECT_NEAR(lb.scale, c.scale, 1e-6f);
    }
    // An empty output or an empty screen has no usable ratio; the answer is a scale of 0 instead
    // of a division by zero.
    EXPECT_EQ(Letterbox::Fit(0, 720, 1920, 1080).scale, 0);
    EXPECT_EQ(Letterbox::Fit(1280, 720, 0, 0).scale, 0);
}

struct MapCase {
    const char* what;
    float wx, wy;
    int windowW, windowH, outW, outH, screenW, screenH;
    Vec2 expected;
};

TEST(RenderLetterboxTest, MapsWindowPixelsToScreenPixelsFromTheBottomLeft) {
    const MapCase cases[] = {
        {"top-left corner", 0, 0, 1280, 720, 1280, 720, 1920, 1080, {0, 1080}},
        {"bottom-right corner", 1280, 720, 1280, 720, 1280, 720, 1920, 1080, {1920, 0}},
        {"centre", 640, 360, 1280, 720, 1280, 720, 1920, 1080, {960, 540}},
        {"top of the picture under a bar", 480, 210, 960, 960, 960, 960, 1920, 1080, {960, 1080}},
        {"bottom of the picture", 960, 750, 960, 960, 960, 960, 1920, 1080, {1920, 0}},
        {"in the top bar: beyond the screen", 480, 100, 960, 960, 960, 960, 1920, 1080, {960, 1300}},
        {"side bars", 111, 500, 2000, 1000, 2000, 1000, 1920, 1080, {0, 540}},
        {"high density: window units are half the pixels",
         320,
         180,
         640,
         360,
         1280,
         720,
         1920,
         1080,
         {960, 540}},
        {"portrait screen in a landscape window",
         640,
         360,
         1280,
         720,
         1280,
         720,
         1080,
         1920,
         {(640 - 437) * 1920.0f / 720, 960}},
        {"empty window", 10, 10, 0, 0, 0, 0, 1920, 1080, {0, 0}},
    };
    for (const MapCase& c : cases) {
        // Results are not clamped to the screen. The top bar row is 110 pixels above the picture's
        // top edge at 210; divided by the scale 0.5 that is 220 screen pixels, so y is 1080 + 220
        // = 1300.
        const Vec2 s =
            Letterbox::WindowToScreen(c.wx, c.wy, c.windowW, c.windowH, c.outW, c.outH, c.screenW, c.screenH);
        EXPECT_NEAR(s.x, c.expected.x, 0.6f) << c.what;
        EXPECT_NEAR(s.y, c.expected.y, 0.6f) << c.what;
    }
}

TEST(RenderPlacementTest, PivotTurnAndMirrorPlaceTheRectInSdlTerms) {
    // 20 x 10 pixels, pivot at the bottom-left, at screen (50, 30) of a 100-pixel-tall screen.
    const engine::SpriteAxes plain = engine::AxesOf(engine::Quat::Identity(), {1, 1, 1}, false, false);
    engine::SpritePlacement p = engine::PlaceSprite({50, 30}, 100, plain, {20, 10}, {0, 0});
    ASSERT_TRUE(p.visible);
    EXPECT_FLOAT_EQ(p.x, 50);
    EXPECT_FLOAT_EQ(p.y, 60);  // top edge 10 pixels above y 30, from the top: 100 - 40
    EXPECT_FLOAT_EQ(p.cx, 0);
    EXPECT_FLOAT_EQ(p.cy, 10);
    EXPECT_FLOAT_EQ(p.angle, 0);

    const engine::SpriteAxes turned = engine::AxesOf(engine::Quat::Euler(0, 0, 30), {2, 1, 1}, false, false);
    p = engine::PlaceSprite({50, 50}, 100, turned, {20, 10}, {0.5f, 0.5f});
    EXPECT_NEAR(p.angle, -30, 1e-3f);  // counter-clockwise on screen is clockwise for SDL
    EXPECT_NEAR(p.w, 40, 1e-3f);
    EXPECT_FALSE(p.flipH || p.flipV);

    // A zero scale on one axis leaves no area to draw, so the placement reports itself invisible.
    const engine::SpriteAxes flat = engine::AxesOf(engine::Quat::Identity(), {0, 1, 1}, false, false);
    EXPECT_FALSE(engine::PlaceSprite({50, 50}, 100, flat, {20, 10}, {0.5f, 0.5f}).visible);

    // Mirrored by a flip on y: realised as a vertical flip without a turn, not a half turn.
    const engine::SpriteAxes flipped = engine::AxesOf(engine::Quat::Identity(), {1, 1, 1}, false, true);
    p = engine::PlaceSprite({50, 50}, 100, flipped, {20, 10}, {0.5f, 0.25f});
    EXPECT_TRUE(p.flipV);
    EXPECT_FALSE(p.flipH);
    EXPECT_FLOAT_EQ(p.angle, 0);
    // Without the flip the pivot would be (1 - 0.25) * 10 = 7.5 from the top.
    EXPECT_FLOAT_EQ(p.cy, 2.5f);  // the pivot mirrors with the picture
}

TEST(RenderPlacementTest, BoundsCoverATurnedRect) {
    engine::SpritePlacement p;
    p.x = 0;
    p.y = 0;
    p.w = 20;
    p.h = 10;
    p.cx = 10;
    p.cy = 5;
    p.angle = 90;
    // A quarter turn about the centre (10, 5) swaps the half sizes 10 and 5, giving x 10 ± 5 and y
    // 5 ± 10.
    const engine::PixelBounds b = engine::BoundsOf(p);
    EXPECT_NEAR(b.x0, 5, 1e-3f);
    EXPECT_NEAR(b.x1, 15, 1e-3f);
    EXPECT_NEAR(b.y0, -5, 1e-3f);
    EXPECT_NEAR(b.y1, 15, 1e-3f);
}

}  // namespace
