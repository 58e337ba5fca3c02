/*
 * Plays a scripted pointer over 2D colliders and compares the events their recorders hear with an
 * expected journal. Down, Hold and Up take world positions, queue pointer input in screen pixels
 * and run a frame for each, so a press, its drags and its release normally reach the engine in
 * separate frames. Take hands over what was heard so far and empties the journal, so each call
 * closes one phase of a test. The last test puts a modal panel over the scene, which cuts the
 * colliders off from the pointer.
 */
#include "PhysicsTestKit.h"

#include "engine/ui/ModalPanel.h"

namespace {

using engine::RigidbodyType2D;
using physicstest::Journal;
using physicstest::PhysicsFixture;
using physicstest::Recorder;
using physicstest::Vec2;
using physicstest::Vec3;

// The default screen is 1920 x 1080 and the camera shows 10 units of height: 108 pixels per unit.
class Pointer2DTest : public PhysicsFixture {
protected:
    // The camera stands at z -10, so of two colliders under the pointer the one with the smaller z
    // is nearer to it.
    Pointer2DTest() {
        engine::GameObject& cam = Object("Main Camera", {0, 0, -10});
        cam.SetTag("MainCamera");
        cam.AddComponent<engine::Camera>();
    }

    // World {1, 1} becomes screen {1068, 648}: y grows upwards in both.
    static Vec2 Screen(Vec2 world) { return {960 + world.x * 108, 540 + world.y * 108}; }
    void Down(Vec2 world) {
        engine.input().QueuePointerDown(Screen(world));
        engine.StepFrames(1);
    }
    // One move and one frame per turn, so holding a pressed object for three frames yields three
    // drags.
    void Hold(Vec2 world, int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            engine.input().QueuePointerMove(Screen(world));
            engine.StepFrames(1);
        }
    }
    void Up(Vec2 world) {
        engine.input().QueuePointerUp(Screen(world));
        engine.StepFrames(1);
    }
};

TEST_F(Pointer2DTest, PressDragAndRelease) {
    struct Case {
        const char* name;
        Vec2 releaseAt;
        Journal heard;
    };
    const Case cases[] = {
        {"released over itself",
         {0.3f, 0},
         {"box.down", "box.drag", "box.drag", "box.drag", "box.upAsButton", "box.up"}},
        {"released elsewhere", {3, 3}, {"box.down", "box.drag", "box.drag", "box.drag", "box.up"}},
        {"released over another collider in front",
         {2, 0},
         {"box.down", "box.drag", "box.drag", "box.drag", "box.up"}},
    };
    // The box reaches 2.5 units to each side but only 0.5 up, so the drag to {1, 1} leaves it. The
    // release at {2, 0} is still inside it, yet "other" at z -1 is in front there: the box gets
    // its up without upAsButton, and "other" hears nothing because it was not pressed.
    Record(BoxAt("box", {0, 0}, {5, 1}));
    Record(BoxAt("other", {2, 0, -1}));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Down({0, 0});
        Hold({1, 1}, 3);  // dragged off the collider: drags go on
        Up(c.releaseAt);
        EXPECT_EQ(Take(), c.heard);
        Hold({0, 0}, 2);  // no button: nothing
        EXPECT_TRUE(Take().empty());
    }
}

TEST_F(Pointer2DTest, TheFrontMostColliderIsPressed) {
    struct Case {
        const char* name;
        float zFirst;
        float zSecond;
        const char* pressed;
    };
    const Case cases[] = {
        {"nearer the camera", 0, -1, "second"},
        {"nearer the camera, made first", -1, 0, "first"},
        {"same depth: the later one", 0, 0, "second"},
    };
    // Both shapes cover {0.4, 0}, so depth alone decides, and the order of creation where depths
    // are equal.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Record(BoxAt("first", {0, 0, c.zFirst}, {2, 2}));
        Record(BallAt("second", {0.5f, 0, c.zSecond}));
        Down({0.4f, 0});
        Up({0.4f, 0});
        EXPECT_EQ(Take(), (Journal{std::string(c.pressed) + ".down", std::string(c.pressed) + ".upAsButton",
                                   std::string(c.pressed) + ".up"}));
        // The pair must go before the next case, or its colliders would still lie under the
        // pointer.
        Clear();
    }
}

TEST_F(Pointer2DTest, ATapWithinOneFrameAndUIAboveDoNotLoseEvents) {
    Record(BoxAt("box", {0, 0}));
    engine.input().SetUIHitTest([](Vec2) { return true; });  // a UI control covers the whole screen
    // Press and release are queued before a single frame runs, so both must be handled in it, in
    // order and with no drag between.
    engine.input().QueuePointerDown(Screen({0, 0}));
    engine.input().QueuePointerUp(Screen({0, 0}));
    engine.StepFrames(1);
    EXPECT_EQ(Take(), (Journal{"box.down", "box.upAsButton", "box.up"}));
}

