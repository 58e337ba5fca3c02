/*
 * Checks the component that shows a figure on a game object and reports when its animations end.
 * Loading builds one child sprite per part; Play then lets stepped frames advance the pose, while
 * ShowFrozen and PoseAt set a pose without running it. Completion listeners write the animation's
 * name and the frame number into a list, and at 60 frames a second the tests compare that list
 * with frames worked out by hand. Much of the rest concerns what a listener may do during the
 * event, and what happens when time stands still, data is absent, or the figure, its object or its
 * system goes away. A figure needs a live figure system when it is created, which the fixture
 * provides and the last two tests manage themselves.
 */
#include "engine/anim/FigureSystem.h"
#include "engine/anim/SkeletonFigure.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/engine/anim/AnimTestSupport.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

using engine::Color;
using engine::GameObject;
using engine::LogCapture;
using engine::SkeletonFigure;
using engine::SpriteRenderer;
using engine::Weak;
using engine::test::ExpectSameView;
using engine::test::ViewPart;

// Adds a recorder of completions to the shared animation fixture. The list serves all figures of a
// test, so tests that run several cases clear it between them.
class SkeletonFigureTest : public engine::test::AnimTest {
protected:
    /// Records every completion as "<animation>@<frame>".
    std::vector<std::string> events;
    // Returns the listener's handle so that a test can remove it again. The tag is captured by
    // value because the listener outlives this call; it tells recorders apart when several write
    // to the same list. The frame number is read when the event fires, not when the listener is
    // added.
    int Record(SkeletonFigure& f, std::string tag = "") {
        return f.AddCompleteListener([this, tag](SkeletonFigure&, const std::string& anim) {
            events.push_back(tag + anim + "@" + std::to_string(engine.time().frameCount));
        });
    }
};

TEST_F(SkeletonFigureTest, PartsAreChildSpritesInFileOrderPosedByTheirBones) {
    GameObject& holder = engine.CreateObject("tube");
    holder.CreateChild("button");  // made by the scene before the figure wakes
    SkeletonFigure& fig = holder.AddComponent<SkeletonFigure>("Figures/Sample");
    ASSERT_NE(fig.figure(), nullptr);
    // Three parts and the button. The button was there first but is expected last, so the parts
    // are placed ahead of children the object already had.
    ASSERT_EQ(holder.childCount(), 4u);
    const char* names[] = {"body", "hand", "badge", "button"};
    // Draw order is separate from child order: the hand is the second child but has order 2, which
    // puts it above the badge with 1.
    const int orders[] = {0, 2, 1};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(holder.child(static_cast<size_t>(i))->name(), names[i]);
    }
    // Stops at 3 because the fourth child is the plain button, which has no sprite to look at.
    for (int i = 0; i < 3; ++i) {
        auto* r = holder.child(static_cast<size_t>(i))->GetComponent<SpriteRenderer>();
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->orderInLayer, orders[i]);
        EXPECT_EQ(r->sortingOrder, 0);
    }
    EXPECT_EQ(fig.PartObject("hand"), holder.child(1));
    EXPECT_EQ(fig.PartObject("nobody"), nullptr);

    // Setup pose: body bone at (0, 1); the arm 0.5 to the right turned 90°; the hand 1 along the arm.
    engine::test::PartView hand = ViewPart(fig, "hand");
    EXPECT_NEAR(hand.position.x, 0.5, 1e-5);
    // The height adds up from the body bone's 1 and the hand's 1 along an arm that points up; the
    // 0.5 to the right comes from the arm bone.
    EXPECT_NEAR(hand.position.y, 2, 1e-5);
    EXPECT_NEAR(hand.euler.z, 90, 1e-3);
    EXPECT_EQ(hand.texture, "Figures/Sample/hand");
    EXPECT_FLOAT_EQ(hand.tint.a, 0.5f);
    auto* body = fig.PartObject("body")->GetComponent<SpriteRenderer>();
    EXPECT_FLOAT_EQ(body->sprite.pivot.y, 0);
    EXPECT_FALSE(ViewPart(fig, "badge").shown);  // hidden in its setup

    fig.SetSortingOrder(12);
    EXPECT_EQ(fig.sortingOrder(), 12);
    // The sorting order belongs to the figure as a whole and is copied to each part, leaving the
    // order within the figure alone.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(holder.child(static_cast<size_t>(i))->GetComponent<SpriteRenderer>()->sortingOrder, 12);
    }
    // Moving the figure's object carries the parts.
    holder.transform().SetPosition({10, 0, 0});
    EXPECT_NEAR(fig.PartObject("hand")->transform().position().x, 10.5, 1e-5);
}

