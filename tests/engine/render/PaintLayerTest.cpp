/*
 * Checks a bitmap that sprites paint into, and the views that show it. Sprites put on the paint
 * layer's own layer act as stamps: each frame step adds them to the bitmap, where they stay until
 * it is cleared or resized. Frames runs such steps without drawing, and Coverage reads the bitmap
 * as the painted share of a world rectangle. RenderNow draws the main view, and Pixel then reads
 * the screen, where world {x, y} is at {100 + 10x, 50 + 10y}.
 */
#include "engine/render/PaintLayer.h"
#include "engine/render/PaintLayerView.h"
#include "tests/engine/render/RenderTestSupport.h"

#include <gtest/gtest.h>

#include <unistd.h>

namespace {

using namespace rendertest;
using engine::Color;
using engine::GameObject;
using engine::PaintLayer;
using engine::PaintLayerView;
using engine::PaintViewMode;
using engine::SpriteRenderer;
using engine::Vec2;
using engine::Vec3;

constexpr double kFrameSeconds = 1.0 / 60;

/// A paint layer over the world's 10 x 5 units around the origin at 10 pixels per unit (one bitmap pixel
/// per screen pixel of the fixture's camera), and stamps of one world unit.
class PaintLayerTest : public RenderFixture {
protected:
    PaintLayerTest() {
        // Left half opaque, right half clear.
        WritePng(assets_.dir() / "Half.png", 10, 10, [](int x, int) {
            return x < 5 ? kWhite : Rgba8{255, 255, 255, 0};
        });
        GameObject& holder = engine_.CreateObject("Paint");
        layer = &holder.AddComponent<PaintLayer>();
        layer->size = {10, 5};
        layer->pixelsPerUnit = 10;
    }

    // The sprite is a child of the layer's object, so `at` is relative to it. Being a child does
    // not make it a stamp; the layer number set here does.
    SpriteRenderer& Stamp(Vec3 at, const std::string& texture = "Solid/white") {
        SpriteRenderer& sr = AddSprite("stamp", texture, at, &layer->gameObject());
        sr.gameObject().SetLayer(layer->layer);
        return sr;
    }
    /// The unit square centred on `centre`.
    float CoverageAround(Vec2 centre, float half = 0.5f) {
        return layer->Coverage(centre - Vec2{half, half}, centre + Vec2{half, half});
    }
    // The view is an object of its own and finds the bitmap only through its `layer` pointer. The
    // Coverage mode is used without a sprite and shows the tint itself.
    PaintLayerView& View(PaintViewMode mode, const std::string& sprite = {}, Color tint = Color::White()) {
        auto& view = engine_.CreateObject("View").AddComponent<PaintLayerView>();
        view.layer = layer;
        view.mode = mode;
        view.sprite.texture = sprite;
        view.tint = tint;
        return view;
    }
    // Advances the engine without drawing, so a test must call RenderNow before it reads new
    // pixels.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            engine_.Step(kFrameSeconds);
        }
    }

    // Belongs to the "Paint" object made in the constructor; the helpers use it without a null
    // check.
    PaintLayer* layer = nullptr;
};

