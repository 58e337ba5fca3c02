#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/anim/FigureData.h"
#include "engine/anim/FigureSystem.h"
#include "engine/app/Subsystems.h"
#include "engine/core/Engine.h"
#include "engine/core/KeyValueStore.h"
#include "engine/core/Log.h"
#include "engine/ui/ScreenPoint.h"
#include "game/core/MessageCenter.h"
#include "game/hints/StepDiagram.h"
#include "game/levels/dental/DentalGamesFillTooth.h"
#include "scenes/levels/DentistScene.h"
#include "scenes/prefabs/Hints.h"

/// The scene "牙医游戏" played by a child's hand, at a frame length the test chooses (1/60 s unless told
/// otherwise). The figures are built in code with the animations and lengths the level plays, so the tests
/// do not depend on the drawn art.
class DentalGamesKit : public ::testing::Test {
protected:
    /// Seconds each step diagram plays.
    static constexpr float kStepSeconds = 3.0f;
    /// Where the tools' working end is drawn from their origin, and their size while held.
    static constexpr engine::Vec3 kToolTip{-1.5f, -1.05f, 0};
    static constexpr float kHeldScale = 1.2f;

    explicit DentalGamesKit(double frame = 1.0 / 60) : frame_(frame) {
        MessageCenter::ClearMsgListener();
        StepDiagram::stepdiagrambool = false;
        StepDiagram::inputbool = false;
        std::vector<Anim> steps;
        for (const char* s : {"Step1", "Step2", "Step3", "Step4", "Step5"}) {
            steps.push_back({s, kStepSeconds, 1});
        }
        AddFigure("Figures/StepDiagram", steps);
        AddFigure("Figures/DentistStepDiagram", steps);
        AddFigure("Figures/DentistDrill", {{"Rotate", 0.3f, 0}, {"Drill", 0.3f, 0}, {"Static", 1.0f, 0}});
        AddFigure("Figures/DentistNeedle", {{"Inject", 1.0f, 1}, {"Static", 1.0f, 0}});
        AddFigure("Figures/DentistFiller", {{"Fill", 0.6f, 0}, {"Static", 1.0f, 0}});
        AddFigure("Figures/DentistClip", {{"Clamp", 0.3f, 1}, {"Clamp2", 0.6f, 1}, {"Static", 1.0f, 0}});
        RegisterHintPrefabs(engine);
        RegisterDentistScene(engine);
        Restart();
    }
    /// The level from its start again (tables of cases play it once per case).
    void Restart() {
        engine.LoadSceneNow("牙医游戏");
        engine.input().Reset();
        StepDiagram::stepdiagrambool = false;
        StepDiagram::inputbool = false;
        Frames(1);  // the components start
    }
    ~DentalGamesKit() override { MessageCenter::ClearMsgListener(); }

    struct Anim {
        const char* name;
        float duration;
        int playCount;
    };
    void AddFigure(std::string path, const std::vector<Anim>& anims) {
        auto data = std::make_shared<engine::FigureData>();
        data->resource = path;
        for (const Anim& a : anims) {
            engine::FigureAnimation animation;
            animation.name = a.name;
            animation.duration = a.duration;
            animation.playCount = a.playCount;
            data->animations.push_back(std::move(animation));
        }
        sys.figures().library().AddFigure(std::move(path), std::move(data));
    }

    static engine::EngineConfig Config() {
        engine::EngineConfig config;
        config.assetDir = HT_SOURCE_ASSET_DIR;
        return config;
    }