// A completion is due after duration times count, on one exact frame. "Wave" lasts 30 frames, so
// three plays end on frame 90 after the start, and its own count of two ends on frame 60.
TEST_F(SkeletonFigureTest, PlayCountsCompleteAfterTheLastPlayOnTheExactFrame) {
    struct Case {
        const char* anim;
        int count;
        long long frame;  // frames after the one it was started in; 0: never
    };
    const Case cases[] = {
        {"Step", 1, 120},                     // 2 s once
        {"Step", -1, 120},                    // its own count: once
        {"Wave", 1, 30},                      // 0.5 s
        {"Wave", 3, 90},   {"Wave", -1, 60},  // its own count: twice
        {"Idle", -1, 0},                      // its own count: forever
        {"Idle", 0, 0},    {"Idle", 2, 120},  // a looping animation can still be played a set number of times
        {"Wave", -7, 60},                     // any negative count means its own
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.anim) + " x" + std::to_string(c.count));
        // The fixture lives through all the cases, so each starts with an empty list and a new
        // figure.
        events.clear();
        SkeletonFigure& fig = MakeFigure();
        Record(fig);
        // A few frames pass first, so the start is not frame 0 and the event's frame has to be
        // counted from the call to Play.
        engine.StepFrames(3);
        ASSERT_TRUE(fig.Play(c.anim, c.count));
        EXPECT_TRUE(fig.IsPlaying());
        EXPECT_EQ(fig.LastAnimationName(), c.anim);
        const long long start = engine.time().frameCount;
        if (c.frame == 0) {
            // Ten seconds without an event stand in for "forever".
            engine.StepFrames(600);
            EXPECT_TRUE(events.empty());
            EXPECT_TRUE(fig.IsPlaying());
        } else {
            // Stops one frame short, then takes the last step alone. For "Wave" three times that
            // means 89 frames without an event and the event on the 90th.
            engine.StepFrames(static_cast<int>(c.frame) - 1);
            EXPECT_TRUE(events.empty()) << "completed early";
            EXPECT_TRUE(fig.IsPlaying());
            engine.Step(1.0 / 60);
            EXPECT_EQ(events, (std::vector<std::string>{std::string(c.anim) + "@" +
                                                        std::to_string(start + c.frame)}));
            EXPECT_FALSE(fig.IsPlaying());
            // At the end the time rests on the full duration and does not wrap to 0, even after
            // several plays.
            EXPECT_FLOAT_EQ(fig.CurrentTime(), fig.Duration(c.anim));  // holds its last pose
            engine.StepFrames(200);
            EXPECT_EQ(events.size(), 1u) << "one event, after the last play only";
        }
        engine.Destroy(fig.gameObject());
        // Destroy takes effect at the end of a frame, so one more step clears the figure away
        // before the next case.
        engine.Step(1.0 / 60);
    }
}

TEST_F(SkeletonFigureTest, AnimationStartedDuringAFrameCountsFromTheNextFrame) {
    // Started from an Update, as game code does; the event comes the same number of frames later.
    struct Starter : engine::Component {
        SkeletonFigure* fig = nullptr;
        bool go = false;
        // Calls Play once and clears the flag; otherwise each frame would restart the animation
        // and it could not reach its end.
        void Update() override {
            if (go) {
                fig->Play("Wave", 1);
                go = false;
            }
        }
    };
    SkeletonFigure& fig = MakeFigure();
    auto& starter = engine.CreateObject("starter").AddComponent<Starter>();
    starter.fig = &fig;
    Record(fig);
    engine.StepFrames(5);
    starter.go = true;
    engine.Step(1.0 / 60);  // frame 6: started, shows its first pose
    // Still 0 at the end of the frame that started it: the rest of that frame does not count as
    // playing time. If it did, the event would come on frame 35.
    EXPECT_FLOAT_EQ(fig.CurrentTime(), 0);
    engine.StepFrames(30);
    // Started in frame 6 and 30 frames long: 6 + 30 = 36.
    EXPECT_EQ(events, (std::vector<std::string>{"Wave@36"}));
}

