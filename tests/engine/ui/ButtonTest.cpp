/*
 * Checks when a button clicks, what it shows while pressed, and how its click listeners behave
 * when they change things in the middle of a dispatch. Two buttons sit side by side on one canvas,
 * and each appends its letter to a shared string, so the string records which were clicked and in
 * what order. Tests drive the pointer in screen coordinates through the fixture's helpers. The
 * fixture's listeners are added first, so a button's letter comes before whatever a test's own
 * listeners append.
 */
#include "UITestKit.h"

#include "engine/core/Log.h"
#include "engine/ui/Button.h"

namespace {

using engine::Button;
using engine::Vec2;

// The canvas centre lies at (960, 540), and the buttons are placed 200 to either side of it. Being
// 200 wide, A covers x from 660 to 860 and B from 1060 to 1260, which leaves a gap between them.
constexpr Vec2 kA{760, 540};  // centre of button A
constexpr Vec2 kB{1160, 540};
constexpr Vec2 kNowhere{100, 100};

class ButtonTest : public uitest::UIFixture {
protected:
    void SetUp() override {
        engine::Canvas& canvas = MakeCanvas("Canvas");
        a = &MakeButton(canvas, "A", {-200, 0});
        b = &MakeButton(canvas, "B", {200, 0});
        a->onClick.Add([this] { clicks += "A"; });
        b->onClick.Add([this] { clicks += "B"; });
    }
    // The image gives the button an area for the pointer to hit, and both components share one
    // object, which is how a test can get from the button back to its image.
    Button& MakeButton(engine::Canvas& canvas, const std::string& name, Vec2 pos) {
        engine::Image& image = ImageBox(canvas, name, pos, {200, 200});
        return image.gameObject().AddComponent<Button>();
    }

