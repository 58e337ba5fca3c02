/*
 * Draws small scenes with the headless renderer and checks the resulting pixels, the frame
 * statistics and the recorded draw calls. Together the tests cover placement, draw order,
 * blending, mirroring, crops, texture lookup and its limits, screenshots, overlays, particles, and
 * when artwork is rasterised again for a new scale. Most follow one path: AddSprite, change
 * fields, RenderNow, then Pixel. With the fixture's camera a world x lands at screen 100 + 10x and
 * a world y at 50 + 10y, which is where the sampled positions come from.
 */
#include "engine/core/Log.h"
#include "engine/render/OverlayPasses.h"
#include "engine/render/ParticleSystem.h"
#include "tests/engine/render/RenderTestSupport.h"

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <fstream>

namespace {

using namespace rendertest;
using engine::Color;
using engine::GameObject;
using engine::Quat;
using engine::SpriteRenderer;
using engine::Vec3;

class RendererTest : public RenderFixture {};

// Sample points of the four quadrants of a 10 x 10 sprite centred on the world origin (screen 95..105 x
// 45..55, bottom-left origin).
struct Quadrants {
    Rgba8 topLeft, topRight, bottomLeft, bottomRight;
};
// Samples near the middle of each 5 x 5 quadrant: the left half covers cx - 5 to cx - 1, the right
// half cx to cx + 4, and y splits the same way. It fits 10 x 10 sprites centred on (cx, cy).
Quadrants ReadQuadrants(engine::Renderer& r, int cx = 100, int cy = 50) {
    return {r.ReadPixel(cx - 3, cy + 2), r.ReadPixel(cx + 2, cy + 2), r.ReadPixel(cx - 3, cy - 3),
            r.ReadPixel(cx + 2, cy - 3)};
}

TEST_F(RendererTest, DrawsASpriteAtItsNativeSizeThroughTheCamera) {
    AddSprite("white", "Solid/white");
    renderer_->RenderNow();
    EXPECT_EQ(Pixel(100, 50), kWhite);
    EXPECT_EQ(Pixel(95, 45), kWhite);   // first covered pixel
    EXPECT_EQ(Pixel(104, 54), kWhite);  // last covered pixel
    EXPECT_EQ(Pixel(94, 50), kBlack);
    EXPECT_EQ(Pixel(105, 50), kBlack);
    EXPECT_EQ(Pixel(100, 55), kBlack);
    EXPECT_EQ(renderer_->stats().sprites, 1);
    EXPECT_TRUE(renderer_->missingTextures().empty());
}

TEST_F(RendererTest, CameraPositionAndSizeMoveAndScaleTheView) {
    AddSprite("white", "Solid/white", {3, 1, 0});
    camera_->transform().SetPosition({3, 1, -10});
    renderer_->RenderNow();
    EXPECT_EQ(Pixel(100, 50), kWhite);
    EXPECT_EQ(Pixel(94, 50), kBlack);

    camera_->orthographicSize = 2.5f;  // 20 pixels per unit: the sprite doubles
    renderer_->RenderNow();
    // The doubled sprite covers x 90 to 109; the samples keep a pixel away from the edges.
    EXPECT_EQ(Pixel(91, 50), kWhite);
    EXPECT_EQ(Pixel(108, 50), kWhite);
    EXPECT_EQ(Pixel(89, 50), kBlack);
    EXPECT_EQ(Pixel(111, 50), kBlack);
}

TEST_F(RendererTest, WithoutACameraOnlyOverlaysDraw) {
    AddSprite("white", "Solid/white");
    // This destroys the camera component too, so camera_ must not be used after this line.
    engine_.DestroyImmediate(camera_->gameObject());
    const int pass = Overlays(engine_).Add(0, [](engine::RenderContext& ctx) {
        ctx.FillRect({0, 0, 10, 10}, Color::Rgb(255, 0, 0));
    });
    renderer_->RenderNow();
    EXPECT_EQ(Pixel(100, 50), kBlack);
    EXPECT_EQ(Pixel(5, 5), kRed);
    Overlays(engine_).Remove(pass);
}

// Values for the two sprites a and b, and whether a is expected to show.
struct SortCase {
    const char* what;
    int aOrder, aLayer;
    float aZ;
    int bOrder, bLayer;
    float bZ;
    bool aOnTop;
};

TEST_F(RendererTest, SortsBySortingOrderThenOrderInLayerThenDepthThenHierarchy) {
    // A (red) is made before B (blue); both cover the same pixels.
    const SortCase cases[] = {
        {"all equal: later in the hierarchy on top", 0, 0, 0, 0, 0, 0, false},
        {"higher sorting order on top", 1, 0, 0, 0, 0, 0, true},
        {"lower sorting order below", 0, 0, 0, -1, 0, 0, true},
        {"higher order in layer on top", 0, 1, 0, 0, 0, 0, true},
        {"nearer (smaller z) on top", 0, 0, -1, 0, 0, 0, true},
        {"farther (greater z) below", 0, 0, 1, 0, 0, 0, false},
        {"sorting order beats depth", 1, 0, 5, 0, 0, -5, true},
        {"order in layer beats depth", 0, -1, -5, 0, 0, 5, false},
        {"sorting order beats order in layer", 0, 9, 0, 1, 0, 0, false},
    };
    SpriteRenderer& a = AddSprite("a", "Solid/red");
    SpriteRenderer& b = AddSprite("b", "Solid/blue");
    for (const SortCase& c : cases) {
        // Both sprites are reused for the whole table, so each row sets all six values and nothing
        // carries over from the row before.
        a.sortingOrder = c.aOrder;
        a.orderInLayer = c.aLayer;
        a.transform().SetPosition({0, 0, c.aZ});
        b.sortingOrder = c.bOrder;
        b.orderInLayer = c.bLayer;
        b.transform().SetPosition({0, 0, c.bZ});
        renderer_->RenderNow();
        EXPECT_EQ(Pixel(100, 50), c.aOnTop ? kRed : kBlue) << c.what;
    }
}

TEST_F(RendererTest, HierarchyOrderFollowsSiblingOrderAndChildren) {
    GameObject& parent = AddSprite("parent", "Solid/red").gameObject();
    AddSprite("child", "Solid/blue", {}, &parent);
    renderer_->RenderNow();
    EXPECT_EQ(Pixel(100, 50), kBlue);  // a child draws after its parent

    SpriteRenderer& green = AddSprite("green", "Solid/white");
    green.tint = Color::Rgb(0, 255, 0);
    renderer_->RenderNow();
    // Objects draw depth first: parent, its child, then green, which ends on top.
    EXPECT_EQ(Pixel(100, 50), kGreen);
    parent.SetAsLastSibling();
    renderer_->RenderNow();
    // The parent takes its child along to the end, so the order is now green, red, blue.
    EXPECT_EQ(Pixel(100, 50), kBlue);
}

TEST_F(RendererTest, TintAndAlphaBlend) {
    SpriteRenderer& white = AddSprite("white", "Solid/white", {-2, 0, 0});
    white.tint = Color{1, 0.5f, 0, 1};
    SpriteRenderer& half = AddSprite("half", "Solid/red", {2, 0, 0});
    half.tint = Color{1, 1, 1, 0.5f};
    // It is made after the half-red sprite and would cover it at equal depth; z 1 puts it farther
    // away.
    SpriteRenderer& under = AddSprite("under", "Solid/white", {2, 0, 1});  // behind the half-red one
    under.transform().SetLocalScale({1, 1, 1});
    SpriteRenderer& overBlack = AddSprite("overBlack", "Solid/red", {-6, 0, 0});
    overBlack.tint = Color{1, 1, 1, 0.5f};
    renderer_->RenderNow();
    EXPECT_TRUE(Near(Pixel(80, 50), {255, 128, 0, 255})) << ::testing::PrintToString(Pixel(80, 50));
    // Half red over white: red stays 255, green and blue are 0.5 * 0 + 0.5 * 255, about 128.
    EXPECT_TRUE(Near(Pixel(120, 50), {255, 128, 128, 255})) << ::testing::PrintToString(Pixel(120, 50));
    EXPECT_TRUE(Near(Pixel(40, 50), {128, 0, 0, 255})) << ::testing::PrintToString(Pixel(40, 50));

    half.tint.a = 0;  // fully faded: nothing drawn over the white one
    renderer_->RenderNow();
    EXPECT_EQ(Pixel(120, 50), kWhite);
}

TEST_F(RendererTest, OneTextureDrawnWithDifferentTintsInOneFrameKeepsEachTint) {
    for (int i = 0; i < 4; ++i) {
        SpriteRenderer& s = AddSprite(fmt::format("s{}", i), "Solid/white", {-6.0f + 4.0f * i, 0, 0});
        // SDL keeps colour modulation as a state of the texture, so a tint left from the previous
        // copy would show up in these alternating colours.
        s.tint = i % 2 == 0 ? Color::Rgb(255, 0, 0) : Color::Rgb(0, 0, 255);
    }
    renderer_->RenderNow();
    EXPECT_EQ(Pixel(40, 50), kRed);
    EXPECT_EQ(Pixel(80, 50), kBlue);
    EXPECT_EQ(Pixel(120, 50), kRed);
    EXPECT_EQ(Pixel(160, 50), kBlue);
}

struct MirrorCase {
    const char* what;
    Vec3 scale;
    Vec3 euler;
    bool flipX, flipY;
    Quadrants expected;
};

TEST_F(RendererTest, MirrorsAndTurnsByScaleFlipsAndRotation) {
    const Quadrants same{kRed, kGreen, kBlue, kWhite};
    const Quadrants mirroredX{kGreen, kRed, kWhite, kBlue};
    const Quadrants mirroredY{kBlue, kWhite, kRed, kGreen};
    const Quadrants halfTurn{kWhite, kBlue, kGreen, kRed};
    const Quadrants quarterTurn{kGreen, kWhite, kRed, kBlue};  // counter-clockwise
    // The turn about z comes first: counter-clockwise it gives green, white over red, blue. The
    // half turn about y then swaps left and right into white, green over blue, red.
    const Quadrants quarterThenMirror{kWhite, kGreen, kBlue, kRed};
    const MirrorCase cases[] = {
        {"identity", {1, 1, 1}, {0, 0, 0}, false, false, same},
        {"negative x scale", {-1, 1, 1}, {0, 0, 0}, false, false, mirroredX},
        {"flipX", {1, 1, 1}, {0, 0, 0}, true, false, mirroredX},
        {"half turn about y", {1, 1, 1}, {0, 180, 0}, false, false, mirroredX},
        {"negative y scale", {1, -1, 1}, {0, 0, 0}, false, false, mirroredY},
        {"flipY", {1, 1, 1}, {0, 0, 0}, false, true, mirroredY},
        {"half turn about x", {1, 1, 1}, {180, 0, 0}, false, false, mirroredY},
        {"half turn about z", {1, 1, 1}, {0, 0, 180}, false, false, halfTurn},
        {"both scales negative", {-1, -1, 1}, {0, 0, 0}, false, false, halfTurn},
        {"quarter turn about z", {1, 1, 1}, {0, 0, 90}, false, false, quarterTurn},
        {"flipX undoes a half turn about y", {1, 1, 1}, {0, 180, 0}, true, false, same},
        {"quarter turn about z, then mirrored by y",
         {1, 1, 1},
         {0, 180, 90},
         false,
         false,
         quarterThenMirror},
    };
    SpriteRenderer& quad = AddSprite("quad", "Quad");
    for (const MirrorCase& c : cases) {
        // Scale, rotation and both flips are set for each row, since the one sprite serves the
        // whole table.
        quad.transform().SetLocalScale(c.scale);
        quad.transform().SetLocalEulerAngles(c.euler);
        quad.flipX = c.flipX;
        quad.flipY = c.flipY;
        renderer_->RenderNow();
        const Quadrants q = ReadQuadrants(*renderer_);
        EXPECT_EQ(q.topLeft, c.expected.topLeft) << c.what;
        EXPECT_EQ(q.topRight, c.expected.topRight) << c.what;
        EXPECT_EQ(q.bottomLeft, c.expected.bottomLeft) << c.what;
        EXPECT_EQ(q.bottomRight, c.expected.bottomRight) << c.what;
    }
}

TEST_F(RendererTest, AParentsNegativeScaleMirrorsItsChildren) {
    GameObject& parent = engine_.CreateObject("parent");
    // The child keeps its own scale of 1, so the mirroring can come only from the combined
    // transform.
    parent.transform().SetLocalScale({-1, 1, 1});
    AddSprite("quad", "Quad", {}, &parent);
    renderer_->RenderNow();
    const Quadrants q = ReadQuadrants(*renderer_);
    EXPECT_EQ(q.topLeft, kGreen);
    EXPECT_EQ(q.bottomRight, kBlue);
}

TEST_F(RendererTest, AMirroredSpriteMirrorsAboutItsPivot) {
    SpriteRenderer& s = AddSprite("s", "Solid/white");
    s.sprite.pivot = {0, 0};  // bottom-left corner at the position: covers 100..110 x 50..60
    renderer_->RenderNow();
    EXPECT_EQ(Pixel(105, 55), kWhite);
    EXPECT_EQ(Pixel(95, 55), kBlack);
    // Mirroring inside the sprite's own rectangle would still cover 100 to 110. The pivot stays at
    // screen (100, 50) and the picture folds over it.
    s.flipX = true;  // now extends to the left: 90..100
    renderer_->RenderNow();
    EXPECT_EQ(Pixel(95, 55), kWhite);
    EXPECT_EQ(Pixel(105, 55), kBlack);
}

// The quad's quadrants: red top-left, green top-right, blue bottom-left, white bottom-right.
TEST_F(RendererTest, CropRectsCountFromTheBottomLeftCorner) {
    // One crop in picture pixels with y counted upwards, though image rows are stored from the
    // top.
    struct Case {
        engine::PixelRect rect;
        Rgba8 left, right;  // left and right of the drawn part's centre line
    };
    const Case cases[] = {
        {{0, 0, 5, 5}, kBlue, kBlue},   {{5, 0, 5, 5}, kWhite, kWhite}, {{0, 5, 5, 5}, kRed, kRed},
        {{5, 5, 5, 5}, kGreen, kGreen}, {{0, 0, 10, 5}, kBlue, kWhite},  // a bar cropped to its lowest rows
        {{0, 5, 10, 5}, kRed, kGreen},
    };
    SpriteRenderer& crop = AddSprite("crop", "Quad");
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.rect.x << "," << c.rect.y << " " << c.rect.w << "x" << c.rect.h);
        crop.sprite.rect = c.rect;
        renderer_->RenderNow();
        // The crop is centred on x 100. A width of 10 samples columns 95 and 104, its outermost
        // ones; a width of 5 samples 98 and 101, just inside.
        EXPECT_EQ(Pixel(100 - c.rect.w / 2, 50), c.left);
        EXPECT_EQ(Pixel(100 + c.rect.w / 2 - 1, 50), c.right);
    }
}

