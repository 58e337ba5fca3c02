#include "scenes/shell/EntranceScene.h"

#include "engine/anim/SkeletonFigure.h"
#include "engine/core/Engine.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/localisation/EntranceItemLangMgr.h"
#include "game/localisation/LanguageLocalization.h"
#include "game/shell/StartButton.h"
#include "game/shell/UICartoonMgr.h"
#include "game/shell/UIMiniGameMgr.h"
#include "scenes/SceneKit.h"
#include "scenes/shell/EntranceMoreGames.h"
#include "scenes/shell/ShellPanels.h"

namespace {

// Pale tints for the skip button (tintable art).
const std::vector<engine::Color> kSkipColors = {
    engine::Color::Rgb(0xff, 0xe0, 0x8a), engine::Color::Rgb(0xff, 0xc0, 0xd6),
    engine::Color::Rgb(0xbf, 0xe6, 0xff), engine::Color::Rgb(0xb8, 0xf0, 0xc0),
    engine::Color::Rgb(0xe0, 0xd0, 0xff),
};

StartButton& AddStartTarget(engine::Scene& scene) {
    engine::GameObject& obj = AddSprite(scene, "开始按钮", "Sprite/Entrance/开始按钮", {0, 0.2f, 0}, 5);
    obj.transform().SetLocalScale({0.9f, 0.9f, 1});
    // The round face: radius 186 px, centred 10 px above the picture's centre.
    obj.AddComponent<engine::CircleCollider2D>(1.86f).SetOffset({0, 0.1f});
    return obj.AddComponent<StartButton>();
}

// "Tap me" bubbles beside the start target, one per language.
engine::GameObject& AddStartBubble(engine::GameObject& canvas, const char* name, std::string text) {
    engine::Image& plate = AddImage(canvas, name, "Sprite/UI/面板", ArtPos(1260, 470), 1);
    plate.raycastTarget = false;
    engine::RectTransform::Of(plate.gameObject()).SetSizeDelta({370, 120});
    AddLabel(plate.gameObject(), "Text", std::move(text), 40, {0, 2}, {340, 100});
    return plate.gameObject();
}

void BuildEntrance(engine::Scene& scene) {
    AddGameServices(scene);
    AddMainCamera(scene);
    AddBackground(scene, "Sprite/Entrance/背景");
    StartButton& start = AddStartTarget(scene);
    LanguagePictures pictures;

    // More games: the promoted apps, the fan-out to the more-games, like-us and contact panels.
    engine::GameObject& tgCanvas = AddCanvas(scene, "TGCanvas", 2);
    AddMoreGames(scene, tgCanvas, pictures);

    // About us, agreement, settings, language, title.
    engine::GameObject& xyCanvas = AddCanvas(scene, "XYCanvas", 3);
    AddLanguageImage(xyCanvas, "游戏标题", ArtPos(960, 175), 0.85f, pictures);
    AddAboutUs(scene, xyCanvas, pictures);
    AddSettingsPanel(scene, xyCanvas, ArtPos(90, 380), pictures);
    // On an object of its own: it must start with the scene, while the menus are still hidden.
    auto& langItems = scene.CreateObject("EntranceItemLangMgr").AddComponent<EntranceItemLangMgr>();
    const auto zh = LanguageLocalization::LoadTable(LanguageLocalization::Chinese);
    const auto en = LanguageLocalization::LoadTable(LanguageLocalization::English);
    auto text = [](const auto& table, const char* key) {
        auto it = table.find(key);
        return it != table.end() ? it->second : std::string();
    };
    langItems.CNItems.emplace_back(&AddStartBubble(xyCanvas, "开始提示_中文", text(zh, "开始提示")));
    langItems.ENGItems.emplace_back(&AddStartBubble(xyCanvas, "开始提示_English", text(en, "开始提示")));

    // The mini-games.
    engine::GameObject& gameCanvas = AddCanvas(scene, "GameCanvas", 1);
    AddImage(gameCanvas, "小游戏底板", "Sprite/Entrance/小游戏底板", ArtPos(960, 890)).raycastTarget = false;
    auto& miniGames = gameCanvas.AddComponent<UIMiniGameMgr>();
    const struct {
        const char* scene;
        const char* plate;
        float x;
        engine::Weak<engine::Button>* field;
    } games[] = {
        {"忍者小游戏", "小游戏名1", 650, &miniGames._btnGame1},
        {"投篮游戏", "小游戏名2", 960, &miniGames._btnGame2},
        {"ShotGame", "小游戏名3", 1270, &miniGames._btnGame3},
    };
    for (const auto& g : games) {
        *g.field =
            &AddImageButton(gameCanvas, g.scene, std::string("Sprite/Entrance/") + g.scene, ArtPos(g.x, 870));
        AddLanguageImage(gameCanvas, g.plate, ArtPos(g.x, 1005), 1, pictures).raycastTarget = false;
    }

    // The language panel last, so that it knows every language picture of the scene.
    AddLanguagePanel(xyCanvas, ArtPos(1720, 245), std::move(pictures));

    // The intro cartoon, above everything while it plays.
    engine::GameObject& cartoon = scene.CreateObject("UICartoonMgr");
    engine::GameObject& intro = cartoon.CreateChild("Intro");
    intro.AddComponent<engine::SkeletonFigure>("Figures/Intro").SetSortingOrder(50);
    engine::GameObject& cartoonCanvas = AddCanvas(scene, "CartoonCanvas", 10);
    cartoonCanvas.SetParent(&cartoon);
    engine::Button& skip = AddImageButton(cartoonCanvas, "跳过", "Sprite/Entrance/跳过", ArtPos(1790, 80));
    auto& mgr = cartoon.AddComponent<UICartoonMgr>();
    mgr._tgCanvas = &tgCanvas;
    mgr._xyCanvas = &xyCanvas;
    mgr._gameCanvas = &gameCanvas;
    mgr._createPlayer = &start;
    mgr._btnSkip = &skip;
    mgr._colors = kSkipColors;
    tgCanvas.SetActive(false);
    xyCanvas.SetActive(false);
    gameCanvas.SetActive(false);
}

}  // namespace

void RegisterEntranceScene(engine::Engine& engine) {
    engine.RegisterScene("游戏入口", BuildEntrance);
}