// A frozen figure, one posed by seconds and one played in the usual way must look the same at the
// same moment of the animation.
TEST_F(SkeletonFigureTest, FrozenProgressIsThePoseAtThatTime) {
    SkeletonFigure& frozen = MakeFigure("frozen");
    SkeletonFigure& timed = MakeFigure("timed");
    SkeletonFigure& played = MakeFigure("played");
    // "played" gets no recorder on purpose. It runs to its end during the later 100 frames, and
    // its event would spoil the final check that the list is empty.
    Record(frozen);
    Record(timed);

    struct Case {
        float progress;
        float seconds;
    };
    // Progress is a share of the 0.5 s duration: 0.2 is 0.1 s. Values outside 0..1 are clamped, so
    // 1.5 shows the end at 0.5 s and -1 the start. The order jumps back and forth, so a pose
    // cannot depend on the one shown before it.
    const Case cases[] = {{0.5f, 0.25f}, {0, 0}, {0.2f, 0.1f}, {1, 0.5f}, {1.5f, 0.5f}, {-1, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.progress);
        ASSERT_TRUE(frozen.ShowFrozen("Wave", c.progress));
        ASSERT_TRUE(timed.PoseAt("Wave", c.seconds));
        for (const char* part : {"body", "hand", "badge"}) {
            ExpectSameView(ViewPart(frozen, part), ViewPart(timed, part), part);
        }
        EXPECT_FALSE(frozen.IsPlaying());
        EXPECT_EQ(frozen.LastAnimationName(), "Wave");
        EXPECT_FLOAT_EQ(frozen.CurrentTime(), c.seconds);
    }

    // The frozen pose is what playing shows at that time: 15 frames into "Wave" is 0.25 s.
    frozen.ShowFrozen("Wave", 0.5f);
    played.Play("Wave", 1);
    engine.StepFrames(15);
    for (const char* part : {"body", "hand", "badge"}) {
        ExpectSameView(ViewPart(played, part), ViewPart(frozen, part), part);
    }
    // At 0.25 s the arm has turned 45° more: the hand's own sprite is back and the badge shows.
    engine::test::PartView hand = ViewPart(frozen, "hand");
    EXPECT_NEAR(hand.euler.z, 135, 1e-2);
    // The arm's end is at x = 0.5 and the hand lies 1 unit along 135°, which is -0.707 in x,
    // giving about -0.207.
    EXPECT_NEAR(hand.position.x, 0.5 - std::sqrt(0.5), 1e-5);
    EXPECT_EQ(hand.texture, "Figures/Sample/hand");
    EXPECT_FLOAT_EQ(hand.tint.a, 1);  // the animation keys its alpha
    EXPECT_TRUE(ViewPart(frozen, "badge").shown);
    // A tenth of 0.5 s is 0.05 s, early enough that the swapped hand picture is still up and the
    // badge still hidden.
    frozen.ShowFrozen("Wave", 0.1f);
    EXPECT_EQ(ViewPart(frozen, "hand").texture, "Figures/Sample/hand_wave");
    EXPECT_FALSE(ViewPart(frozen, "badge").shown);

    // Frozen figures stay put and report nothing.
    engine::test::PartView before = ViewPart(frozen, "hand");
    // More than three lengths of "Wave", so a frozen figure that secretly kept running would have
    // moved or reported an end.
    engine.StepFrames(100);
    ExpectSameView(ViewPart(frozen, "hand"), before, "still");
    EXPECT_TRUE(events.empty());
}

TEST_F(SkeletonFigureTest, FreezingOrStoppingAPlayingAnimationCancelsItsCompletion) {
    SkeletonFigure& fig = MakeFigure();
    Record(fig);
    fig.Play("Wave", 1);
    engine.StepFrames(10);
    // 0.9 is 0.45 s, three frames from the end. If freezing left the play running, the event would
    // fall well inside the next 60 frames.
    fig.ShowFrozen("Wave", 0.9f);
    engine.StepFrames(60);
    fig.Play("Wave", 1);
    engine.StepFrames(10);
    fig.Stop();
    // Read right after Stop, about ten frames into the animation, to show below that the time no
    // longer moves.
    float held = fig.CurrentTime();
    engine.StepFrames(60);
    EXPECT_TRUE(events.empty());
    EXPECT_FLOAT_EQ(fig.CurrentTime(), held);
    // Playing again restarts from the beginning.
    fig.Play("Wave", 1);
    engine.StepFrames(30);
    // The single event belongs to this last play. The full 30 frames it needs show that it did not
    // carry on from the stopped time.
    EXPECT_EQ(events.size(), 1u);
}

