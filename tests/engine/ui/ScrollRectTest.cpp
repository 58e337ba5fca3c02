/*
 * Drives a scroll view with simulated pointer input and checks how far its content moves, where it
 * stops and what it reports. Build makes the view and must run first in each test, since the
 * helpers use the pointers it fills. Grab then starts a drag, and later pointer moves are measured
 * from the point it returns. The content's anchored y is 0 at the top of the list and grows as the
 * list scrolls up.
 */
#include "UITestKit.h"

#include "engine/ui/Button.h"
#include "engine/ui/EventListener.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"

namespace {

using engine::ScrollRect;
using engine::Vec2;
using Movement = engine::ScrollRect::Movement;

constexpr Vec2 kScreenCentre{960, 540};

// A 400 x 400 view in the middle of the screen over a 400 x 1200 list hung from its top edge.
class ScrollRectTest : public uitest::UIFixture {
protected:
    // The scroll range is the list height less the view's 400, so the default list runs from 0 to
    // 800. Inertia is off, so that a released list does not coast unless a test asks for it.
    void Build(float listHeight = 1200) {
        canvas = &MakeCanvas("Canvas");
        engine::Image& frame = ImageBox(*canvas, "scroll", {0, 0}, {400, 400});
        frame.gameObject().AddComponent<engine::RectMask>();
        scroll = &frame.gameObject().AddComponent<ScrollRect>();
        content = &engine::CreateUIChild(frame.gameObject(), "content");
        content->SetAnchors({0.5f, 1}, {0.5f, 1});
        content->SetPivot({0.5f, 1});
        content->SetSizeDelta({400, listHeight});
        scroll->content = content;
        scroll->horizontal = false;
        scroll->inertia = false;
        scroll->onValueChanged.Add([this](Vec2 p) { positions.push_back(p); });
    }
    /// Presses at `p` and moves just past the drag threshold; the drag starts counting from there.
    Vec2 Grab(Vec2 p) {
        Down(p);
        // These first 12 pixels do not move the content, which is why the tests add their offsets
        // to the returned point and not to the press.
        Vec2 start = p + Vec2{0, 12};
        Move(start);
        EXPECT_TRUE(scroll->dragging());
        return start;
    }
    float y() const { return content->anchoredPosition().y; }

