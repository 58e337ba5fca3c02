#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/anim/FigureData.h"
#include "engine/anim/FigureSystem.h"
#include "engine/anim/SkeletonFigure.h"
#include "engine/app/Subsystems.h"
#include "engine/core/Engine.h"
#include "engine/core/KeyValueStore.h"
#include "engine/core/Log.h"
#include "engine/ui/ScreenPoint.h"
#include "scenes/levels/FoodHealthScene.h"
#include "scenes/prefabs/Hints.h"

/// The scene "食物健康" played by hand, one 1/60 s frame at a time. Its figures are built in code with the
/// animations and lengths the level plays, so the tests do not depend on the drawn art.
class FoodHealthKit : public ::testing::Test {
protected:
    FoodHealthKit() {
        AddFigure("Figures/FoodDouding", {{"Idle", 2.0f, 0},
                                          {"OpenMouth", 0.4f, 1},
                                          {"Eat2", 1.0f, 1},
                                          {"DrinkCoke", 1.2f, 1},
                                          {"ToothPain", 2.0f, 1}});
        AddFigure("Figures/FoodTooth", {{"Sarrow", 2.0f, 0},
                                        {"Sweat", 1.2f, 0},
                                        {"Trembling", 1.5f, 1},
                                        {"Joy", 1.5f, 1},
                                        {"Warm", 2.0f, 1},
                                        {"Happy", 1.2f, 0}});
        AddFigure("Figures/FoodTree", {{"Idle", 3.0f, 0}, {"Click", 0.8f, 1}});
        AddFigure("Figures/FoodSun", {{"Idle", 3.0f, 0}});
        AddFigure("Figures/FoodCheer", {{"newAnimation", 1.2f, 0}});
        RegisterHintPrefabs(engine);
        RegisterFoodHealthScene(engine);
        engine.LoadSceneNow("食物健康");
        engine.Step(kFrame);  // the components start
    }

    static constexpr double kFrame = 1.0 / 60;

    struct Anim {
        const char* name;
        float duration;
        int playCount;
    };
    void AddFigure(std::string path, std::vector<Anim> anims) {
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

    void Frames(int n) { engine.StepFrames(n); }
    void Seconds(double s) { engine.StepFrames(static_cast<int>(s * 60 + 0.5)); }

    /// An object of the scene by path from a root ("口腔/冷口腔背景/被子"), active or not.
    engine::GameObject& Obj(std::string_view path) {
        engine::GameObject* g = engine.activeScene()->FindPath(path);
        EXPECT_NE(g, nullptr) << path;
        if (g == nullptr) {
            throw std::runtime_error("no object " + std::string(path));
        }
        return *g;
    }
    template <class T>
    T& Get(std::string_view path) {
        T* c = Obj(path).GetComponent<T>();
        if (c == nullptr) {
            throw std::runtime_error("no component on " + std::string(path));
        }
        return *c;
    }
    engine::Vec3 At(std::string_view path) { return Obj(path).transform().position(); }

    engine::Vec2 Screen(engine::Vec3 world) { return engine::WorldToScreen(engine, world); }
    void Press(engine::Vec3 world) {
        engine.input().QueuePointerDown(Screen(world));
        Frames(1);
    }
    /// Moves the held pointer to `world` in `frames` even steps.
    void MoveTo(engine::Vec3 from, engine::Vec3 world, int frames = 10) {
        for (int i = 1; i <= frames; ++i) {
            const float t = static_cast<float>(i) / static_cast<float>(frames);
            engine.input().QueuePointerMove(Screen(engine::Vec3::Lerp(from, world, t)));
            Frames(1);
        }
    }
    void Release(engine::Vec3 world) {
        engine.input().QueuePointerUp(Screen(world));
        Frames(1);
    }
    void Tap(engine::Vec3 world) {
        Press(world);
        Release(world);
    }
    /// Press at `from`, move to `to`, hold there a few frames (physics sees it), release.
    void Drag(engine::Vec3 from, engine::Vec3 to, int hold = 6) {
        Press(from);
        MoveTo(from, to);
        Frames(hold);
        Release(to);
    }
    /// Taps a UI button by the centre of its rect.
    void TapUI(std::string_view path) {
        const engine::Vec2 at = engine::ObjectToScreen(engine, Obj(path));
        engine.input().QueuePointerDown(at);
        Frames(1);
        engine.input().QueuePointerUp(at);
        Frames(1);
    }

    /// Opens the mouth stage as the toothache does, and waits for the choice panel.
    void OpenMouthStage() {
        Obj("喂食").SetActive(false);
        Obj("口腔").SetActive(true);
        Seconds(2.2);  // "Sarrow" once, then the panel
    }

    engine::Engine engine{Config()};
    engine::Subsystems sys{engine};
    engine::LogCapture log;
};
