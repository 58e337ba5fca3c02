/*
 * Plays short scenarios on a real engine and checks what the frames saw, how many passed and which
 * failure text came out. The fixture loads a small scene; its Play parses a text, runs it with a
 * new ScenarioRunner through PlayScenario and keeps the failure. An InputTrace records the pointer
 * and keys where a test needs them per frame. Commands are carried out between frames, so input
 * sent by one is seen by the next frame stepped. Tests that need hooks on the runner, or single
 * calls of Tick, build it themselves.
 */
#include "engine/app/ScenarioRunner.h"

#include "engine/core/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/KeyValueStore.h"
#include "engine/core/Log.h"
#include "tests/engine/app/InputTrace.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace engine {
namespace {

using Status = ScenarioRunner::Status;
using test::InputFrame;

// Camera at (0, 0, -10), size 5, screen 1920 x 1080: 108 pixels per world unit, centre (960, 540).
constexpr Vec2 kButtonScreen{960 + 4 * 108, 540 - 2 * 108};

// The objects cover the cases of looking one up: Button is active at the top level, Leaf is found
// by path or by bare name, Hidden is an inactive child and Far Away an inactive top-level object
// whose name has a space. Root stays at the origin, so the local position of Leaf is also its
// world position.
void BuildTestScene(Scene& s) {
    GameObject& cam = s.CreateObject("Main Camera");
    cam.SetTag("MainCamera");
    cam.transform().SetPosition({0, 0, -10});
    // Left at its defaults; the 108 pixels per unit used throughout come from them, as half the
    // screen height, 540, over the size 5.
    cam.AddComponent<Camera>();
    s.CreateObject("Button").transform().SetPosition({4, -2, 0});
    GameObject& root = s.CreateObject("Root");
    root.CreateChild("Leaf").transform().SetLocalPosition({1, 1, 0});
    root.CreateChild("Hidden").SetActive(false);
    GameObject& far = s.CreateObject("Far Away");
    far.transform().SetPosition({-1, 0, 0});
    far.SetActive(false);
}

// The test framework builds this anew for each test, so frame numbers start at 0 and the store
// holds nothing from another test. Within one test the engine lives on across Play calls: its
// scene, store, time scale and frame count carry over, while the runner is new each time.
class ScenarioRunnerTest : public ::testing::Test {
protected:
    ScenarioRunnerTest() {
        engine.RegisterScene("T", BuildTestScene);
        engine.RegisterScene("Other", [](Scene& s) { s.CreateObject("Other Thing"); });
        // Loaded at once, so that scenarios can name objects before any frame has been stepped.
        engine.LoadSceneNow("T");
    }

    /// Plays `text` to its end; returns the status, the failure in `failure`.
    Status Play(const std::string& text, long long maxFrames = 100'000) {
        ScenarioParse p = ParseScenario(text, "t.scn");
        EXPECT_TRUE(p.ok()) << p.error;
        ScenarioRunner runner(engine, std::move(p.scenario));
        runner.SetStallLimit(stallLimit);
        Status s = PlayScenario(engine, runner, maxFrames);
        // Copied out because the runner ends with this call.
        failure = runner.failure();
        return s;
    }