TEST_F(RendererTest, CropRectSizeAndScaleSetTheDrawnArea) {
    SpriteRenderer& crop = AddSprite("crop", "Quad", {-5, 0, 0});
    crop.sprite.rect = {5, 5, 5, 5};  // the top-right (green) quadrant: 5 x 5 pixels from the bottom-left
    SpriteRenderer& sized = AddSprite("sized", "Solid/white", {5, 0, 0});
    // A size replaces the picture's native size: 2 x 1 units are 20 x 10 pixels, covering x 140 to
    // 159 and y 45 to 54.
    sized.size = {2, 1};  // world units
    renderer_->RenderNow();
    EXPECT_EQ(renderer_->SpriteSize(crop.sprite), (engine::Vec2{5, 5}));
    EXPECT_EQ(Pixel(50, 50), kGreen);
    // Five pixels centred on x 50 span 47.5 to 52.5, so 48 is inside and 46 outside.
    EXPECT_EQ(Pixel(48, 48), kGreen);
    EXPECT_EQ(Pixel(46, 50), kBlack);  // the crop is half as wide as the picture
    EXPECT_EQ(Pixel(141, 50), kWhite);
    EXPECT_EQ(Pixel(159, 50), kWhite);
    EXPECT_EQ(Pixel(150, 56), kBlack);

    // Scale multiplies the size: 1 x 2 units, or 10 x 20 pixels, covering x 145 to 154 and y 40 to
    // 59.
    sized.transform().SetLocalScale({0.5f, 2, 1});
    renderer_->RenderNow();
    EXPECT_EQ(Pixel(146, 59), kWhite);
    EXPECT_EQ(Pixel(139, 50), kBlack);
}

