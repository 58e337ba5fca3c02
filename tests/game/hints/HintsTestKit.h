#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/app/Subsystems.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "game/core/MessageCenter.h"
#include "game/hints/StepDiagram.h"
#include "scenes/SceneKit.h"
#include "scenes/prefabs/Hints.h"

/// A level scene with the game's own hint prefabs and art, stepped by hand in frames of 1/60 s. The bus
/// and the step diagram's static flags start empty for every test.
class HintsTest : public ::testing::Test {
protected:
    HintsTest() {
        MessageCenter::ClearMsgListener();
        StepDiagram::stepdiagrambool = false;
        StepDiagram::inputbool = false;
        RegisterHintPrefabs(engine);
        engine.RegisterScene("Level", [this](engine::Scene& scene) {
            AddMainCamera(scene);
            hints = AddDentalHints(scene, stepFigure);
            if (extra) {
                extra(scene);
            }
        });
    }
    ~HintsTest() override { MessageCenter::ClearMsgListener(); }

    /// Builds the scene, with `more` added by its builder, and runs its first frame.
    void Load(std::function<void(engine::Scene&)> more = {}) {
        extra = std::move(more);
        engine.LoadSceneNow("Level");
        engine.Step(1.0 / 60);
    }
    void Frames(int n) { engine.StepFrames(n); }
    /// A press and release of the pointer at the middle of the screen, over two frames.
    void Tap() {
        const engine::Vec2 mid{engine.screen().width() / 2.0f, engine.screen().height() / 2.0f};
        engine.input().QueuePointerDown(mid);
        engine.Step(1.0 / 60);
        engine.input().QueuePointerUp(mid);
        engine.Step(1.0 / 60);
    }

    static engine::EngineConfig Config() {
        engine::EngineConfig c;
        c.assetDir = HT_SOURCE_ASSET_DIR;
        return c;
    }

    engine::LogCapture log;
    engine::Engine engine{Config()};
    engine::Subsystems sys{engine};
    DentalHints hints;
    /// The step figure the level gives its step diagram.
    std::string stepFigure = hintprefabs::kDefaultStepFigure;
    std::function<void(engine::Scene&)> extra;
};

/// Expects two points to match within a hundredth of a unit.
#define EXPECT_NEAR2(actual, ex, ey)                         \
    do {                                                     \
        const auto hintsActual_ = (actual);                  \
        EXPECT_NEAR(hintsActual_.x, (ex), 0.01f) << #actual; \
        EXPECT_NEAR(hintsActual_.y, (ey), 0.01f) << #actual; \
    } while (false)