    Engine engine;
    std::string failure;
    // Passed to the runner on each Play. Tests about a stopped clock lower it so that they need
    // fewer frames.
    double stallLimit = 60;
};

TEST_F(ScenarioRunnerTest, FramesAndWaitsStepTheEngine) {
    struct Case {
        std::string text;
        float timeScale;
        long long frames;
    };
    // A wait counts game time at 60 frames a second, so at half the time scale one second takes
    // 120 frames. It lasts until the time is reached, so even 0.001 s costs a whole frame. Half a
    // second and three frames make 30 + 3 = 33. An expectation takes no frame.
    const std::vector<Case> cases = {
        {"frames 10", 1, 10},  {"frames 0", 1, 0},   {"wait 1", 1, 60},        {"wait 0.5\nframes 3", 1, 33},
        {"wait 1", 0.5f, 120}, {"wait 0.001", 1, 1}, {"expect scene T", 1, 0},
    };
    for (const Case& c : cases) {
        engine.SetTimeScale(c.timeScale);
        // The frame count keeps growing from row to row, so the difference is what counts.
        const long long before = engine.time().frameCount;
        EXPECT_EQ(Play(c.text), Status::Finished) << c.text << ": " << failure;
        EXPECT_EQ(engine.time().frameCount - before, c.frames) << c.text;
    }
}

TEST_F(ScenarioRunnerTest, WaitAtTimeScaleZeroFailsInsteadOfHanging) {
    engine.SetTimeScale(0);
    stallLimit = 2;
    EXPECT_EQ(Play("frames 1\nwait 1"), Status::Failed);
    EXPECT_TRUE(failure.starts_with("scenario t.scn:2: wait 1: the time scale stayed 0")) << failure;
    // Two seconds of frames for the stall limit, one for the first command and one to spare.
    EXPECT_LE(engine.time().frameCount, 2 * 60 + 2);
}

TEST_F(ScenarioRunnerTest, WaitSurvivesAShortPause) {
    stallLimit = 2;
    int hook = engine.AddPhaseHook(FramePhase::EndOfFrame, [this] {
        // Paused for one second of frames, then running again.
        engine.SetTimeScale(engine.time().frameCount >= 10 && engine.time().frameCount < 70 ? 0.0f : 1.0f);
    });
    EXPECT_EQ(Play("wait 1"), Status::Finished) << failure;
    engine.RemovePhaseHook(hook);
}

TEST_F(ScenarioRunnerTest, UntilPlaysFramesTillTheStateHoldsOrFailsAfterAMinute) {
    int hook = engine.AddPhaseHook(FramePhase::EndOfFrame, [this] {
        // Switched on at the end of frame 30, so the check between frames 30 and 31 is the first
        // to see it, and the wait has cost exactly 30 frames.
        if (engine.time().frameCount == 30) {
            engine.activeScene()->FindPath("Far Away")->SetActive(true);
        }
    });
    long long before = engine.time().frameCount;
    EXPECT_EQ(Play("until active Far Away"), Status::Finished) << failure;
    EXPECT_EQ(engine.time().frameCount - before, 30);
    before = engine.time().frameCount;
    // Button never goes away, so this runs into the limit. The second line is not reached, which
    // the count below confirms: 60 s of 60 frames, and no frame more.
    EXPECT_EQ(Play("until missing Button\nframes 1"), Status::Failed);
    EXPECT_EQ(
        failure,
        "scenario t.scn:1: until: after 60.0 s of game time, expected no active 'Button', there is one");
    EXPECT_EQ(engine.time().frameCount - before, 60 * 60);
    // The state is checked before a frame is stepped, so a condition that is already true does not
    // delay the script.
    EXPECT_EQ(Play("until scene T"), Status::Finished) << "a state that holds already takes no frame";
    engine.RemovePhaseHook(hook);
}

TEST_F(ScenarioRunnerTest, TapPressesOneFrameAndReleasesAtTheObjectsScreenPoint) {
    test::InputTrace trace(engine);
    ASSERT_EQ(Play("tap Button"), Status::Finished) << failure;
    // The columns are the frame number, button down, held and up, the position, then the back and
    // a keys. Down and held are both set in the press frame; in the release frame only up is.
    const std::vector<InputFrame> expected = {
        {1, true, true, false, kButtonScreen, false, false},
        {2, false, false, true, kButtonScreen, false, false},
    };
    // Compares all frames, so a tap that took a third frame would fail as well.
    EXPECT_EQ(trace.frames, expected);
}

TEST_F(ScenarioRunnerTest, TargetsResolveToScreenPoints) {
    struct Case {
        std::string target;
        Vec2 screen;
    };
    // Screen y grows upwards like world y: the world point (-2, 0.5) is 216 pixels left of the
    // centre and 54 above it, at (744, 594).
    const std::vector<Case> cases = {
        {"Button", kButtonScreen},        {"Root/Leaf", {960 + 108, 540 + 108}},
        {"Leaf", {960 + 108, 540 + 108}}, {"@-2,0.5", {960 - 216, 540 + 54}},
        {"screen:10,20", {10, 20}},
    };
    for (const Case& c : cases) {
        // Made anew for each row, so it starts without frames; its hook goes away at the end of
        // the row.
        test::InputTrace trace(engine);
        // Pressing and releasing take no frame of their own, so each is followed by one in which
        // it can be seen.
        ASSERT_EQ(Play("press " + c.target + "\nframes 1\nrelease\nframes 1"), Status::Finished) << failure;
        ASSERT_EQ(trace.frames.size(), 2u);
        EXPECT_EQ(trace.frames[0].position, c.screen) << c.target;
        EXPECT_TRUE(trace.frames[0].down);
        // A release without a target lets go where the pointer is.
        EXPECT_TRUE(trace.frames[1].up);
        EXPECT_EQ(trace.frames[1].position, c.screen) << c.target;
    }
}

TEST_F(ScenarioRunnerTest, ObjectTargetsThatAreNotThereFail) {
    struct Case {
        std::string line;
        std::string failure;
    };
    // An object that exists but is inactive gets a different message from one that is not there,
    // and the name is repeated as the script wrote it. Both ends of a drag and later points of a
    // path are covered too, not just the first target.
    const std::vector<Case> cases = {
        {"press Nobody", "scenario t.scn:2: no object named 'Nobody'"},
        {"tap Root/Hidden", "scenario t.scn:2: 'Root/Hidden' is inactive"},
        {"move \"Far Away\"", "scenario t.scn:2: 'Far Away' is inactive"},
        {"drag Button Nobody 1", "scenario t.scn:2: no object named 'Nobody'"},
        {"drag-path 1 Button @0,0 Nobody", "scenario t.scn:2: no object named 'Nobody'"},
        {"drag-circle Root/Hidden 1 1 1", "scenario t.scn:2: 'Root/Hidden' is inactive"},
        {"release Hidden", "scenario t.scn:2: 'Hidden' is inactive"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Play("frames 1\n" + c.line), Status::Failed) << c.line;
        EXPECT_EQ(failure, c.failure);
    }
}

TEST_F(ScenarioRunnerTest, DragMovesEveryFrameAlongTheLine) {
    test::InputTrace trace(engine);
    // 0.05 s: three frames of movement between the press frame and the release frame.
    ASSERT_EQ(Play("drag screen:100,100 screen:400,700 0.05"), Status::Finished) << failure;
    // 0.05 s at 60 frames a second is 3 steps, and the way of (300, 600) splits into (100, 200)
    // each. The last step lands on the end point, so the release frame has no movement left.
    const std::vector<InputFrame> expected = {
        {1, true, true, false, {100, 100}, false, false},  {2, false, true, false, {200, 300}, false, false},
        {3, false, true, false, {300, 500}, false, false}, {4, false, true, false, {400, 700}, false, false},
        {5, false, false, true, {400, 700}, false, false},
    };
    EXPECT_EQ(trace.frames, expected);
}

TEST_F(ScenarioRunnerTest, DragPathMovesAtConstantSpeedThroughEveryPoint) {
    struct Case {
        std::string line;
        std::vector<Vec2> moves;  // the pointer in the frames between the press and the release
    };
    // The steps share out the length of the whole path, not of single legs. In the third row
    // 0.0667 s gives 4 steps; the way from y 324 up to 540 and back is 432 pixels, so each step is
    // 108 and the second one lands on the turning point.
    const std::vector<Case> cases = {
        // 600 pixels in 6 frames: 100 a frame, round the corner.
        {"drag-path 0.1 screen:0,0 screen:300,0 screen:300,300",
         {{100, 0}, {200, 0}, {300, 0}, {300, 100}, {300, 200}, {300, 300}}},
        // A short leg takes its share of the steps; a point twice in a row changes nothing.
        {"drag-path 0.05 screen:0,0 screen:0,0 screen:200,0 screen:300,0", {{100, 0}, {200, 0}, {300, 0}}},
        // Objects and world points as points; the steps go down the column and up again.
        {"drag-path 0.0667 Button @4,0 Button",
         {{960 + 432, 540 - 108}, {960 + 432, 540}, {960 + 432, 540 - 108}, kButtonScreen}},
        // Shorter than a frame: one step, straight to the end.
        {"drag-path 0 screen:0,0 screen:50,50 screen:90,0", {{90, 0}}},
    };
    for (const Case& c : cases) {
        // Adds the line to the messages of the checks below, which otherwise print only an index.
        SCOPED_TRACE(c.line);
        test::InputTrace trace(engine);
        ASSERT_EQ(Play(c.line), Status::Finished) << failure;
        // One frame more for the press and one for the release. Stops on a mismatch, since the
        // loop below indexes by it.
        ASSERT_EQ(trace.frames.size(), c.moves.size() + 2);
        EXPECT_TRUE(trace.frames.front().down);
        for (size_t i = 0; i < c.moves.size(); ++i) {
            // Skips the press frame at index 0.
            const InputFrame& f = trace.frames[i + 1];
            EXPECT_TRUE(f.held && !f.down && !f.up) << i;
            // Points along a path are computed in floating point, so they are compared within a
            // hundredth of a pixel.
            EXPECT_NEAR(f.position.x, c.moves[i].x, 0.01) << i;
            EXPECT_NEAR(f.position.y, c.moves[i].y, 0.01) << i;
        }
        EXPECT_TRUE(trace.frames.back().up);
        // The index is that of the last moving frame: the pointer must not move between it and the
        // release.
        EXPECT_EQ(trace.frames.back().position, trace.frames[c.moves.size()].position);
    }
}

TEST_F(ScenarioRunnerTest, DragCircleGoesRoundTheCentreInWorldUnits) {
    // 108 pixels per world unit: a radius of 1 is 108 pixels on the screen.
    const float r = 108;
    // Both coordinates of a point an eighth of a turn round the circle, as the cosine and sine of
    // 45 degrees are the root of one half.
    const float h = r * std::sqrt(0.5f);
    struct Case {
        std::string line;
        Vec2 centre;
        std::vector<Vec2> path;  // from the press, through each frame, to the release
    };
    // The circle starts to the right of the centre. 0.0333 s is just under 2 frames and 0.0667 s
    // just over 4, and they become 2 and 4 steps, so the time is rounded to the nearest frame. Two
    // turns in 4 steps are half a turn each, which jumps from side to side. The radius is in world
    // units even about a screen point: 0.5 is 54 pixels, r / 2.
    const std::vector<Case> cases = {
        // A quarter turn anticlockwise in two steps, about the button.
        {"drag-circle Button 1 0.25 0.0333", kButtonScreen, {{r, 0}, {h, h}, {0, r}}},
        // Negative turns go clockwise.
        {"drag-circle @0,0 1 -0.25 0.0333", {960, 540}, {{r, 0}, {h, -h}, {0, -r}}},
        // Two whole turns end where they began, passing the far side once a turn.
        {"drag-circle screen:960,540 0.5 2 0.0667",
         {960, 540},
         {{r / 2, 0}, {-r / 2, 0}, {r / 2, 0}, {-r / 2, 0}, {r / 2, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        test::InputTrace trace(engine);
        ASSERT_EQ(Play(c.line), Status::Finished) << failure;
        // The path already includes the press point, so only the release frame is added.
        ASSERT_EQ(trace.frames.size(), c.path.size() + 1);
        EXPECT_TRUE(trace.frames.front().down);
        EXPECT_TRUE(trace.frames.back().up);
        for (size_t i = 0; i < trace.frames.size(); ++i) {
            // The release frame is one past the end of the path, so the index is held at the last
            // point: letting go happens where the circle ended.
            const Vec2 want = c.centre + c.path[std::min(i, c.path.size() - 1)];
            EXPECT_NEAR(trace.frames[i].position.x, want.x, 0.01) << i;
            EXPECT_NEAR(trace.frames[i].position.y, want.y, 0.01) << i;
        }
    }
}

TEST_F(ScenarioRunnerTest, KeysAndInputWithoutFramesLandInTheNextFrame) {
    test::InputTrace trace(engine);
    // The first three commands take no frame, so both keys and the move gather until the first
    // frame is stepped.
    ASSERT_EQ(Play("key back\nkey a\nmove screen:5,6\nframes 1\nframes 1"), Status::Finished) << failure;
    ASSERT_EQ(trace.frames.size(), 2u);
    EXPECT_TRUE(trace.frames[0].back);
    EXPECT_TRUE(trace.frames[0].a);
    EXPECT_EQ(trace.frames[0].position, (Vec2{5, 6}));
    // A key goes down for a single frame and is not repeated in the next.
    EXPECT_FALSE(trace.frames[1].back);
}

TEST_F(ScenarioRunnerTest, ExpectationsPassAndFailWithClearMessages) {
    // One value of each stored type, as the type decides how an expectation compares. Digits is a
    // text that looks like a number.
    engine.store().SetInt("Stars", 3);
    engine.store().SetFloat("Volume", 0.75f);
    engine.store().SetString("Name", "豆丁 one");
    engine.store().SetString("Digits", "007");
    struct Case {
        std::string line;
        std::string failure;  // empty: passes
    };
    // An expected inactive object has to exist, while missing only asks that no active one is
    // there, so Hidden passes both. A stored whole number takes only whole numbers, which is why
    // 3.0 is refused for 3. A stored number has a small tolerance: 0.75009 passes for 0.75 and
    // 0.7502 does not. Texts are compared character by character, so 7 does not match 007. A key
    // that was never stored fails, even against 0.
    const std::vector<Case> cases = {
        {"expect scene T", ""},
        {"expect scene Other", "expected scene 'Other', the active scene is 'T'"},
        {"expect active Button", ""},
        {"expect active Root/Leaf", ""},
        {"expect active Hidden", "expected 'Hidden' to be active, it is inactive"},
        {"expect active Nobody", "expected 'Nobody' to be active, there is no such object"},
        {"expect inactive Hidden", ""},
        {"expect inactive Root/Hidden", ""},
        {"expect inactive Far Away", ""},
        {"expect inactive Button", "expected 'Button' to be inactive, it is active"},
        {"expect inactive Nobody", "expected 'Nobody' to be inactive, there is no such object"},
        {"expect missing Nobody", ""},
        {"expect missing Hidden", ""},
        {"expect missing Root/Leaf", "expected no active 'Root/Leaf', there is one"},
        {"expect stored Stars = 3", ""},
        {"expect stored Stars = +3", ""},
        {"expect stored Stars = 4", "expected stored Stars = 4, it is 3"},
        {"expect stored Stars = 3.0", "stored Stars is the whole number 3; '3.0' is not one"},
        {"expect stored Volume = 0.75", ""},
        {"expect stored Volume = 0.75009", ""},
        {"expect stored Volume = 0.7502", "expected stored Volume = 0.7502, it is 0.75"},
        {"expect stored Volume = loud", "stored Volume is the number 0.75; 'loud' is not a number"},
        {"expect stored Name = 豆丁 one", ""},
        {"expect stored Name = 豆丁", "expected stored Name = \"豆丁\", it is \"豆丁 one\""},
        {"expect stored Digits = 007", ""},
        {"expect stored Digits = 7", "expected stored Digits = \"7\", it is \"007\""},
        {"expect stored Nothing = 0", "expected stored Nothing = 0, nothing is stored under Nothing"},
    };
    for (const Case& c : cases) {
        Status s = Play("frames 1\n" + c.line);
        if (c.failure.empty()) {
            EXPECT_EQ(s, Status::Finished) << c.line << ": " << failure;
        } else {
            EXPECT_EQ(s, Status::Failed) << c.line;
            EXPECT_EQ(failure, "scenario t.scn:2: " + c.failure);
        }
    }
}

TEST_F(ScenarioRunnerTest, StoredIntZeroAndFloatZeroAreToldApart) {
    engine.store().SetInt("I", 0);
    engine.store().SetFloat("F", 0);
    engine.store().SetString("S", "");
    EXPECT_EQ(Play("expect stored I = 0\nexpect stored F = 0.0\nexpect stored S = \"\""), Status::Finished)
        << failure;
    // A stored 0 still remembers its type: the whole number refuses 0.5 and the number refuses a
    // word, with the same rules as for other values.
    EXPECT_EQ(Play("expect stored I = 0.5"), Status::Failed);
    EXPECT_EQ(Play("expect stored F = x"), Status::Failed);
}

TEST_F(ScenarioRunnerTest, StoreLeavesAWholeNumberANumberOrAText) {
    // The form of the text picks the type: 3 becomes a whole number, 0.25 a number, and the rest a
    // text. Reading them back in the same script shows that a store takes effect before the next
    // line.
    EXPECT_EQ(
        Play("store Levelindex = 3\nstore Volume = 0.25\nstore Name = 豆丁 one\n"
             "expect stored Levelindex = 3\nexpect stored Volume = 0.25\nexpect stored Name = 豆丁 one"),
        Status::Finished)
        << failure;
    // Read through the typed getter, as the expectation above could not tell game code's view of
    // the value.
    EXPECT_EQ(engine.store().GetInt("Levelindex"), 3);
    // Too big for a whole number: kept as a number. A later store overwrites.
    EXPECT_EQ(Play("store Big = 99999999999\nstore Levelindex = 5\nexpect stored Levelindex = 5"),
              Status::Finished)
        << failure;
    // No whole number is stored under this key, so the getter hands back the default given here.
    EXPECT_EQ(engine.store().GetInt("Big", -1), -1);
    // A float cannot hold 99999999999 exactly, so a lower bound is checked instead of the value.
    EXPECT_GT(engine.store().GetFloat("Big"), 9e10f);
}

TEST_F(ScenarioRunnerTest, ExpectLogSeesLinesInOrderAndEachOnce) {
    // Logs in frame 1 only, so the second Play below, which has a runner of its own, cannot see
    // these lines again.
    int hook = engine.AddPhaseHook(FramePhase::AfterUpdate, [this] {
        if (engine.time().frameCount == 1) {
            Log::Info("first thing");
            Log::Info("second thing");
        }
    });
    // A match moves the search past the line it found, so both lines are found because they are
    // expected in the order they were logged.
    EXPECT_EQ(Play("frames 1\nexpect log first\nexpect log second"), Status::Finished) << failure;
    engine.RemovePhaseHook(hook);
    // Logged before the runner existed: not seen.
    EXPECT_EQ(Play("expect log first thing"), Status::Failed);
    EXPECT_EQ(failure, "scenario t.scn:1: expected a log line containing 'first thing' since the start");

    hook = engine.AddPhaseHook(FramePhase::AfterUpdate, [] { Log::Warning("tick"); });
    // One frame was played, so there is one such line. The first expectation uses it up and the
    // second has nothing left to find.
    EXPECT_EQ(Play("frames 1\nexpect log tick\nexpect log tick"), Status::Failed);
    EXPECT_EQ(failure, "scenario t.scn:3: expected a log line containing 'tick' since the one line 2 found");
    engine.RemovePhaseHook(hook);
}

TEST_F(ScenarioRunnerTest, SceneLoadsBeforeTheFirstFrameOrWithinOne) {
    // Frames have already been played, so the scene command waits for the end of a frame. The
    // expectations after it must see the new scene without a "frames" line of their own.
    ASSERT_EQ(Play("frames 1\nscene Other\nexpect scene Other\nexpect active Other Thing"), Status::Finished)
        << failure;
    EXPECT_EQ(engine.time().frameCount, 2);  // the load happens at the end of the frame after the command
    ASSERT_EQ(Play("scene T\nexpect scene T\nexpect missing Other Thing"), Status::Finished) << failure;
    // An unknown scene fails the script at its line instead of leaving the old scene running.
    EXPECT_EQ(Play("scene Nowhere"), Status::Failed);
    EXPECT_EQ(failure, "scenario t.scn:1: no scene named 'Nowhere'");
}

// Uses its own engine instead of the fixture's, because here no scene has been loaded yet.
TEST(ScenarioRunnerStart, SceneBeforeTheFirstFrameIsBuiltAtOnce) {
    Engine engine;
    engine.RegisterScene("S", [](Scene& s) { s.CreateObject("Thing"); });
    ScenarioParse p = ParseScenario("scene S\nexpect active Thing", "t.scn");
    ScenarioRunner runner(engine, std::move(p.scenario));
    EXPECT_EQ(PlayScenario(engine, runner, 100), Status::Finished) << runner.failure();
    // The object was found without a single frame, so the load was not put off to the end of one.
    EXPECT_EQ(engine.time().frameCount, 0);
}

TEST_F(ScenarioRunnerTest, ScreenshotsGoToTheHookInTheShotsFolder) {
    ScenarioParse p = ParseScenario("screenshot a.png\nscreenshot /abs/b.png", "t.scn");
    ScenarioRunner runner(engine, std::move(p.scenario));
    std::vector<std::filesystem::path> shots;
    runner.SetShotsDir("out/shots");
    runner.SetScreenshotHook([&](const std::filesystem::path& f, std::string&) {
        shots.push_back(f);
        return true;
    });
    EXPECT_EQ(PlayScenario(engine, runner, 10), Status::Finished);
    // A relative name is placed under the shots folder, and an absolute path is left as it is.
    EXPECT_EQ(shots, (std::vector<std::filesystem::path>{"out/shots/a.png", "/abs/b.png"}));

    LogCapture log;
    // This Play has a new runner without the hook. That is not a failure: the script goes on and a
    // log line tells that no picture was taken, so scripts with screenshots also run without a
    // renderer.
    EXPECT_EQ(Play("screenshot c.png"), Status::Finished);
    EXPECT_TRUE(log.Contains("screenshot c.png: no renderer to take it"));
}

TEST_F(ScenarioRunnerTest, NoMissingArtFailsNamingTheMissingPaths) {
    struct Case {
        const char* name;
        // Whether the runner is given a way to ask for missing art. Without one the expectation
        // fails instead of passing unchecked.
        bool source;
        std::vector<std::string> missing;
        std::string failure;  // empty: passes
    };
    // The wording changes between one texture and several, and the paths keep the order of the
    // list.
    const Case cases[] = {
        {"nothing missing", true, {}, ""},
        {"one texture",
         true,
         {"Art/star"},
         "t.scn:2: expected no missing art, 1 texture could not be loaded: Art/star"},
        {"several, in the order asked for",
         true,
         {"Art/b", "UI/a"},
         "t.scn:2: expected no missing art, 2 textures could not be loaded: Art/b, UI/a"},
        {"no renderer", false, {}, "t.scn:2: expected no missing art, but there is no renderer to check it"},
    };
    for (const Case& c : cases) {
        ScenarioParse p = ParseScenario("frames 1\nexpect no-missing-art\nframes 1", "t.scn");
        ASSERT_TRUE(p.ok()) << p.error;
        ScenarioRunner runner(engine, std::move(p.scenario));
        int asked = 0;
        long long askedAtFrame = -1;
        if (c.source) {
            runner.SetMissingArtSource([&] {
                // Counts the calls and notes the frame, to show that the source is asked when the
                // command runs and not in every frame.
                ++asked;
                askedAtFrame = engine.time().frameCount;
                return c.missing;
            });
        }
        // The engine is shared by the rows, so frame numbers are taken relative to this.
        const long long start = engine.time().frameCount;
        const Status s = PlayScenario(engine, runner, 10);
        EXPECT_EQ(s, c.failure.empty() ? Status::Finished : Status::Failed) << c.name;
        EXPECT_NE(runner.failure().find(c.failure), std::string::npos) << c.name << ": " << runner.failure();
        // Asked once, although in a passing row another frame follows the expectation.
        EXPECT_EQ(asked, c.source ? 1 : 0) << c.name;
        if (c.source) {
            EXPECT_EQ(askedAtFrame, start + 1) << c.name;  // checked between frames, after the first
        }
    }
}

TEST_F(ScenarioRunnerTest, TickWithoutAFrameInBetweenWaitsForIt) {
    ScenarioParse p = ParseScenario("frames 2", "t.scn");
    ScenarioRunner runner(engine, std::move(p.scenario));
    EXPECT_EQ(runner.Tick(), Status::Running);
    // No frame was stepped since the last call, so this one must not count towards the two frames.
    EXPECT_EQ(runner.Tick(), Status::Running);
    EXPECT_EQ(runner.line(), 1);
    engine.Step(ScenarioRunner::kFrameSeconds);
    EXPECT_EQ(runner.Tick(), Status::Running);
    engine.Step(ScenarioRunner::kFrameSeconds);
    EXPECT_EQ(runner.Tick(), Status::Finished);
    // A finished runner stays finished when it is ticked again.
    EXPECT_EQ(runner.Tick(), Status::Finished);
}

TEST_F(ScenarioRunnerTest, CutShortByTheFrameLimitReportsRunning) {
    // Running out of frames is not a failure of the script, so the caller can tell the two apart.
    // The second line would fail, but it is not reached.
    EXPECT_EQ(Play("frames 100\nexpect scene Nowhere", 10), Status::Running);
    // The limit is exact: ten frames are stepped and no more.
    EXPECT_EQ(engine.time().frameCount, 10);
}

}  // namespace
}  // namespace engine
