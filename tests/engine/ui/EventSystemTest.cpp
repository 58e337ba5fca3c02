/*
 * Checks how pointer input becomes events on UI objects: which object hears them, in what order,
 * and how they climb to parents. Most tests fill an object's listener slots with closures that
 * write "object.event" into a journal, move the pointer with the fixture's helpers, then take the
 * journal and compare it whole. Taking it also empties it, so each comparison covers just the
 * events since the last one. Boxes are placed relative to the canvas centre, which is (960, 540)
 * on the screen.
 */
#include "UITestKit.h"

#include "engine/ui/Button.h"
#include "engine/ui/EventListener.h"
#include "engine/ui/EventSystem.h"

namespace {

using engine::EventListener;
using engine::PointerEventData;
using engine::Vec2;

class EventSystemTest : public uitest::UIFixture {
protected:
    // Every slot of the object's listener writes "<object>.<event>" into the journal.
    EventListener& Listen(engine::Component& on) {
        // All slots are filled, so this object handles every event listed here itself. Tests about
        // events climbing to a parent leave slots empty instead.
        EventListener& l = EventListener::Get(on.gameObject());
        std::string n = on.gameObject().name();
        // The object's name is copied into each closure, which outlives this call. The event name
        // may stay a bare pointer because the callers pass string literals.
        auto note = [this, n](const char* what) {
            return [this, n, what](const PointerEventData&) { journal.push_back(n + "." + what); };
        };
        l.onPointerDown = note("down");
        l.onPointerUp = note("up");
        l.onClick = note("click");
        l.onPointerEnter = note("enter");
        l.onPointerExit = note("exit");
        l.onSelect = note("select");
        l.onDeselect = note("deselect");
        l.onBeginDrag = note("beginDrag");
        l.onDrag = note("drag");
        l.onEndDrag = note("endDrag");
        return l;
    }
    std::vector<std::string> Take() { return std::exchange(journal, {}); }

