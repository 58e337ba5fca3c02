/*
 * Checks what the UI sends to the renderer, using a context that records draw calls in place of
 * drawing. Tests build canvases, call Draw, and compare the order, rectangles, colours, source
 * crops and clipping of the recorded calls. Sizes on a canvas are in reference units, while the
 * recorded rectangles are in screen pixels. Texture sizes come from a table in the context, which
 * a test fills when a crop or native size depends on them. The last test works without the
 * fixture, to control when the UI system starts and ends.
 */
#include "UITestKit.h"

#include "engine/render/OverlayPasses.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectMask.h"

namespace {

using engine::Color;
using engine::ImageFill;
using engine::PixelRect;
using engine::Vec2;
using uitest::DrawCall;
using uitest::ExpectRect;
using uitest::FakeRenderContext;

class UIDrawTest : public uitest::UIFixture {
protected:
    // Clears the earlier calls, so each result describes a single draw. The returned reference
    // shows the new calls after the next one.
    const std::vector<DrawCall>& Draw() {
        ctx.calls.clear();
        Overlays(engine).DrawAll(ctx);
        return ctx.calls;
    }
    FakeRenderContext ctx;
};

using Names = std::vector<std::string>;

TEST_F(UIDrawTest, CanvasesBySortOrderThenHierarchyOrder) {
    engine::Canvas& hud = MakeCanvas("hud", 10);
    engine::Canvas& world = MakeCanvas("world", -1);
    engine::Canvas& mid = MakeCanvas("mid", 0);
    engine::Image& panel = ImageBox(world, "panel", {0, 0}, {500, 500});
    ImageBox(panel, "panelIcon", {0, 0}, {50, 50});
    ImageBox(world, "after", {0, 0}, {50, 50});
    ImageBox(hud, "score", {0, 0}, {50, 50});
    engine::Image& hidden = ImageBox(mid, "hidden", {0, 0}, {50, 50});
    Box(mid, "label", {0, 0}, {300, 80}).gameObject().AddComponent<engine::Text>("你好 Hello");

    EXPECT_EQ(ctx.Names(), Names{});
    Draw();
    // Canvases go from the lowest sort order to the highest: -1, 0, 10. Within a canvas a parent
    // comes first, then its children, then its next sibling, so later items cover earlier ones.
    EXPECT_EQ(ctx.Names(), (Names{"panel", "panelIcon", "after", "hidden", "你好 Hello", "score"}));

    hidden.gameObject().SetActive(false);
    // The new order, like the changed sibling position below, must show at the next draw; no frame
    // is stepped.
    hud.sortOrder = -5;
    panel.gameObject().SetAsLastSibling();
    Draw();
    EXPECT_EQ(ctx.Names(), (Names{"score", "after", "panel", "panelIcon", "你好 Hello"}));

    mid.SetEnabled(false);
    // Destroying the panel takes its icon with it, so of the world canvas only the later image is
    // left.
    engine.Destroy(panel.gameObject());
    Draw();
    EXPECT_EQ(ctx.Names(), (Names{"score", "after"}));
}

TEST_F(UIDrawTest, DrawsInScreenPixelsWithColourRotationAndTextSize) {
    engine.screen().SetSize(960, 540);
    engine::Canvas& canvas = MakeCanvas("Canvas");
    engine::Image& image = ImageBox(canvas, "star", {200, 0}, {100, 100});
    image.SetColor({1, 0.5f, 0, 0.5f});
    image.transform().SetLocalEulerAngles({0, 0, 30});
    auto& label = Box(canvas, "label", {0, -200}, {400, 100}).gameObject().AddComponent<engine::Text>("Go");
    label.fontSize = 40;
    label.alignment = engine::TextAlign::Right;
    label.SetColor(Color::Black());
    engine::Image& plain = ImageBox(canvas, "plain", {-300, 0}, {60, 60});
    // An image with no sprite is drawn as a flat fill of its colour.
    plain.sprite = {};

    const auto& calls = Draw();
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0].kind, DrawCall::Kind::Sprite);
    // At half scale the offset of 200 becomes 100 and the size 50. The rectangle is the unrotated
    // one, and the angle is passed on separately.
    ExpectRect(calls[0].rect, 480 + 100 - 25, 270 - 25, 50, 50);
    EXPECT_NEAR(calls[0].rotation, 30, 0.01f);
    EXPECT_EQ(calls[0].color, (Color{1, 0.5f, 0, 0.5f}));
    EXPECT_EQ(calls[1].kind, DrawCall::Kind::Text);
    ExpectRect(calls[1].rect, 480 - 100, 270 - 100 - 25, 200, 50);
    EXPECT_NEAR(calls[1].pixelSize, 20, 0.01f);  // 40 reference units at half scale
    EXPECT_EQ(calls[1].align, engine::TextAlign::Right);
    EXPECT_EQ(calls[2].kind, DrawCall::Kind::Fill);
    ExpectRect(calls[2].rect, 480 - 150 - 15, 270 - 15, 30, 30);
}