    // These are plain pointers to components the engine owns, so a test that destroys a button
    // must not use its pointer afterwards.
    Button* a = nullptr;
    Button* b = nullptr;
    std::string clicks;
};

TEST_F(ButtonTest, ClicksOnlyWhenReleasedOverThePressedButton) {
    struct Gesture {
        const char* name;
        std::vector<Vec2> path;  // down at the first point, moves, up at the last
        const char* clicks;
    };
    const Gesture gestures[] = {
        {"tap", {kA}, "A"},
        {"press A, release on B", {kA, kB}, ""},
        {"press A, wander off and come back", {kA, kB, kNowhere, kA}, "A"},
        {"press outside, release on A", {kNowhere, kA}, ""},
        {"press A, release outside", {kA, kNowhere}, ""},
        {"small wobble on A", {kA, kA + Vec2{5, 5}}, "A"},
    };
    for (const Gesture& g : gestures) {
        SCOPED_TRACE(g.name);
        clicks.clear();
        Down(g.path.front());
        // Starts at the second point because the first was the press. A tap has one point, so it
        // is pressed and released there without a move.
        for (size_t i = 1; i < g.path.size(); ++i) {
            Move(g.path[i]);
        }
        EXPECT_EQ(clicks, "") << "no click before the release";
        Up(g.path.back());
        EXPECT_EQ(clicks, g.clicks);
    }
}

TEST_F(ButtonTest, DownAndUpInOneFrameClick) {
    // Both events are queued before a single frame runs, so the press and the release are handled
    // together and neither may be lost.
    engine.input().QueuePointerDown(kB);
    engine.input().QueuePointerUp(kB);
    Frame();
    EXPECT_EQ(clicks, "B");
}

TEST_F(ButtonTest, ClicksWhileTheGameIsPaused) {
    engine.SetTimeScale(0);
    Tap(kA);
    EXPECT_EQ(clicks, "A");
}

TEST_F(ButtonTest, NotInteractableDoesNothingButStillTakesThePointer) {
    a->SetInteractable(false);
    Tap(kA);
    EXPECT_EQ(clicks, "");
    // The disabled button is still what the pointer hits, so a tap on it cannot reach something
    // behind it.
    EXPECT_EQ(HitName(kA), "A");
    a->SetInteractable(true);
    Tap(kA);
    EXPECT_EQ(clicks, "A");
}

TEST_F(ButtonTest, TapOnAChildLabelClicksTheButton) {
    auto& label = Box(*a, "label", {0, 0}, {150, 60}).gameObject().AddComponent<engine::Text>("Go");
    // Makes the label itself the hit target, so that the click has to travel up from the child to
    // the button.
    label.raycastTarget = true;
    EXPECT_EQ(HitName(kA), "label");
    Tap(kA);
    EXPECT_EQ(clicks, "A");
}

// Reads, in its Update, whether a click already happened this frame.
struct ClickWatcher : engine::Component {
    const std::string* clicks = nullptr;
    std::vector<std::string> seen;
    void Update() override { seen.push_back(*clicks); }
};

TEST_F(ButtonTest, ClickRunsInTheReleaseFrameBeforeTheGamesUpdate) {
    engine.RegisterScene("Game", [this](engine::Scene& s) {
        // The pointer is set as soon as the component is made, because Update reads through it
        // without a null check.
        s.CreateObject("watcher").AddComponent<ClickWatcher>().clicks = &clicks;
    });
    engine.LoadSceneNow("Game");
    Frame();
    auto* watcher = engine.FindObjectOfType<ClickWatcher>();
    ASSERT_NE(watcher, nullptr);
    Down(kA);
    Up(kA);
    // The checks below index from the end, so two entries must exist: the press frame's and the
    // release frame's. Seeing "A" already in the latter means the click ran before that frame's
    // Update.
    ASSERT_GE(watcher->seen.size(), 2u);
    EXPECT_EQ(watcher->seen[watcher->seen.size() - 2], "");
    EXPECT_EQ(watcher->seen.back(), "A");
}

TEST_F(ButtonTest, PressTintsTheTargetGraphicWithoutChangingItsColour) {
    auto* image = a->gameObject().GetComponent<engine::Image>();
    image->SetColor({1, 0, 0, 1});
    Down(kA);
    // The drawn colour is the image's colour times the state tint: red is 1 * pressed.r, while
    // green and blue stay 0. The stored colour must not change, or repeated presses would darken
    // it further.
    EXPECT_EQ(image->drawColor(), (engine::Color{a->colors.pressed.r, 0, 0, 1}));
    EXPECT_EQ(image->color(), (engine::Color{1, 0, 0, 1}));
    Move(kNowhere);
    EXPECT_EQ(image->drawColor(), (engine::Color{1, 0, 0, 1}));
    Move(kA);
    EXPECT_TRUE(a->isPressed());
    Up(kA);
    EXPECT_FALSE(a->isPressed());
    EXPECT_EQ(image->drawColor(), (engine::Color{1, 0, 0, 1}));
    a->SetInteractable(false);
    EXPECT_EQ(image->stateTint(), a->colors.disabled);
}

TEST_F(ButtonTest, DestroyingTheButtonFromItsOwnClickIsSafe) {
    // Taken before the tap, as it is the only way left to ask about the button once it is
    // destroyed.
    engine::Weak<Button> weak(a);
    a->onClick.Add([this] { engine.Destroy(a->gameObject()); });
    a->onClick.Add([this] { clicks += "after"; });  // the rest of the dispatch still runs
    Tap(kA);
    EXPECT_EQ(clicks, "Aafter");
    EXPECT_FALSE(weak);
    // The pointer still sits where the button was; nothing dangles.
    Frame();
    Move(kA + Vec2{1, 0});
    Tap(kA);
    EXPECT_EQ(clicks, "Aafter");
    EXPECT_EQ(HitName(kA), "");
    Tap(kB);
    EXPECT_EQ(clicks, "AafterB");
}

TEST_F(ButtonTest, DeactivatingTheButtonWhilePressedCancelsTheClick) {
    Down(kA);
    a->gameObject().SetActive(false);
    // The release comes while the object is inactive. Reactivating it afterwards must bring back
    // neither the click nor the pressed state.
    Up(kA);
    a->gameObject().SetActive(true);
    EXPECT_EQ(clicks, "");
    EXPECT_FALSE(a->isPressed());
}

TEST_F(ButtonTest, ListenersAddedOrRemovedDuringAClickTakeEffectAfterIt) {
    int extra = 0;
    engine::ListenerId self = 0;
    // The listener captures its id by reference because the id is only known once Add has
    // returned, which is before any tap can run it.
    self = b->onClick.Add([&] {
        b->onClick.Remove(self);
        b->onClick.Add([&] { ++extra; });
    });
    Tap(kB);
    EXPECT_EQ(clicks, "B");
    EXPECT_EQ(extra, 0);
    Tap(kB);
    EXPECT_EQ(clicks, "BB");
    EXPECT_EQ(extra, 1);
    // What remains is the fixture's listener and the one added during the first tap. The removed
    // id is no longer known, so removing it again returns false.
    EXPECT_EQ(b->onClick.count(), 2u);
    EXPECT_FALSE(b->onClick.Remove(self));
}

TEST_F(ButtonTest, AThrowingListenerIsLoggedAndTheOthersRun) {
    engine::LogCapture log;
    a->onClick.Add([] { throw std::runtime_error("boom"); });
    a->onClick.Add([this] { clicks += "!"; });
    Tap(kA);
    EXPECT_EQ(clicks, "A!");
    EXPECT_TRUE(log.Contains("boom"));
}

}  // namespace
