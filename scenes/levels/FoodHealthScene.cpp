#include "scenes/levels/FoodHealthScene.h"

#include "engine/anim/SkeletonFigure.h"
#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/core/TagsManager.h"
#include "game/levels/dental/FoodHealthExtinguisher.h"
#include "game/levels/dental/FoodHealthFire.h"
#include "game/levels/dental/FoodHealthMouseManager.h"
#include "game/levels/dental/FoodHealthMouseMove.h"
#include "game/levels/dental/FoodHealthPlayer.h"
#include "game/levels/dental/FoodHealthTree.h"
#include "game/levels/dental/FoodHealthUIManager.h"
#include "game/levels/dental/FoodHeathFingerTips.h"
#include "game/levels/dental/FoodHeathJigsaw.h"
#include "game/levels/dental/FoodHeathJigsawManager.h"
#include "game/levels/dental/FoodHeathMaskMove.h"
#include "game/levels/dental/FoodHeathPoint.h"
#include "game/localisation/LanguageLocalization.h"
#include "game/localisation/UI_LanguageMgr.h"
#include "scenes/SceneKit.h"
#include "scenes/prefabs/Hints.h"
#include "scenes/prefabs/LevelFrame.h"

#include <string>

namespace {

using engine::Color;
using engine::GameObject;
using engine::ParticleSystem;
using engine::SkeletonFigure;
using engine::SpriteRenderer;
using engine::Vec2;
using engine::Vec3;

constexpr const char* kArt = "Sprite/FoodHealth/";

// The camera stands 30 units before the plane of play, so that what the child drags "at depth 30" lands
// there (z 0); the quilt puzzle, dragged at depth 10, lies at z -20.
constexpr float kCameraZ = -30;
constexpr float kPuzzleZ = -20;

// Fires and the mouth's trigger area take no pointer presses, so the tools above them always do.
constexpr int kNoPointerLayer = engine::PhysicsWorld::kIgnoreRaycastLayer;

std::string Art(const char* name) {
    return std::string(kArt) + name;
}

GameObject& AddFullScreen(GameObject& parent, std::string name, const char* sprite, int order) {
    GameObject& obj = AddSprite(parent, std::move(name), Art(sprite), {0, 0, 0}, order);
    obj.GetComponent<SpriteRenderer>()->size = {17.8f, 10.0f};
    return obj;
}

SkeletonFigure& AddFigure(GameObject& parent, std::string name, const char* figure, Vec3 position,
                          int order) {
    GameObject& obj = parent.CreateChild(std::move(name));
    obj.transform().SetPosition(position);
    auto& f = obj.AddComponent<SkeletonFigure>(std::string("Figures/") + figure);
    f.SetSortingOrder(order);
    return f;
}

/// A particle look of this scene's art: `sprite` names a picture of its folder.
ParticleSystem& AddArtParticles(GameObject& obj, ParticleLook look) {
    look.sprite = Art(look.sprite.c_str());
    return AddParticles(obj, look);
}

/// The celebration twinkles (the branch's `texiao` and the puzzle's `_system`): two bursts a second.
ParticleSystem& AddSparkles(GameObject& obj) {
    auto& ps = AddArtParticles(
        obj, {"闪光粒子", 0, {0.8f, 1.2f}, {2, 4}, {0.3f, 0.6f}, 90, 360, Color::Rgb(0xff, 0xe5, 0x9a), 15});
    ps.bursts = {{0, 24}, {0.5f, 24}};
    ps.duration = 1;
    ps.gravity = {0, -2};
    ps.endSizeScale = 1.4f;  // each twinkle swells as it fades
    ps.playOnAwake = false;
    return ps;
}

/// Scene content of a choice card: shows the tick on the card once its branch is done (the mouth manager
/// switches the card's button off).
class DoneBadge : public engine::Component {
public:
    engine::Weak<engine::Button> button;
    engine::Weak<GameObject> badge;

protected:
    void LateUpdate() override {
        const engine::Button* b = button.Get();
        GameObject* tick = badge.Get();
        if (b != nullptr && tick != nullptr && tick->activeSelf() == b->interactable()) {
            tick->SetActive(!b->interactable());
        }
    }
};

// --- feeding stage -------------------------------------------------------------------------------------

struct Item {
    const char* name;
    const char* tag;
    Vec2 position;
    Vec2 box;
};

constexpr Item kItems[] = {
    {"蛋糕", TagsManager::TAG_FOOD, {0.1f, -2.85f}, {1.5f, 1.4f}},
    {"糖果", TagsManager::TAG_FOOD, {1.4f, -2.65f}, {1.3f, 1.7f}},
    {"冰淇淋", TagsManager::TAG_FOOD, {2.6f, -2.6f}, {1.2f, 1.8f}},
    {"甜甜圈", TagsManager::TAG_FOOD, {3.85f, -2.95f}, {1.5f, 1.2f}},
    {"可乐", TagsManager::TAG_COLA, {5.05f, -2.6f}, {1.1f, 1.9f}},
};

void BuildFeeding(engine::Scene& scene, GameObject& mouthStage) {
    GameObject& feeding = scene.CreateObject("喂食");
    AddFullScreen(feeding, "背景", "野餐背景", -100);

    // A little smaller than drawn, so its crown stays clear of the pause button.
    GameObject& tree = AddFigure(feeding, "树", "FoodTree", {6.7f, -1.3f, 0}, 1).gameObject();
    tree.transform().SetLocalScale({0.88f, 0.88f, 1});
    tree.GetComponent<SkeletonFigure>()->Play("Idle", 0);
    tree.AddComponent<engine::CircleCollider2D>(1.7f).SetOffset({0, 3.4f});
    tree.AddComponent<FoodHealthTree>();

    // The character: its figure is child 0, its mouth a trigger area on the character itself.
    GameObject& douding = feeding.CreateChild("豆丁");
    douding.transform().SetPosition({-4.6f, -4.6f, 0});
    douding.SetLayer(kNoPointerLayer);
    auto& figure = douding.CreateChild("Figure").AddComponent<SkeletonFigure>("Figures/FoodDouding");
    figure.SetSortingOrder(3);
    figure.Play("Idle", 0);
    auto& mouthArea = douding.AddComponent<engine::BoxCollider2D>(Vec2{1.8f, 1.5f});
    mouthArea.SetOffset({0, 2.1f});
    mouthArea.SetTrigger(true);
    GameObject& mouth = douding.CreateChild("嘴");
    mouth.transform().SetLocalPosition({0, 2.3f, 0});
    douding.AddComponent<FoodHealthPlayer>().toothDB = &mouthStage;

    GameObject& tray = AddSprite(feeding, "托盘", Art("托盘"), {2.6f, -3.55f, 0}, 2);
    for (const Item& item : kItems) {
        GameObject& obj = AddSprite(tray, item.name, Art(item.name), Vec3(item.position, 0), 9);
        obj.SetTag(item.tag);
        obj.AddComponent<engine::BoxCollider2D>(item.box);
        obj.AddComponent<FoodHealthMouseMove>();
    }

    feeding.CreateChild("手指提示").AddComponent<FoodHeathFingerTips>()._mousepoint = &mouth;
    // The finger slides from the cake to the mouth.
    if (GameObject* finger = scene.engine().Instantiate(hintprefabs::kFingerTips)) {
        finger->SetName(hintprefabs::kFingerTips);
        finger->transform().SetPosition(Vec3(kItems[0].position, 0));
    }
}

// --- mouth stage ---------------------------------------------------------------------------------------

struct Fire {
    const char* name;
    Vec2 position;
};

constexpr Fire kFires[] = {{"火1", {-2.2f, -2.2f}}, {"火2", {4.6f, -1.0f}}, {"火3", {0.2f, 2.6f}}};

GameObject& BuildHotMouth(GameObject& stage) {
    GameObject& hot = AddFullScreen(stage, "热口腔背景", "热口腔背景", -90);
    for (const Fire& f : kFires) {
        GameObject& fire = hot.CreateChild(f.name);
        fire.transform().SetPosition(Vec3(f.position, 0));
        fire.SetLayer(kNoPointerLayer);
        fire.AddComponent<engine::BoxCollider2D>(Vec2{1.4f, 1.8f});
        auto& flame = AddArtParticles(
            fire, {"火焰粒子", 16, {0.6f, 0.9f}, {1.2f, 2.0f}, {0.7f, 1.0f}, 90, 25, Color::White(), 15});
        flame.shapeRadius = 0.35f;
        GameObject& smoke = fire.CreateChild("烟");
        smoke.transform().SetLocalPosition({0, 0.9f, 0});
        // Soft puffs that swell as they rise and fade: a plume, not a stack of discs.
        AddArtParticles(
            smoke,
            {"烟雾粒子", 6, {1.2f, 1.6f}, {0.8f, 1.2f}, {1}, 90, 30, Color::White().WithAlpha(0.8f), 16})
            .endSizeScale = 1.8f;
        fire.AddComponent<FoodHealthFire>();
    }

    GameObject& tool = AddSprite(hot, "灭火器", Art("灭火器"), {6.6f, -2.6f, 0}, 20);
    tool.SetActive(false);
    GameObject& mist = tool.CreateChild("雾");
    mist.transform().SetLocalPosition({-0.97f, 1.05f, 0});
    auto& spray =
        AddArtParticles(mist, {"雾粒子", 60, {0.55f}, {5, 6}, {0.5f, 0.9f}, 165, 20, Color::White(), 22});
    spray.endSizeScale = 1.8f;  // the mist spreads as it flies
    spray.playOnAwake = false;
    spray.collisions = true;
    spray.collisionLayerMask = 1 << kNoPointerLayer;
    tool.AddComponent<engine::BoxCollider2D>(Vec2{2.0f, 3.1f});
    tool.AddComponent<FoodHealthExtinguisher>();
    hot.SetActive(false);
    return hot;
}

constexpr Vec3 kSpots[] = {
    {-5.6f, -2.8f, 0},      {3.4f, 2.9f, 0},                                  // the quilt's two hiding places
    {5.8f, -2.6f, 0},       {-4.8f, 2.6f, 0},                                 // the sun's
    {4.6f, 2.8f, kPuzzleZ}, {4.6f, 0.8f, kPuzzleZ}, {4.6f, -1.2f, kPuzzleZ},  // the puzzle tray's
    {-7.4f, 3.9f, 0},       {-5.8f, 3.9f, 0},  // where the found quilt and sun go
};

/// Where piece n (1 to 9, row by row from the top left) lies when solved.
Vec3 SolvedPlace(int n) {
    const int row = (n - 1) / 3;
    const int column = (n - 1) % 3;
    return {-1.8f + 1.7f * static_cast<float>(column - 1), 0.8f - 1.7f * static_cast<float>(row - 1),
            kPuzzleZ};
}

GameObject& BuildPuzzle(GameObject& cold, GameObject& spots) {
    GameObject& puzzle = cold.CreateChild("被子拼图");
    GameObject& board = AddSprite(puzzle, "拼图底板", Art("拼图底板"), {-1.8f, 0.8f, kPuzzleZ}, 4);
    AddSprite(puzzle, "拼图托盘", Art("拼图托盘"), {4.6f, 0.8f, kPuzzleZ}, 4);
    GameObject& outlines = puzzle.CreateChild("拼图提示");
    GameObject& pieces = puzzle.CreateChild("拼图块");
    auto& manager = puzzle.AddComponent<FoodHeathJigsawManager>();
    for (int n = 1; n <= 9; ++n) {
        const std::string number = std::to_string(n);
        // The places are marked on the board, so that a place can be named.
        board.CreateChild("位" + number).transform().SetPosition(SolvedPlace(n));
        GameObject& outline =
            AddSprite(outlines, "提示" + number, Art(("拼图提示" + number).c_str()), SolvedPlace(n), 21);
        outline.SetActive(false);
        GameObject& piece = AddSprite(pieces, number, Art(("拼图" + number).c_str()), SolvedPlace(n), 20);
        piece.AddComponent<engine::BoxCollider2D>(Vec2{1.7f, 1.7f});
        auto& jigsaw = piece.AddComponent<FoodHeathJigsaw>();
        jigsaw.point = &spots;
        jigsaw.tips = &outlines;
        piece.SetActive(false);
        manager.jigsaws.emplace_back(&piece);
    }
    GameObject& sparkles = puzzle.CreateChild("完成粒子");
    sparkles.transform().SetPosition({-1.8f, 0.8f, kPuzzleZ});
    ParticleSystem& done = AddSparkles(sparkles);
    done.sortingOrder = FoodHeathJigsaw::kHeldOrder + 3;  // over the finished quilt
    manager._system = &done;
    puzzle.SetActive(false);
    return puzzle;
}

GameObject& BuildColdMouth(GameObject& stage) {
    GameObject& cold = AddFullScreen(stage, "冷口腔背景", "冷口腔背景", -90);

    GameObject& spots = cold.CreateChild("点位");
    for (size_t i = 0; i < std::size(kSpots); ++i) {
        spots.CreateChild("点位" + std::to_string(i)).transform().SetPosition(kSpots[i]);
    }

    GameObject& quilt = AddSprite(cold, "被子", Art("被子"), kSpots[0], 6);
    quilt.transform().SetLocalScale({0.8f, 0.8f, 1});
    quilt.GetComponent<SpriteRenderer>()->tint = Color::White().WithAlpha(0.6f);
    quilt.AddComponent<FoodHeathPoint>().point = {spots.child(0), spots.child(1)};

    SkeletonFigure& sun = AddFigure(cold, "藏着的太阳", "FoodSun", kSpots[2], 6);
    sun.transform().SetLocalScale({0.6f, 0.6f, 1});
    sun.SetColor(Color::White().WithAlpha(0.6f));
    sun.Play("Idle", 0);
    sun.gameObject().AddComponent<FoodHeathPoint>().point = {spots.child(2), spots.child(3)};

    GameObject& puzzle = BuildPuzzle(cold, spots);

    GameObject& lens = cold.CreateChild("放大镜");
    lens.transform().SetPosition({0.2f, -3.0f, 0});
    AddSprite(lens, Art("放大镜"), 26, {0.4107f, 0.6167f});
    lens.AddComponent<engine::CircleCollider2D>(1.1f);
    auto& magnifier = lens.AddComponent<FoodHeathMaskMove>();
    magnifier.quilt = &quilt;
    magnifier.sunlight = &sun.gameObject();
    magnifier.quiltJigsaw = &puzzle;
    magnifier._points = &spots;
    // The tap mark the lens shows over a hidden thing is spawned by the hint root.
    if (GameObject* tips = cold.engine().Instantiate(hintprefabs::kTipsTouch)) {
        tips->SetName(hintprefabs::kTipsTouch);
    }

    cold.SetActive(false);
    return cold;
}

// The done tick on a choice card (card pixels from its centre); the card's words start 11 px right of it.
constexpr float kTickX = -44;
constexpr float kTickSize = 96;

GameObject& BuildPanel(engine::Scene& scene, GameObject& backdrop, GameObject& cold, GameObject& hot,
                       SkeletonFigure& tooth) {
    GameObject& panel = AddCanvas(scene, "食物选择", 5);
    auto& pictures = scene.CreateObject("食物选择图片").AddComponent<UI_LanguageMgr>();
    // The cards start off the left edge (world x -12) and slide in when the panel first shows.
    const struct {
        const char* name;
        float y;
    } cards[] = {{"热食品", 162}, {"冷食品", -162}};
    for (const auto& card : cards) {
        engine::RectTransform& rt = engine::CreateUIChild(panel, card.name);
        rt.SetAnchoredPosition({-1296, card.y});
        rt.SetSizeDelta({400, 250});
        const std::string sprite = std::string(LanguageLocalization::CNSprite) + "/UI/" + card.name;
        auto& image = rt.gameObject().AddComponent<engine::Image>(engine::Sprite{sprite});
        auto& button = rt.gameObject().AddComponent<engine::Button>();
        // Greyed but opaque: the mouth behind must not show through a finished card.
        button.colors.disabled = Color::Rgb(0xb0, 0xb8, 0xc4);
        pictures._imgs.emplace_back(&image);
        // The tick sits on the food's picture (the round window at the card's left), clear of the words.
        engine::RectTransform& tick = engine::CreateUIChild(rt.gameObject(), "完成勾");
        tick.SetAnchoredPosition({kTickX, -40});
        tick.SetSizeDelta({kTickSize, kTickSize});
        tick.gameObject().AddComponent<engine::Image>(engine::Sprite{Art("完成勾")}).raycastTarget = false;
        tick.gameObject().SetActive(false);
        auto& done = rt.gameObject().AddComponent<DoneBadge>();
        done.button = &button;
        done.badge = &tick.gameObject();
    }
    auto& ui = panel.AddComponent<FoodHealthUIManager>();
    ui.mouth = &backdrop;
    ui.coldmouth = &cold;
    ui.heatmouth = &hot;
    ui.toothDB = &tooth;
    ui.extinguisher = hot.FindChild("灭火器");
    panel.SetActive(false);
    return panel;
}

GameObject& BuildMouthStage(engine::Scene& scene) {
    GameObject& stage = scene.CreateObject("口腔");
    GameObject& backdrop = AddFullScreen(stage, "口腔背景", "口腔背景", -100);
    SkeletonFigure& tooth = AddFigure(stage, "牙齿", "FoodTooth", {1.5f, -3.7f, 0}, 10);
    GameObject& hot = BuildHotMouth(stage);
    GameObject& cold = BuildColdMouth(stage);

    SkeletonFigure& sun = AddFigure(stage, "太阳", "FoodSun", {-4.2f, 2.6f, 0}, 12);
    sun.Play("Idle", 0);
    sun.gameObject().SetActive(false);

    SkeletonFigure& cheer = AddFigure(stage, "庆祝", "FoodCheer", {1.5f, -1.5f, 0}, 14);
    cheer.gameObject().SetActive(false);
    GameObject& sparkles = stage.CreateChild("庆祝粒子");
    sparkles.transform().SetPosition({1.5f, -1.5f, 0});
    ParticleSystem& twinkles = AddSparkles(sparkles);
    sparkles.SetActive(false);

    auto& manager = stage.AddComponent<FoodHealthMouseManager>();
    manager.Level = &BuildPanel(scene, backdrop, cold, hot, tooth);
    manager.texiao = &twinkles;
    manager.texiaoDB = &cheer;
    return stage;
}

void BuildFoodHealth(engine::Scene& scene) {
    AddGameServices(scene);
    GameObject& camera = AddMainCamera(scene);
    camera.transform().SetPosition({0, 0, kCameraZ});
    // Built before the feeding stage, whose character hides it before the first frame.
    GameObject& mouthStage = BuildMouthStage(scene);
    BuildFeeding(scene, mouthStage);
    AddLevelFrame(scene, "关卡选择");
}

}  // namespace

void RegisterFoodHealthScene(engine::Engine& engine) {
    engine.RegisterScene("食物健康", BuildFoodHealth);
}
