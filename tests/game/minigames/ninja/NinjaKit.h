#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/anim/SkeletonFigure.h"
#include "engine/app/Subsystems.h"
#include "engine/core/Engine.h"
#include "engine/core/KeyValueStore.h"
#include "engine/core/Log.h"
#include "engine/host/RecordingHost.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScreenPoint.h"
#include "game/core/MessageCenter.h"
#include "game/localisation/LanguageLocalization.h"
#include "game/localisation/LanguageMgr.h"
#include "game/minigames/ninja/NinjaManager.h"
#include "game/minigames/ninja/NinjaPlayer.h"
#include "game/minigames/ninja/NinjaScrollRect.h"
#include "game/minigames/ninja/NinjaTips.h"
#include "game/minigames/ninja/NinjaUI.h"
#include "scenes/Scenes.h"

/// The ninja scene "忍者小游戏" on the real assets, headless, with the run's statics as a new run has them.
/// Frames are 1/60 s; the host records its calls.
class NinjaKit : public ::testing::Test {
protected:
    static constexpr double kFrame = 1.0 / 60;
    static constexpr const char* kScene = "忍者小游戏";

    NinjaKit() {
        NewRun();
        MessageCenter::ClearMsgListener();
        LanguageMgr::_isFirstTimeSetLanguage = true;
        LanguageLocalization::IsChinese = false;
        RegisterAllScenes(engine);
    }
    ~NinjaKit() override {
        MessageCenter::ClearMsgListener();
        NewRun();
    }

    /// The statics as a new run starts with them (the store is kept).
    static void NewRun() {
        NinjaTips::TipsBool = true;
        NinjaUI::Tips1 = true;
        NinjaUI::Tips2 = true;
        NinjaScrollRect::CurrentPos.reset();
        NinjaScrollRect::Pages = 0;
    }

    static engine::EngineConfig Config() {
        engine::EngineConfig config;
        config.assetDir = HT_SOURCE_ASSET_DIR;
        return config;
    }

    /// Builds the scene at once and plays its first frame.
    void Open() {
        engine.LoadSceneNow(kScene);
        Frames(1);
    }
    void Frames(int n) { engine.StepFrames(n); }
    void Seconds(double s) { engine.StepFrames(static_cast<int>(s * 60 + 0.5)); }
    /// Plays frames until the active scene is `name`; false after `limit` frames.
    bool ArriveAt(const std::string& name, int limit = 400) {
        for (int i = 0; i < limit && engine.activeSceneName() != name; ++i) {
            Frames(1);
        }
        return engine.activeSceneName() == name;
    }

    engine::GameObject* Find(std::string_view nameOrPath) const { return engine.Find(nameOrPath); }
    engine::GameObject& Obj(std::string_view path) {
        engine::GameObject* g = engine.activeScene()->FindPath(path);
        if (g == nullptr) {
            throw std::runtime_error("no object " + std::string(path));
        }
        return *g;
    }
    bool Active(std::string_view nameOrPath) const {
        engine::GameObject* g = engine.Find(nameOrPath);
        return g != nullptr && g->activeInHierarchy();
    }
    NinjaUI& UI() { return *Obj("Canvas").GetComponent<NinjaUI>(); }
    NinjaManager& Manager() { return *NinjaManager::Instance.Get(); }
    NinjaScrollRect& List() { return *UI()._scrollRect.Get(); }

    void PressAt(engine::Vec2 screen) {
        engine.input().QueuePointerDown(screen);
        Frames(1);
    }
    void MoveTo(engine::Vec2 screen) {
        engine.input().QueuePointerMove(screen);
        Frames(1);
    }
    void ReleaseAt(engine::Vec2 screen) {
        engine.input().QueuePointerUp(screen);
        Frames(1);
    }
    /// A press and release on the object (the centre of a UI rect, or a world object's place).
    void Tap(std::string_view object) {
        engine::GameObject* g = Find(object);
        if (g == nullptr || !g->activeInHierarchy()) {
            throw std::runtime_error("cannot tap " + std::string(object));
        }
        const engine::Vec2 at = engine::ObjectToScreen(engine, *g);
        PressAt(at);
        ReleaseAt(at);
    }
    engine::Vec2 Screen(engine::Vec2 world) { return engine::WorldToScreen(engine, {world.x, world.y, 0}); }

    /// Level button `index` (0 based) is tapped and its punch plays out.
    void Choose(int index) {
        Tap("关卡" + std::to_string(index + 1));
        Seconds(0.6);
    }
    /// From the list through the tutorial's tips panel into the tutorial.
    void StartTutorial() {
        Choose(0);
        Tap("开始");
        Frames(2);
    }
    /// The tutorial played out by its goal, as a jump would end it.
    void WinTutorial() {
        StartTutorial();
        Manager().SetNext();
        Frames(1);
    }
    /// From the list through the versus and ready-go animations into level `index` (the tips panel of
    /// levels 1 and 2 is dismissed when it shows).
    void Play(int index) {
        Choose(index);
        if (Active("提示面板")) {
            Tap("开始");
        }
        for (int i = 0; i < 60 * 6 && !UI()._isStart; ++i) {
            Frames(1);
        }
        ASSERT_TRUE(UI()._isStart) << "level " << index << " did not start";
    }
    engine::Button& Button(int index) { return *UI()._levelBtns[static_cast<size_t>(index)].Get(); }
    /// The ninja of the running level, or of the tutorial's playfield.
    NinjaPlayer* Ninja() {
        if (engine::GameObject* player = Manager()._player.Get()) {
            return player->GetComponent<NinjaPlayer>();
        }
        engine::GameObject* tips = Manager().Tips.Get();
        engine::GameObject* field =
            tips != nullptr ? tips->GetComponent<NinjaTips>()->_tipsLevel.Get() : nullptr;
        engine::GameObject* player = field != nullptr ? field->FindChild("玩家") : nullptr;
        return player != nullptr ? player->GetComponent<NinjaPlayer>() : nullptr;
    }
    /// A quick upward swipe from the ninja: it jumps on the first frame of the move.
    void Jump() {
        const engine::Vec2 at = Ninja()->transform().position().xy();
        PressAt(Screen(at));
        MoveTo(Screen(at + engine::Vec2{0, 0.3f}));
        ReleaseAt(Screen(at + engine::Vec2{0, 0.3f}));
    }
    int Stored(int level) { return engine.store().GetInt(NinjaUI::LevelKey(level), 0); }

    engine::Engine engine{Config()};
    engine::Subsystems sys{engine};
    engine::RecordingHost host{engine};
    engine::LogCapture log;
};