TEST_F(RendererTest, InactiveDisabledAndDestroyedSpritesDoNotDraw) {
    SpriteRenderer& a = AddSprite("a", "Solid/white", {-5, 0, 0});
    SpriteRenderer& b = AddSprite("b", "Solid/white", {0, 0, 0});
    SpriteRenderer& c = AddSprite("c", "Solid/white", {5, 0, 0});
    // Three different ways to be left out: an inactive object, a disabled component and an object
    // waiting to be destroyed.
    a.gameObject().SetActive(false);
    b.SetEnabled(false);
    engine_.Destroy(c.gameObject());  // asked for this frame: already absent
    renderer_->RenderNow();
    EXPECT_EQ(Pixel(50, 50), kBlack);
    EXPECT_EQ(Pixel(100, 50), kBlack);
    EXPECT_EQ(Pixel(150, 50), kBlack);
    EXPECT_EQ(renderer_->stats().sprites, 0);
}

TEST_F(RendererTest, MissingTextureWarnsOnceAndDrawsNothing) {
    engine::LogCapture log;
    AddSprite("ghost", "Nope/missing");
    for (int i = 0; i < 3; ++i) {
        renderer_->RenderNow();
    }
    // The failed name is remembered, so three frames give one warning.
    EXPECT_EQ(log.Count("Nope/missing"), 1u);
    EXPECT_EQ(Pixel(100, 50), kBlack);
    ASSERT_EQ(renderer_->missingTextures().size(), 1u);
    EXPECT_EQ(renderer_->missingTextures()[0], "Nope/missing");
    // Asking for the size of a missing picture gives zero and, as the next check shows, does not
    // log again.
    EXPECT_EQ(renderer_->SpriteSize({"Nope/missing"}), (engine::Vec2{0, 0}));
    EXPECT_EQ(log.Count("Nope/missing"), 1u);
}