TEST_F(UIDrawTest, PressedButtonDrawsTinted) {
    engine::Canvas& canvas = MakeCanvas("Canvas");
    engine::Image& image = ImageBox(canvas, "button", {0, 0}, {200, 200});
    auto& button = image.gameObject().AddComponent<engine::Button>();
    Down({960, 540});
    // The tint is expected straight after the press, with no frame stepped in between.
    EXPECT_EQ(Draw()[0].color, button.colors.pressed);
    Up({960, 540});
    EXPECT_EQ(Draw()[0].color, Color::White());
}

TEST_F(UIDrawTest, NativeSizeFromTheRectTheSourceOrTheNextDraw) {
    engine::Canvas& canvas = MakeCanvas("Canvas");
    engine::Image& cropped = ImageBox(canvas, "cropped", {0, 0}, {10, 10});
    // The crop rectangle already states the size, 128 x 32, so no texture has to be looked up.
    cropped.SetSpriteFromTextureRect("Sprite/UI/atlas", PixelRect{64, 0, 128, 32});
    cropped.SetNativeSize();
    EXPECT_EQ(cropped.rectTransform().rect().size(), (Vec2{128, 32}));
    EXPECT_EQ(cropped.sprite.texture, "Sprite/UI/atlas");

    // No size source: the renderer's answer is taken when drawing, before the image is placed.
    ctx.textureSizes["whole"] = {300, 150};
    engine::Image& whole = ImageBox(canvas, "whole", {0, 0}, {10, 10});
    whole.SetNativeSize();
    // The old size of 10 x 10 stays until a draw can ask the renderer.
    EXPECT_TRUE(whole.nativeSizePending());
    EXPECT_EQ(whole.rectTransform().rect().size(), (Vec2{10, 10}));
    const auto& calls = Draw();
    EXPECT_FALSE(whole.nativeSizePending());
    EXPECT_EQ(whole.rectTransform().rect().size(), (Vec2{300, 150}));
    // The cropped image is drawn first, so this one is the second call. The new size is in use in
    // the same draw, centred at 960 - 150 and 540 - 75.
    ExpectRect(calls[1].rect, 960 - 150, 540 - 75, 300, 150);

    // With a size source, at once; a sprite at 200 pixels per unit is half as large.
    ui.SetSpriteSizeSource([](const engine::Sprite&) { return Vec2{80, 40}; });
    engine::Image& dense = ImageBox(canvas, "dense", {0, 0}, {10, 10});
    // The size is taken relative to 100 pixels per unit: 80 * 100 / 200 = 40 wide and 20 high.
    dense.sprite.pixelsPerUnit = 200;
    dense.SetNativeSize();
    EXPECT_EQ(dense.rectTransform().rect().size(), (Vec2{40, 20}));

    // A sprite that cannot be loaded keeps the size the scene gave it.
    ui.SetSpriteSizeSource([](const engine::Sprite&) { return Vec2{}; });
    engine::Image& missing = ImageBox(canvas, "missing", {0, 0}, {10, 20});
    missing.SetNativeSize();
    EXPECT_EQ(missing.rectTransform().rect().size(), (Vec2{10, 20}));

    // Stretched anchors stay stretched; the size comes out right all the same.
    engine::Image& stretched = ImageBox(canvas, "stretched", {0, 0}, {0, 0});
    stretched.rectTransform().SetAnchors({0, 0}, {1, 1});
    stretched.SetSpriteFromTextureRect("atlas", PixelRect{0, 0, 64, 64});
    // With anchors spanning the whole canvas, the size delta must make up the difference, 64 -
    // 1920 in width.
    stretched.SetNativeSize();
    EXPECT_EQ(stretched.rectTransform().rect().size(), (Vec2{64, 64}));
    EXPECT_EQ(stretched.rectTransform().anchorMax(), (Vec2{1, 1}));
}

