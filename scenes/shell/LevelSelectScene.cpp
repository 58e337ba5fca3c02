#include "scenes/shell/LevelSelectScene.h"

#include "engine/anim/SkeletonFigure.h"
#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/audio/AudioManager.h"
#include "game/shell/LeveManagerPlayer.h"
#include "game/shell/LevelManager.h"
#include "game/shell/SceneMgr.h"
#include "scenes/SceneKit.h"
#include "scenes/shell/ShellPanels.h"

#include <string>

namespace {

// Reference pixels per world unit: the 10-unit-high view fills the 1080-pixel-high canvas.
constexpr float kPixelsPerUnit = 108;

struct LevelButton {
    const char* figure;
    engine::Vec2 position;  // world; the road's pads lie under these
};

constexpr LevelButton kLevels[LevelManager::kLevels] = {
    {"Figures/LevelFood", {-5.6f, -1.9f}},  {"Figures/LevelBrush", {-2.8f, 0.7f}},
    {"Figures/LevelColor", {0, -1.9f}},     {"Figures/LevelDentist", {2.8f, 0.7f}},
    {"Figures/LevelBeauty", {5.6f, -1.9f}},
};

/// Where 豆丁 stands: on the road between the first and the third level's name plates, below the second
/// level, wholly on screen and clear of every plate and badge. Drawn a little smaller than on the
/// entrance (about 2.6 units from hand to hand) so that he fits the gap, and tall enough that the top of
/// him rises above the height from which a tap greets.
constexpr engine::Vec3 kMascotFeet{-2.8f, -3.85f, 0};
constexpr float kMascotScale = 0.8f;

void AddMascot(engine::Scene& scene) {
    engine::GameObject& mascot = scene.CreateObject("豆丁");
    mascot.transform().SetPosition(kMascotFeet);
    mascot.transform().SetLocalScale({kMascotScale, kMascotScale, 1});
    // Feet at the origin, about 1.8 units wide and 2.5 tall: the collider covers the body.
    mascot.AddComponent<engine::BoxCollider2D>(engine::Vec2{1.8f, 2.5f}).SetOffset({0, 1.25f});
    mascot.AddComponent<LeveManagerPlayer>();
    engine::GameObject& figure = mascot.CreateChild("Mascot");
    auto& bone = figure.AddComponent<engine::SkeletonFigure>("Figures/Mascot");
    bone.SetSortingOrder(5);
    bone.Play("Idle", 0);
}

void BuildLevelSelect(engine::Scene& scene) {
    AddGameServices(scene);
    AddMainCamera(scene);
    AddBackground(scene, "Sprite/LevelSelect/背景");
    AddMascot(scene);

    engine::GameObject& canvas = AddCanvas(scene, "Canvas");
    LanguagePictures pictures;
    AddLanguageImage(canvas, "关卡选择标题", ArtPos(960, 110), 1, pictures).raycastTarget = false;

    auto& manager = scene.CreateObject("LevelManager").AddComponent<LevelManager>();
    for (size_t i = 0; i < LevelManager::kLevels; ++i) {
        const LevelButton& level = kLevels[i];
        const std::string number = std::to_string(i + 1);
        engine::GameObject& obj = scene.CreateObject("Level" + number);
        obj.transform().SetPosition({level.position.x, level.position.y, 0});
        auto& figure = obj.AddComponent<engine::SkeletonFigure>(level.figure);
        figure.SetSortingOrder(2);
        manager.Leve[i] = &figure;

        // The tap area over the badge: a clear image the size of the figure.
        const engine::Vec2 at = level.position * kPixelsPerUnit;
        engine::RectTransform& rt = engine::CreateUIChild(canvas, "关卡" + number);
        rt.SetAnchoredPosition(at);
        rt.SetSizeDelta({2.6f * kPixelsPerUnit, 2.6f * kPixelsPerUnit});
        rt.gameObject().AddComponent<engine::Image>().SetColor(engine::Color{1, 1, 1, 0});
        auto& button = rt.gameObject().AddComponent<engine::Button>();
        button.tintTransition = false;
        manager._btnLv[i] = &button;
        AddLanguageImage(canvas, "关卡名" + number, at - engine::Vec2{0, 1.62f * kPixelsPerUnit}, 1, pictures)
            .raycastTarget = false;
    }

    // Back to the entrance and its mini-games.
    AddImageButton(
        canvas, "返回", "Sprite/Panels/返回", ArtPos(110, 110),
        [] {
            AudioManager::Instance().PlayEffect("按钮");
            SceneMgr::Instance().LoadNextScene("游戏入口");
        },
        0.7f);
    AddLanguagePanel(canvas, {}, std::move(pictures), false);
}

}  // namespace

void RegisterLevelSelectScene(engine::Engine& engine) {
    engine.RegisterScene("关卡选择", BuildLevelSelect);
}