    // --- time ------------------------------------------------------------------------------------------
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            engine.Step(frame_);
        }
    }
    int FramesOf(double seconds) const {
        return std::max(1, static_cast<int>(std::lround(seconds / frame_)));
    }
    void Seconds(double s) { Frames(FramesOf(s)); }
    /// Plays frames until `holds` or `seconds` of game time have passed; whether it held.
    template <class Fn>
    bool Until(Fn holds, double seconds = 20) {
        for (int i = FramesOf(seconds); i > 0 && !holds(); --i) {
            Frames(1);
        }
        return holds();
    }

    // --- the scene -------------------------------------------------------------------------------------
    engine::GameObject& Obj(std::string_view path) {
        engine::GameObject* g = engine.activeScene()->FindPath(path);
        if (g == nullptr) {
            g = engine.Find(path);
        }
        if (g == nullptr) {
            ADD_FAILURE() << "no object " << path;
            throw std::runtime_error("no object " + std::string(path));
        }
        return *g;
    }
    template <class T>
    T& Get(std::string_view path) {
        T* c = Obj(path).GetComponent<T>();
        if (c == nullptr) {
            ADD_FAILURE() << "no component on " << path;
            throw std::runtime_error("no component on " + std::string(path));
        }
        return *c;
    }
    engine::Vec3 At(std::string_view path) { return Obj(path).transform().position(); }
    DentalGamesFillTooth& level() { return Get<DentalGamesFillTooth>("口腔"); }
    int count() { return level()._toothscount; }

    // --- the hand --------------------------------------------------------------------------------------
    engine::Vec2 Screen(engine::Vec3 world) { return engine::WorldToScreen(engine, world); }
    void Press(engine::Vec3 world) {
        engine.input().QueuePointerDown(Screen(world));
        pointer_ = world;
        Frames(1);
    }
    /// Moves the held pointer to `world` in `frames` even steps, one a frame.
    void MoveTo(engine::Vec3 world, int frames = 10) {
        const engine::Vec3 from = pointer_;
        for (int i = 1; i <= frames; ++i) {
            const float t = static_cast<float>(i) / static_cast<float>(frames);
            pointer_ = engine::Vec3::Lerp(from, world, t);
            engine.input().QueuePointerMove(Screen(pointer_));
            Frames(1);
        }
    }
    void Release() {
        engine.input().QueuePointerUp(Screen(pointer_));
        Frames(1);
    }
    /// Holds still until `holds` (at most `seconds`).
    template <class Fn>
    bool HoldUntil(Fn holds, double seconds = 10) {
        return Until(holds, seconds);
    }
    /// Goes round `centre` at `radius`, `turns` times (negative: clockwise) in `seconds`, starting from
    /// where the angle of the pointer is now, pressed or not.
    void Circle(engine::Vec3 centre, float radius, float turns, double seconds) {
        const int frames = FramesOf(seconds);
        const engine::Vec3 d = pointer_ - centre;
        const float start = std::atan2(d.y, d.x);
        for (int i = 1; i <= frames; ++i) {
            const float a =
                start + turns * 2 * engine::kPi * static_cast<float>(i) / static_cast<float>(frames);
            pointer_ = centre + engine::Vec3{radius * std::cos(a), radius * std::sin(a), 0};
            engine.input().QueuePointerMove(Screen(pointer_));
            Frames(1);
        }
    }

    /// Puts `tool` ("钻牙", "麻醉", "补牙", "拔牙") alone in the hand and raises the hand, as its step
    /// would.
    void Offer(const std::string& tool) {
        for (const char* t : {"钻牙", "麻醉", "补牙", "拔牙"}) {
            Obj(std::string("左手/") + t).SetActive(tool == t);
        }
        Obj("左手").transform().SetPosition({5.8f, -3.5f, 0});
        Frames(1);
    }
    /// Takes the offered `tool` and grips the bad tooth `n` with it; the finger stays down.
    void Grip(int n) {
        const std::string tooth = "口腔/牙槽" + std::to_string(n) + "/坏牙" + std::to_string(n);
        const engine::Vec3 to = ToolOn("左手/拔牙", At(tooth));
        Press(At("左手/拔牙"));
        MoveTo(to);
        Frames(2);
    }

    // --- the steps, as a child plays them ----------------------------------------------------------------
    /// Waits for the step diagram to announce the next step and finish, and for the hand to come up.
    void AwaitStep() {
        ASSERT_TRUE(Until([] { return StepDiagram::inputbool; }, 5)) << "no step announced";
        ASSERT_TRUE(Until([] { return !StepDiagram::inputbool; }, kStepSeconds + 1))
            << "the step never ended";
        Seconds(0.6);  // the hand rises
    }
    /// The pointer that puts the working end of `tool`, held, on `target`.
    engine::Vec3 ToolOn(std::string_view tool, engine::Vec3 target) {
        const engine::Vec3 tip = Obj(tool).transform().rotation() * (kToolTip * kHeldScale);
        return target - tip;
    }
    /// Takes the tool at `tool`, brings its working end to `target` and holds until the count reaches
    /// `until`; leaves the finger down.
    void Work(std::string_view tool, engine::Vec3 target, int until) {
        const engine::Vec3 to = ToolOn(tool, target);
        Press(At(tool));
        MoveTo(to);
        EXPECT_TRUE(HoldUntil([&] { return count() >= until; })) << tool << " never reached " << until;
    }
    void DrillBoth() {
        Work("左手/钻牙", At("口腔/牙洞1"), 1);
        Release();
        Work("钻牙", At("口腔/牙洞2"), 2);
        Release();
    }
    void InjectBoth() {
        Work("左手/麻醉", At("口腔/补牙点1/麻醉点1"), 3);
        Release();
        Seconds(0.6);  // it springs home
        Work("麻醉", At("口腔/补牙点2/麻醉点2"), 4);
        Release();
    }
    void FillBoth() {
        Work("左手/补牙", At("口腔/补牙点1"), 6);
        MoveTo(ToolOn("补牙", At("口腔/补牙点2")));
        EXPECT_TRUE(HoldUntil([&] { return count() >= 8; }));
        Release();
    }
    /// Grabs the bad tooth with the clip at `clip`, wiggles it left, then right, then pulls it out.
    void PullTooth(std::string_view clip, std::string_view tooth, int until) {
        const engine::Vec3 to = ToolOn(clip, At(tooth));
        Press(At(clip));
        MoveTo(to);
        Frames(2);
        Release();
        const engine::Vec3 at = At("拔牙");
        Press(at);
        MoveTo(at + engine::Vec3{-0.6f, 0, 0}, 6);
        Release();
        Press(at);
        MoveTo(at + engine::Vec3{0.6f, 0, 0}, 6);
        Release();
        Press(at);
        MoveTo(at + engine::Vec3{0, 2.5f, 0}, 20);
        EXPECT_EQ(count(), until) << tooth;
        Release();
    }
    void PullBoth() {
        PullTooth("左手/拔牙", "口腔/牙槽1/坏牙1", 9);
        Seconds(2.2);  // the tooth drops in the trash; the clip comes back to the middle
        PullTooth("拔牙", "口腔/牙槽2/坏牙2", 10);
    }
    void SetBoth() {
        for (int i = 1; i <= 2; ++i) {
            const std::string n = std::to_string(i);
            Press(At("口腔/托盘/好牙" + n));
            MoveTo(At("口腔/牙槽" + n));
            Frames(2);
            Release();
            Seconds(0.6);
        }
    }
    void TurnGear() {
        const engine::Vec3 gear = At("口腔/齿轮");
        Press(gear + engine::Vec3{1.0f, 0, 0});
        // Clockwise, a turn a second, until both teeth are down.
        for (int eighths = 0; eighths < 160 && count() < 14; ++eighths) {
            Circle(gear, 1.0f, -0.125f, 0.125);
        }
        Release();
    }

    double frame_;
    engine::Engine engine{Config()};
    engine::Subsystems sys{engine};
    engine::LogCapture log;
    engine::Vec3 pointer_{};
};