TEST_F(PaintLayerTest, StampsPaintTheBitmapEveryFrameAndNeverTheMainView) {
    Stamp({2, 1, 0});
    SpriteRenderer& plain = AddSprite("plain", "Solid/red", {-3, 1, 0}, &layer->gameObject());
    Frames(1);  // no frame drawn: a headless run paints all the same
    EXPECT_EQ(renderer_->stats().framesDrawn, 0);
    EXPECT_EQ(layer->lastStampCount(), 1);
    EXPECT_NEAR(CoverageAround({2, 1}), 1.0f, 1e-3f);
    EXPECT_FLOAT_EQ(CoverageAround({-3, 1}), 0.0f);  // a sprite on another layer is no stamp
    EXPECT_FLOAT_EQ(CoverageAround({0, -1.5f}), 0.0f);
    EXPECT_FLOAT_EQ(layer->CoverageAt({2, 1}), 1.0f);
    EXPECT_FLOAT_EQ(layer->CoverageAt({2, 2}), 0.0f);

    renderer_->RenderNow();
    EXPECT_EQ(Pixel(120, 60), kBlack);  // the stamp draws only into the layer
    EXPECT_EQ(Pixel(70, 60), kRed);     // the other sprite draws as ever
    // Only the plain sprite is counted: a stamp is not drawn in the main view at all.
    EXPECT_EQ(renderer_->stats().sprites, 1);
    // Changing the layer number alone turns the sprite into a stamp: it starts to paint and
    // vanishes from the main view.
    plain.gameObject().SetLayer(layer->layer);  // now a stamp too
    Frames(1);
    EXPECT_NEAR(CoverageAround({-3, 1}), 1.0f, 1e-3f);
    renderer_->RenderNow();
    EXPECT_EQ(Pixel(70, 60), kBlack);
}

TEST_F(PaintLayerTest, WhatWasShownOnceStaysThroughLaterFramesAndScreenshots) {
    SpriteRenderer& stamp = Stamp({-2, 0, 0});
    View(PaintViewMode::Coverage, {}, Color::Rgb(255, 0, 0));
    Frames(1);
    // With the stamp gone the later frames paint nothing, so what remains in the bitmap is what
    // was kept.
    stamp.gameObject().SetActive(false);
    Frames(30);
    EXPECT_EQ(layer->lastStampCount(), 0);
    EXPECT_NEAR(CoverageAround({-2, 0}), 1.0f, 1e-3f);

    const fs::path shot = assets_.dir() / "shot.png";
    ASSERT_TRUE(renderer_->SaveScreenshot(shot));
    EXPECT_EQ(Pixel(80, 50), kRed);     // the kept stroke, where the stamp was
    EXPECT_EQ(Pixel(100, 50), kBlack);  // nothing painted there
    EXPECT_EQ(Pixel(80, 62), kBlack);
    Frames(5);
    EXPECT_NEAR(CoverageAround({-2, 0}), 1.0f, 1e-3f);

    layer->Clear();
    EXPECT_FLOAT_EQ(CoverageAround({-2, 0}), 0.0f);
    renderer_->RenderNow();
    EXPECT_EQ(Pixel(80, 50), kBlack);
}

TEST_F(PaintLayerTest, ViewsShowTheCoverageOrMaskASprite) {
    struct Case {
        const char* what;
        PaintViewMode mode;
        const char* sprite;
        Rgba8 painted, unpainted;
    };
    const Case cases[] = {
        {"coverage as the tint", PaintViewMode::Coverage, "", kGreen, kBlack},
        {"sprite shown where painted", PaintViewMode::Show, "Solid/blue", kBlue, kBlack},
        {"sprite rubbed away where painted", PaintViewMode::Hide, "Solid/blue", kBlack, kBlue},
    };
    // The stamp at x 3 lands on screen x 130. The area runs from 50 to 150, so 110 is inside it
    // but bare, and 10 is outside, where even Hide must not draw its sprite.
    Stamp({3, 0, 0});
    Frames(1);
    for (const Case& c : cases) {
        PaintLayerView& view = View(
            c.mode, c.sprite, c.mode == PaintViewMode::Coverage ? Color::Rgb(0, 255, 0) : Color::White());
        renderer_->RenderNow();
        EXPECT_EQ(Pixel(130, 50), c.painted) << c.what;
        EXPECT_EQ(Pixel(110, 50), c.unpainted) << c.what;
        EXPECT_EQ(Pixel(10, 50), kBlack) << c.what << ": outside the area";
        // The view must be gone before the next case, or both would draw over the same pixels.
        engine_.DestroyImmediate(view.gameObject());
    }
}