TEST_F(RendererTest, PathsLeavingTheAssetFolderAreRejected) {
    engine::LogCapture log;
    // A picture beside the asset folder, reachable only by stepping out of it.
    const std::string sibling = assets_.dir().filename().string() + "-outside";
    const fs::path outsideDir = assets_.dir().parent_path() / sibling;
    // The file really exists, so a black pixel means the path was refused and not that nothing was
    // found.
    WritePng(outsideDir / "x.png", 4, 4, [](int, int) { return kWhite; });
    AddSprite("a", "../" + sibling + "/x");
    // An absolute path is refused even though it points at a picture inside the asset folder.
    AddSprite("b", (assets_.dir() / "Solid/white").string());
    renderer_->RenderNow();
    EXPECT_EQ(Pixel(100, 50), kBlack);
    EXPECT_EQ(renderer_->missingTextures().size(), 2u);
    EXPECT_EQ(log.Count("rejected"), 2u);
    fs::remove_all(outsideDir);
}

TEST(RenderResourcePathTest, OnlyRelativePathsWithoutParentStepsAreSafe) {
    // Two dots count only as a whole path step, so "a..b/c" passes. Backslashes and drive letters
    // are refused on platforms where they have no special meaning as well.
    const std::pair<const char*, bool> cases[] = {
        {"Sprite/Loading/背景", true},
        {"a..b/c", true},
        {"x", true},
        {"", false},
        {"..", false},
        {"../a", false},
        {"a/../b", false},
        {"a/..", false},
        {"/etc/passwd", false},
        {"\\\\server\\x", false},
        {"C:/x", false},
        {"a\\..\\b", false},
    };
    for (const auto& [path, safe] : cases) {
        EXPECT_EQ(engine::TextureCache::IsSafeResourcePath(path), safe) << path;
    }
}