    // The base class is built before this member, so its helper can already be called here.
    engine::Canvas* canvas = &MakeCanvas("Canvas");
    std::vector<std::string> journal;
};

using Journal = std::vector<std::string>;

TEST_F(EventSystemTest, OnePersistentEventSystemIsMadeAndIsCurrent) {
    engine::EventSystem* es = engine::EventSystem::current();
    ASSERT_NE(es, nullptr);
    EXPECT_EQ(es->gameObject().name(), "EventSystem");
    EXPECT_TRUE(es->gameObject().scene().persistent());
    // A second one (a scene's own) waits while the first lives.
    auto& second = engine.CreateObject("Another").AddComponent<engine::EventSystem>();
    EXPECT_EQ(engine::EventSystem::current(), es);
    // Disabling the current system hands the role to the one that was waiting; nothing needs to be
    // destroyed for that.
    es->SetEnabled(false);
    EXPECT_EQ(engine::EventSystem::current(), &second);
}

TEST_F(EventSystemTest, ListenerSlotsHearATapInOrder) {
    Listen(ImageBox(*canvas, "a", {0, 0}, {200, 200}));
    Tap({960, 540});
    EXPECT_EQ(Take(), (Journal{"a.enter", "a.select", "a.down", "a.up", "a.click"}));
    Tap({100, 100});  // elsewhere: leaving and deselecting
    EXPECT_EQ(Take(), (Journal{"a.exit", "a.deselect"}));
}

TEST_F(EventSystemTest, EnterAndExitFollowThePointerThroughTheHierarchy) {
    auto& a = ImageBox(*canvas, "a", {-300, 0}, {300, 300});
    auto& inner = ImageBox(a, "inner", {0, 0}, {100, 100});
    auto& b = ImageBox(*canvas, "b", {300, 0}, {300, 300});
    for (engine::Component* c : {static_cast<engine::Component*>(&a), static_cast<engine::Component*>(&inner),
                                 static_cast<engine::Component*>(&b)}) {
        // Only the enter and exit slots are filled, which keeps clicks and selection out of the
        // journal. The slots also take callables without a parameter.
        EventListener& l = EventListener::Get(c->gameObject());
        std::string n = c->gameObject().name();
        l.onPointerEnter = [this, n] { journal.push_back(n + ".enter"); };
        l.onPointerExit = [this, n] { journal.push_back(n + ".exit"); };
    }
    struct Step {
        Vec2 to;
        Journal heard;
        const char* hovered;
    };
    // In screen x, a covers 510 to 810, inner 610 to 710, and b 1110 to 1410. The first step, at
    // 780, is therefore inside a but beside inner. Going from inner straight to b leaves the child
    // first, then its parent, and only then enters b.
    const Step steps[] = {
        {{960 - 300 + 120, 540}, {"a.enter"}, "a"},
        {{960 - 300 + 121, 540}, {}, "a"},             // moving inside: nothing
        {{960 - 300, 540}, {"inner.enter"}, "inner"},  // into a child: the parent stays entered
        {{960 - 300 + 100, 540}, {"inner.exit"}, "a"},
        {{960 - 300, 540}, {"inner.enter"}, "inner"},
        {{960 + 300, 540}, {"inner.exit", "a.exit", "b.enter"}, "b"},
        {{960, 1000}, {"b.exit"}, ""},
    };
    for (size_t i = 0; i < std::size(steps); ++i) {
        SCOPED_TRACE(i);
        Move(steps[i].to);
        EXPECT_EQ(Take(), steps[i].heard);
        engine::GameObject* h = engine::EventSystem::current()->hovered();
        EXPECT_EQ(h != nullptr ? h->name() : "", steps[i].hovered);
    }
    // Hiding what is under a still pointer counts as leaving it.
    Move({960 + 300, 540});
    // Drops the enter event of b, so that the next check sees only what hiding it causes.
    Take();
    b.gameObject().SetActive(false);
    Frame();
    EXPECT_EQ(Take(), Journal{});  // an inactive object gets no calls, its exit included
    EXPECT_EQ(engine::EventSystem::current()->hovered(), nullptr);
}

TEST_F(EventSystemTest, EmptySlotsLetEventsGoUpToTheParents) {
    auto& parent = ImageBox(*canvas, "parent", {0, 0}, {400, 400});
    Listen(parent);
    auto& child = ImageBox(parent, "child", {0, 0}, {100, 100});
    // The click slot is the only one filled on the child, so every other event has to look further
    // up.
    EventListener::Get(child.gameObject()).onClick = [this] { journal.push_back("child.click"); };

    Tap({960, 540});
    Journal heard = Take();
    // The child takes the click; the press, release and selection go up to the parent.
    EXPECT_EQ(heard, (Journal{"parent.enter", "parent.select", "parent.down", "parent.up", "child.click"}));

    // A drag from the child goes to the parent's drag slots and cancels the child's click, even when
    // the pointer comes back to the child before the release.
    Down({960, 540});
    // 40 pixels pass the drag threshold yet stay over the child, whose half width is 50. The click
    // is thus lost to the drag and not to leaving the child.
    Move({960 + 40, 540});
    Move({960, 540});
    Up({960, 540});
    EXPECT_EQ(Take(), (Journal{"parent.down", "parent.beginDrag", "parent.drag", "parent.drag", "parent.up",
                               "parent.endDrag"}));
}

TEST_F(EventSystemTest, DragBeginsPastTheThresholdAndMovesEveryFrame) {
    auto& box = ImageBox(*canvas, "box", {0, 0}, {600, 600});
    EventListener& l = Listen(box);
    std::vector<Vec2> deltas;
    // Replaces the journal slot, so drag calls are counted in deltas and do not appear in the
    // journal comparisons below.
    l.onDrag = [&](const PointerEventData& d) {
        deltas.push_back(d.delta);
        EXPECT_TRUE(d.dragging);
        EXPECT_EQ(d.pressPosition, (Vec2{960, 540}));
    };
    // Read from the event system so that the distances below stay just under and just over it,
    // whatever its value.
    float threshold = engine::EventSystem::current()->dragThreshold;
    Down({960, 540});
    Move({960 + threshold - 1, 540});
    // Clears the enter, select and down entries of the press.
    Take();
    EXPECT_TRUE(deltas.empty());
    Move({960 + threshold + 5, 540});
    EXPECT_EQ(Take(), Journal{"box.beginDrag"});
    ASSERT_EQ(deltas.size(), 1u);  // the first drag call comes in the same frame
    Frame();                       // no movement, no drag call
    Move({960 + threshold + 25, 540});
    ASSERT_EQ(deltas.size(), 2u);
    // The delta counts from the previous pointer position, not from the press: 25 - 5 = 20.
    EXPECT_EQ(deltas[1], (Vec2{20, 0}));
    Up({960 + threshold + 25, 540});
    // The object dragged was also the one pressed: it still clicks.
    EXPECT_EQ(Take(), (Journal{"box.up", "box.click", "box.endDrag"}));
}

TEST_F(EventSystemTest, SelectionAndUpdateSelected) {
    auto& a = ImageBox(*canvas, "a", {-300, 0}, {200, 200});
    auto& b = ImageBox(*canvas, "b", {300, 0}, {200, 200});
    int updates = 0;
    EventListener::Get(a.gameObject()).onUpdateSelected = [&] { ++updates; };
    EventListener::Get(a.gameObject()).onSelect = [this] { journal.push_back("a.select"); };
    EventListener::Get(b.gameObject()).onSelect = [this] { journal.push_back("b.select"); };
    EventListener::Get(a.gameObject()).onDeselect = [this] { journal.push_back("a.deselect"); };

    engine::EventSystem* es = engine::EventSystem::current();
    Tap({660, 540});
    EXPECT_EQ(es->selected(), &a.gameObject());
    // The tap itself runs frames in which the object may already be selected, so only the growth
    // over the next three frames is compared, one call for each.
    int before = updates;
    engine.StepFrames(3);
    EXPECT_EQ(updates - before, 3);
    Tap({1260, 540});
    EXPECT_EQ(es->selected(), &b.gameObject());
    // The old object is told it lost the selection before the new one is told it gained it.
    EXPECT_EQ(Take(), (Journal{"a.select", "a.deselect", "b.select"}));
    es->SetSelected(nullptr);
    EXPECT_EQ(es->selected(), nullptr);
}

TEST_F(EventSystemTest, SlotMayReplaceItselfWhileRunning) {
    auto& box = ImageBox(*canvas, "box", {0, 0}, {200, 200});
    EventListener& l = EventListener::Get(box.gameObject());
    l.onClick = [&] {
        journal.push_back("first");
        // Overwrites the slot whose closure is still running. The first tap must finish with the
        // old closure, and only the second may hear the new one.
        l.onClick = [this] { journal.push_back("second"); };
    };
    Tap({960, 540});
    Tap({960, 540});
    EXPECT_EQ(Take(), (Journal{"first", "second"}));
    l.onClick = nullptr;
    EXPECT_FALSE(l.Handles(engine::UIEvent::PointerClick));
}

TEST_F(EventSystemTest, CustomHandlerComponentsAreCalled) {
    // A component takes part by deriving from the handler interface as well; no listener is needed
    // on the object.
    struct Tapper : engine::Component, engine::PointerClickHandler {
        int taps = 0;
        Vec2 where;
        void OnPointerClick(const PointerEventData& d) override {
            ++taps;
            where = d.position;
        }
    };
    auto& box = ImageBox(*canvas, "box", {0, 0}, {200, 200});
    Tapper& t = box.gameObject().AddComponent<Tapper>();
    Tap({970, 530});
    EXPECT_EQ(t.taps, 1);
    EXPECT_EQ(t.where, (Vec2{970, 530}));
    // Nothing else on the box handles the click, so the count simply stays at 1.
    t.SetEnabled(false);  // a disabled handler is passed by
    Tap({970, 530});
    EXPECT_EQ(t.taps, 1);
}

TEST_F(EventSystemTest, AHandlerThatDestroysItsControlAtOnceEndsTheEventSafely) {
    struct Doomer : engine::Component, engine::PointerDownHandler {
        std::vector<std::string>* journal = nullptr;
        bool destroy = false;
        void OnPointerDown(const PointerEventData&) override {
            // The journal entry has to come first: destroying the object at once also ends this
            // component, so its members must not be touched after that call.
            journal->push_back(destroy ? "destroyer" : "after");
            if (destroy) {
                engine().DestroyImmediate(gameObject());
            }
        }
    };
    auto& box = ImageBox(*canvas, "box", {0, 0}, {200, 200});
    engine::Weak<engine::GameObject> control(box.gameObject());
    // The destroying handler is added first and so is called first. The second one would write
    // "after" if the event went on to the object's remaining handlers.
    for (bool destroy : {true, false}) {
        Doomer& d = box.gameObject().AddComponent<Doomer>();
        d.journal = &journal;
        d.destroy = destroy;
    }
    Tap({960, 540});
    // The whole object is gone within the tap, and the single journal entry shows that the second
    // handler was never reached.
    EXPECT_FALSE(control);
    EXPECT_EQ(Take(), Journal{"destroyer"});
}

}  // namespace
