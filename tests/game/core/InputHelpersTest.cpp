/*
 * Feeds simulated pointer and finger input to a small canvas and checks three input helpers: a
 * listener that hands pointer events to assignable handlers, a relay that passes an item's drag on
 * to the scroll list above it, and a query telling whether the current touches are on UI. A box
 * placed at {0, 0} on the canvas is hit at {960, 540}, which is why the taps and drags on it start
 * there.
 */
#include <gtest/gtest.h>

#include "engine/ui/ScrollRect.h"
#include "game/core/CheckClickUIObj.h"
#include "game/core/EventTriggerListener.h"
#include "game/core/GDragEventDispatcher.h"
#include "tests/engine/ui/UITestKit.h"

namespace {

using engine::Vec2;

class InputHelpersTest : public uitest::UIFixture {};

TEST_F(InputHelpersTest, OneListenerPerObjectAndEachHandlerGetsItsObject) {
    engine::Canvas& canvas = MakeCanvas("Canvas");
    engine::Image& item = ImageBox(canvas, "item", {0, 0}, {200, 200});
    EventTriggerListener& listener = EventTriggerListener::Get(item.gameObject());
    // Asking again must return the same listener; a second one would not carry the handlers set on
    // the first.
    EXPECT_EQ(&EventTriggerListener::Get(item.gameObject()), &listener);

    std::vector<std::string> got;
    listener.onClick = [&](engine::GameObject& go) { got.push_back("first click on " + go.name()); };
    listener.onClick = [&](engine::GameObject& go) { got.push_back("click on " + go.name()); };  // replaces
    listener.onDown = [&](engine::GameObject&) { got.push_back("down"); };
    listener.onUp = [&](engine::GameObject&) { got.push_back("up"); };
    Frame();
    Tap({960, 540});
    EXPECT_EQ(got, (std::vector<std::string>{"down", "up", "click on item"}));
    got.clear();
    Tap({100, 100});  // beside it: nothing
    EXPECT_TRUE(got.empty());
}

TEST_F(InputHelpersTest, DraggingAnItemScrollsTheListAndTheItemIgnoresRaycastsMeanwhile) {
    engine::Canvas& canvas = MakeCanvas("Canvas");
    engine::Image& frame = ImageBox(canvas, "scroll", {0, 0}, {400, 400});
    auto& scroll = frame.gameObject().AddComponent<engine::ScrollRect>();
    engine::RectTransform& content = engine::CreateUIChild(frame.gameObject(), "content");
    content.SetAnchors({0.5f, 1}, {0.5f, 1});
    content.SetPivot({0.5f, 1});
    content.SetSizeDelta({400, 1200});
    scroll.content = &content;
    scroll.horizontal = false;
    scroll.inertia = false;
    // The content is 1200 tall, so its centre lies 600 below its top and an item 400 above that
    // centre is 200 below the top. That is the middle of the 400-tall view, where the pointer goes
    // down.
    engine::Image& item = ImageBox(content, "item", {0, 400}, {300, 300});  // 200 below the list's top
    auto& relay = item.gameObject().AddComponent<GDragEventDispatcher>();
    // The item takes drags itself (a click listener alone would let them through to the list).
    Frame();
    ASSERT_EQ(relay.anotherScrollView.Get(), &scroll);
    ASSERT_EQ(relay.thisRaycast.Get(), &item);

    EXPECT_EQ(HitName({960, 540}), "item");
    const float before = content.anchoredPosition().y;
    Down({960, 540});
    Move({960, 560});
    Move({960, 640});
    EXPECT_FALSE(item.raycastTarget) << "during the drag";
    // The pointer travels 100 in all. Asking for more than 50 leaves room for movement used up
    // before the drag begins.
    EXPECT_GT(content.anchoredPosition().y, before + 50) << "the list follows the finger";
    Up({960, 640});
    EXPECT_TRUE(item.raycastTarget);
}

TEST_F(InputHelpersTest, AnItemWithNoScrollViewAbovePassesNothingOn) {
    engine::Canvas& canvas = MakeCanvas("Canvas");
    engine::Image& item = ImageBox(canvas, "item", {0, 0}, {300, 300});
    auto& relay = item.gameObject().AddComponent<GDragEventDispatcher>();
    Frame();
    EXPECT_EQ(relay.anotherScrollView.Get(), nullptr);
    // With no list to pass the drag to, the relay must still get through it and leave the item
    // open to raycasts afterwards.
    Drag({960, 540}, {960, 700});
    EXPECT_TRUE(item.raycastTarget);
}

}  // namespace

namespace {

// A game field asks whether the fingers are on buttons before it acts on a touch.
TEST_F(InputHelpersTest, TheTouchTableNeverFailsAndATapOnAButtonNeverReachesTheScene) {
    // One finger decides by itself, while two count as on UI only when both are on the button. A
    // single finger on the field is enough to let the touch through to the scene, whichever finger
    // it is.
    engine::Canvas& canvas = MakeCanvas("Canvas");
    ImageBox(canvas, "button", {0, 0}, {200, 200});
    Frame();
    const Vec2 onButton{960, 540};
    const Vec2 onField{200, 200};
    struct Case {
        std::vector<Vec2> fingers;
        bool onUI;
    } cases[] = {
        {{}, false},
        {{onField}, false},
        {{onButton}, true},  // no second finger to ask about: leave the scene alone
        {{onButton, onButton}, true},
        {{onButton, onField}, false},
        {{onField, onButton}, false},
        {{onField, onField}, false},
    };
    for (const Case& c : cases) {
        for (std::size_t i = 0; i < c.fingers.size(); ++i) {
            // The first finger goes in as the main pointer and the second as finger 1, matching
            // the two releases queued below.
            if (i == 0) {
                engine.input().QueuePointerDown(c.fingers[0]);
            } else {
                engine.input().QueueFingerDown(static_cast<int>(i), c.fingers[i]);
            }
        }
        Frame();
        EXPECT_EQ(CheckClickUIObj::CheckIsClickUIObj(), c.onUI) << c.fingers.size() << " fingers";
        // Both releases are queued whatever the case pressed, and the touch count must be back to
        // 0 before the next case, or leftover fingers would change its answer.
        engine.input().QueuePointerUp(onField);
        engine.input().QueueFingerUp(1);
        Frame();
        Frame();
        ASSERT_EQ(engine.input().touchCount(), 0);
    }
}

}  // namespace