TEST_F(Pointer2DTest, EventsGoToTheBodysObjectAndSkipIgnoredLayers) {
    // The only collider here sits on the child, and both objects record. The journal names the
    // parent alone: the object with the rigidbody receives the events, not the one with the
    // collider.
    engine::GameObject& body = Object("body", {0, 0});
    Body(body, RigidbodyType2D::Kinematic);
    Record(body);
    engine::GameObject& part = body.CreateChild("part");
    part.AddComponent<engine::BoxCollider2D>();
    Record(part);
    // At z -5 this is the nearest thing to the camera at x 3, so only its layer lets the press
    // through to "behind" at z 5.
    engine::GameObject& ignored = BoxAt("ignored", {3, 0, -5});
    ignored.SetLayer(engine::PhysicsWorld::kIgnoreRaycastLayer);
    Record(ignored);
    Record(BoxAt("behind", {3, 0, 5}));
    Down({0, 0});
    Up({0, 0});
    Down({3, 0});
    Up({3, 0});
    EXPECT_EQ(Take(), (Journal{"body.down", "body.upAsButton", "body.up", "behind.down", "behind.upAsButton",
                               "behind.up"}));
}

// A tool that swaps its colliders while held, and components that come and go.
TEST_F(Pointer2DTest, ThePressedObjectKeepsItsEventsWhateverItsCollidersDo) {
    engine::GameObject& tool = Object("tool", {0, 0});
    auto& box = tool.AddComponent<engine::BoxCollider2D>(Vec2{2, 2});
    auto& tip = tool.AddComponent<engine::CircleCollider2D>(0.2f);
    tip.SetEnabled(false);
    Recorder& onTool = Record(tool);
    // The swap happens inside the press event itself, so the collider that was hit is already
    // disabled when the first drag is due.
    onTool.then = [&](const std::string& call, engine::Collider2D*) {
        if (call == "down") {
            box.SetEnabled(false);
            tip.SetEnabled(true);
        }
    };
    // {0.8, 0.8} is inside the 2 x 2 box but well outside the tip's radius of 0.2. After the swap
    // the pointer is over neither collider, and the drags still arrive.
    Down({0.8f, 0.8f});
    Hold({0.8f, 0.8f}, 2);
    // The tip was not the collider pressed, but it belongs to the pressed object, and that is
    // enough for upAsButton.
    Up({0, 0.1f});  // over the tip
    EXPECT_EQ(Take(), (Journal{"tool.down", "tool.drag", "tool.drag", "tool.upAsButton", "tool.up"}));

    // Disabled listeners hear nothing; an object destroyed while held hears nothing more.
    box.SetEnabled(true);
    onTool.SetEnabled(false);
    Down({0, 0});
    Up({0, 0});
    EXPECT_TRUE(Take().empty());
    onTool.SetEnabled(true);
    // This replaces the swapping handler. The first drag destroys the tool, so the other two held
    // frames and the release add nothing to the journal.
    onTool.then = [&](const std::string& call, engine::Collider2D*) {
        if (call == "drag") {
            engine.Destroy(tool);
        }
    };
    Down({0, 0});
    Hold({0, 0}, 3);
    Up({0, 0});
    EXPECT_EQ(Take(), (Journal{"tool.down", "tool.drag"}));
}

TEST_F(Pointer2DTest, AListenerAddedByAPressHandlerHearsFromTheNextEventOn) {
    engine::GameObject& box = BoxAt("box", {0, 0});
    Recorder& first = Record(box);
    Recorder* added = nullptr;
    first.then = [&](const std::string& call, engine::Collider2D*) {
        // The null check keeps a later press from adding another recorder. The new one sits on the
        // same object, misses the down being delivered and hears the up of the next frame.
        if (call == "down" && added == nullptr) {
            added = &Record(box);
        }
    };
    Down({0, 0});
    Up({0, 0});
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->Count("down"), 0);
    EXPECT_EQ(added->Count("up"), 1);
    EXPECT_EQ(first.Count("up"), 1);
}

TEST_F(Pointer2DTest, NoCameraNoPresses) {
    Record(BoxAt("box", {0, 0}));
    // Without a camera a screen position has no place in the world, so the press finds no
    // collider.
    engine.DestroyImmediate(*engine.Find("Main Camera"));
    Down({0, 0});
    Up({0, 0});
    EXPECT_TRUE(Take().empty());
}

}  // namespace

namespace {

// The pause panel over a level: the food under it cannot be picked up or dragged while it shows.
TEST_F(Pointer2DTest, AnOpenModalPanelStopsEventsToCollidersBeneathIt) {
    Record(BoxAt("food", {0, 0}, {2, 2}));
    engine::GameObject& panel = engine.CreateObject("暂停界面");
    panel.AddComponent<engine::ModalPanel>();
    Down({0, 0});
    Hold({1, 1}, 3);
    Up({0, 0});
    EXPECT_TRUE(Take().empty()) << "nothing beneath an open panel hears the pointer";

    // Closed again: the game takes the pointer as before.
    panel.SetActive(false);
    Down({0, 0});
    Up({0, 0});
    EXPECT_EQ(Take(), (Journal{"food.down", "food.upAsButton", "food.up"}));

    // A panel that opens during a drag ends it: the item hears its release and nothing more.
    Down({0, 0});
    Hold({0.5f, 0});
    // The panel opens with the button still down. The food gets one up and no upAsButton; the two
    // held frames add no drag, and the real release afterwards adds no second up.
    panel.SetActive(true);
    Hold({1, 0}, 2);
    Up({1, 0});
    EXPECT_EQ(Take(), (Journal{"food.down", "food.drag", "food.up"}));
}

}  // namespace