TEST_F(SkeletonFigureTest, ListenersAreAddedAndRemovedByHandle) {
    SkeletonFigure& fig = MakeFigure();
    // Just the first handle is kept, since it is the one removed below; "b:" must go on hearing
    // the event.
    int a = Record(fig, "a:");
    Record(fig, "b:");
    fig.RemoveCompleteListener(a);
    fig.RemoveCompleteListener(a);     // twice is harmless
    fig.RemoveCompleteListener(9999);  // unknown too
    fig.Play("Wave", 1);
    engine.StepFrames(30);
    EXPECT_EQ(events, (std::vector<std::string>{"b:Wave@30"}));
}

// Pins down the rules for changing the listener list during an event: removal counts at once, even
// for a listener whose turn has not come, while an added one waits for the next event.
TEST_F(SkeletonFigureTest, ListenersChangedDuringTheEventTakeEffectAsDocumented) {
    SkeletonFigure& fig = MakeFigure();
    std::vector<std::string> calls;
    // Declared before the listeners because the lambda reads them through references. By the time
    // the event fires both hold the handles returned further down.
    int first = 0;
    int second = 0;
    int late = 0;
    first = fig.AddCompleteListener([&](SkeletonFigure& f, const std::string&) {
        calls.push_back("first");
        f.RemoveCompleteListener(first);   // itself
        f.RemoveCompleteListener(second);  // a later one: not called in this event either
        late = f.AddCompleteListener([&](SkeletonFigure&, const std::string&) { calls.push_back("late"); });
    });
    second = fig.AddCompleteListener([&](SkeletonFigure&, const std::string&) { calls.push_back("second"); });
    fig.AddCompleteListener([&](SkeletonFigure&, const std::string&) { calls.push_back("third"); });

    fig.Play("Wave", 1);
    engine.StepFrames(30);
    // "second" was removed before its turn, and "late" was added too late to hear this event.
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "third"}));
    calls.clear();
    fig.Play("Wave", 1);
    engine.StepFrames(30);
    // "first" is gone by its own hand, and the newcomer is called after the older "third".
    EXPECT_EQ(calls, (std::vector<std::string>{"third", "late"}));
    // 0 is the value it started with, so this also shows that a real handle is not 0.
    EXPECT_NE(late, 0);
}

TEST_F(SkeletonFigureTest, AHandlerMayPlayTheNextAnimation) {
    // The finale's chain: when "Wave" ends play "Step" with its own count, then loop "Idle".
    SkeletonFigure& fig = MakeFigure();
    // Registered ahead of the chaining listener, so an ending is written down before the next
    // animation starts.
    Record(fig);
    fig.AddCompleteListener([](SkeletonFigure& f, const std::string& anim) {
        if (anim == "Wave") {
            f.Play("Step", -1);
        } else if (anim == "Step") {
            f.Play("Idle", 0);
        }
    });
    fig.Play("Wave", 1);
    engine.StepFrames(400);
    // "Step" starts within the event on frame 30 and takes 120 frames, so it ends on frame 150.
    // The remaining 250 frames belong to "Idle", which loops and adds no event.
    EXPECT_EQ(events, (std::vector<std::string>{"Wave@30", "Step@150"}));
    EXPECT_EQ(fig.LastAnimationName(), "Idle");
    EXPECT_TRUE(fig.IsPlaying());

    // Replaying the same animation from its own event repeats it, a full play each time.
    events.clear();
    SkeletonFigure& again = MakeFigure("again");
    int plays = 0;
    again.AddCompleteListener([&plays](SkeletonFigure& f, const std::string&) {
        // The first two endings replay and the third does not, which makes three plays, each
        // counted in full from the ending before it: 30, 60 and 90 frames after the start.
        if (++plays < 3) {
            f.Play("Wave", 1);
        }
    });
    // Added after the replaying listener, so it hears an ending when the next play has already
    // been started and must still be told the right name.
    Record(again);
    const long long start = engine.time().frameCount;
    again.Play("Wave", 1);
    engine.StepFrames(200);
    EXPECT_EQ(events, (std::vector<std::string>{"Wave@" + std::to_string(start + 30),
                                                "Wave@" + std::to_string(start + 60),
                                                "Wave@" + std::to_string(start + 90)}));
}

