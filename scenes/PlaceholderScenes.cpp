/*
 * Registers simple scenes for games that have no scene of their own yet. Each table entry becomes
 * a builder that the engine keeps under the scene name; when run, it lays out a background, a
 * notice, a title and a row of exit buttons that navigate through SceneMgr.
 */
#include "scenes/PlaceholderScenes.h"

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "game/shell/SceneMgr.h"
#include "scenes/RunNotice.h"
#include "scenes/SceneKit.h"

#include <string>
#include <utility>
#include <vector>

namespace {

struct Exit {
    std::string caption;
    std::string target;
};

void BuildPlaceholder(engine::Scene& scene, const std::string& title, const std::vector<Exit>& exits) {
    AddMainCamera(scene);
    AddBackground(scene, "Sprite/Loading/背景");
    scene.CreateObject("PlaceholderNotice")
        .AddComponent<RunNotice>("placeholder scene " + scene.name(), "placeholder voice");
    engine::GameObject& canvas = AddCanvas(scene, "Canvas");
    AddLabel(canvas, "Title", title, 96, {0, 330}, {1600, 140});
    AddLabel(canvas, "Note", "（占位场景）Placeholder scene", 44, {0, 220}, {1600, 70});
    // Buttons in one row, centred.
    const float spacingX = 520;
    for (size_t i = 0; i < exits.size(); ++i) {
        // Centres the row on x = 0: one exit sits at 0, three sit at -520, 0 and 520. Casting to
        // float before subtracting allows the negative offsets.
        const float x = (static_cast<float>(i) - (static_cast<float>(exits.size()) - 1) / 2) * spacingX;
        // Copied so the click handler does not refer to the exits list after building.
        const std::string target = exits[i].target;
        AddButton(canvas, target, exits[i].caption, {x, 40},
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
    // Every path level and the other mini-games are real; only the basketball-letters game still waits.
    const Placeholder placeholders[] = {
        {"投篮游戏", "篮球字母 Basketball Letters", {{"返回 Back", "游戏入口"}}},
    };
    for (const Placeholder& p : placeholders) {
        // This check works only if real scenes are registered before this function is called.
        if (engine.HasScene(p.scene)) {
            continue;  // the real scene is registered
        }
        // Copies for the builder to capture by value, since the local table is gone once this
        // function returns.
        std::string title = p.title;
        std::vector<Exit> exits = p.exits;
        engine.RegisterScene(p.scene,
                             [title, exits](engine::Scene& scene) { BuildPlaceholder(scene, title, exits); });
    }
}
