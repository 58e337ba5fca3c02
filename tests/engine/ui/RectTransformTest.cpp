/*
 * Checks where UI rectangles land on the screen, from anchors, pivot, anchored position and size
 * delta, and how the canvas scale turns reference units into pixels. A table of layouts runs once
 * at the reference resolution and once at half of it, while the other tests build small trees by
 * hand. Screen coordinates start at the bottom left with y upward, and a rectangle is given as x,
 * y, width and height. Many checks read the layout straight after a change, with no frame stepped
 * between, so the answers must be current at once.
 */
#include "UITestKit.h"

#include <cmath>

namespace {

using engine::RectAxis;
using engine::RectTransform;
using engine::ScreenRect;
using engine::Vec2;
using uitest::ExpectRect;

// The inputs are in reference units and the expected rectangle is in pixels; the two agree because
// the scale is 1 at the reference resolution.
struct LayoutCase {
    const char* name;
    Vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    ScreenRect expected;  // on a 1920 x 1080 screen, reference 1920 x 1080
};

// Size is the anchor span times the parent size plus the size delta, and the pivot sits at the
// anchored position from the anchor point. For the bottom bar the width is 1920 - 40 = 1880, its
// left edge is 960 - 940 = 20, and its bottom is at 10. Other tests pick entries by index, so new
// rows belong at the end.
const LayoutCase kLayouts[] = {
    {"centre", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 100}, {910, 490, 100, 100}},
    {"centre offset", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, -50}, {200, 100}, {960, 440, 200, 100}},
    {"bottom-left corner", {0, 0}, {0, 0}, {0, 0}, {20, 30}, {200, 100}, {20, 30, 200, 100}},
    {"top-right corner", {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {100, 50}, {1810, 1020, 100, 50}},
    {"top-right anchor, centred pivot",
     {1, 1},
     {1, 1},
     {0.5f, 0.5f},
     {-60, -60},
     {100, 100},
     {1810, 970, 100, 100}},
    {"stretch", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {0, 0, 1920, 1080}},
    {"stretch with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-100, -200}, {50, 100, 1820, 880}},
    {"bottom bar", {0, 0}, {1, 0}, {0.5f, 0}, {0, 10}, {-40, 120}, {20, 10, 1880, 120}},
    {"right half", {0.5f, 0}, {1, 1}, {0, 0}, {0, 0}, {0, 0}, {960, 0, 960, 1080}},
    // The settings panel's rest position, above the screen.
    {"panel at local y 1300",
     {0.5f, 0.5f},
     {0.5f, 0.5f},
     {0.5f, 0.5f},
     {0, 1300},
     {800, 600},
     {560, 1540, 800, 600}},
};

class RectTransformTest : public uitest::UIFixture {
protected:
    // Adds a new child per case, so earlier rows stay on the canvas as siblings; each is laid out
    // against the canvas and does not disturb the others.
    RectTransform& Place(engine::Canvas& canvas, const LayoutCase& c) {
        RectTransform& rt = engine::CreateUIChild(canvas.gameObject(), c.name);
        rt.SetAnchors(c.anchorMin, c.anchorMax);
        rt.SetPivot(c.pivot);
        rt.SetSizeDelta(c.sizeDelta);
        rt.SetAnchoredPosition(c.anchoredPosition);
        return rt;
    }
};

TEST_F(RectTransformTest, LayoutTableAtTheReferenceResolution) {
    engine::Canvas& canvas = MakeCanvas("Canvas");
    for (const LayoutCase& c : kLayouts) {
        SCOPED_TRACE(c.name);
        RectTransform& rt = Place(canvas, c);
        ExpectRect(rt.ScreenRect(), c.expected.x, c.expected.y, c.expected.w, c.expected.h);
        EXPECT_NEAR(rt.rect().w, c.expected.w, 0.01f);
        // The local rectangle has its origin at the pivot, so a 100 wide box with a centred pivot
        // starts at x = -50.
        EXPECT_NEAR(rt.rect().x, -c.pivot.x * c.expected.w, 0.01f);
        EXPECT_EQ(rt.anchoredPosition(), c.anchoredPosition);
    }
}

TEST_F(RectTransformTest, LayoutTableScalesWithTheScreen) {
    // Half the reference resolution: the same layout at half the pixels.
    engine.screen().SetSize(960, 540);
    engine::Canvas& canvas = MakeCanvas("Canvas");
    EXPECT_FLOAT_EQ(canvas.scaleFactor(), 0.5f);
    for (const LayoutCase& c : kLayouts) {
        SCOPED_TRACE(c.name);
        RectTransform& rt = Place(canvas, c);
        ExpectRect(rt.ScreenRect(), c.expected.x / 2, c.expected.y / 2, c.expected.w / 2, c.expected.h / 2);
        // The anchored position stays in reference units; the scale shows in the screen rectangle
        // alone.
        EXPECT_EQ(rt.anchoredPosition(), c.anchoredPosition);
    }
}

TEST_F(RectTransformTest, WiderScreenMatchingHeightKeepsCornersAtTheCorners) {
    engine.screen().SetSize(2340, 1080);
    // The last argument is the width or height match: at 1 the scale is 1080 / 1080 = 1, and the
    // extra width goes to the canvas, which becomes 2340 wide.
    engine::Canvas& canvas = MakeCanvas("Canvas", 0, {1920, 1080}, 1);
    EXPECT_FLOAT_EQ(canvas.scaleFactor(), 1);
    EXPECT_NEAR(canvas.size().x, 2340, 0.01f);
    // Index 3 is the top-right corner case and index 0 the centre case.
    RectTransform& corner = Place(canvas, kLayouts[3]);
    ExpectRect(corner.ScreenRect(), 2340 - 110, 1020, 100, 50);
    RectTransform& centre = Place(canvas, kLayouts[0]);
    ExpectRect(centre.ScreenRect(), 1170 - 50, 490, 100, 100);
    // The canvas's own rect transform reports the canvas size.
    RectTransform& canvasRect = RectTransform::Of(canvas.gameObject());
    EXPECT_NEAR(canvasRect.sizeDelta().x, 2340, 0.01f);
    EXPECT_NEAR(canvasRect.rect().h, 1080, 0.01f);
}

// The factor is the width ratio and the height ratio blended by their logarithms. For 3840 x 1080
// against 1920 x 1080 the ratios are 2 and 1, so a match of 0.5 gives the square root of 2, about
// 1.414.
TEST_F(RectTransformTest, ScalerFactorBlendsWidthAndHeightInLogSpace) {
    struct Case {
        Vec2 screen, reference;
        float match, factor;
    };
    const Case cases[] = {
        {{1920, 1080}, {1920, 1080}, 0, 1},
        {{960, 540}, {1920, 1080}, 0.5f, 0.5f},
        {{3840, 1080}, {1920, 1080}, 0, 2},
        {{3840, 1080}, {1920, 1080}, 1, 1},
        {{3840, 1080}, {1920, 1080}, 0.5f, std::sqrt(2.0f)},  // geometric mean, not 1.5
        {{1080, 2340}, {1080, 1920}, 0, 1},
        {{1080, 2340}, {1080, 1920}, 1, 2340.0f / 1920},
        {{1080, 2340}, {1080, 1920}, 0.5f, std::sqrt(2340.0f / 1920)},
        {{1080, 2340}, {1080, 1920}, 7, 2340.0f / 1920},  // match clamped to 0..1
        {{0, 0}, {1920, 1080}, 0, 1},                     // a zero-sized screen never divides by zero
    };
    engine::CanvasScaler& scaler = engine.CreateObject("scaler").AddComponent<engine::CanvasScaler>();
    for (const Case& c : cases) {
        scaler.referenceResolution = c.reference;
        scaler.matchWidthOrHeight = c.match;
        EXPECT_NEAR(scaler.ScaleFactorFor(c.screen), c.factor, 1e-4f)
            << c.screen.x << "x" << c.screen.y << " match " << c.match;
    }
}

TEST_F(RectTransformTest, PortraitCanvasFollowsTheScreen) {
    engine.screen().SetSize(1080, 2340);
    engine::Canvas& canvas = MakeCanvas("Canvas", 0, {1080, 1920}, 0);
    RectTransform& top = engine::CreateUIChild(canvas.gameObject(), "top");
    // The anchors span the full width of the top edge, so a size delta of 0 in x means as wide as
    // the canvas.
    top.SetAnchors({0, 1}, {1, 1});
    top.SetPivot({0.5f, 1});
    top.SetSizeDelta({0, 200});
    ExpectRect(top.ScreenRect(), 0, 2340 - 200, 1080, 200);
}

TEST_F(RectTransformTest, LocalScaleAndParentScaleTurnAboutThePivot) {
    engine::Canvas& canvas = MakeCanvas("Canvas");
    RectTransform& parent = Box(canvas, "parent", {0, 0}, {200, 200});
    parent.transform().SetLocalScale({2, 2, 1});
    RectTransform& child = Box(parent, "child", {50, 0}, {20, 20});
    // The parent doubles about its centre: 960 - 200 = 760 and 540 - 200 = 340. The child's offset
    // doubles as well as its size, so its centre is at 960 + 100 = 1060 and its left edge at 1040.
    ExpectRect(parent.ScreenRect(), 760, 340, 400, 400);
    ExpectRect(child.ScreenRect(), 1040, 520, 40, 40);

    // A bottom-left pivot stays put while the rect grows up and right.
    RectTransform& grow = Box(canvas, "grow", {0, 0}, {100, 100});
    grow.SetPivot({0, 0});
    // Read after the pivot is set, so that the scale is the one thing that differs between the two
    // rectangles.
    ScreenRect before = grow.ScreenRect();
    grow.transform().SetLocalScale({1.5f, 1.5f, 1});
    ExpectRect(grow.ScreenRect(), before.x, before.y, 150, 150);
}

TEST_F(RectTransformTest, RotationIsKeptForContainmentAndBounds) {
    engine::Canvas& canvas = MakeCanvas("Canvas");
    RectTransform& diamond = Box(canvas, "diamond", {0, 0}, {100, 100});
    diamond.transform().SetLocalEulerAngles({0, 0, 45});
    // A 100 unit square turned by 45 degrees reaches half its diagonal from the centre, about
    // 70.7, and the screen rectangle is the upright box around it.
    float half = 50 * std::sqrt(2.0f);
    ExpectRect(diamond.ScreenRect(), 960 - half, 540 - half, 2 * half, 2 * half, 0.05f);
    // This point is just below the upper tip, about 68.7 above the centre, where the unrotated
    // square ends at 50.
    EXPECT_TRUE(diamond.ContainsScreenPoint({960, 540 + half - 2}));
    EXPECT_FALSE(diamond.ContainsScreenPoint({960 + 45, 540 + 45}));  // inside the unrotated square only
}

TEST_F(RectTransformTest, TransformAndAnchoredPositionStayOneValue) {
    engine::Canvas& canvas = MakeCanvas("Canvas");
    // Centre anchors under a centred parent: the two are equal.
    RectTransform& panel = Box(canvas, "panel", {0, 1300}, {800, 600});
    EXPECT_EQ(panel.transform().localPosition().xy(), (Vec2{0, 1300}));

    // Moving the transform (as a tween does) moves the anchored position.
    panel.transform().SetLocalPosition({0, 200, 0});
    EXPECT_EQ(panel.anchoredPosition(), (Vec2{0, 200}));
    ExpectRect(panel.ScreenRect(), 560, 440, 800, 600);

    // A corner anchor: the transform holds the offset from the parent's pivot.
    RectTransform& corner = engine::CreateUIChild(canvas.gameObject(), "corner");
    corner.SetAnchors({1, 1}, {1, 1});
    corner.SetPivot({1, 1});
    corner.SetAnchoredPosition({-10, -10});
    // The parent's pivot is its centre, so the top-right anchor lies at (960, 540) from it, and
    // adding (-10, -10) gives (950, 530).
    EXPECT_EQ(corner.transform().localPosition().xy(), (Vec2{950, 530}));
    corner.transform().SetLocalPosition({900, 500, 0});
    // The same sum run backwards: 900 - 960 = -60 and 500 - 540 = -40.
    EXPECT_EQ(corner.anchoredPosition(), (Vec2{-60, -40}));

    // Changing the anchors keeps the anchored position and moves the transform.
    corner.SetAnchors({0, 0}, {0, 0});
    EXPECT_EQ(corner.anchoredPosition(), (Vec2{-60, -40}));
    EXPECT_EQ(corner.transform().localPosition().xy(), (Vec2{-960 - 60, -540 - 40}));
}

TEST_F(RectTransformTest, ParentResizeKeepsAnchoredPlacement) {
    // Matching height keeps the scale at 1 for both screen widths, so the corner's move comes from
    // the wider canvas alone.
    engine::Canvas& canvas = MakeCanvas("Canvas", 0, {1920, 1080}, 1);
    RectTransform& corner = engine::CreateUIChild(canvas.gameObject(), "corner");
    corner.SetAnchors({1, 1}, {1, 1});
    corner.SetPivot({1, 1});
    corner.SetSizeDelta({100, 50});
    corner.SetAnchoredPosition({-10, -10});
    ExpectRect(corner.ScreenRect(), 1810, 1020, 100, 50);
    engine.screen().SetSize(2400, 1080);
    // The right edge is now at 2400 - 10, so the left one is at 2400 - 110 = 2290.
    ExpectRect(corner.ScreenRect(), 2290, 1020, 100, 50);
    EXPECT_EQ(corner.anchoredPosition(), (Vec2{-10, -10}));
}

TEST_F(RectTransformTest, SetSizeWithCurrentAnchors) {
    engine::Canvas& canvas = MakeCanvas("Canvas");
    RectTransform& bar = engine::CreateUIChild(canvas.gameObject(), "bar");
    bar.SetAnchors({0, 0.5f}, {1, 0.5f});
    // The anchors already span 1920, so the size delta has to take away the difference, 500 - 1920
    // = -1420. Vertically the anchors meet, and the delta is the height itself.
    bar.SetSizeWithCurrentAnchors(RectAxis::Horizontal, 500);
    bar.SetSizeWithCurrentAnchors(RectAxis::Vertical, 40);
    EXPECT_NEAR(bar.rect().w, 500, 0.01f);
    EXPECT_NEAR(bar.rect().h, 40, 0.01f);
    EXPECT_NEAR(bar.sizeDelta().x, 500 - 1920, 0.01f);
    EXPECT_NEAR(bar.sizeDelta().y, 40, 0.01f);
}

TEST_F(RectTransformTest, ObjectWithoutRectTransformIsAPointInTheTree) {
    engine::Canvas& canvas = MakeCanvas("Canvas");
    // A plain child without a rect transform still shifts what lies under it: the inner box is
    // centred at 960 + 100 = 1060. Looking up the canvas also has to pass through it.
    engine::GameObject& group = canvas.gameObject().CreateChild("group");
    group.transform().SetLocalPosition({100, 0, 0});
    RectTransform& inner = Box(group, "inner", {0, 0}, {10, 10});
    ExpectRect(inner.ScreenRect(), 1055, 535, 10, 10);
    EXPECT_EQ(inner.canvas(), &canvas);
}

TEST_F(RectTransformTest, ScreenToLocalInvertsTheLayout) {
    engine::Canvas& canvas = MakeCanvas("Canvas");
    // Resized after the canvas was made, so the conversion must use the new scale of 0.5.
    engine.screen().SetSize(960, 540);
    RectTransform& box = Box(canvas, "box", {100, 0}, {200, 100});
    Vec2 local;
    ASSERT_TRUE(box.ScreenToLocal({530, 295}, local));  // screen centre (480, 270) + (100 + 0, 50) * 0.5
    EXPECT_NEAR(local.x, 0, 0.01f);
    EXPECT_NEAR(local.y, 50, 0.01f);
    // A zero scale flattens the box to a line, so no single local point matches a screen point and
    // the call reports failure.
    box.transform().SetLocalScale({0, 1, 1});
    EXPECT_FALSE(box.ScreenToLocal({530, 295}, local));
}

}  // namespace
