#include "scenes/PlaceholderScenes.h"

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "game/core/MessageCenter.h"
#include "game/shell/SceneMgr.h"
#include "scenes/RunNotice.h"
#include "scenes/SceneKit.h"
#include "scenes/prefabs/LevelFrame.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

struct Exit {
    std::string caption;
    std::string target;
};

struct PlaceholderButton {
    std::string name;
    std::string caption;
    std::function<void()> onClick;
};

/// `levelKey` non-empty: a path level, which carries the game services, the level frame and a finish
/// button "完成" that ends the level at once the way the real level will: "PLAY_GAMEOVER_ANIM" with its key.
void BuildPlaceholder(engine::Scene& scene, const std::string& title, const std::vector<Exit>& exits,
                      const std::string& levelKey) {
    if (!levelKey.empty()) {
        AddGameServices(scene);
    }
    AddMainCamera(scene);
    AddBackground(scene, "Sprite/Loading/背景");
    scene.CreateObject("PlaceholderNotice")
        .AddComponent<RunNotice>("placeholder scene " + scene.name(), "placeholder voice");
    engine::GameObject& canvas = AddCanvas(scene, "Canvas");
    AddLabel(canvas, "Title", title, 96, {0, 330}, {1600, 140});
    AddLabel(canvas, "Note", "（占位场景）Placeholder scene", 44, {0, 220}, {1600, 70});
    std::vector<PlaceholderButton> buttons;
    if (!levelKey.empty()) {
        buttons.push_back({"完成", "完成 Finish", [levelKey] {
                               const MessageEntity msg(levelKey, {});
                               MessageCenter::DispatchMessage(MsgKeys::PLAY_GAMEOVER_ANIM, msg);
                           }});
    }
    for (const Exit& exit : exits) {
        const std::string target = exit.target;
        buttons.push_back({target, exit.caption, [target] { SceneMgr::Instance().LoadNextScene(target); }});
    }
    // Buttons in rows of up to three, centred.
    const float spacingX = 520;
    const float spacingY = 190;
    for (size_t i = 0; i < buttons.size(); ++i) {
        const size_t row = i / 3;
        const size_t inRow = std::min<size_t>(3, buttons.size() - row * 3);
        const float x = (static_cast<float>(i % 3) - (static_cast<float>(inRow) - 1) / 2) * spacingX;
        const float y = 40 - static_cast<float>(row) * spacingY;
        AddButton(canvas, buttons[i].name, buttons[i].caption, {x, y}, std::move(buttons[i].onClick));
    }
    if (!levelKey.empty()) {
        AddLevelFrame(scene);
    }
}

struct Placeholder {
    const char* scene;
    const char* title;
    std::vector<Exit> exits;
    const char* levelKey = "";  // the key a path level ends with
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
        {"食物健康", "食物健康 Food Health", backToLevels, "食物健康"},
        {"刷牙游戏", "刷牙 Tooth Brushing", backToLevels, "刷牙游戏"},
        {"色块游戏", "色块 Colour Blocks", backToLevels, "色块游戏"},
        {"牙医游戏", "牙医 Dentist", backToLevels, "牙医游戏"},
        {"牙齿美容", "美容 Dental Beauty", backToLevels, "美容游戏"},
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
        std::string levelKey = p.levelKey;
        engine.RegisterScene(p.scene, [title, exits, levelKey](engine::Scene& scene) {
            BuildPlaceholder(scene, title, exits, levelKey);
        });
    }
}
