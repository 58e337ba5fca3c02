#include "scenes/levels/ColorBlockScene.h"

#include "engine/anim/SkeletonFigure.h"
#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ModalPanel.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/TagsManager.h"
#include "game/levels/colourblock/ColorBlockFingerHint.h"
#include "game/levels/colourblock/ColorBlockManager.h"
#include "game/levels/colourblock/ColorBlockPlayer.h"
#include "game/levels/colourblock/ColorBlockTarget.h"
#include "game/levels/colourblock/ColorBlockTargetNumbers.h"
#include "game/localisation/LanguageLocalization.h"
#include "game/localisation/UI_LanguageMgr.h"
#include "scenes/SceneKit.h"
#include "scenes/prefabs/Hints.h"
#include "scenes/prefabs/LevelFrame.h"

#include <string>

namespace {

using engine::GameObject;
using engine::SpriteRenderer;
using engine::Vec2;
using engine::Vec3;

constexpr const char* kArt = "Sprite/ColorBlock/";

std::string Art(const std::string& name) {
    return kArt + name;
}

// --- the playfield, in world units ------------------------------------------------------------------

constexpr int kLanes = ColorBlockTargetNumbers::kLanes;
constexpr float kLaneWidth = 2;
/// Centre x of lane i (0..4).
constexpr float LaneX(int i) {
    return (static_cast<float>(i) - 2) * kLaneWidth;
}
constexpr float kFieldHalfWidth = 5;

// A germ's collider is lower than the row spacing, so a row that breaks leaves the block a moment before
// the next arrives; the pictures stand a little taller than their colliders.
constexpr Vec2 kGermBox{1.6f, 1.2f};
constexpr Vec2 kBlockBox{1.5f, 1.2f};
/// Where the block rests: pressed up by its own (upward) gravity against a stop only it meets.
constexpr float kBlockHomeY = -0.6f;
constexpr float kStopHeight = 0.5f;
/// The lower wall: once a wrong colour has pushed the block this far, the column rushes (speed x 10).
constexpr float kLowerWallTop = -3.0f;
constexpr float kLowerWallHeight = 0.5f;
/// The pit "over" below it: the block falling in loses the level.
constexpr float kOverTop = -3.3f;
constexpr float kPitHeight = 2.5f;
constexpr float kMarkerY = -2.3f;
/// The lowest row starts here (entering at the top of the view); the goal rides this far above row 0.
constexpr float kFirstRowY = 4.2f;
constexpr float kGoalAbove = 2.2f;

// Layers: the block meets its stop, the germs and the goal, and the zones; nothing else meets them.
constexpr int kBlockLayer = 20;
constexpr int kStopLayer = 21;
constexpr int kGermLayer = 22;
constexpr int kZoneLayer = 23;

// Sorting orders.
constexpr int kZoneOrder = -60;
constexpr int kMarkerOrder = -50;
constexpr int kGoalOrder = 4;
constexpr int kGermOrder = 5;
constexpr int kBossOrder = 6;
constexpr int kBlockOrder = 8;
constexpr int kDyingBossOrder = 30;

/// The column of level index i comes down this fast (world units a second), a little faster each level.
/// Each level has as many rows as its target, so the goal comes once every row is cleared.
float SpeedOf(int index) {
    return -(0.6f + 0.1f * static_cast<float>(index));
}

std::string GermPrefab(int colour) {
    return "ColorBlockGerm" + std::to_string(colour);
}
std::string LanePrefab(int lane) {
    return "ColorBlockLane" + std::to_string(lane);
}
std::string LookPrefab(int colour) {
    return "ColorBlockLook" + std::to_string(colour);
}

void SetUpLayers() {
    engine::PhysicsWorld* world = engine::PhysicsWorld::Current();
    if (world == nullptr) {
        return;
    }
    world->SetLayerName(kBlockLayer, "ColorBlock");
    world->SetLayerName(kStopLayer, "ColorBlockStop");
    world->SetLayerName(kGermLayer, "ColorBlockGerm");
    world->SetLayerName(kZoneLayer, "ColorBlockZone");
    for (int layer : {kStopLayer, kGermLayer, kZoneLayer}) {
        for (int other = 0; other < engine::PhysicsWorld::kLayerCount; ++other) {
            world->SetLayerCollision(layer, other, other == kBlockLayer);
        }
    }
}

// --- prefabs -----------------------------------------------------------------------------------------

void RegisterPrefabs(engine::Engine& engine) {
    if (engine.HasPrefab(GermPrefab(1))) {
        return;
    }
    for (int lane = 0; lane < kLanes; ++lane) {
        engine.RegisterPrefab(LanePrefab(lane), [lane](GameObject& root) {
            root.transform().SetLocalPosition({LaneX(lane), 0, 0});
        });
    }
    for (int colour = 1; colour <= kLanes; ++colour) {
        engine.RegisterPrefab(GermPrefab(colour), [colour](GameObject& root) {
            root.SetLayer(kGermLayer);
            root.AddComponent<engine::BoxCollider2D>(kGermBox);
            GameObject& holder = root.CreateChild("Figure");
            holder.SetTag("Block" + std::to_string(colour));
            auto& figure = holder.AddComponent<engine::SkeletonFigure>("Figures/ColorBlockGerm" +
                                                                       std::to_string(colour));
            figure.SetSortingOrder(kGermOrder);
            root.AddComponent<ColorBlockTarget>();
        });
        engine.RegisterPrefab(LookPrefab(colour), [colour](GameObject& root) {
            root.AddComponent<SpriteRenderer>(engine::Sprite{Art("色块" + std::to_string(colour))})
                .sortingOrder = kBlockOrder;
        });
    }
}

// --- the world ---------------------------------------------------------------------------------------

GameObject& AddSprite(GameObject& parent, std::string name, const std::string& sprite, Vec3 position,
                      int order) {
    GameObject& obj = parent.CreateChild(std::move(name));
    obj.transform().SetLocalPosition(position);
    obj.AddComponent<SpriteRenderer>(engine::Sprite{sprite}).sortingOrder = order;
    return obj;
}

GameObject& AddZone(engine::Scene& scene, std::string name, const char* tag, float top, float height) {
    GameObject& zone = scene.CreateObject(std::move(name));
    zone.SetTag(tag);
    zone.SetLayer(kZoneLayer);
    zone.transform().SetPosition({0, top - height / 2, 0});
    auto& box = zone.AddComponent<engine::BoxCollider2D>(Vec2{2 * kFieldHalfWidth + 1, height});
    box.SetTrigger(true);
    return zone;
}

GameObject& BuildLevel(engine::Scene& scene, int index) {
    GameObject& level = scene.CreateObject("关卡" + std::to_string(index + 1));
    const int rows = ColorBlockManager::TargetOf(index);
    GameObject& column = level.CreateChild("色块列");
    column.transform().SetPosition(
        {0, kFirstRowY + ColorBlockTargetNumbers::kRowSpacing * static_cast<float>(rows - 1), 0});
    column.AddComponent<engine::Rigidbody2D>(engine::RigidbodyType2D::Kinematic);

    // The goal: the column's first child, kept when the rows are rebuilt.
    GameObject& goal = AddSprite(column, "Victory", Art("终点"), {0, kGoalAbove, 0}, kGoalOrder);
    goal.SetTag(TagsManager::TAG_VICTORY);
    goal.SetLayer(kGermLayer);
    goal.AddComponent<engine::BoxCollider2D>(Vec2{2 * kFieldHalfWidth, 0.6f});

    auto& numbers = column.AddComponent<ColorBlockTargetNumbers>();
    numbers.speed = SpeedOf(index);
    numbers.blockCount = rows * kLanes;
    for (int lane = 0; lane < kLanes; ++lane) {
        numbers.targets[static_cast<size_t>(lane)] = LanePrefab(lane);
        numbers.targets[static_cast<size_t>(lane + kLanes)] = GermPrefab(lane + 1);
    }
    level.SetActive(index == 0);
    return level;
}

GameObject& BuildBlock(engine::Scene& scene) {
    // The stop the block rests against; only the block meets it.
    GameObject& stop = scene.CreateObject("色块挡板");
    stop.SetLayer(kStopLayer);
    stop.transform().SetPosition({0, kBlockHomeY + kBlockBox.y / 2 + kStopHeight / 2, 0});
    stop.AddComponent<engine::BoxCollider2D>(Vec2{2 * kFieldHalfWidth + 1, kStopHeight});

    GameObject& block = scene.CreateObject("色块");
    block.SetLayer(kBlockLayer);
    block.SetTag("Block5");
    block.transform().SetPosition({LaneX(2), kBlockHomeY, 0});
    auto& body = block.AddComponent<engine::Rigidbody2D>(engine::RigidbodyType2D::Dynamic);
    body.SetGravityScale(-1);  // up, against the stop: a wrong colour pushes it down, it comes back up
    body.SetFreezeRotation(true);
    block.AddComponent<engine::BoxCollider2D>(kBlockBox).SetFriction(0);
    if (GameObject* look = scene.engine().Instantiate(LookPrefab(5), &block)) {
        look->transform().SetLocalPosition({0, 0, 0});
    }
    auto& player = block.AddComponent<ColorBlockPlayer>();
    for (int colour = 1; colour <= kLanes; ++colour) {
        player.targetsDB.push_back(LookPrefab(colour));
    }
    GameObject& markers = scene.CreateObject("车道");
    for (int lane = 0; lane < kLanes; ++lane) {
        GameObject& marker = AddSprite(markers, "车道" + std::to_string(lane + 1), Art("车道标记"),
                                       {LaneX(lane), kMarkerY, 0}, kMarkerOrder);
        player.point[static_cast<size_t>(lane)] = &marker;
    }
    return block;
}

engine::SkeletonFigure& AddFigure(engine::Scene& scene, std::string name, const char* figure, Vec3 position,
                                  int order) {
    GameObject& obj = scene.CreateObject(std::move(name));
    obj.transform().SetPosition(position);
    auto& f = obj.AddComponent<engine::SkeletonFigure>(std::string("Figures/") + figure);
    f.SetSortingOrder(order);
    return f;
}

// --- the boards and panels (reference units, 1920 x 1080) ----------------------------------------------

engine::Image& LanguagePicture(GameObject& parent, std::string name, Vec2 position,
                               UI_LanguageMgr& pictures) {
    engine::Image& image = AddImage(parent, std::move(name), "", position);
    image.raycastTarget = false;
    pictures._imgs.emplace_back(&image);
    return image;
}

engine::Text& AddNumber(GameObject& parent, std::string name, Vec2 position, float size) {
    engine::Text& label = AddLabel(parent, std::move(name), "0", size, position, {200, size * 1.3f});
    return label;
}

struct Panels {
    engine::Button* next = nullptr;
    engine::Button* again = nullptr;
    engine::Button* returnWon = nullptr;
    engine::Button* returnLost = nullptr;
    GameObject* won = nullptr;
    GameObject* lost = nullptr;
};

GameObject& Panel(GameObject& canvas, std::string name, const char* board, const char* title,
                  UI_LanguageMgr& pictures) {
    engine::RectTransform& rt = engine::CreateUIChild(canvas, std::move(name));
    rt.StretchToParent();
    GameObject& panel = rt.gameObject();
    AddCover(panel, "遮罩", "Sprite/Panels/遮罩");  // takes every tap while the panel is open
    AddImage(panel, "面板", Art(board), {0, -10}).raycastTarget = false;
    LanguagePicture(panel, title, {0, 200}, pictures);
    engine::ModalPanel::Of(panel);  // the field takes no touches while a panel is open
    panel.SetActive(false);
    return panel;
}

Panels BuildPanels(engine::Scene& scene, UI_LanguageMgr& pictures) {
    GameObject& canvas = AddCanvas(scene, "色块面板", 40);
    Panels p;
    p.won = &Panel(canvas, "胜利界面", "胜利面板", "胜利标题", pictures);
    p.next = &AddImageButton(*p.won, "下一关", Art("下一关按钮"), {230, -175});
    p.returnWon = &AddImageButton(*p.won, "胜利返回", Art("返回按钮"), {-230, -175});
    p.lost = &Panel(canvas, "失败界面", "失败面板", "失败标题", pictures);
    p.again = &AddImageButton(*p.lost, "再玩一次", Art("再玩按钮"), {230, -175});
    p.returnLost = &AddImageButton(*p.lost, "失败返回", Art("返回按钮"), {-230, -175});
    return p;
}

void BuildColorBlock(engine::Scene& scene) {
    RegisterPrefabs(scene.engine());
    SetUpLayers();
    AddGameServices(scene);
    AddMainCamera(scene);
    AddBackground(scene, Art("背景"));

    GameObject& wall =
        AddZone(scene, "LowerWall", TagsManager::TAG_LOWERWALL, kLowerWallTop, kLowerWallHeight);
    AddSprite(wall, "警戒线", Art("警戒线"), {0, 0, 0}, kZoneOrder + 1);
    GameObject& pit = AddZone(scene, "over", TagsManager::TAG_OVER, kOverTop, kPitHeight);
    // The goo's wavy edge (a quarter unit into the picture) at the pit's top.
    AddSprite(pit, "深坑", Art("深坑"), {0, kPitHeight / 2 - 1.2f + 0.26f, 0}, kZoneOrder);

    auto& manager = scene.CreateObject("ColorBlockManager").AddComponent<ColorBlockManager>();
    for (int i = 0; i < ColorBlockManager::kLevelCount; ++i) {
        manager.Levels.emplace_back(&BuildLevel(scene, i));
    }
    BuildBlock(scene);

    engine::SkeletonFigure& boss =
        AddFigure(scene, "牙斑菌王", "ColorBlockBoss", {7.0f, -1.2f, 0}, kBossOrder);
    boss.transform().SetLocalScale({0.85f, 0.85f, 1});  // his waving hand stays in the view
    boss.Play("Idle", 0);
    engine::SkeletonFigure& dying =
        AddFigure(scene, "牙斑菌王倒下", "ColorBlockBossDie", {0, 0.4f, 0}, kDyingBossOrder);
    dying.gameObject().SetActive(false);
    manager.bossDB = {&boss, &dying};

    auto& pictures = scene.CreateObject("色块图片").AddComponent<UI_LanguageMgr>();
    GameObject& hud = AddCanvas(scene, "色块界面", 5);
    AddImage(hud, "记分板", Art("记分板"), ArtPos(205, 280)).raycastTarget = false;
    LanguagePicture(hud, "关卡标题", ArtPos(205, 105), pictures);
    engine::Text& level = AddNumber(hud, "关卡数", ArtPos(205, 188), 84);
    LanguagePicture(hud, "得分标题", ArtPos(205, 318), pictures);
    // "score / target" on one line.
    engine::Text& score = AddNumber(hud, "得分", ArtPos(140, 410), 76);
    AddLabel(hud, "分隔", "/", 60, ArtPos(212, 418), {60, 80});
    engine::Text& target = AddNumber(hud, "目标", ArtPos(280, 418), 56);
    manager.fractionUI = {&score, &level, &target};

    Panels panels = BuildPanels(scene, pictures);
    manager.nextUI = {panels.won, panels.lost};
    manager.nextLevel = panels.next;
    manager.againLevel = panels.again;
    manager._returnbtns = {panels.returnWon, panels.returnLost};

    // The finger shows the slide under the block until the child first touches the field.
    const Vec2 from{LaneX(2), kBlockHomeY - 0.8f};
    if (GameObject* finger = scene.engine().Instantiate(hintprefabs::kFingerTips)) {
        finger->SetName(hintprefabs::kFingerTips);
        finger->transform().SetPosition(Vec3(from, 0));
        auto& hint = scene.CreateObject("手指提示").AddComponent<ColorBlockFingerHint>();
        hint.from = from;
        hint.to = {LaneX(4), from.y};
    }

    AddLevelFrame(scene, "关卡选择");
}

}  // namespace

void RegisterColorBlockScene(engine::Engine& engine) {
    RegisterPrefabs(engine);
    engine.RegisterScene(ColorBlockManager::kSceneName, BuildColorBlock);
}
