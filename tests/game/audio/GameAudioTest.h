#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "tests/engine/audio/AudioTestSupport.h"
#include "tests/engine/data/TempDir.h"

/// A fresh engine per test over a temp asset folder of generated clips, with the silent back end and an
/// empty in-memory store, stepped by hand in frames of 1/60 s.
class GameAudioTest : public ::testing::Test {
protected:
    struct Clip {
        const char* resource;
        double seconds;
    };
    // Lengths are whole numbers of frames: 0.25 s is 15 frames, 0.5 s 30, 0.75 s 45, 1 s 60, 2 s 120.
    static constexpr Clip kClips[] = {
        {"Audio/BGM/BGM3", 1.0},
        {"Audio/BGM/BGM1", 0.5},
        {"Audio/BGM/Shared", 1.0},
        {"Audio/Effect/按钮", 0.5},
        {"Audio/Effect/短", 0.25},
        {"Audio/Effect/长", 2.0},
        {"Audio/Effect/Shared", 0.25},
        {"Audio/Voice/2", 0.5},
        {"Audio/Voices/59", 0.5},
        {"Audio/Voices/60", 0.25},
        {"Audio/Voices/61", 1.0},
        {"Audio/Voices/2", 0.5},
        {"Audio/Voices/牙齿生病了就要去牙医诊所", 0.75},
        {"Audio/VoicesEnglish/59", 1.0},  // the English reading of "59"; "60" has none
    };

    GameAudioTest() {
        for (const Clip& c : kClips) {
            engine::test::WriteClip(assets.Path(), c.resource, c.seconds);
        }
        engine.RegisterScene("Empty", [](engine::Scene&) {});
        engine.LoadSceneNow("Empty");
    }

    static engine::EngineConfig ConfigFor(const engine::test::TempDir& dir) {
        engine::EngineConfig config;
        config.assetDir = dir.Path();
        return config;
    }
    static std::string ClipName(const engine::AudioSource* s) {
        return s != nullptr && s->clip() ? s->clip()->name() : "";
    }

    engine::test::TempDir assets;
    engine::Engine engine{ConfigFor(assets)};
    engine::AudioSystem audio{engine, engine::AudioBackendKind::Silent};
    engine::LogCapture log;
};