TEST_F(RendererTest, SvgArtIsRasterisedAtItsNativeSizeAndPreferredOverPng) {
    SpriteRenderer& svg = AddSprite("svg", "Art/halves");  // 20 x 10: red | blue
    renderer_->RenderNow();
    EXPECT_EQ(renderer_->SpriteSize(svg.sprite), (engine::Vec2{20, 10}));
    EXPECT_EQ(Pixel(93, 50), kRed);
    EXPECT_EQ(Pixel(106, 50), kBlue);
    EXPECT_EQ(Pixel(89, 50), kBlack);

    // Both files appear while the renderer is already running; a name is looked up when it is
    // first drawn. The same name then exists as SVG and PNG, and a red pixel shows that the SVG
    // was taken.
    fs::copy_file(assets_.dir() / "Art/halves.svg", assets_.dir() / "Solid/both.svg");
    WritePng(assets_.dir() / "Solid/both.png", 10, 10, [](int, int) { return kWhite; });
    svg.sprite.texture = "Solid/both";
    renderer_->RenderNow();
    EXPECT_EQ(Pixel(93, 50), kRed);
}

TEST_F(RendererTest, ScreenshotWritesAPngOfTheScreen) {
    AddSprite("red", "Solid/red", {-5, 2, 0});
    // Neither folder exists yet, so saving has to create both.
    const fs::path file = assets_.dir() / "shots/deeper/frame.png";
    ASSERT_TRUE(renderer_->SaveScreenshot(file));
    SDL_Surface* raw = IMG_Load(file.string().c_str());
    ASSERT_NE(raw, nullptr) << IMG_GetError();
    SDL_Surface* img = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    ASSERT_NE(img, nullptr);
    EXPECT_EQ(img->w, 200);
    EXPECT_EQ(img->h, 100);
    auto at = [img](int x, int yFromTop) {
        const auto* p = static_cast<const Uint8*>(img->pixels) + yFromTop * img->pitch + x * 4;
        return Rgba8{p[0], p[1], p[2], p[3]};
    };
    // Image rows count from the top and screen rows from the bottom: screen row 70 of 100 is image
    // row 29.
    EXPECT_EQ(at(50, 100 - 70 - 1), kRed);  // screen (50, 70): the sprite
    EXPECT_EQ(at(150, 50), kBlack);
    SDL_FreeSurface(img);
}

TEST_F(RendererTest, ScreenshotReportsAFileThatCannotBeWritten) {
    WritePng(assets_.dir() / "plain.png", 1, 1, [](int, int) { return kWhite; });
    // The parent of this path is an ordinary file, so no folder can be made there.
    const auto unwritable = assets_.dir() / "plain.png/inside.png";
    {
        engine::LogCapture log;
        EXPECT_FALSE(renderer_->SaveScreenshot(unwritable));
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_EQ(log.Lines()[0].level, engine::LogLevel::Warning);
        EXPECT_TRUE(log.Contains("inside.png not saved"));
    }
    // Asked for the reason, it leaves the saying to the caller.
    engine::LogCapture log;
    std::string why;
    EXPECT_FALSE(renderer_->SaveScreenshot(unwritable, &why));
    EXPECT_FALSE(why.empty());
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(RendererTest, HeadlessDrawsOnlyWhenAskedUnlessEveryFrameIsSet) {
    AddSprite("white", "Solid/white");
    engine_.StepFrames(3);
    // Stepping the engine alone draws nothing in headless mode.
    EXPECT_EQ(renderer_->stats().framesDrawn, 0);
    renderer_->SetDrawEveryFrame(true);
    engine_.StepFrames(2);
    EXPECT_EQ(renderer_->stats().framesDrawn, 2);
    EXPECT_EQ(Pixel(100, 50), kWhite);
    renderer_->SetDrawEveryFrame(false);
    renderer_->RenderNow();
    // RenderNow adds to the same counter as frames drawn by stepping: 2 + 1.
    EXPECT_EQ(renderer_->stats().framesDrawn, 3);
}

TEST_F(RendererTest, DestroyingTheRendererUnhooksItFromTheFrame) {
    renderer_->SetDrawEveryFrame(true);
    renderer_.reset();
    engine_.StepFrames(2);  // would touch the destroyed renderer if its hook remained
    SUCCEED();
}

TEST_F(RendererTest, HeadlessNeedsNoVideo) {
    // The final check needs a process in which video was off to begin with.
    if (SDL_WasInit(SDL_INIT_VIDEO) != 0) {
        GTEST_SKIP() << "SDL video was started elsewhere in this process";
    }
    renderer_.reset();
    renderer_ = engine::Renderer::CreateHeadless(engine_);
    // The fixture set its clear colour on the renderer that was just replaced, so the new one
    // needs it again.
    renderer_->SetClearColor(Color::Black());
    // One SVG and one PNG, so both ways of loading a picture are used without video.
    AddSprite("svg", "Art/halves");
    AddSprite("png", "Solid/white", {5, 0, 0});
    renderer_->RenderNow();
    EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);
    EXPECT_TRUE(renderer_->headless());
    EXPECT_EQ(Pixel(93, 50), kRed);
    EXPECT_EQ(Pixel(150, 50), kWhite);
}

