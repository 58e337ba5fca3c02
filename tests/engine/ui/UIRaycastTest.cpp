/*
 * Checks which UI element answers for a screen point, by laying out boxes in 1920 x 1080 reference
 * units and comparing the name of the hit object with the expected one. Most tests go through
 * HitName, which asks the UI system's Raycast and gives an empty string on a miss; two tests ask
 * the engine's input instead. The layouts are small enough to work out by hand: a box at (0, 0)
 * sits on the screen centre, and its edges lie half its size away. Queries see changes to the
 * objects at once, while pointer gestures take effect through the frame that the fixture steps.
 */
#include "UITestKit.h"

#include "engine/ui/EventSystem.h"
#include "engine/ui/RectMask.h"

namespace {

using engine::Vec2;

class UIRaycastTest : public uitest::UIFixture {};

// The middle of the 1920 x 1080 screen, where a box at (0, 0) lands.
constexpr Vec2 kCentre{960, 540};
// Near the screen's origin, so that a full-screen box covers it and the smaller centred ones do
// not.
constexpr Vec2 kCorner{10, 10};

TEST_F(UIRaycastTest, HigherSortOrderCanvasWinsWhateverTheCreationOrder) {
    // The canvas with the higher order is made first, so a rule of "last made wins" would fail
    // here.
    engine::Canvas& top = MakeCanvas("top", 5);
    ImageBox(top, "popup", {0, 0}, {400, 400});
    engine::Canvas& bottom = MakeCanvas("bottom", 0);
    ImageBox(bottom, "background", {0, 0}, {1920, 1080});

    EXPECT_EQ(HitName(kCentre), "popup");
    EXPECT_EQ(HitName(kCorner), "background");
    // No frame is stepped after the change: the next raycast must already use the new order.
    bottom.sortOrder = 10;
    EXPECT_EQ(HitName(kCentre), "background");
    // A disabled canvas takes nothing.
    bottom.SetEnabled(false);
    EXPECT_EQ(HitName(kCentre), "popup");
    EXPECT_EQ(HitName(kCorner), "");
}

TEST_F(UIRaycastTest, LaterSiblingsAndChildrenAreAbove) {
    engine::Canvas& canvas = MakeCanvas("Canvas");
    // In screen x, "first" spans 810 to 1110, "second" 910 to 1210 and "firstChild" 835 to 885. So
    // 1010 lies in both siblings, 860 in the child and its parent, and 900 in "first" alone.
    engine::Image& first = ImageBox(canvas, "first", {0, 0}, {300, 300});
    ImageBox(canvas, "second", {100, 0}, {300, 300});
    ImageBox(first, "firstChild", {-100, 0}, {50, 50});

    EXPECT_EQ(HitName({1010, 540}), "second");  // overlap of the siblings
    EXPECT_EQ(HitName({860, 540}), "firstChild");
    EXPECT_EQ(HitName({900, 540}), "first");
    first.gameObject().SetAsLastSibling();
    EXPECT_EQ(HitName({1010, 540}), "first");
}

TEST_F(UIRaycastTest, SkipsWhatIsNotATarget) {
    struct Case {
        const char* name;
        // The lambdas capture nothing, so they convert to plain function pointers.
        void (*hide)(engine::Image& top);
    };
    const Case cases[] = {
        {"inactive object", [](engine::Image& t) { t.gameObject().SetActive(false); }},
        {"inactive parent", [](engine::Image& t) { t.gameObject().parent()->SetActive(false); }},
        {"disabled image", [](engine::Image& t) { t.SetEnabled(false); }},
        {"not a raycast target", [](engine::Image& t) { t.raycastTarget = false; }},
        {"destroyed this frame", [](engine::Image& t) { t.engine().Destroy(t.gameObject()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Canvas& canvas = MakeCanvas(std::string("Canvas ") + c.name);
        ImageBox(canvas, "under", {0, 0}, {500, 500});
        // The holder gives the "inactive parent" case something to switch off without also hiding
        // "under", which hangs directly on the canvas.
        auto& holder = Box(canvas, "holder", {0, 0}, {500, 500});
        engine::Image& top = ImageBox(holder, "over", {0, 0}, {500, 500});
        EXPECT_EQ(HitName(kCentre), "over");
        // The raycast follows with no frame between, so even an object whose destruction was just
        // requested must stop taking hits at once.
        c.hide(top);
        EXPECT_EQ(HitName(kCentre), "under");
        // Clears this case's boxes away before the next case builds its own at the same place.
        engine.Destroy(canvas.gameObject());
        Frame();
    }
}

TEST_F(UIRaycastTest, TransparentImagesStillTakeThePointerButLabelsDoNot) {
    engine::Canvas& canvas = MakeCanvas("Canvas");
    engine::Image& blocker = ImageBox(canvas, "blocker", {0, 0}, {1920, 1080});
    blocker.SetColor(engine::Color::Clear());
    // Added after the blocker, the label lies above it, yet the blocker is hit until the label is
    // made a raycast target.
    auto& label = Box(canvas, "label", {0, 0}, {400, 100}).gameObject().AddComponent<engine::Text>("hi");
    EXPECT_EQ(HitName(kCentre), "blocker");
    label.raycastTarget = true;
    EXPECT_EQ(HitName(kCentre), "label");
}

TEST_F(UIRaycastTest, InputAnswersWhetherAPointIsOverUI) {
    engine::Canvas& canvas = MakeCanvas("Canvas");
    ImageBox(canvas, "button", {0, 0}, {200, 200});
    EXPECT_TRUE(engine.input().IsOverUI(kCentre));
    EXPECT_FALSE(engine.input().IsOverUI(kCorner));
    // IsOverUI takes any point, but IsPointerOverUI depends on where the pointer is, so the move
    // has to be queued and a frame stepped first.
    Move(kCentre);
    EXPECT_TRUE(engine.input().IsPointerOverUI());
    Move(kCorner);
    EXPECT_FALSE(engine.input().IsPointerOverUI());
    canvas.gameObject().SetActive(false);
    EXPECT_FALSE(engine.input().IsOverUI(kCentre));
}

// What a game field asks before it handles a frame's touch: first finger on UI, and the second too.
TEST_F(UIRaycastTest, AFingerThatIsNotDownCountsAsOverUISoATapOnAButtonNeverActsOnTheScene) {
    engine::Canvas& canvas = MakeCanvas("Canvas");
    ImageBox(canvas, "button", {0, 0}, {200, 200});
    const engine::Input& in = engine.input();
    // Both touches must be over UI. The second finger is not down in any case, so it counts as
    // over UI and the first one decides the result.
    auto touchesOnUI = [&in] {
        return in.IsTouchOverUI(in.GetTouch(0).fingerId) && in.IsTouchOverUI(in.GetTouch(1).fingerId);
    };
    struct Case {
        const char* name;
        bool press;
        Vec2 at;
        bool firstOverUI, onUI;
    };
    const Case cases[] = {
        {"no finger", false, kCentre, true, true},
        {"one finger on the button", true, kCentre, true, true},
        {"one finger on the scene", true, kCorner, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.press) {
            Down(c.at);
        }
        EXPECT_EQ(in.GetTouch(1).phase, engine::TouchPhase::None);
        EXPECT_FALSE(in.GetTouch(1).down());
        EXPECT_EQ(in.IsTouchOverUI(in.GetTouch(0).fingerId), c.firstOverUI);
        EXPECT_EQ(touchesOnUI(), c.onUI);
        ASSERT_NE(engine::EventSystem::current(), nullptr);
        // The event system has to give the same answer as the input for the same finger id.
        EXPECT_EQ(engine::EventSystem::current()->IsPointerOverGameObject(in.GetTouch(0).fingerId),
                  c.firstOverUI);
        // Lifts the finger and steps one more frame, so the next case starts without the old
        // touch.
        if (c.press) {
            Up(c.at);
            Frame();
        }
    }
}

TEST_F(UIRaycastTest, MaskCutsOffRaycastsOutsideIt) {
    engine::Canvas& canvas = MakeCanvas("Canvas");
    // The viewport reaches 100 units from the centre and the item from 50 to 250 above it. At 80
    // the point is inside both; at 150 it is inside the item but beyond the mask.
    auto& viewport = Box(canvas, "viewport", {0, 0}, {200, 200});
    viewport.gameObject().AddComponent<engine::RectMask>();
    ImageBox(viewport, "item", {0, 150}, {100, 200});  // reaches from y 50 to 250 above the centre
    EXPECT_EQ(HitName({960, 540 + 80}), "item");
    EXPECT_EQ(HitName({960, 540 + 150}), "");
}

TEST_F(UIRaycastTest, HitsFollowTheCanvasScale) {
    // Half the reference size gives a scale of 0.5, so the box is centred at 480 + 200 = 680 and
    // spans 655 to 705. The miss at 710 would be a hit if the position were scaled but the size of
    // 100 were not.
    engine.screen().SetSize(960, 540);
    engine::Canvas& canvas = MakeCanvas("Canvas");
    ImageBox(canvas, "box", {400, 0}, {100, 100});  // centre at 960 + 400 reference units
    EXPECT_EQ(HitName({680, 270}), "box");
    EXPECT_EQ(HitName({480 + 200 + 30, 270}), "");
}

}  // namespace