TEST_F(PaintLayerTest, AViewFollowsLaterStrokesAndItsOwnTint) {
    PaintLayerView& view = View(PaintViewMode::Show, "Solid/white");
    SpriteRenderer& stamp = Stamp({-4, 0, 0});
    Frames(1);
    renderer_->RenderNow();
    EXPECT_EQ(Pixel(60, 50), kWhite);
    EXPECT_EQ(Pixel(140, 50), kBlack);
    // Moving the stamp adds a second mark and leaves the first, so the view has to show both after
    // one more frame.
    stamp.transform().SetPosition({4, 0, 0});
    Frames(1);
    renderer_->RenderNow();
    EXPECT_EQ(Pixel(60, 50), kWhite);
    EXPECT_EQ(Pixel(140, 50), kWhite);
    // The bitmap does not change between these two draws, so the view must notice its new colour
    // by itself.
    view.SetColor(Color::Rgb(255, 0, 0));
    renderer_->RenderNow();
    EXPECT_EQ(Pixel(140, 50), kRed);
}

TEST_F(PaintLayerTest, SeeThroughStampsAddUpWithoutGoingPastFull) {
    SpriteRenderer& stamp = Stamp({0, 0, 0});
    // Each frame paints half of what is still bare: 0.5, then 0.5 + 0.25 = 0.75, and so on towards
    // 1 without passing it.
    stamp.tint = Color::White().WithAlpha(0.5f);
    Frames(1);
    EXPECT_NEAR(CoverageAround({0, 0}), 0.5f, 0.01f);
    Frames(1);
    EXPECT_NEAR(CoverageAround({0, 0}), 0.75f, 0.01f);
    Frames(20);
    EXPECT_NEAR(CoverageAround({0, 0}), 1.0f, 0.01f);
}

TEST_F(PaintLayerTest, StampsAreTurnedMirroredAndScaledAsSpritesAre) {
    // The stamp paints its left half; where that half lands shows how it was placed.
    struct Case {
        const char* what;
        Vec3 scale;
        float turn;
        Vec2 painted, bare;  // centres of the half-unit columns or rows checked
        bool rows;
    };
    const Case cases[] = {
        {"as drawn", {1, 1, 1}, 0, {-0.25f, 0}, {0.25f, 0}, false},
        {"mirrored", {-1, 1, 1}, 0, {0.25f, 0}, {-0.25f, 0}, false},
        {"half turn", {1, 1, 1}, 180, {0.25f, 0}, {-0.25f, 0}, false},
        {"quarter turn counter-clockwise", {1, 1, 1}, 90, {0, -0.25f}, {0, 0.25f}, true},
        {"quarter turn clockwise", {1, 1, 1}, -90, {0, 0.25f}, {0, -0.25f}, true},
        {"twice the size", {2, 2, 1}, 0, {-0.5f, 0}, {0.5f, 0}, false},
    };
    SpriteRenderer& stamp = Stamp({0, 0, 0}, "Half");
    for (const Case& c : cases) {
        // Strokes stay, so without this the previous case's half would still cover the side
        // expected to be bare.
        layer->Clear();
        stamp.transform().SetLocalScale(c.scale);
        stamp.transform().SetLocalEulerAngles({0, 0, c.turn});
        Frames(1);
        // The size of the scale without its mirroring sign; the extents of the painted half grow
        // with it. A quarter turn swaps them, as the half then fills a row instead of a column.
        const float k = c.scale.x < 0 ? -c.scale.x : c.scale.x;
        const Vec2 half = c.rows ? Vec2{0.5f * k, 0.25f * k} : Vec2{0.25f * k, 0.5f * k};
        // The probes are shrunk to 0.8 so that pixels on the edge of the stamp do not blur the
        // result.
        EXPECT_NEAR(layer->Coverage(c.painted - half * 0.8f, c.painted + half * 0.8f), 1.0f, 0.02f) << c.what;
        EXPECT_NEAR(layer->Coverage(c.bare - half * 0.8f, c.bare + half * 0.8f), 0.0f, 0.02f) << c.what;
        // The whole area is 50 square units, so coverage times 50 is the painted area: 0.5 for one
        // unit, 2 at twice the size. This catches paint that lands outside both probes.
        EXPECT_NEAR(layer->Coverage({-5, -2.5f}, {5, 2.5f}) * 50, 0.5f * k * k, 0.05f) << c.what << ": area";
    }
}

