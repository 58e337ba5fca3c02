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
#include "engine/core/Log.h"
#include "engine/ui/ScreenPoint.h"
#include "game/core/MessageCenter.h"
#include "game/hints/StepDiagram.h"
#include "game/levels/dental/DentalBeautyManager.h"
#include "game/shell/LevelManager.h"
#include "scenes/levels/DentalBeautyScene.h"
#include "scenes/prefabs/Hints.h"

/// The scene "牙齿美容" played by a child's hand. The figures are built in code with the animations and
/// lengths the level plays, so the tests do not depend on the drawn art.
class DentalBeautyKit : public ::testing::Test {
protected:
    static constexpr float kStepSeconds = 3.0f;
    /// The laser's light ends 1.0 above where the pointer holds it.
    static constexpr engine::Vec3 kLaserLight{0, 1.0f, 0};

    DentalBeautyKit() {
        MessageCenter::ClearMsgListener();
        LevelManager::Levebool = true;
        std::vector<Anim> steps;
        for (const char* s : {"Step1", "Step2", "Step3"}) {
            steps.push_back({s, kStepSeconds, 1});
        }
        AddFigure("Figures/BeautyStepDiagram", steps);
        AddFigure("Figures/BeautyLaser", {{"Shoot", 0.4f, 0}, {"Static", 1.0f, 0}});
        for (const char* row : {"Upper", "Lower"}) {
            for (const char* look : {"Strawberry", "Sun", "Star"}) {
                AddFigure(std::string("Figures/BeautyBraces") + row + look,
                          {{"TeethStrawberryBefore", 1.2f, 0},
                           {"TeethSunBefore", 1.2f, 0},
                           {"TeethStarBefore", 1.2f, 0},
                           {"Rotate", 1.0f, 1}});
            }
        }
        RegisterHintPrefabs(engine);
        RegisterDentalBeautyScene(engine);
        engine.LoadSceneNow("牙齿美容");
        StepDiagram::stepdiagrambool = false;
        StepDiagram::inputbool = false;
        Frames(1);  // the components start
    }
    ~DentalBeautyKit() override {
        MessageCenter::ClearMsgListener();
        LevelManager::Levebool = true;
    }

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
            engine.Step(1.0 / 60);
        }
    }
    void Seconds(double s) { Frames(static_cast<int>(std::lround(s * 60))); }
    template <class Fn>
    bool Until(Fn holds, double seconds = 20) {
        for (int i = static_cast<int>(seconds * 60); i > 0 && !holds(); --i) {
            Frames(1);
        }
        return holds();
    }
    /// Waits for the next step diagram to play and rise, and for what it brings to arrive.
    void AwaitStep() {
        ASSERT_TRUE(Until([] { return StepDiagram::inputbool; }, 5)) << "no step announced";
        ASSERT_TRUE(Until([] { return !StepDiagram::inputbool; }, kStepSeconds + 1))
            << "the step never ended";
        Seconds(0.8);  // the tray slides in, or the laser comes up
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
    DentalBeautyManager& level() { return Get<DentalBeautyManager>("美容"); }
    int count() { return level()._brokenteeth; }
    std::string Piece(int n) { return "托盘/烂牙" + std::to_string(n); }
    std::string Gap(int n) { return "修复牙齿/缺口" + std::to_string(n); }

    // --- the hand --------------------------------------------------------------------------------------
    engine::Vec2 Screen(engine::Vec3 world) { return engine::WorldToScreen(engine, world); }
    void Press(engine::Vec3 world) {
        engine.input().QueuePointerDown(Screen(world));
        pointer_ = world;
        Frames(1);
    }
    void MoveTo(engine::Vec3 world, int frames = 10) {
        const engine::Vec3 from = pointer_;
        for (int i = 1; i <= frames; ++i) {
            pointer_ = engine::Vec3::Lerp(from, world, static_cast<float>(i) / static_cast<float>(frames));
            engine.input().QueuePointerMove(Screen(pointer_));
            Frames(1);
        }
    }
    void Release() {
        engine.input().QueuePointerUp(Screen(pointer_));
        Frames(1);
    }
    /// Goes round `centre` at `radius` by `turns` (negative: clockwise) in `seconds`, from where the pointer
    /// is now.
    void Circle(engine::Vec3 centre, float radius, float turns, double seconds) {
        const int frames = static_cast<int>(std::lround(seconds * 60));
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

    // --- the steps, as a child plays them ----------------------------------------------------------------
    /// Takes piece `n` from the tray and brings it into its gap.
    void SetPiece(int n) {
        const std::string piece = Piece(n);
        const engine::Vec3 gap = At(Gap(n));
        Press(At(piece));
        MoveTo(gap);
        Release();
    }
    void SetAll() {
        for (int n = 1; n <= 3; ++n) {
            SetPiece(n);
        }
    }
    /// The set piece `n` (a child of its gap).
    std::string SetPieceAt(int n) { return Gap(n) + "/烂牙" + std::to_string(n); }
    /// Takes the laser (from its holder the first time) and brings its light onto `target`; the finger
    /// stays down.
    void ShineOn(engine::Vec3 target) {
        engine::GameObject* laser = engine.Find("激光");
        ASSERT_NE(laser, nullptr);
        Press(laser->transform().position());
        MoveTo(target - kLaserLight);
    }
    void BondAll() {
        for (int n = 1; n <= 3; ++n) {
            ShineOn(At(SetPieceAt(n)));
            EXPECT_TRUE(Until([&] { return count() >= 3 + n; }, 3)) << "piece " << n << " never bonded";
            Release();
        }
    }
    /// Puts the braces set `n` on the mouth.
    void PutOnBraces(int n) {
        Press(At("矫正器" + std::to_string(n)));
        MoveTo(At("矫正/口腔"), 20);
        Release();
    }

    engine::Engine engine{Config()};
    engine::Subsystems sys{engine};
    engine::LogCapture log;
    engine::Vec3 pointer_{};
};
