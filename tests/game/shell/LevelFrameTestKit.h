#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/Subsystems.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "game/core/MessageCenter.h"
#include "game/localisation/LanguageLocalization.h"
#include "scenes/SceneKit.h"
#include "scenes/prefabs/LevelFrame.h"
#include "scenes/shell/SceneLoadingScene.h"
#include "tests/engine/audio/AudioTestSupport.h"
#include "tests/engine/data/TempDir.h"

/// A level scene "Level" with the game services and the level frame, the loading screen and a stand-in
/// "关卡选择", over a temp asset folder: generated voice clips of known lengths, the finale figures and the
/// loading screen's mascot (their animations; no pictures are needed headless) and the frame's language
/// pictures. Headless subsystems, stepped by hand in frames of 1/60 s. Call Open() to build the level once
/// the clips are chosen.
class LevelFrameTest : public ::testing::Test {
protected:
    struct Voice {
        std::string name;
        double seconds;
    };
    /// The closing lines of every level, 0.5 s each, but "61" (the food level's last) lasts 8 s, so its
    /// list ends well after the characters have danced (about 6.8 s).
    static std::vector<Voice> DefaultVoices() {
        std::vector<Voice> voices;
        for (int n = 59; n <= 73; ++n) {
            voices.push_back({std::to_string(n), n == 61 ? 8.0 : 0.5});
        }
        return voices;
    }

    LevelFrameTest() {
        MessageCenter::ClearMsgListener();
        LanguageLocalization::IsChinese = true;
        const std::filesystem::path source = HT_SOURCE_ASSET_DIR;
        for (const char* figure : {"FinaleDouding", "FinaleApple", "FinaleBrush", "FinaleBlocks",
                                   "FinaleMirror", "FinaleSparkle", "Mascot"}) {
            Copy(source, std::string("Figures/") + figure + ".json");
        }
        Copy(source, "LanguageLocalization/Sprites/CNSprite/UI/暂停标题.svg");
        Copy(source, "LanguageLocalization/Sprites/ENGSprite/UI/暂停标题.svg");
        engine::test::WriteClip(assets.Path(), "Audio/Effect/按钮", 0.25);
    }
    ~LevelFrameTest() override { Close(); }

    /// Ends the run of the engine (a test may open the level again after it).
    void Close() {
        sys.reset();
        e.reset();
        MessageCenter::ClearMsgListener();
    }

    void Open(const std::vector<Voice>& voices = DefaultVoices()) {
        Close();
        for (const Voice& v : voices) {
            engine::test::WriteClip(assets.Path(), "Audio/Voices/" + v.name, v.seconds);
        }
        engine::EngineConfig cfg;
        cfg.assetDir = assets.Path();
        e = std::make_unique<engine::Engine>(cfg);
        sys = std::make_unique<engine::Subsystems>(*e);
        RegisterSceneLoading(*e);
        RegisterLevelFramePrefabs(*e);
        e->RegisterScene("Level", [](engine::Scene& s) {
            AddGameServices(s);
            AddMainCamera(s);
            AddLevelFrame(s);
        });
        e->RegisterScene("关卡选择", [](engine::Scene& s) { s.CreateObject("levels"); });
        e->LoadSceneNow("Level");
        e->StepFrames(1);
    }

    /// Steps frames until `seconds` of unscaled time have passed.
    void Seconds(double seconds) { e->StepFrames(static_cast<int>(seconds * 60 + 0.5)); }

    /// Clicks the active button object `name` as a tap would (its click listeners).
    void Click(const std::string& name) {
        engine::GameObject* obj = e->Find(name);
        ASSERT_NE(obj, nullptr) << name;
        engine::Button* button = obj->GetComponent<engine::Button>();
        ASSERT_NE(button, nullptr) << name;
        button->onClick.Invoke();
    }

    void Copy(const std::filesystem::path& from, const std::string& resource) {
        const std::filesystem::path to = assets / resource;
        std::filesystem::create_directories(to.parent_path());
        std::filesystem::copy_file(from / resource, to, std::filesystem::copy_options::overwrite_existing);
    }

    engine::test::TempDir assets;
    engine::LogCapture log;
    std::unique_ptr<engine::Engine> e;
    std::unique_ptr<engine::Subsystems> sys;
};