TEST_F(SkeletonFigureTest, AHandlerMayDestroyTheFigure) {
    SkeletonFigure& doomed = MakeFigure("doomed");
    SkeletonFigure& other = MakeFigure("other");
    Weak<SkeletonFigure> weak(doomed);
    // Watches a part as well, because the parts are child objects and have to go with their
    // figure.
    Weak<GameObject> hand(doomed.PartObject("hand"));
    doomed.AddCompleteListener(
        [this](SkeletonFigure& f, const std::string&) { engine.Destroy(f.gameObject()); });
    Record(doomed, "after:");  // the figure lives to the end of the frame: later handlers still hear it
    Record(other);
    doomed.Play("Wave", 1);
    // Plays twice, so it is halfway when the other figure is destroyed on frame 30, and its own
    // event is still to come on frame 60.
    other.Play("Wave", 2);
    engine.StepFrames(30);
    EXPECT_EQ(events, (std::vector<std::string>{"after:Wave@30"}));
    EXPECT_FALSE(weak);
    EXPECT_FALSE(hand);
    engine.StepFrames(30);
    EXPECT_EQ(events.back(), "Wave@60");  // the others go on
}

// Unlike Destroy, DestroyImmediate does not wait for the end of the frame. The figure and its list
// of listeners disappear while that list is being called, so the call must not touch the figure
// again afterwards.
TEST_F(SkeletonFigureTest, EvenAnImmediateDestroyInsideTheEventIsSurvived) {
    SkeletonFigure& doomed = MakeFigure("doomed");
    SkeletonFigure& other = MakeFigure("other");
    Weak<SkeletonFigure> weak(doomed);
    bool secondCalled = false;
    doomed.AddCompleteListener(
        [this](SkeletonFigure& f, const std::string&) { engine.DestroyImmediate(f.gameObject()); });
    doomed.AddCompleteListener([&](SkeletonFigure&, const std::string&) { secondCalled = true; });
    Record(other);
    doomed.Play("Wave", 1);
    other.Play("Wave", 1);
    engine.StepFrames(40);
    EXPECT_FALSE(weak);
    // The second listener went with the figure. After the deferred Destroy it would still have
    // been called.
    EXPECT_FALSE(secondCalled);
    // The other figure is due on the very same frame, so this also shows that the system's pass
    // over the figures survives losing one on the way.
    EXPECT_EQ(events, (std::vector<std::string>{"Wave@30"}));
}

TEST_F(SkeletonFigureTest, AFailingHandlerIsLoggedAndTheOthersStillRun) {
    LogCapture log;
    SkeletonFigure& fig = MakeFigure();
    // Registered first, so the recorder below is reached only if the exception is caught per
    // listener and does not leave the event.
    fig.AddCompleteListener([](SkeletonFigure&, const std::string&) { throw std::runtime_error("boom"); });
    Record(fig);
    fig.Play("Wave", 1);
    engine.StepFrames(30);
    EXPECT_EQ(events.size(), 1u);
    EXPECT_TRUE(log.Contains("figure Figures/Sample: a handler of the end of \"Wave\" failed: boom"));
}