TEST_F(RendererTest, APortraitScreenGetsAPortraitImage) {
    AddSprite("white", "Solid/white");
    renderer_->RenderNow();
    engine_.screen().SetOrientation(engine::ScreenOrientation::Portrait);  // 100 x 200
    renderer_->RenderNow();
    // The world height in view stays 10 units, so 200 pixels give 20 per unit and the centre moves
    // to (50, 100).
    EXPECT_EQ(Pixel(50, 100), kWhite);  // 20 pixels per unit now: 20 x 20 at the centre
    EXPECT_EQ(Pixel(41, 100), kWhite);
    EXPECT_EQ(Pixel(39, 100), kBlack);
    const fs::path file = assets_.dir() / "portrait.png";
    ASSERT_TRUE(renderer_->SaveScreenshot(file));
    SDL_Surface* img = IMG_Load(file.string().c_str());
    ASSERT_NE(img, nullptr);
    EXPECT_EQ(img->w, 100);
    EXPECT_EQ(img->h, 200);
    SDL_FreeSurface(img);
    // Headless there are no bars and no scaling, just the flip of y: 200 - 20 = 180.
    EXPECT_EQ(renderer_->WindowToScreen(10, 20), (engine::Vec2{10, 180}));
}

// The portrait screen shows the world at twice the pixels per unit: world art is rasterised for that at
// once, drawn one to one, and the pictures made before the turn are still there.
TEST_F(RendererTest, ATurnToPortraitKeepsTheTexturesAndWorldArtIsMadeAtTheCamerasScale) {
    AddSprite("svg", "Art/halves");  // 20 x 10 pixels at 10 pixels per unit
    AddSprite("png", "Solid/white", {0, 3, 0});
    renderer_->SetRecordDrawCalls(true);
    renderer_->RenderNow();
    ASSERT_EQ(renderer_->recordedDrawCalls().size(), 2u);
    // Copied by value, because the recorded list is replaced when the next frame is drawn.
    const engine::DrawCall before = renderer_->recordedDrawCalls()[1];
    EXPECT_EQ(renderer_->recordedDrawCalls()[0].srcW, 20);
    engine_.screen().SetOrientation(engine::ScreenOrientation::Portrait);  // 100 x 200
    renderer_->RenderNow();
    ASSERT_EQ(renderer_->recordedDrawCalls().size(), 2u);
    const engine::DrawCall& svg = renderer_->recordedDrawCalls()[0];
    // The art is 2 x 1 world units, which is 40 x 20 pixels at 20 per unit. Source and drawn width
    // agree, so it is copied without scaling.
    EXPECT_EQ(svg.srcW, 40);
    EXPECT_EQ(svg.srcH, 20);
    EXPECT_FLOAT_EQ(svg.w, 40);
    EXPECT_EQ(renderer_->recordedDrawCalls()[1].texture, before.texture);
    EXPECT_EQ(renderer_->stats().scaledCopies, 1);  // the 10 x 10 picture, drawn 20 x 20

    engine_.screen().SetOrientation(engine::ScreenOrientation::LandscapeLeft);
    engine_.screen().SetSize(100, 50);  // half the pixels per unit: made at half size, not scaled down
    renderer_->RenderNow();
    // A height of 50 pixels for 10 units is 5 pixels per unit, so 2 units are 10 pixels wide.
    EXPECT_EQ(renderer_->recordedDrawCalls().at(0).srcW, 10);
    EXPECT_FLOAT_EQ(renderer_->recordedDrawCalls()[0].w, 10);
}

// A zoom is drawn from the pictures made before it; a camera that holds its new size gets pictures made
// for it.
TEST_F(RendererTest, WorldArtFollowsACameraZoomOnlyOnceTheZoomHolds) {
    AddSprite("svg", "Art/halves");
    renderer_->SetRecordDrawCalls(true);
    // Draws the given number of frames and returns the width at which the art was rasterised, as
    // opposed to the width at which it is drawn.
    const auto madeWidth = [&](int frames) {
        for (int i = 0; i < frames; ++i) {
            renderer_->RenderNow();
        }
        return renderer_->recordedDrawCalls().at(0).srcW;
    };
    EXPECT_EQ(madeWidth(1), 20);
    camera_->orthographicSize = 2.5f;  // 20 pixels per unit
    EXPECT_EQ(madeWidth(10), 20);
    // While the zoom is fresh, the 20-pixel picture is stretched to 40.
    EXPECT_FLOAT_EQ(renderer_->recordedDrawCalls()[0].w, 40);
    camera_->orthographicSize = 5;
    // One frame at the old size ends the waiting; the ten frames before it must not count towards
    // the next zoom.
    EXPECT_EQ(madeWidth(1), 20);
    camera_->orthographicSize = 2.5f;
    // Nineteen frames at the new size still use the old picture and the twentieth brings the new
    // one. Changing that waiting time means changing these two counts.
    EXPECT_EQ(madeWidth(19), 20);
    EXPECT_EQ(madeWidth(1), 40);
}