TEST_F(PaintLayerTest, StampsAcrossTheEdgeAreClippedAndCoverageOutsideIsUnpainted) {
    Stamp({5, 0, 0});   // half of it beyond the right edge
    Stamp({20, 0, 0});  // wholly outside
    Frames(1);
    // The area ends at x 5. The part of the rectangle beyond it counts as unpainted instead of
    // being cut away, which makes the share 0.5; the part inside alone gives 1.
    EXPECT_NEAR(layer->Coverage({4.5f, -0.5f}, {5.5f, 0.5f}), 0.5f, 0.01f);
    EXPECT_NEAR(layer->Coverage({4.5f, -0.5f}, {5.0f, 0.5f}), 1.0f, 0.01f);
    EXPECT_FLOAT_EQ(layer->Coverage({19.5f, -0.5f}, {20.5f, 0.5f}), 0.0f);
    EXPECT_FLOAT_EQ(layer->CoverageAt({20, 0}), 0.0f);
}

TEST_F(PaintLayerTest, TheAreaFollowsTheLayerObjectAndANewSizeStartsBlank) {
    layer->transform().SetPosition({1, 0, 0});
    SpriteRenderer& stamp = Stamp({0, 0, 0});  // at the layer's own position
    Frames(1);
    EXPECT_EQ(layer->width(), 100);
    EXPECT_EQ(layer->height(), 50);
    // Rows of `width` bytes follow each other, so row 25, column 50 is at index 2550.
    EXPECT_EQ(layer->pixels()[25 * 100 + 50], 255);  // the middle of the bitmap
    // The area is centred on the layer's object: 1 - 10 / 2 = -4.
    EXPECT_FLOAT_EQ(layer->areaMin().x, -4);
    EXPECT_NEAR(CoverageAround({1, 0}), 1.0f, 1e-3f);

    // The stamp is switched off first, or it would paint into the new bitmap and hide whether that
    // starts blank.
    stamp.gameObject().SetActive(false);
    const std::uint64_t before = layer->version();
    layer->size = {4, 3};
    Frames(1);
    // A new bitmap has to raise the version as well, so that a reader comparing versions sees the
    // change.
    EXPECT_GT(layer->version(), before);
    EXPECT_EQ(layer->width(), 40);
    EXPECT_EQ(layer->height(), 30);
    EXPECT_FLOAT_EQ(CoverageAround({1, 0}), 0.0f);
}

TEST_F(PaintLayerTest, ChangedSinceNamesThePixelsPaintedSinceAVersion) {
    SpriteRenderer& stamp = Stamp({-4, 2, 0});
    Frames(1);
    const std::uint64_t first = layer->version();
    EXPECT_EQ(layer->ChangedSince(first), engine::PixelRect{});
    stamp.transform().SetPosition({4, -2, 0});
    Frames(1);
    // Bitmap rows count from the top. The stamp covers x 3.5 to 4.5 and y -2.5 to -1.5, so it
    // starts at column (3.5 + 5) * 10 = 85 and row (2.5 + 1.5) * 10 = 40.
    EXPECT_EQ(layer->ChangedSince(first), (engine::PixelRect{85, 40, 10, 10}));
    stamp.gameObject().SetActive(false);
    Frames(3);
    EXPECT_EQ(layer->ChangedSince(first), (engine::PixelRect{85, 40, 10, 10}));  // nothing painted since
    stamp.gameObject().SetActive(true);
    // The stamp paints the same ten by ten pixels in each of these frames, yet the answer becomes
    // the whole bitmap: once a version is too old, the layer reports everything as changed.
    Frames(40);
    EXPECT_EQ(layer->ChangedSince(first), (engine::PixelRect{0, 0, 100, 50}));  // too long ago to tell
    EXPECT_EQ(layer->ChangedSince(0), (engine::PixelRect{0, 0, 100, 50}));
}

}  // namespace