// Time scales stretch or stop the play, and an inactive object or disabled component holds it
// until it returns.
TEST_F(SkeletonFigureTest, TimeScalesAndInactivityHoldTheAnimation) {
    struct Case {
        const char* what;
        float engineScale;
        float figureScale;
        int pausedFrames;  // frames spent inactive (object) or disabled (component) mid-play
        bool disableComponent;
        long long frame;  // frames to the event; 0: never within 300
    };
    // Worked numbers: doubled speed needs 30 / 2 = 15 frames and half speed 60. In the last two
    // cases 10 frames are played, 20 are held and the other 20 follow, so the event comes after
    // 50.
    const Case cases[] = {
        {"normal", 1, 1, 0, false, 30},
        {"engine paused", 0, 1, 0, false, 0},
        {"figure paused", 1, 0, 0, false, 0},
        {"figure doubled", 1, 2, 0, false, 15},
        {"engine halved", 0.5f, 1, 0, false, 60},
        {"object inactive for 20 frames", 1, 1, 20, false, 50},
        {"component disabled for 20 frames", 1, 1, 20, true, 50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        events.clear();
        engine.SetTimeScale(c.engineScale);
        SkeletonFigure& fig = MakeFigure();
        fig.SetTimeScale(c.figureScale);
        Record(fig);
        // Earlier cases have moved the frame count on, so the expected frame is relative to this
        // one.
        const long long start = engine.time().frameCount;
        fig.Play("Wave", 1);
        if (c.pausedFrames > 0) {
            engine.StepFrames(10);
            if (c.disableComponent) {
                fig.SetEnabled(false);
            } else {
                fig.gameObject().SetActive(false);
            }
            engine.StepFrames(c.pausedFrames);
            if (c.disableComponent) {
                fig.SetEnabled(true);
            } else {
                fig.gameObject().SetActive(true);
            }
        }
        long long at = StepUntil([&] { return !events.empty(); }, 300);
        // StepUntil gives the frame on which the condition came true, or -1 when 300 frames pass
        // without it.
        EXPECT_EQ(at, c.frame == 0 ? -1 : start + c.frame);
        // The engine's scale outlasts the case and is put back; the figure's own scale goes with
        // the figure.
        engine.SetTimeScale(1);
        engine.Destroy(fig.gameObject());
        engine.Step(1.0 / 60);
    }
}

TEST_F(SkeletonFigureTest, PrefabCopiesShareOneParsedFigure) {
    // Registered under the bare name and instantiated below through its "Prefabs/" path.
    engine.RegisterPrefab("Germ",
                          [](GameObject& root) { root.AddComponent<SkeletonFigure>("Figures/Sample"); });
    std::vector<SkeletonFigure*> figs;
    for (int i = 0; i < 20; ++i) {
        GameObject* g = engine.Instantiate("Prefabs/Germ");
        ASSERT_NE(g, nullptr);
        figs.push_back(g->GetComponent<SkeletonFigure>());
        ASSERT_EQ(g->childCount(), 3u);  // parts built when the copy woke
    }
    for (size_t i = 1; i < figs.size(); ++i) {
        // The parsed data is one object for all copies, while the part objects are built
        // separately for each.
        EXPECT_EQ(figs[i]->figure(), figs[0]->figure());
        EXPECT_NE(figs[i]->PartObject("hand"), figs[0]->PartObject("hand")) << "each copy has its own parts";
    }
    // Playing one leaves the others alone.
    figs[3]->PoseAt("Wave", 0.5f);
    // Half a second is the end of "Wave", where the arm has turned 90° beyond its setup angle of
    // 90°. The neighbour still shows the setup angle.
    EXPECT_NEAR(ViewPart(*figs[3], "hand").euler.z, 180, 1e-2);
    EXPECT_NEAR(ViewPart(*figs[4], "hand").euler.z, 90, 1e-2);
}

TEST_F(SkeletonFigureTest, AFigureWithoutArtStillTimesItsAnimations) {
    // What a headless level needs: names and durations, no bones, parts or pictures.
    engine::FigureParseResult parsed = engine::ParseFigure(
        R"({"animations": {"Step1": {"duration": 3}, "Step2": {"duration": 0.75, "playCount": 2},
            "Blink": {"duration": 0}}})",
        "Figures/StepDiagram");
    ASSERT_NE(parsed.figure, nullptr) << parsed.error;
    // Put into the library under its resource path, so the figure finds it there without a file on
    // disk.
    system.library().AddFigure("Figures/StepDiagram", parsed.figure);
    SkeletonFigure& fig = MakeFigure("diagram", "Figures/StepDiagram");
    Record(fig);
    EXPECT_EQ(fig.gameObject().childCount(), 0u);
    EXPECT_TRUE(fig.HasAnimation("Step1"));
    EXPECT_FALSE(fig.HasAnimation("Step3"));
    EXPECT_FLOAT_EQ(fig.Duration("Step2"), 0.75f);
    // An unknown animation reports 0, the same as the zero-length "Blink". HasAnimation is what
    // tells the two apart.
    EXPECT_FLOAT_EQ(fig.Duration("Step3"), 0);

    const long long start = engine.time().frameCount;
    fig.Play("Step1", 1);
    engine.StepFrames(180);
    // Its own count of 2 applies: 0.75 s is 45 frames, so two plays take 90 and end on frame 270
    // after the start.
    fig.Play("Step2", -1);
    engine.StepFrames(90);
    fig.Play("Blink", 1);  // a zero-length animation completes on the next frame
    engine.Step(1.0 / 60);
    fig.Play("Blink", 0);  // and looping it is no division by zero
    engine.StepFrames(10);
    // The looping "Blink" adds nothing to the list, although its length of 0 would let any number
    // of plays fit into one frame.
    EXPECT_EQ(events, (std::vector<std::string>{"Step1@" + std::to_string(start + 180),
                                                "Step2@" + std::to_string(start + 270),
                                                "Blink@" + std::to_string(start + 271)}));
    EXPECT_TRUE(fig.IsPlaying());
}