TEST_F(RendererTest, OverlaysDrawAboveTheWorldInScreenPixelsFromTheBottomLeft) {
    AddSprite("white", "Solid/white");
    std::vector<int> order;
    // Added in reverse on purpose: the passes must run by their order number and not in the order
    // they were added.
    const int second = Overlays(engine_).Add(2, [&order](engine::RenderContext& ctx) {
        order.push_back(2);
        ctx.FillRect({98, 48, 4, 4}, Color::Rgb(0, 0, 255));
    });
    const int first = Overlays(engine_).Add(1, [&order](engine::RenderContext& ctx) {
        order.push_back(1);
        ctx.FillRect({0, 0, 10, 10}, Color::Rgb(255, 0, 0));
        // Covers x 90 to 109, wider than the sprite's 95 to 104, so the same half-green can be
        // read over white at x 96 and over black at x 92.
        ctx.FillRect({90, 40, 20, 20}, Color{0, 1, 0, 0.5f});
        // A quad picture turned a quarter counter-clockwise, in the top-left corner.
        ctx.DrawSprite({"Quad"}, {0, 80, 20, 20}, Color::White(), 90);
    });
    renderer_->RenderNow();
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    EXPECT_EQ(Pixel(2, 2), kRed);
    EXPECT_EQ(Pixel(2, 97), kGreen);  // the quad's green quadrant turned to the top-left
    EXPECT_EQ(Pixel(17, 97), kWhite);
    EXPECT_EQ(Pixel(2, 82), kRed);
    EXPECT_EQ(Pixel(100, 50), kBlue);
    EXPECT_TRUE(Near(Pixel(96, 50), {128, 255, 128, 255})) << ::testing::PrintToString(Pixel(96, 50));
    EXPECT_TRUE(Near(Pixel(92, 50), {0, 128, 0, 255})) << ::testing::PrintToString(Pixel(92, 50));
    engine::Vec2 size = renderer_->context().SpriteSize({"Quad"});
    EXPECT_EQ(size, (engine::Vec2{10, 10}));
    // The passes hold a reference to the local order list, so they have to be removed before it
    // goes out of scope.
    Overlays(engine_).Remove(first);
    Overlays(engine_).Remove(second);
}

TEST_F(RendererTest, NegativeOverlayRectsMirror) {
    const int pass = Overlays(engine_).Add(0, [](engine::RenderContext& ctx) {
        ctx.DrawSprite({"Quad"}, {20, 0, -20, 20}, Color::White());  // spans x 0..20, mirrored
    });
    renderer_->RenderNow();
    // A negative width keeps x as the starting edge and extends to the left. Unmirrored, the
    // picture would be red here and green at x 17.
    EXPECT_EQ(Pixel(2, 17), kGreen);
    EXPECT_EQ(Pixel(17, 17), kRed);
    Overlays(engine_).Remove(pass);
}

TEST_F(RendererTest, SpritesOfOneTextureAreGroupedOnlyWhereOrderCannotShow) {
    renderer_->SetRecordDrawCalls(true);
    // Apart: red, blue, red, blue in the hierarchy; grouping draws red, red, blue, blue.
    SpriteRenderer* s[4];
    for (int i = 0; i < 4; ++i) {
        s[i] = &AddSprite(fmt::format("s{}", i), i % 2 == 0 ? "Solid/red" : "Solid/blue",
                          {-6.0f + 4.0f * i, 0, 0});
    }
    renderer_->RenderNow();
    // The count covers one frame, and the first texture bound counts as a switch: red, then blue.
    EXPECT_EQ(renderer_->stats().textureSwitches, 2);
    EXPECT_EQ(Pixel(40, 50), kRed);
    EXPECT_EQ(Pixel(80, 50), kBlue);

    // Piled up: the hierarchy order decides what shows, so nothing moves.
    for (SpriteRenderer* sr : s) {
        sr->transform().SetPosition({0, 0, 0});
    }
    renderer_->RenderNow();
    EXPECT_EQ(renderer_->stats().textureSwitches, 4);
    EXPECT_EQ(Pixel(100, 50), kBlue);

    // Different sorting orders never mix.
    for (int i = 0; i < 4; ++i) {
        s[i]->transform().SetPosition({-6.0f + 4.0f * i, 0, 0});
        // The sprites are apart again, so overlap no longer prevents grouping; the different
        // orders alone have to.
        s[i]->sortingOrder = i;
    }
    renderer_->RenderNow();
    EXPECT_EQ(renderer_->stats().textureSwitches, 4);
    EXPECT_EQ(renderer_->recordedDrawCalls().size(), 4u);
}

