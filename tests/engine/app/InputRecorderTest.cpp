/*
 * Checks that input recorded during a run can be played back as a scenario with the same effect.
 * The script goes through a ScenarioRunner, whose observer passes input events to the recorder,
 * while an InputTrace notes what each frame saw. The recorded text is then played on a new engine
 * and the two traces are compared. The last test feeds the recorder by hand to fix the exact text.
 */
#include "engine/app/InputRecorder.h"

#include "engine/app/ScenarioRunner.h"
#include "engine/core/Camera.h"
#include "engine/core/Engine.h"
#include "tests/engine/app/InputTrace.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

using test::InputFrame;

/// Plays `text` on a fresh engine, the way the app does, recording into `recorder` when given.
std::vector<InputFrame> Play(const std::string& text, InputRecorder* recorder) {
    Engine engine;
    engine.RegisterScene("S", [](Scene& s) {
        GameObject& cam = s.CreateObject("Main Camera");
        cam.SetTag("MainCamera");
        // An off-centre camera and a size other than the default give the button a screen point
        // that depends on the camera, so the recording has to carry resolved points.
        cam.transform().SetPosition({0.5f, 0, -10});
        cam.AddComponent<Camera>().orthographicSize = 3;
        s.CreateObject("Button").transform().SetPosition({1.3f, -0.7f, 0});
    });
    // Declared after the engine, so it is destroyed first and can still remove its hook from it.
    test::InputTrace trace(engine);
    ScenarioParse p = ParseScenario(text, "play.scn");
    EXPECT_TRUE(p.ok()) << p.error;
    ScenarioRunner runner(engine, std::move(p.scenario));
    if (recorder != nullptr) {
        runner.SetInputObserver([recorder](const InputEvent& e) { recorder->Note(e); });
    }
    // Tick comes before Step: it sends the input of the due commands, and the frame stepped next
    // sees it. EndFrame follows the step, so the recorder counts the same frames.
    for (long long frame = 0; runner.Tick() == ScenarioRunner::Status::Running; ++frame) {
        // Asked only after the first Tick, because that is what runs the script's scene command
        // and makes the scene active.
        if (frame == 0 && recorder != nullptr) {
            recorder->SetFirstScene(engine.activeSceneName());
        }
        engine.Step(ScenarioRunner::kFrameSeconds);
        if (recorder != nullptr) {
            recorder->EndFrame();
        }
    }
    EXPECT_EQ(runner.status(), ScenarioRunner::Status::Finished) << runner.failure();
    return trace.frames;
}

TEST(InputRecorder, ARecordedRunReplaysToTheSameInput) {
    const std::string script =
        "scene S\n"
        "press Button\n"
        "frames 3\n"
        "move @1,1\n"
        "move @2.1,-1.7\n"  // two moves in one frame: the frame sees the last
        "frames 1\n"
        "release\n"
        "wait 0.5\n"
        "tap screen:1.25,2.5\n"
        "drag screen:0.1,0.2 screen:1919.9,1079.9 0.3\n"
        "key back\n"
        "frames 1\n"
        "key a\n"
        "press screen:7,7\n"
        "release screen:8,8\n"  // down and up in the same frame
        "frames 4\n";
    InputRecorder recorder;
    const std::vector<InputFrame> original = Play(script, &recorder);
    const std::string recording = recorder.Text();
    ASSERT_TRUE(recording.starts_with("scene S\n")) << recording;

    const std::vector<InputFrame> replay = Play(recording, nullptr);
    // Compares whole frames including their numbers and exact positions, so a lost digit in a
    // written coordinate or a shifted frame fails.
    EXPECT_EQ(replay, original) << recording;
    EXPECT_EQ(replay.size(), original.size());

    // And a recording of the replay is the same text.
    InputRecorder again;
    // The recording uses screen points and plain press, move and release lines, so recording it
    // again has nothing left to translate.
    Play(recording, &again);
    EXPECT_EQ(again.Text(), recording);
}

TEST(InputRecorder, WritesFramesBetweenEventsAndKeepsTheLastMoveOfAFrame) {
    InputRecorder r;
    r.AddComment("seed 1");
    r.SetFirstScene("关卡 选择");
    r.Note({InputEvent::Kind::Move, {1, 2}});
    r.EndFrame();
    r.EndFrame();
    r.Note({InputEvent::Kind::Down, {10.5f, 20.25f}});
    // Replaced by the next move, as no frame ends between them. The press before it is kept, and
    // stays ahead of the move.
    r.Note({InputEvent::Kind::Move, {11, 21}});
    r.Note({InputEvent::Kind::Move, {12, 22}});
    r.EndFrame();
    r.Note({InputEvent::Kind::Up, {12, 22}});
    r.Note({InputEvent::Kind::Key, {}, Key::Back});
    r.EndFrame();
    r.EndFrame();
    r.EndFrame();
    // Events are written in the order they came, and the frames ended since the last event are
    // summed up: two EndFrame calls after the first move give "frames 2", the three at the end
    // "frames 3".
    EXPECT_EQ(r.Text(),
              "# seed 1\n"
              "scene \"关卡 选择\"\n"
              "move screen:1,2\n"
              "frames 2\n"
              "press screen:10.5,20.25\n"
              "move screen:12,22\n"
              "frames 1\n"
              "release screen:12,22\n"
              "key back\n"
              "frames 3\n");
}

}  // namespace
}  // namespace engine