TEST_F(SkeletonFigureTest, UnknownAnimationsChangeNothing) {
    LogCapture log;
    SkeletonFigure& fig = MakeFigure();
    Record(fig);
    fig.Play("Wave", 1);
    engine.StepFrames(10);
    // The three refused requests come in the middle of a running "Wave", because a refusal has to
    // leave the current play as it is.
    EXPECT_FALSE(fig.Play("Dance"));
    EXPECT_FALSE(fig.ShowFrozen("Dance", 0.5f));
    EXPECT_FALSE(fig.PoseAt("Dance", 1));
    EXPECT_TRUE(log.Contains("figure Figures/Sample: cannot play \"Dance\""));
    EXPECT_EQ(fig.LastAnimationName(), "Wave");
    engine.StepFrames(20);
    // 10 + 20 frames: the play went on as if nothing had been asked.
    EXPECT_EQ(events, (std::vector<std::string>{"Wave@30"}));
}

TEST_F(SkeletonFigureTest, AMissingOrBrokenFigureIsEmptyNotACrash) {
    LogCapture log;
    SkeletonFigure& fig = MakeFigure("ghost", "Figures/Nowhere");
    EXPECT_EQ(fig.figure(), nullptr);
    EXPECT_TRUE(log.Contains("figure Figures/Nowhere: cannot read"));
    EXPECT_FALSE(fig.HasAnimation("Idle"));
    EXPECT_FALSE(fig.Play("Idle"));
    EXPECT_FLOAT_EQ(fig.Duration("Idle"), 0);
    // There are no parts yet to receive this. The value is kept by the figure and reaches the
    // parts once a later Load builds them, as the last check shows.
    fig.SetSortingOrder(3);
    fig.SetColor(Color::Black());
    // Updating a figure without data must do nothing and must not fail.
    engine.StepFrames(5);
    EXPECT_EQ(fig.gameObject().childCount(), 0u);
    // It can be pointed at a good figure later.
    EXPECT_TRUE(fig.Load("Figures/Sample"));
    EXPECT_EQ(fig.gameObject().childCount(), 3u);
    EXPECT_EQ(fig.PartObject("hand")->GetComponent<SpriteRenderer>()->sortingOrder, 3);
}

TEST_F(SkeletonFigureTest, LoadingAnotherFigureReplacesTheParts) {
    engine::FigureParseResult parsed =
        engine::ParseFigure(R"({"parts": [{"name": "blob", "sprite": "Figures/Blob/blob"}],
                               "animations": {"Wobble": {"duration": 1}}})",
                            "Figures/Blob");
    ASSERT_NE(parsed.figure, nullptr);
    system.library().AddFigure("Figures/Blob", parsed.figure);
    SkeletonFigure& fig = MakeFigure();
    fig.Play("Wave");
    // Taken before Load, which gives up the old parts.
    Weak<GameObject> oldHand(fig.PartObject("hand"));
    ASSERT_TRUE(fig.Load("Figures/Blob"));
    // Reading through the handle works here because the old part is hidden at once but exists
    // until the frame ends.
    EXPECT_FALSE(oldHand->activeSelf());  // hidden at once, gone at the end of the frame
    EXPECT_FALSE(fig.IsPlaying());
    // Loading resets the playback too: the old animation's name would mean nothing in the new
    // figure.
    EXPECT_EQ(fig.LastAnimationName(), "");
    EXPECT_TRUE(fig.HasAnimation("Wobble"));
    engine.Step(1.0 / 60);
    EXPECT_FALSE(oldHand);
    ASSERT_EQ(fig.gameObject().childCount(), 1u);
    EXPECT_EQ(fig.gameObject().child(0)->name(), "blob");
}

