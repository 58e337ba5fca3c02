#include "scenes/levels/DentalBeautyScene.h"

#include <array>
#include <string>

#include "engine/anim/SkeletonFigure.h"
#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/TagsManager.h"
#include "game/levels/dental/DentalBeautyBrokenTeeth.h"
#include "game/levels/dental/DentalBeautyGear.h"
#include "game/levels/dental/DentalBeautyLaser.h"
#include "game/levels/dental/DentalBeautyManager.h"
#include "game/levels/dental/DentalBeautyOrthopaedic.h"
#include "scenes/SceneKit.h"
#include "scenes/prefabs/Hints.h"
#include "scenes/prefabs/LevelFrame.h"

namespace {

using engine::GameObject;
using engine::ParticleSystem;
using engine::SkeletonFigure;
using engine::Vec2;
using engine::Vec3;

constexpr const char* kArt = "Sprite/DentalBeauty/";

// What the tools meet takes no pointer presses, so a press over the teeth always reaches the tool.
constexpr int kNoPointerLayer = engine::PhysicsWorld::kIgnoreRaycastLayer;

// Sorting orders, back to front.
namespace order {
constexpr int kTeeth = 3;  // the teeth of steps 1 and 2, and the braces on the teeth in step 3
constexpr int kGums = 6;   // over the teeth's roots
constexpr int kLips = 7;   // in front of the rows' ends and the gums' sides
constexpr int kTray = 8;
constexpr int kOnTray = 14;  // pieces (13 or 12 once set) and braces
constexpr int kHolder = 15;
constexpr int kLaser = 16;
constexpr int kGear = 12;
constexpr int kSparkle = 30;
}  // namespace order

// --- layout (world units; the pictures are drawn to match, see assets/Sprite/DentalBeauty/ART.md) -------

// The middles of the two rows of teeth.
constexpr float kUpperY = 2.85f;
constexpr float kLowerY = -1.0f;
// The chipped lower teeth; each gap is 0.05 below where its piece's middle sits once bonded, and a piece
// is drawn round the middle of the missing top, 0.4 above the tooth's middle.
constexpr std::array<float, 3> kChippedX = {-3.0f, 0.6f, 3.0f};
constexpr float kGapY = kLowerY + 0.4f - DentalBeautyBrokenTeeth::kBondedY;
// The gum bands over the teeth's roots.
constexpr Vec3 kUpperGum{0, 3.6f, 0};
constexpr Vec3 kLowerGum{0, -1.7f, 0};
// The tray waits out of view so that the pieces' places on it land at x -7 once it has slid in.
constexpr float kTrayStartX = DentalBeautyManager::kTrayInX - DentalBeautyBrokenTeeth::kTrayShift.x;
constexpr std::array<float, 3> kOnTrayY = {2.4f, 0.0f, -2.4f};
constexpr float kPieceRadius = 0.55f;
constexpr Vec2 kPieceBox{1.08f, 0.44f};
constexpr Vec2 kBracesBox{1.7f, 1.1f};
// The laser stands in its holder. It is held 0.6 above its figure's middle, so that its click mark (1.5 above
// where it is held) stands clear above its head; its light's end is 1.0 above where it is held, above the
// top of its body's box, so that a laser laid down under a piece does not shine on it.
constexpr float kHolderX = 5.6f;
constexpr float kHolderHiddenY = -10.0f;
constexpr Vec3 kLaserInHolder{0, 1.5f, 0};
constexpr Vec3 kLaserFigure{0, -0.6f, 0};
constexpr Vec2 kLaserLight{0, 1.0f};
constexpr float kLaserLightRadius = 0.3f;
constexpr Vec2 kLaserBodyCentre{0, -0.7f};
constexpr Vec2 kLaserBodySize{0.6f, 2.1f};
// The mouth the braces go on: the middle of the front teeth.
constexpr Vec3 kMouth{0, 0.9f, 0};
constexpr Vec2 kMouthSize{4.0f, 2.4f};
constexpr Vec3 kGear{6.4f, -2.7f, 0};
constexpr float kGearRadius = 1.35f;
constexpr Vec3 kProgressBar{-1.5f, 4.45f, 0};

std::string Art(const std::string& name) {
    return std::string(kArt) + name;
}

SkeletonFigure& AddFigure(GameObject& obj, const std::string& figure, int sortingOrder) {
    auto& f = obj.AddComponent<SkeletonFigure>("Figures/" + figure);
    f.SetSortingOrder(sortingOrder);
    return f;
}

/// The twinkles over the straightened teeth: two bursts, half a second apart.
ParticleSystem& AddSparkle(GameObject& parent) {
    GameObject& obj = parent.CreateChild("闪光");
    obj.transform().SetPosition({0, 0.9f, 0});
    auto& ps = obj.AddComponent<ParticleSystem>();
    ps.sprite = engine::Sprite{Art("闪光粒子")};
    ps.rate = 0;
    ps.startLifetime = {0.9f, 1.4f};
    ps.startSpeed = {1.5f, 3.5f};
    ps.startSize = {0.35f, 0.75f};
    ps.direction = 90;
    ps.spread = 360;
    ps.gravity = {0, -1.2f};
    ps.sortingOrder = order::kSparkle;
    ps.fadeOut = true;
    ps.playOnAwake = false;
    ps.bursts = {{0, 40}, {0.5f, 40}};
    ps.duration = 1.2f;
    ps.loop = false;
    ps.shapeRadius = 5.0f;
    return ps;
}

/// Scene content: when the stage it sits on shows, `replaced` goes. The teeth of the first two steps stay
/// in the mouth until the braces' stage, whose bare crooked teeth stand exactly where they stood, takes over.
class ReplacesOnShow : public engine::Component {
public:
    engine::Weak<GameObject> replaced;

protected:
    void OnEnable() override {
        if (GameObject* r = replaced.Get()) {
            r->SetActive(false);
        }
    }
};

struct Filling {
    GameObject* stage = nullptr;
    GameObject* teeth = nullptr;
    std::array<GameObject*, 3> gaps{};
    GameObject* holder = nullptr;
};

/// Steps 1 and 2: the teeth with their gaps (which keep the pieces once set), and the stage with the laser
/// in its holder below the screen.
Filling BuildFilling(engine::Scene& scene) {
    Filling f;
    GameObject& teeth =
        AddSprite(scene, "修复牙齿", Art("修复牙齿"), {0, (kUpperY + kLowerY) / 2, 0}, order::kTeeth);
    f.teeth = &teeth;
    for (size_t i = 0; i < kChippedX.size(); ++i) {
        GameObject& gap = teeth.CreateChild("缺口" + std::to_string(i + 1));
        gap.transform().SetPosition({kChippedX[i], kGapY, 0});
        f.gaps[i] = &gap;
    }

    GameObject& stage = scene.CreateObject("修复");
    f.stage = &stage;
    GameObject& holder =
        AddSprite(stage, "激光架", Art("激光架"), {kHolderX, kHolderHiddenY, 0}, order::kHolder);
    f.holder = &holder;
    GameObject& laser = holder.CreateChild("激光");
    laser.SetTag(TagsManager::TAG_LASER);
    laser.transform().SetLocalPosition(kLaserInHolder);
    auto& body = laser.AddComponent<engine::BoxCollider2D>(kLaserBodySize);
    body.SetOffset(kLaserBodyCentre);
    body.SetTrigger(true);
    auto& light = laser.AddComponent<engine::CircleCollider2D>(kLaserLightRadius);
    light.SetOffset(kLaserLight);
    light.SetTrigger(true);
    light.SetEnabled(false);
    GameObject& figure = laser.CreateChild("激光器");
    figure.transform().SetLocalPosition(kLaserFigure);
    AddFigure(figure, "BeautyLaser", order::kLaser).Play("Static", 0);
    laser.AddComponent<DentalBeautyLaser>();
    return f;
}

struct Braces {
    GameObject* stage = nullptr;
    // Per set: the upper and the lower braces on the teeth.
    std::array<std::array<engine::Weak<GameObject>, 2>, 3> sets{};
};

constexpr std::array<const char*, 3> kLooks = {"Strawberry", "Sun", "Star"};
constexpr std::array<const char*, 3> kLookNames = {"草莓", "太阳", "星星"};

/// Step 3: the crooked teeth, each row drawn by the three variants of its braces (only the first shows,
/// bare, until a set goes on), and the mouth the braces are put on.
Braces BuildBraces(engine::Scene& scene) {
    Braces b;
    GameObject& stage = scene.CreateObject("矫正");
    b.stage = &stage;
    const struct {
        const char* name;
        const char* figure;
        float y;
    } rows[] = {{"上牙套", "BeautyBracesUpper", kUpperY}, {"下牙套", "BeautyBracesLower", kLowerY}};
    for (size_t r = 0; r < 2; ++r) {
        GameObject& row = stage.CreateChild(rows[r].name);
        row.transform().SetPosition({0, rows[r].y, 0});
        for (size_t v = 0; v < kLooks.size(); ++v) {
            GameObject& variant = row.CreateChild(kLookNames[v]);
            AddFigure(variant, std::string(rows[r].figure) + kLooks[v], order::kTeeth);
            variant.SetActive(v == 0);
            b.sets[v][r] = variant;
        }
    }
    GameObject& mouth = stage.CreateChild("口腔");
    mouth.transform().SetPosition(kMouth);
    mouth.SetTag(TagsManager::TAG_MOUSE);
    mouth.SetLayer(kNoPointerLayer);
    mouth.AddComponent<engine::BoxCollider2D>(kMouthSize).SetTrigger(true);
    return b;
}

void BuildDentalBeauty(engine::Scene& scene) {
    AddGameServices(scene);
    AddMainCamera(scene);
    AddBackground(scene, Art("美容背景"));
    // The hints first: the tools ask for their click marks as they wake.
    const DentalHints hints = AddDentalHints(scene, "Figures/BeautyStepDiagram");
    AddProgressBar(scene, kProgressBar);

    const Filling filling = BuildFilling(scene);
    const Braces braces = BuildBraces(scene);
    // Hidden until step 3 (the level hides it too), so that it replaces the teeth only then.
    braces.stage->SetActive(false);
    braces.stage->AddComponent<ReplacesOnShow>().replaced = filling.teeth;
    AddSprite(scene, "上牙龈", Art("上牙龈"), kUpperGum, order::kGums);
    AddSprite(scene, "下牙龈", Art("下牙龈"), kLowerGum, order::kGums);
    // The face again, over the teeth; drawn like the background, 1920 x 1080 over the whole view.
    GameObject& lips = AddSprite(scene, "嘴唇", Art("嘴唇"), {0, 0, 0}, order::kLips);
    lips.GetComponent<engine::SpriteRenderer>()->size = {17.8f, 10.0f};

    // The tray with the pieces, and the braces that come with it in step 3, each set on a holder of its own.
    GameObject& tray = AddSprite(scene, "托盘", Art("托盘"), {kTrayStartX, 0, 0}, order::kTray);
    for (size_t i = 0; i < 3; ++i) {
        const std::string n = std::to_string(i + 1);
        GameObject& piece =
            AddSprite(tray, "烂牙" + n, Art("碎牙" + n), {kTrayStartX, kOnTrayY[i], 0}, order::kOnTray);
        auto& grip = piece.AddComponent<engine::CircleCollider2D>(kPieceRadius);
        grip.SetTrigger(true);
        auto& set = piece.AddComponent<engine::BoxCollider2D>(kPieceBox);
        set.SetTrigger(true);
        set.SetEnabled(false);
        piece.AddComponent<DentalBeautyBrokenTeeth>()._brokenpoint = filling.gaps[i];
    }
    GameObject& correct = tray.CreateChild("矫正器组");
    for (size_t i = 0; i < 3; ++i) {
        const std::string n = std::to_string(i + 1);
        GameObject& holder = correct.CreateChild("矫正器托" + n);
        holder.transform().SetPosition({kTrayStartX, kOnTrayY[i], 0});
        GameObject& set =
            AddSprite(holder, "矫正器" + n, Art("矫正器" + n), {kTrayStartX, kOnTrayY[i], 0}, order::kOnTray);
        set.AddComponent<engine::BoxCollider2D>(kBracesBox).SetTrigger(true);
        set.AddComponent<DentalBeautyOrthopaedic>()._orthopaedic = braces.sets[i];
    }
    correct.SetActive(false);

    // The finger starts at the first piece's place on the tray.
    if (hints.finger != nullptr) {
        hints.finger->transform().SetPosition({DentalBeautyManager::kTrayInX, kOnTrayY[0], 0});
    }

    GameObject& gear = AddSprite(scene, "齿轮", Art("齿轮"), kGear, order::kGear);
    gear.AddComponent<engine::CircleCollider2D>(kGearRadius).SetTrigger(true);
    auto& turn = gear.AddComponent<DentalBeautyGear>();
    turn._orthopaedic1 = braces.sets[0];
    turn._orthopaedic2 = braces.sets[1];
    turn._orthopaedic3 = braces.sets[2];
    turn._texiao = AddSparkle(*braces.stage);
    gear.SetActive(false);

    GameObject& level = scene.CreateObject("美容");
    auto& manager = level.AddComponent<DentalBeautyManager>();
    manager._laser = filling.holder;
    manager._gear = gear;
    manager._Toothfilling = filling.stage;
    manager._Correctteeth = braces.stage;
    manager._tray = tray;
    manager._brokenpoint = filling.gaps[0];
    manager._correct = correct;

    AddLevelFrame(scene, "关卡选择");
}

}  // namespace

void RegisterDentalBeautyScene(engine::Engine& engine) {
    engine.RegisterScene("牙齿美容", BuildDentalBeauty);
}
