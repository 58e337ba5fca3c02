/*
 * Steps an Engine by hand, frame by frame, and checks what each frame does to routines, physics
 * steps, input, the wall clock and phase hooks. The TimeTest cases share a fixture with one Host
 * component, whose routines write to a log that the tests compare with the expected order and
 * frame numbers. Nothing moves on between calls to Step or StepFrames, so frame counts can be
 * worked out exactly at 60 frames a second.
 */
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::Component;
using engine::Engine;
using engine::Routine;

// Test component whose routines record their progress in `log`. Entries from the waiting routines
// carry the frame number, such as "half@30", so a wait that ends one frame early or late shows up.
struct Host : Component {
    std::vector<std::string> log;
    int fixedSteps = 0;

    Routine Scaled(double s, std::string tag) {
        co_await engine::WaitForSeconds(s);
        log.push_back(tag + "@" + std::to_string(engine().time().frameCount));
    }
    Routine Unscaled(double s) {
        co_await engine::WaitForSecondsRealtime(s);
        log.push_back("unscaled@" + std::to_string(engine().time().frameCount));
    }
    Routine Child() {
        log.push_back("child-begin");
        co_await engine::NextFrame();
        log.push_back("child-end");
    }
    Routine Parent() {
        log.push_back("parent-begin");
        co_await Child();
        log.push_back("parent-end");
    }
    Routine Throws() {
        co_await engine::NextFrame();
        throw std::runtime_error("routine broke");
    }
    Routine Forever() {
        for (;;) {
            co_await engine::NextFrame();
            log.push_back("tick");
        }
    }
    Routine StopsItself() {
        co_await engine::NextFrame();
        StopAllRoutines();
        log.push_back("after-stop");  // still finishes this step
        co_await engine::NextFrame();
        log.push_back("never");
    }

protected:
    void FixedUpdate() override { ++fixedSteps; }
};

class TimeTest : public ::testing::Test {
protected:
    // `engine` has to stay above `host`: members are initialized in order of declaration, and
    // `host` is a reference to a component this engine creates. Each test gets a fresh pair.
    Engine engine;
    Host& host = engine.CreateObject("host").AddComponent<Host>();
};

TEST_F(TimeTest, ScaledWaitsEndOnTheExactFrameAndStopAtTimeScaleZero) {
    host.StartRoutine(host.Scaled(1.0, "one"));
    host.StartRoutine(host.Scaled(0.5, "half"));
    // Half a second is 30 frames of 1/60 s, so after 29 neither wait may have ended.
    engine.StepFrames(29);
    EXPECT_TRUE(host.log.empty());
    engine.Step(1.0 / 60);
    EXPECT_EQ(host.log, (std::vector<std::string>{"half@30"}));
    engine.SetTimeScale(0);
    host.StartRoutine(host.Unscaled(0.1));
    // The unscaled wait of 0.1 s is 6 frames and starts after frame 30, so it ends at 36. The
    // scaled one-second wait stays at 30 of its 60 frames during these 100.
    engine.StepFrames(100);
    EXPECT_EQ(host.log.size(), 2u);  // only the unscaled wait ended
    EXPECT_EQ(host.log.back(), "unscaled@36");
    engine.SetTimeScale(1);
    // The frame count is now 130, and the 30 frames still owed bring the scaled wait to its end at
    // 160.
    engine.StepFrames(30);
    EXPECT_EQ(host.log.back(), "one@160");
}

TEST_F(TimeTest, PhysicsStepsFollowScaledTimeAndLongFramesAreClamped) {
    engine.Step(1.0 / 60);  // Start
    // Steps made during the first frame are left out of the count.
    host.fixedSteps = 0;
    engine.StepFrames(60);
    // One second at a fixed step of 0.02 s makes 50 steps. The tolerance of 1 allows for time left
    // over at either end.
    EXPECT_NEAR(host.fixedSteps, 50, 1);
    engine.SetTimeScale(0);
    host.fixedSteps = 0;
    engine.StepFrames(10);
    EXPECT_EQ(host.fixedSteps, 0);
    engine.SetTimeScale(1);
    engine.Step(10.0);  // a hitch counts as a third of a second at most
    // A third of a second over 0.02 s is 16.67 steps, and a remainder carried in from earlier
    // frames can complete one more, hence 17.
    EXPECT_LE(host.fixedSteps, 17);
    EXPECT_FLOAT_EQ(engine.time().unscaledDeltaTime, 1.0f / 3.0f);
    engine.time().fixedDeltaTime = 0.01f;
    host.fixedSteps = 0;
    engine.StepFrames(60);
    EXPECT_NEAR(host.fixedSteps, 100, 1);
}

TEST_F(TimeTest, NestedRoutinesRunTheChildFirst) {
    host.StartRoutine(host.Parent());
    // StartRoutine runs the routine at once up to its first wait, and awaiting the child does the
    // same for the child, so both entries exist before any frame.
    EXPECT_EQ(host.log, (std::vector<std::string>{"parent-begin", "child-begin"}));
    engine.Step(1.0 / 60);
    // The parent goes on in the same frame in which its child ends.
    EXPECT_EQ(host.log, (std::vector<std::string>{"parent-begin", "child-begin", "child-end", "parent-end"}));
}