TEST_F(UIDrawTest, HorizontalFillDrawsACroppedPart) {
    engine::Canvas& canvas = MakeCanvas("Canvas");
    engine::Image& bar = ImageBox(canvas, "bar", {0, 0}, {400, 40});  // screen x 760..1160, y 520..560
    bar.fill = ImageFill::Horizontal;
    ctx.textureSizes["bar"] = {200, 20};
    struct Case {
        float amount;
        engine::FillOrigin origin;
        bool drawn;
        PixelRect source;
        float x, w;
    };
    // The fill cuts the source and the screen rectangle by the same share, so the picture is not
    // squeezed. A quarter from the right takes the last 50 of 200 source pixels and starts on
    // screen at 760 + 300 = 1060. Amounts outside 0 to 1 act like the nearest end.
    const Case cases[] = {
        {1, engine::FillOrigin::Left, true, {}, 760, 400},  // whole: the sprite as it is
        {0.25f, engine::FillOrigin::Left, true, {0, 0, 50, 20}, 760, 100},
        {0.25f, engine::FillOrigin::Right, true, {150, 0, 50, 20}, 1060, 100},
        {0.5f, engine::FillOrigin::Left, true, {0, 0, 100, 20}, 760, 200},
        {0, engine::FillOrigin::Left, false, {}, 0, 0},
        {-1, engine::FillOrigin::Left, false, {}, 0, 0},
        {3, engine::FillOrigin::Left, true, {}, 760, 400},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.amount);
        bar.fillAmount = c.amount;
        bar.fillOrigin = c.origin;
        const auto& calls = Draw();
        ASSERT_EQ(calls.size(), c.drawn ? 1u : 0u);
        if (!c.drawn) {
            continue;
        }
        EXPECT_EQ(calls[0].sprite.rect, c.source);
        ExpectRect(calls[0].rect, c.x, 520, c.w, 40);
    }
    // A bar cut from an atlas crops inside its own rect.
    bar.SetSpriteFromTextureRect("atlas", PixelRect{10, 30, 100, 10});
    bar.fillAmount = 0.3f;
    bar.fillOrigin = engine::FillOrigin::Left;
    // The crop starts at the sprite's own x of 10 and keeps 0.3 * 100 = 30 pixels of its width.
    EXPECT_EQ(Draw()[0].sprite.rect, (PixelRect{10, 30, 30, 10}));
    // Without a sprite, the flat colour is cut the same way.
    bar.sprite = {};
    const auto& calls = Draw();
    EXPECT_EQ(calls[0].kind, DrawCall::Kind::Fill);
    // The flat bar is cut to 0.3 * 400 = 120 pixels.
    ExpectRect(calls[0].rect, 760, 520, 120, 40);
}

