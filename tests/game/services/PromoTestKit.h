#pragma once

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <system_error>
#include <vector>

#include "engine/app/Subsystems.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/host/RecordingHost.h"
#include "engine/ui/ScreenPoint.h"
#include "game/core/MessageCenter.h"
#include "game/localisation/LanguageLocalization.h"
#include "game/localisation/LanguageMgr.h"
#include "game/services/UIMoreGameConfig.h"
#include "game/shell/LevelManager.h"
#include "game/shell/UICartoonMgr.h"
#include "scenes/Scenes.h"

/// An asset folder for tests: the game's own assets, with the promoted-apps list replaced by `config`
/// (or left out when it is empty). Everything else is linked to the real files, so the real scenes play.
class PromoAssets {
public:
    explicit PromoAssets(const std::string& config)
        : path_(std::filesystem::temp_directory_path() /
                fmt::format("happyteeth-promo-{}-{:08x}", getpid(), std::random_device{}())) {
        namespace fs = std::filesystem;
        const fs::path real = HT_SOURCE_ASSET_DIR;
        fs::create_directories(path_ / "Config" / "Oppo");
        for (const fs::directory_entry& entry : fs::directory_iterator(real)) {
            if (entry.path().filename() != "Config") {
                fs::create_directory_symlink(entry.path(), path_ / entry.path().filename());
            }
        }
        for (const fs::directory_entry& entry : fs::directory_iterator(real / "Config")) {
            if (entry.path().filename() != "Oppo") {
                fs::create_symlink(entry.path(), path_ / "Config" / entry.path().filename());
            }
        }
        if (!config.empty()) {
            std::ofstream(path_ / "Config" / "Oppo" / "SpreadUIConfig.json", std::ios::binary) << config;
        }
    }
    ~PromoAssets() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);  // removes the links, not what they point to
    }
    PromoAssets(const PromoAssets&) = delete;
    PromoAssets& operator=(const PromoAssets&) = delete;

    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

/// A promoted-apps list of `n` apps named 应用1, 应用2, ... with packages com.example.app1, ...
inline std::string AppsConfig(int n) {
    std::string list;
    for (int i = 1; i <= n; ++i) {
        list +=
            fmt::format(R"({}{{"Name": "应用{}", "GlobalName": "App {}", "Packname": "com.example.app{}", )"
                        R"("Sprite": "MoreGames/DinoPark"}})",
                        i == 1 ? "" : ", ", i, i, i);
    }
    return R"({"SpreadUIList": [)" + list + "]}";
}

/// The game's real scenes, headless, on the assets given (the real ones by default), with a recording
/// host and the run's statics reset as a new run has them. Frames are 1/60 s.
class PromoSceneTest : public ::testing::Test {
protected:
    PromoSceneTest() { Start(HT_SOURCE_ASSET_DIR); }
    ~PromoSceneTest() override { Stop(); }

    /// Starts the run afresh on `assetDir`.
    void Start(const std::filesystem::path& assetDir) {
        Stop();
        UICartoonMgr::_isPlayCartoon = false;
        LevelManager::Levebool = true;
        LanguageMgr::_isFirstTimeSetLanguage = true;
        LanguageLocalization::IsChinese = false;
        MessageCenter::ClearMsgListener();
        engine::EngineConfig cfg;
        cfg.assetDir = assetDir;
        e = std::make_unique<engine::Engine>(cfg);
        sys = std::make_unique<engine::Subsystems>(*e);
        host = std::make_unique<engine::RecordingHost>(*e);
        RegisterAllScenes(*e);
    }
    void Stop() {
        MessageCenter::ClearMsgListener();
        host.reset();
        sys.reset();
        e.reset();
    }

    /// Builds the scene at once and plays its first frame.
    void Open(const std::string& scene) {
        e->LoadSceneNow(scene);
        e->Step(1.0 / 60);
    }
    /// The entrance with its menus out: the cartoon skipped and the promoted apps risen.
    void OpenEntranceMenus() {
        Open("游戏入口");
        Tap("跳过");
        Seconds(2);
    }
    void Frames(int n) { e->StepFrames(n); }
    /// Plays frames of 1/60 s for `seconds` of unscaled time.
    void Seconds(double seconds) { e->StepFrames(static_cast<int>(seconds * 60 + 0.5)); }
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
    void PressBack() {
        e->input().QueueKey(engine::Key::Back);
        e->Step(1.0 / 60);
    }
    /// An object by path from a root of the active scene, shown or not.
    engine::GameObject* FindPath(const std::string& path) const { return e->activeScene()->FindPath(path); }
    bool Active(const std::string& name) const {
        engine::GameObject* obj = e->Find(name);
        return obj != nullptr && obj->activeInHierarchy();
    }
    /// The packages the host was asked to open store pages for, in order.
    std::vector<std::string> StorePages() const {
        std::vector<std::string> out;
        for (const engine::HostCall& c : host->calls()) {
            if (c.method == "RateUs") {
                out.push_back(c.argument.value_or(""));
            }
        }
        return out;
    }
    float TimeScale() const { return e->time().timeScale; }

    engine::LogCapture log;
    std::unique_ptr<engine::Engine> e;
    std::unique_ptr<engine::Subsystems> sys;
    std::unique_ptr<engine::RecordingHost> host;
};