TEST_F(SkeletonFigureTest, RemovingTheComponentRemovesItsParts) {
    SkeletonFigure& fig = MakeFigure();
    // Taken while the component exists. After the step below, fig refers to a destroyed component,
    // but its object lives on.
    GameObject& owner = fig.gameObject();
    Weak<SkeletonFigure> weak(fig);
    // Destroys the component and not its object, so the component has to take down the child
    // objects it made.
    engine.Destroy(fig);
    engine.Step(1.0 / 60);
    EXPECT_FALSE(weak);
    EXPECT_EQ(owner.childCount(), 0u);
    engine.StepFrames(5);  // and the system no longer visits it
}

TEST_F(SkeletonFigureTest, TheFigureColourTintsEveryPart) {
    SkeletonFigure& fig = MakeFigure();
    fig.SetColor({1, 0, 1, 0.5f});
    EXPECT_EQ(fig.color(), (Color{1, 0, 1, 0.5f}));
    engine::test::PartView hand = ViewPart(fig, "hand");
    EXPECT_FLOAT_EQ(hand.tint.r, 1);
    // The colours are multiplied channel by channel, so a 0 in the figure's green removes the
    // part's green altogether.
    EXPECT_FLOAT_EQ(hand.tint.g, 0);
    EXPECT_FLOAT_EQ(hand.tint.a, 0.25f);  // its own 0.5 times the figure's 0.5
    EXPECT_FLOAT_EQ(ViewPart(fig, "body").tint.a, 0.5f);
    fig.PoseAt("Wave", 0.1f);  // keys the hand's alpha to 1
    // The animation sets the hand's own alpha to 1 and the figure's 0.5 is still applied on top,
    // so posing does not lose the figure's colour.
    EXPECT_FLOAT_EQ(ViewPart(fig, "hand").tint.a, 0.5f);
}

// The figure writes a part's value when the animation changes it, not on each frame, which leaves
// room for other code to drive the values the animation does not touch.
TEST_F(SkeletonFigureTest, ATweenOnAPartKeepsItsEffectUntilTheAnimationChangesThatValue) {
    SkeletonFigure& fig = MakeFigure();
    auto* body = fig.PartObject("body")->GetComponent<SpriteRenderer>();
    fig.Play("Idle");     // moves the body, never touches its alpha
    body->tint.a = 0.2f;  // as a fade on that part would
    engine.StepFrames(20);
    EXPECT_FLOAT_EQ(body->tint.a, 0.2f);
    // The body rests at y = 1 in its setup pose, so a larger value proves that the animation was
    // applied during those frames.
    EXPECT_GT(body->transform().localPosition().y, 1.0f);  // while the pose goes on
}

// Makes its own engine because the fixture would bring a figure system along. Without one the
// figure cannot load its data and has to stay empty through later frames.
TEST(SkeletonFigureWithoutSystem, LogsAndStaysInert) {
    // Declared first so that it is already listening when the component is added.
    LogCapture log;
    engine::Engine engine(engine::test::AnimConfig());
    auto& fig = engine.CreateObject("lonely").AddComponent<SkeletonFigure>("Figures/Sample");
    EXPECT_TRUE(log.Contains("no FigureSystem"));
    EXPECT_EQ(fig.figure(), nullptr);
    engine.StepFrames(3);
}

TEST(SkeletonFigureSystem, SystemMayGoBeforeTheFigures) {
    engine::Engine engine(engine::test::AnimConfig());
    // Declared outside the inner block because the figure, which belongs to the engine, is used
    // after the system has gone.
    SkeletonFigure* fig = nullptr;
    {
        engine::FigureSystem system(engine);
        EXPECT_EQ(engine::FigureSystem::Current(), &system);
        fig = &engine.CreateObject("f").AddComponent<SkeletonFigure>("Figures/Sample");
        // Left playing, so the system goes away while a figure still depends on it for its
        // updates.
        fig->Play("Idle");
        engine.StepFrames(3);
    }
    // The system withdraws itself as the current one when the block ends.
    EXPECT_EQ(engine::FigureSystem::Current(), nullptr);
    engine.StepFrames(3);  // the hook is gone; the figure keeps its data and its last pose
    // The figure holds on to its parsed data itself, so it can still answer from it once the
    // system and its library are gone.
    EXPECT_TRUE(fig->HasAnimation("Idle"));
}

}  // namespace
