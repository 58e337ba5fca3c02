#pragma once

#include "engine/anim/SkeletonFigure.h"
#include "engine/app/Subsystems.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/ui/ScreenPoint.h"
#include "game/audio/AudioManager.h"
#include "game/audio/VoiceManager.h"
#include "game/core/MessageCenter.h"
#include "game/localisation/LanguageLocalization.h"
#include "game/localisation/LanguageMgr.h"
#include "game/shell/LevelManager.h"
#include "game/shell/UICartoonMgr.h"
#include "scenes/Scenes.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

/// The game's real scenes on the real assets, headless, with the run's statics reset as a new run has
/// them. Frames are 1/60 s.
class ShellSceneTest : public ::testing::Test {
protected:
    ShellSceneTest() {
        UICartoonMgr::_isPlayCartoon = false;
        LevelManager::Levebool = true;
        LanguageMgr::_isFirstTimeSetLanguage = true;
        LanguageLocalization::IsChinese = false;
        MessageCenter::ClearMsgListener();
        engine::EngineConfig cfg;
        cfg.assetDir = HT_SOURCE_ASSET_DIR;
        e = std::make_unique<engine::Engine>(cfg);
        sys = std::make_unique<engine::Subsystems>(*e);
        RegisterAllScenes(*e);
    }
    ~ShellSceneTest() override {
        MessageCenter::ClearMsgListener();
        sys.reset();
        e.reset();
    }

    // Builds the scene at once and plays its first frame, hearing every voice line from its start.
    void Open(const std::string& scene) {
        e->LoadSceneNow(scene);
        if (VoiceManager* voices = VoiceManager::Instance.Get(); voices != nullptr && observer == 0) {
            observer =
                voices->AddVoiceObserver([this](const std::string& name) { voiceLines.push_back(name); });
        }
        e->Step(1.0 / 60);
    }
    engine::SkeletonFigure* Figure(const std::string& object) const {
        engine::GameObject* obj = e->Find(object);
        return obj != nullptr ? obj->GetComponentInChildren<engine::SkeletonFigure>() : nullptr;
    }
    void Frames(int n) { e->StepFrames(n); }
    // Steps until the active scene is `name`; false after `limit` frames.
    bool ArriveAt(const std::string& name, int limit = 400) {
        for (int i = 0; i < limit && e->activeSceneName() != name; ++i) {
            e->Step(1.0 / 60);
        }
        return e->activeSceneName() == name;
    }
    // A press and release at the object, a frame each, as a finger does.
    void Tap(const std::string& object) {
        engine::GameObject* obj = e->Find(object);
        ASSERT_NE(obj, nullptr) << object;
        TapAt(engine::ObjectToScreen(*e, *obj));
    }
    void TapAt(engine::Vec2 screen) {
        e->input().QueuePointerDown(screen);
        e->Step(1.0 / 60);
        e->input().QueuePointerUp(screen);
        e->Step(1.0 / 60);
    }
    bool Active(const std::string& name) const {
        engine::GameObject* obj = e->Find(name);
        return obj != nullptr && obj->activeInHierarchy();
    }

    std::unique_ptr<engine::Engine> e;
    std::unique_ptr<engine::Subsystems> sys;
    engine::LogCapture log;
    std::vector<std::string> voiceLines;
    int observer = 0;
};