TEST_F(RendererTest, OffScreenSpritesAreSkipped) {
    // Centred at screen x 600, far beyond the right edge. The next one is centred at x -4 and its
    // right side reaches x 1, so it still counts.
    AddSprite("far", "Solid/white", {50, 0, 0});
    AddSprite("edge", "Solid/white", {-10.4f, 0, 0});  // half a pixel of it shows at the left edge
    renderer_->RenderNow();
    EXPECT_EQ(renderer_->stats().sprites, 1);
}

// A dimming cover is one colour: stretched over the screen it is filled, not copied scaled, and blends
// the same; turned, it is still copied.
TEST_F(RendererTest, APictureOfOneColourBlendsAsAFilledRectangle) {
    std::ofstream(assets_.dir() / "Solid/cover.svg")
        << R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10"><rect width="10" height="10" )"
           R"(fill="#ff0000" fill-opacity="0.6"/></svg>)";
    SpriteRenderer& back = AddSprite("back", "Solid/white");
    back.size = {20, 10};
    SpriteRenderer& cover = AddSprite("cover", "Solid/cover");
    cover.size = {8, 4};
    cover.sortingOrder = 1;
    // Tint alpha multiplies the picture's own: 0.6 * 0.5 = 0.3. Over white, green and blue become
    // 0.7 * 255, about 178, while red stays at 255.
    cover.tint = Color{1, 1, 1, 0.5f};  // 0.3 in all
    for (const float turn : {0.0f, 30.0f}) {
        cover.transform().SetLocalRotation(engine::Quat::Euler(0, 0, turn));
        renderer_->RenderNow();
        const Rgba8 p = Pixel(100, 50);
        EXPECT_EQ(p.r, 255) << turn;
        EXPECT_NEAR(p.g, 178, 2) << turn;
        EXPECT_NEAR(p.b, 178, 2) << turn;
        // The cover is 40 pixels tall, so its top is at y 70. Turned by 30 degrees it reaches 20 /
        // cos 30, about 23 pixels above the centre on this column, still below 75.
        EXPECT_EQ(Pixel(100, 75), kWhite) << turn;
        EXPECT_EQ(renderer_->stats().scaledCopies, turn == 0 ? 1 : 2) << turn;  // the white back is one
    }
}

// Blown up both ways a picture is made bigger to stay crisp; stretched one way only (a caption's plate),
// it is made for the smaller of the two, not as a huge square.
TEST_F(RendererTest, APictureBlownUpIsMadeBiggerButOneStretchedIsNot) {
    SpriteRenderer& svg = AddSprite("svg", "Art/halves");  // 20 x 10 native
    renderer_->SetRecordDrawCalls(true);
    struct Case {
        engine::Vec2 size;  // world units; 2 x 1 is native
        int madeWidth;
    };
    // The growth factors against the native size are 1 and 1, 3 and 3, 8 and 1, then 1 and 5. Only
    // the second case grows both ways, so only it gets a larger picture.
    const Case cases[] = {{{2, 1}, 20}, {{6, 3}, 61}, {{16, 1}, 20}, {{2, 5}, 20}};
    for (const Case& c : cases) {
        svg.size = c.size;
        // One frame is enough here: a new sprite size takes effect at once, unlike a camera zoom.
        renderer_->RenderNow();
        EXPECT_EQ(renderer_->recordedDrawCalls().at(0).srcW, c.madeWidth) << c.size.x << "x" << c.size.y;
    }
}

TEST_F(RendererTest, ParticlesDrawAsSoftDotsAtTheirSortingOrder) {
    SpriteRenderer& back = AddSprite("back", "Solid/blue");
    back.size = {4, 4};
    back.sortingOrder = 1;
    GameObject& fx = engine_.CreateObject("fx");
    auto& ps = fx.AddComponent<engine::ParticleSystem>();
    // No emission of its own and no speed: Emit below makes exactly one particle, and it stays at
    // the centre. No engine frame is stepped, so it does not age either.
    ps.rate = 0;
    ps.startSpeed = 0;
    ps.startSize = 2;  // 20 pixels
    ps.startLifetime = 10;
    ps.startColor = Color::Rgb(255, 0, 0);
    ps.Emit(1);
    renderer_->RenderNow();
    EXPECT_EQ(Pixel(100, 50), kBlue);  // below the sprite
    // A particle hidden behind a sprite still counts as drawn.
    EXPECT_EQ(renderer_->stats().particles, 1);
    ps.sortingOrder = 2;
    renderer_->RenderNow();
    const Rgba8 centre = Pixel(100, 50);
    EXPECT_GT(centre.r, 200);
    EXPECT_LT(centre.b, 60);
    // The dot's radius is 10 pixels, so 8 from the centre is close to its edge, where more of the
    // blue behind shows through.
    const Rgba8 rim = Pixel(108, 50);  // soft towards the edge
    EXPECT_GT(rim.b, centre.b);

    ps.sprite = {"Solid/white", {}, {0.5f, 0.5f}, 10};
    renderer_->RenderNow();
    EXPECT_EQ(Pixel(108, 50), kRed);  // a sprite particle: a full square tinted red
}

}  // namespace