TEST_F(UIDrawTest, MaskCutsImagesAndHidesWhatLiesOutside) {
    engine::Canvas& canvas = MakeCanvas("Canvas");
    auto& viewport = Box(canvas, "viewport", {0, 0}, {200, 200});  // 860..1060 x 440..640
    viewport.gameObject().AddComponent<engine::RectMask>();
    ctx.textureSizes["half"] = {100, 100};
    // The image spans y 590 to 690 and the mask ends at 640, so half of its height is left.
    ImageBox(viewport, "half", {0, 100}, {100, 100});  // its lower half (y 590..640) shows
    // Its lower edge is at 890, above the mask's top, so it makes no draw call at all.
    ImageBox(viewport, "outside", {0, 400}, {100, 100});
    ImageBox(viewport, "inside", {0, 0}, {50, 50});
    const auto& calls = Draw();
    ASSERT_EQ(ctx.Names(), (Names{"half", "inside"}));
    ExpectRect(calls[0].rect, 910, 590, 100, 50);
    // The lower half of the picture: crops count from the bottom.
    EXPECT_EQ(calls[0].sprite.rect, (PixelRect{0, 0, 100, 50}));
    // An image wholly inside keeps an empty source rectangle, which stands for the whole sprite.
    EXPECT_EQ(calls[1].sprite.rect, (PixelRect{}));
}

// Pictures are made for the size they show: each canvas tells the context its own scale, and the
// passes after the UI's find the scale they had.
TEST_F(UIDrawTest, EachCanvasTellsTheScaleItsPicturesShowAt) {
    engine.screen().SetSize(960, 540);
    engine::Canvas& half = MakeCanvas("half", 0);                // 1920 x 1080 on 960 x 540
    // The scale is 960 / 480 = 2, and the higher sort order makes this canvas the second call.
    engine::Canvas& twice = MakeCanvas("twice", 1, {480, 270});  // 480 x 270 on 960 x 540
    ImageBox(half, "small", {0, 0}, {50, 50});
    engine::Image& big = ImageBox(twice, "big", {0, 0}, {50, 50});
    // A child's own scale, most often an animation, keeps the canvas's: its picture is drawn scaled.
    big.gameObject().transform().SetLocalScale({3, 3, 1});
    // A value that neither canvas uses, so the last check can tell that it was put back after the
    // draw.
    ctx.artScale_ = 0.75f;
    Draw();
    ASSERT_EQ(ctx.calls.size(), 2u);
    EXPECT_FLOAT_EQ(ctx.calls[0].artScale, 0.5f);
    EXPECT_FLOAT_EQ(ctx.calls[1].artScale, 2.0f);
    EXPECT_FLOAT_EQ(ctx.artScale(), 0.75f);
}

// The canvas exists before the UI system, which must find it and then take back its overlay pass,
// input check and event object when it goes. The engine is declared first, so that it outlives the
// system.
TEST(UISystemTest, AdoptsEarlierCanvasesAndLeavesNothingBehind) {
    engine::Engine e;
    engine::GameObject& obj = e.CreateObject("Canvas");
    obj.AddComponent<engine::Canvas>();
    engine::RectTransform& box = engine::CreateUIChild(obj, "box");
    box.gameObject().AddComponent<engine::Image>().sprite.texture = "box";

    auto ui = std::make_unique<engine::UISystem>(e);
    EXPECT_TRUE(e.input().IsOverUI({960, 540}));
    FakeRenderContext ctx;
    Overlays(e).DrawAll(ctx);
    EXPECT_EQ(ctx.Names(), Names{"box"});
    ASSERT_NE(e.Find("EventSystem"), nullptr);

    ui.reset();
    EXPECT_TRUE(Overlays(e).empty());
    EXPECT_FALSE(e.input().IsOverUI({960, 540}));
    EXPECT_EQ(e.Find("EventSystem"), nullptr);
    obj.SetActive(false);  // canvases outliving the UI system are harmless
    obj.SetActive(true);
    // Stepping frames shows that the engine no longer calls into the destroyed system.
    e.StepFrames(2);
}

}  // namespace