TEST_F(TimeTest, FailingRoutineEndsAloneAndIsLogged) {
    engine::LogCapture log;
    host.StartRoutine(host.Throws());
    host.StartRoutine(host.Forever());
    engine.StepFrames(3);
    EXPECT_TRUE(log.Contains("routine broke"));
    // Forever waits before each tick, so three frames give three ticks; the exception in the other
    // routine costs it none.
    EXPECT_EQ(std::count(host.log.begin(), host.log.end(), "tick"), 3);
    EXPECT_EQ(engine.routines().pendingCount(), 1u);
}

TEST_F(TimeTest, RoutinesStopWithTheirComponentOrObject) {
    host.StartRoutine(host.Forever());
    engine.Step(1.0 / 60);
    host.gameObject().SetActive(false);
    host.gameObject().SetActive(true);
    engine.StepFrames(2);
    // Switching the object off ended the routine for good. Switching it on again does not resume
    // it, so the count stays at the single tick from before.
    EXPECT_EQ(std::count(host.log.begin(), host.log.end(), "tick"), 1);

    host.StartRoutine(host.StopsItself());
    engine.StepFrames(3);
    EXPECT_EQ(host.log.back(), "after-stop");

    host.StartRoutine(host.Forever());
    engine.Destroy(host.gameObject());
    engine.StepFrames(3);
    EXPECT_EQ(engine.routines().pendingCount(), 0u);
}

TEST_F(TimeTest, InputEventsApplyAtTheNextFrame) {
    engine::Input& in = engine.input();
    in.QueuePointerDown({10, 20});
    // Queued events are not visible until a Step takes them in.
    EXPECT_FALSE(in.GetMouseButtonDown());
    engine.Step(1.0 / 60);
    EXPECT_TRUE(in.GetMouseButtonDown());
    EXPECT_TRUE(in.GetMouseButton());
    EXPECT_EQ(in.touchCount(), 1);
    in.QueuePointerMove({30, 20});
    engine.Step(1.0 / 60);
    // The down state lasts for one frame, while the button itself stays held until the release is
    // taken in.
    EXPECT_FALSE(in.GetMouseButtonDown());
    EXPECT_EQ(in.GetTouch(0).phase, engine::TouchPhase::Moved);
    in.QueuePointerUp({30, 20});
    in.QueueKey(engine::Key::Back);
    engine.Step(1.0 / 60);
    EXPECT_TRUE(in.GetMouseButtonUp());
    EXPECT_FALSE(in.GetMouseButton());
    EXPECT_TRUE(in.GetKeyDown(engine::Key::Back));
    engine.Step(1.0 / 60);
    EXPECT_EQ(in.touchCount(), 0);
    EXPECT_FALSE(in.GetKeyDown(engine::Key::Back));
}

TEST_F(TimeTest, ATouchIndexWithNoFingerReadsAsNoTouch) {
    engine::Input& in = engine.input();
    for (int index : {-1, 0, 1, 5}) {
        const engine::Touch none = in.GetTouch(index);
        EXPECT_FALSE(none.down()) << index;
        EXPECT_EQ(none.fingerId, engine::Touch::kNoFinger) << index;
        EXPECT_EQ(none.phase, engine::TouchPhase::None) << index;
    }
    in.QueuePointerDown({10, 20});
    engine.Step(1.0 / 60);
    EXPECT_TRUE(in.GetTouch(0).down());
    EXPECT_EQ(in.GetTouch(0).fingerId, 0);
    EXPECT_FALSE(in.GetTouch(1).down()) << "a second finger asked for with one down";
    // The touch returned for a missing finger still carries the pointer's position, here that of
    // the one finger that is down.
    EXPECT_EQ(in.GetTouch(1).position, (engine::Vec2{10, 20}));
}

TEST_F(TimeTest, VirtualWallClockFollowsUnscaledTime) {
    double start = engine.WallClock();
    engine.SetTimeScale(0);
    engine.StepFrames(120);
    // 120 frames of 1/60 s are 2 seconds, counted in full although the time scale is 0.
    EXPECT_NEAR(engine.WallClock() - start, 2.0, 1e-6);
}

}  // namespace

namespace {

TEST(PhaseHooks, HooksAddedOrRemovedDuringAPhaseTakeEffectAfterIt) {
    engine::Engine e;
    std::vector<std::string> calls;
    // Declared ahead of the first hook, which captures it by reference: the id is known only once
    // the second hook has been added.
    int second = 0;
    int first = e.AddPhaseHook(engine::FramePhase::AfterUpdate, [&] {
        calls.push_back("first");
        // Enough new hooks to force the list to grow while it is being walked.
        for (int i = 0; i < 16; ++i) {
            e.AddPhaseHook(engine::FramePhase::AfterUpdate, [&] { calls.push_back("added"); });
        }
        e.RemovePhaseHook(second);
    });
    second = e.AddPhaseHook(engine::FramePhase::AfterUpdate, [&] { calls.push_back("second"); });
    e.Step(1.0 / 60);
    // The removed hook stood later in the list and is already skipped in this phase, while the 16
    // added ones wait for the next frame.
    EXPECT_EQ(calls, std::vector<std::string>{"first"});
    // Without this the first hook would run again and add 16 more; now the count of 16 comes from
    // the added hooks alone.
    e.RemovePhaseHook(first);
    calls.clear();
    e.Step(1.0 / 60);
    EXPECT_EQ(calls.size(), 16u);
}

}  // namespace
