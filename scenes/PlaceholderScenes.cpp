#include "scenes/PlaceholderScenes.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "game/shell/SceneMgr.h"
#include "scenes/SceneKit.h"

#include <string>
#include <utility>
#include <vector>

namespace {

struct Exit {
    std::string caption;
    std::string target;
};

/// Logs the placeholder's name when it opens, so scenarios can tell it arrived.
class PlaceholderNotice : public engine::Component {
public:
    explicit PlaceholderNotice(std::string scene) : scene_(std::move(scene)) {}

protected:
    void Start() override { engine::Log::Info("placeholder scene {}", scene_); }

private:
    std::string scene_;
};

void BuildPlaceholder(engine::Scene& scene, const std::string& title, const std::vector<Exit>& exits) {
    AddMainCamera(scene);
    AddBackground(scene, "Sprite/Loading/背景");
    scene.CreateObject("PlaceholderNotice").AddComponent<PlaceholderNotice>(scene.name());
    engine::GameObject& canvas = AddCanvas(scene, "Canvas");
    AddLabel(canvas, "Title", title, 96, {0, 330}, {1600, 140});
    AddLabel(canvas, "Note", "（占位场景）Placeholder scene", 44, {0, 220}, {1600, 70});
    // Buttons in rows of up to three, centred.
    const float spacingX = 520;
    const float spacingY = 190;
    for (size_t i = 0; i < exits.size(); ++i) {
        const size_t row = i / 3;
        const size_t inRow = std::min<size_t>(3, exits.size() - row * 3);
        const float x = (static_cast<float>(i % 3) - (static_cast<float>(inRow) - 1) / 2) * spacingX;
        const float y = 40 - static_cast<float>(row) * spacingY;
        const std::string target = exits[i].target;
        AddButton(canvas, target, exits[i].caption, {x, y},
                  [target] { SceneMgr::Instance().LoadNextScene(target); });
    }
}

struct Placeholder {
    const char* scene;
    const char* title;
    std::vector<Exit> exits;
};

}  // namespace

void RegisterPlaceholderScenes(engine::Engine& engine) {
    const std::vector<Exit> backToLevels{{"返回 Back", "关卡选择"}};
    const std::vector<Exit> backToEntrance{{"返回 Back", "游戏入口"}};
    const Placeholder placeholders[] = {
        {"游戏入口",
         "快乐牙齿 Happy Teeth",
         {{"开始 Start", "关卡选择"},
          {"忍者 Ninja", "忍者小游戏"},
          {"篮球 Basketball", "投篮游戏"},
          {"投篮 Shooting", "ShotGame"}}},
        {"关卡选择",
         "关卡选择 Levels",
         {{"食物健康 Food", "食物健康"},
          {"刷牙 Brushing", "刷牙游戏"},
          {"色块 Blocks", "色块游戏"},
          {"牙医 Dentist", "牙医游戏"},
          {"美容 Beauty", "牙齿美容"},
          {"返回 Back", "游戏入口"}}},
        {"食物健康", "食物健康 Food Health", backToLevels},
        {"刷牙游戏", "刷牙 Tooth Brushing", backToLevels},
        {"色块游戏", "色块 Colour Blocks", backToLevels},
        {"牙医游戏", "牙医 Dentist", backToLevels},
        {"牙齿美容", "美容 Dental Beauty", backToLevels},
        {"忍者小游戏", "忍者 Ninja", backToEntrance},
        {"投篮游戏", "篮球字母 Basketball Letters", backToEntrance},
        {"ShotGame", "投篮 Basket Shooting", backToEntrance},
    };
    for (const Placeholder& p : placeholders) {
        if (engine.HasScene(p.scene)) {
            continue;  // the real scene is registered
        }
        std::string title = p.title;
        std::vector<Exit> exits = p.exits;
        engine.RegisterScene(p.scene,
                             [title, exits](engine::Scene& scene) { BuildPlaceholder(scene, title, exits); });
    }
}
