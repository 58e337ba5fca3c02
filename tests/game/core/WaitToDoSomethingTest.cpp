/*
 * Checks a persistent runner that takes an action with a delay in game time and runs it once the
 * delay has passed. The tests schedule actions, step the engine at sixty frames a second and count
 * what ran, while a log capture holds the messages. Level code is played by a component whose
 * Start calls a function set by the test, so scheduling can also happen inside a scene that is
 * then replaced. An action outlives that scene unless it was bound to an owner that went with it.
 */
#include "game/core/WaitToDoSomething.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace {

// A scene component that runs a test's code in its Start, as level code schedules actions.
class Scheduler : public engine::Component {
public:
    // Has to be set before the component's first frame, when Start runs; left empty, Start does
    // nothing.
    std::function<void(Scheduler&)> onStart;
    int touched = 0;

protected:
    void Start() override {
        if (onStart) {
            onStart(*this);
        }
    }
};

class WaitToDoSomethingTest : public ::testing::Test {
protected:
    WaitToDoSomethingTest() {
        engine::Log::SetMinLevel(engine::LogLevel::Debug);
        engine.RegisterScene("Empty", [](engine::Scene&) {});
        // Captures the fixture and reads onStart when the scene is built, so a test can set it
        // after the constructor has run but before LoadLevel.
        engine.RegisterScene("Level", [this](engine::Scene& s) {
            s.CreateObject("Scheduler").AddComponent<Scheduler>().onStart = onStart;
        });
        engine.LoadSceneNow("Empty");
    }
    // The minimum level is shared by the whole program, so it is put back for the tests that
    // follow.
    ~WaitToDoSomethingTest() override { engine::Log::SetMinLevel(savedLevel); }

    static WaitToDoSomething& runner() { return WaitToDoSomething::Instance(); }
    // Loads "Level", whose component runs `onStart` in its first frame.
    Scheduler& LoadLevel() {
        // The scene is built at once, but Start waits for a frame, so one is stepped before the
        // component is handed back.
        engine.LoadSceneNow("Level");
        engine.StepFrames(1);
        return *engine.Find("Scheduler")->GetComponent<Scheduler>();
    }

    // Member initialisers run before the constructor's body, so this holds the level from before
    // it is lowered to Debug.
    engine::LogLevel savedLevel = engine::Log::MinLevel();
    engine::Engine engine;
    engine::LogCapture log;
    std::function<void(Scheduler&)> onStart;
};

TEST_F(WaitToDoSomethingTest, LogsTheDelayInItsShortestForm) {
    struct Case {
        float time;
        const char* line;
    };
    // The float 0.1 must print as 0.1 without stray digits, and 2.0 as a bare 2.
    for (const Case& c : {Case{0.5f, "等待0.5秒"}, Case{2.0f, "等待2秒"}, Case{0.1f, "等待0.1秒"},
                          Case{1.25f, "等待1.25秒"}}) {
        log.Clear();
        runner().WaitForTimeToDo(c.time, [] {});
        EXPECT_TRUE(log.Contains(c.line)) << c.line;
    }
}