    engine::Canvas* canvas = nullptr;
    ScrollRect* scroll = nullptr;
    engine::RectTransform* content = nullptr;
    std::vector<Vec2> positions;
};

TEST_F(ScrollRectTest, ClampedDragFollowsThePointerAndStopsAtTheEnds) {
    Build();
    scroll->movementType = Movement::Clamped;
    struct Step {
        float pointerY;  // relative to where the drag started
        float contentY;
    };
    // The content follows the offset from the drag's start, not the sum of clamped steps. After
    // 1000 is held at 800, going back to 700 gives 700, where adding up the steps would give 500.
    const Step steps[] = {{100, 100}, {300, 300}, {1000, 800}, {700, 700}, {-500, 0}, {50, 50}};
    Vec2 start = Grab(kScreenCentre);
    for (const Step& s : steps) {
        Move(start + Vec2{0, s.pointerY});
        EXPECT_NEAR(y(), s.contentY, 0.01f) << "pointer at " << s.pointerY;
    }
    Up(start + Vec2{0, 50});
    EXPECT_FALSE(scroll->dragging());
    engine.StepFrames(10);
    EXPECT_NEAR(y(), 50, 0.01f);
}

TEST_F(ScrollRectTest, OnlyEnabledAxesMove) {
    Build();
    Vec2 start = Grab(kScreenCentre);
    Move(start + Vec2{150, 100});
    EXPECT_NEAR(content->anchoredPosition().x, 0, 0.001f);
    EXPECT_NEAR(y(), 100, 0.01f);
    Up(start + Vec2{150, 100});
}

// The further the pull, the less the content gives. Here 200 * 0.55 / 400 = 0.275, and 400 * (1 -
// 1 / 1.275) is about 86.3.
TEST_F(ScrollRectTest, ElasticPullGivesLessThanThePointerAndSpringsBack) {
    Build();
    scroll->movementType = Movement::Elastic;
    Vec2 start = Grab(kScreenCentre);
    Move(start - Vec2{0, 200});  // pulling the top of the list down into the view
    // Content shows 400 * (1 - 1 / (200 * 0.55 / 400 + 1)) below its rest.
    EXPECT_NEAR(y(), -400 * (1 - 1 / (200 * 0.55f / 400 + 1)), 0.05f);
    Up(start - Vec2{0, 200});
    Frame();
    // The pull left the content near -86.3, so a value above -86 after one frame shows that the
    // return has begun, and a value below 0 that it does not jump.
    EXPECT_GT(y(), -86.0f);
    EXPECT_LT(y(), 0.0f);
    engine.StepFrames(60);
    EXPECT_NEAR(y(), 0, 0.01f);
    EXPECT_EQ(scroll->velocity(), (Vec2{}));
}

TEST_F(ScrollRectTest, SpringBackRunsWhileTheGameIsPaused) {
    Build();
    // With game time stopped, the return from past the end at 800 has to run on unscaled time.
    engine.SetTimeScale(0);
    Vec2 start = Grab(kScreenCentre);
    Move(start + Vec2{0, 1000});
    Up(start + Vec2{0, 1000});
    engine.StepFrames(60);
    EXPECT_NEAR(y(), 800, 0.01f);
}

TEST_F(ScrollRectTest, InertiaCoastsThenStopsInsideTheEnds) {
    Build();
    scroll->inertia = true;
    Vec2 start = Grab(kScreenCentre);
    // Moving in two steps gives the drag a speed to carry on with after the release.
    Move(start + Vec2{0, 60});
    Move(start + Vec2{0, 120});
    Up(start + Vec2{0, 120});
    float atRelease = y();
    engine.StepFrames(5);
    // A list without inertia would still be at the release position, so this distance comes from
    // coasting.
    EXPECT_GT(y(), atRelease + 20);
    engine.StepFrames(600);
    EXPECT_EQ(scroll->velocity(), (Vec2{}));
    EXPECT_GE(y(), -0.01f);
    EXPECT_LE(y(), 800.01f);
    // A new drag stops the coasting at once.
    Vec2 again = Grab(kScreenCentre);
    EXPECT_EQ(scroll->velocity(), (Vec2{}));
    Up(again);
}

TEST_F(ScrollRectTest, DragOnAButtonInTheListScrollsWithoutClicking) {
    Build();
    // The anchored position survives the change of anchors on the next line, so -100 is then
    // counted from the top of the list.
    engine::Image& item = ImageBox(*content, "item", {0, -100}, {300, 150});
    item.rectTransform().SetAnchors({0.5f, 1}, {0.5f, 1});  // centre 100 below the list's top
    int clicks = 0;
    item.gameObject().AddComponent<engine::Button>().onClick.Add([&] { ++clicks; });
    // The view's top edge is at 540 + 200 = 740, and the item's centre is 100 below it.
    Vec2 onItem{960, 540 + 200 - 100};
    Tap(onItem);
    EXPECT_EQ(clicks, 1);
    Vec2 start = Grab(onItem);
    Move(start + Vec2{0, 40});
    // The pointer comes back and is released over the button, which would count as a click if the
    // drag had not taken the press over.
    Move(onItem);
    Up(onItem);
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(item.gameObject().GetComponent<engine::Button>()->isPressed());
}

TEST_F(ScrollRectTest, AnotherControlCanPassItsDragsOn) {
    Build();
    // Outside the scroll view, with drag handlers of its own that hand the drag on.
    engine::Image& handle = ImageBox(*canvas, "handle", {600, 0}, {200, 200});
    engine::EventListener& l = engine::EventListener::Get(handle.gameObject());
    l.onBeginDrag = [this](const engine::PointerEventData& d) { scroll->OnBeginDrag(d); };
    l.onDrag = [this](const engine::PointerEventData& d) { scroll->OnDrag(d); };
    l.onEndDrag = [this](const engine::PointerEventData& d) { scroll->OnEndDrag(d); };
    Vec2 at{960 + 600, 540};
    Down(at);
    Move(at + Vec2{0, 20});
    Move(at + Vec2{0, 270});
    // The drag begins at the move to 20, so the content follows by 270 - 20 = 250.
    EXPECT_NEAR(y(), 250, 0.01f);
    Up(at + Vec2{0, 270});
    EXPECT_FALSE(scroll->dragging());
}

TEST_F(ScrollRectTest, PointerPixelsAreConvertedToReferenceUnits) {
    engine.screen().SetSize(960, 540);
    Build();
    Vec2 start = Grab({480, 270});
    Move(start + Vec2{0, 150});  // 150 pixels at half scale
    // The content moves by 150 / 0.5 = 300 reference units, which keeps it under the pointer.
    EXPECT_NEAR(y(), 300, 0.01f);
    Up(start + Vec2{0, 150});
}

TEST_F(ScrollRectTest, NormalizedPositionReadsAndSets) {
    Build();
    EXPECT_NEAR(scroll->normalizedPosition().y, 1, 1e-4f);  // at the top
    // Zero is the bottom of the list and one the top, so y is 800 * (1 - value).
    scroll->SetNormalizedPosition({0, 0});
    EXPECT_NEAR(y(), 800, 0.01f);
    scroll->SetNormalizedPosition({0, 0.5f});
    EXPECT_NEAR(y(), 400, 0.01f);
    // One report for each of the two sets, and none from building the view or reading the
    // position.
    ASSERT_EQ(positions.size(), 2u);
    EXPECT_NEAR(positions.back().y, 0.5f, 1e-4f);
}

TEST_F(ScrollRectTest, ShortListStaysAtTheTop) {
    // A 200 tall list in a 400 tall view has no range to scroll, so a drag either way leaves it at
    // 0.
    Build(200);
    scroll->movementType = Movement::Clamped;
    Vec2 start = Grab(kScreenCentre);
    Move(start + Vec2{0, 150});
    EXPECT_NEAR(y(), 0, 0.01f);
    Move(start - Vec2{0, 150});
    EXPECT_NEAR(y(), 0, 0.01f);
    Up(start);
}

}  // namespace