TEST_F(WaitToDoSomethingTest, NullActionDoesNothingAndLogsNothing) {
    // Fetched before the log is cleared, so that lines written while the runner is made do not
    // count.
    WaitToDoSomething& r = runner();
    log.Clear();
    r.WaitForTimeToDo(0.5f, nullptr);
    r.WaitForTimeToDo(0.5f, r, std::function<void()>{});
    engine.StepFrames(60);
    EXPECT_EQ(r.routineCount(), 0);
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(WaitToDoSomethingTest, RunsInTheFrameItsDelayHasPassedAndOnlyOnce) {
    struct Case {
        float time;
        int frames;  // at 60 frames a second
    };
    // Frames are the delay times sixty: 0.25 s is 15 frames. A delay of 0 still waits for the next
    // frame and does not run inside the call.
    for (const Case& c : {Case{0.5f, 30}, Case{1.0f, 60}, Case{0.25f, 15}, Case{0.1f, 6}, Case{0.0f, 1}}) {
        int runs = 0;
        runner().WaitForTimeToDo(c.time, [&runs] { ++runs; });
        // Stops one frame short to show that the action is not early; the next frame must run it,
        // and sixty more must not run it again.
        engine.StepFrames(c.frames - 1);
        EXPECT_EQ(runs, 0) << c.time;
        engine.StepFrames(1);
        EXPECT_EQ(runs, 1) << c.time;
        engine.StepFrames(60);
        EXPECT_EQ(runs, 1) << c.time;
    }
    EXPECT_TRUE(log.Contains("执行延时动作"));
}

TEST_F(WaitToDoSomethingTest, EarlierDeadlinesRunFirstAndTiesInSchedulingOrder) {
    std::vector<int> order;
    // The two delays of 0.5 s belong to actions 1 and 3 and run in that order, then 2 at 0.75 s
    // and 0 at 1 s.
    const float delays[] = {1.0f, 0.5f, 0.75f, 0.5f};
    for (int i = 0; i < 4; ++i) {
        runner().WaitForTimeToDo(delays[i], [&order, i] { order.push_back(i); });
    }
    engine.StepFrames(60);
    EXPECT_EQ(order, (std::vector<int>{1, 3, 2, 0}));
}

TEST_F(WaitToDoSomethingTest, TimeScaleZeroHoldsEveryActionUntilTimeRunsAgain) {
    std::vector<float> ran;
    runner().WaitForTimeToDo(0.5f, [&ran] { ran.push_back(0.5f); });
    runner().WaitForTimeToDo(1.0f, [&ran] { ran.push_back(1.0f); });
    // Fifteen of the thirty frames pass before time stops. The 600 held frames count for nothing,
    // so fifteen more are needed: fourteen that run nothing and one that does.
    engine.StepFrames(15);
    engine.SetTimeScale(0);
    engine.StepFrames(600);
    EXPECT_TRUE(ran.empty());

    engine.SetTimeScale(1);
    engine.StepFrames(14);
    EXPECT_TRUE(ran.empty());
    engine.StepFrames(1);
    EXPECT_EQ(ran, (std::vector<float>{0.5f}));
    engine.StepFrames(30);
    EXPECT_EQ(ran, (std::vector<float>{0.5f, 1.0f}));
}

TEST_F(WaitToDoSomethingTest, AFailingActionEndsOnlyItself) {
    int runs = 0;
    // Due in the same frame as the next action and scheduled before it, so the throw comes first
    // and must not stop the other.
    runner().WaitForTimeToDo(0.5f, [] { throw std::runtime_error("no clip"); });
    runner().WaitForTimeToDo(0.5f, [&runs] { ++runs; });
    runner().WaitForTimeToDo(1.0f, [&runs] { ++runs; });
    engine.StepFrames(30);
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(log.Contains("延时动作出错（等待0.5秒）：no clip"));
    engine.StepFrames(30);
    EXPECT_EQ(runs, 2);

    runner().WaitForTimeToDo(0.5f, [&runs] { ++runs; });
    engine.StepFrames(30);
    EXPECT_EQ(runs, 3);
}

TEST_F(WaitToDoSomethingTest, ActionsSurviveADirectSceneLoad) {
    int runs = 0;
    onStart = [&runs](Scheduler&) { runner().WaitForTimeToDo(0.5f, [&runs] { ++runs; }); };
    LoadLevel();
    engine.LoadScene("Empty");
    engine.StepFrames(29);  // scheduled in the level's first frame: due 30 frames later
    EXPECT_EQ(runs, 0);
    engine.StepFrames(1);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(runner().gameObject().name(), "WaitToDoSomething");
    EXPECT_TRUE(runner().gameObject().scene().persistent());
}

TEST_F(WaitToDoSomethingTest, CancelAllDropsEveryPendingAction) {
    int runs = 0;
    onStart = [&runs](Scheduler&) {
        runner().WaitForTimeToDo(0.5f, [&runs] { ++runs; });
        runner().WaitForTimeToDo(2.0f, [&runs] { ++runs; });
    };
    LoadLevel();
    engine.LoadScene("Empty");
    // Called while the load of Empty is still pending; both actions are dropped whatever the scene
    // does.
    runner().CancelAll();
    // Three seconds, well past the longer delay of two.
    engine.StepFrames(180);
    EXPECT_EQ(runs, 0);
    EXPECT_EQ(runner().routineCount(), 0);
}

TEST_F(WaitToDoSomethingTest, CancelAllFromInsideAnActionKeepsWhatItSchedulesNext) {
    std::vector<std::string> ran;
    runner().WaitForTimeToDo(0.5f, [&ran] {
        ran.push_back("first");
        // Drops the 0.75 s action, due at frame 45, while this one is still running. The action
        // scheduled after it is new and comes due at frame 60, the last one stepped.
        runner().CancelAll();
        runner().WaitForTimeToDo(0.5f, [&ran] { ran.push_back("next"); });
    });
    runner().WaitForTimeToDo(0.75f, [&ran] { ran.push_back("dropped"); });
    engine.StepFrames(60);
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "next"}));
}

TEST_F(WaitToDoSomethingTest, ActionBoundToAnOwnerIsSkippedOnceTheOwnerIsGone) {
    enum class Ending { OwnerLives, SceneReplaced, ObjectDestroyed };
    struct Case {
        Ending ending;
        bool bindToObject;
        int expectedRuns;
    };
    // The owner is the component in the first two cases and its game object in the third.
    for (const Case& c : {Case{Ending::OwnerLives, false, 1}, Case{Ending::SceneReplaced, false, 0},
                          Case{Ending::ObjectDestroyed, true, 0}}) {
        int runs = 0;
        onStart = [&runs, &c](Scheduler& self) {
            // The cast gives both branches one type, so the reference binds to the owner itself.
            const engine::Object& owner =
                c.bindToObject ? static_cast<const engine::Object&>(self.gameObject()) : self;
            // Touches its owner: after the owner is destroyed this would be a use after free.
            runner().WaitForTimeToDo(0.5f, owner, [&runs, &self] { runs += ++self.touched; });
        };
        Scheduler& s = LoadLevel();
        if (c.ending == Ending::SceneReplaced) {
            engine.LoadScene("Empty");
        } else if (c.ending == Ending::ObjectDestroyed) {
            engine.Destroy(s.gameObject());
        }
        // Cleared for each case, so a skip line left by an earlier one cannot satisfy the check
        // below.
        log.Clear();
        engine.StepFrames(60);
        EXPECT_EQ(runs, c.expectedRuns) << static_cast<int>(c.ending);
        EXPECT_EQ(log.Contains("跳过延时动作（等待0.5秒）"), c.expectedRuns == 0);
    }
}

}  // namespace
