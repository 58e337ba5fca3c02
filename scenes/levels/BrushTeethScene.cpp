#include "scenes/levels/BrushTeethScene.h"

#include <array>
#include <string>

#include "engine/anim/SkeletonFigure.h"
#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/PaintLayer.h"
#include "engine/render/PaintLayerView.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/TagsManager.h"
#include "game/levels/dental/BrushTeethMangaer.h"
#include "game/levels/dental/BrushTeethMouthWash.h"
#include "game/levels/dental/BrushTeethOKbtn.h"
#include "game/levels/dental/BrushTeethOralCavity.h"
#include "game/levels/dental/BrushTeethToothBrush.h"
#include "game/levels/dental/BrushTeethToothPaste.h"
#include "game/levels/dental/BrushTeethTweezers.h"
#include "game/levels/dental/DrawMask.h"
#include "scenes/SceneKit.h"
#include "scenes/prefabs/Hints.h"
#include "scenes/prefabs/LevelFrame.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::ParticleSystem;
using engine::SkeletonFigure;
using engine::SpriteRenderer;
using engine::Vec2;
using engine::Vec3;

constexpr const char* kArt = "Sprite/BrushTeeth/";

// Tools and stains take no pointer presses of their own through these.
constexpr int kNoPointerLayer = engine::PhysicsWorld::kIgnoreRaycastLayer;

// --- the mouth, laid out on its figure (Figures/BrushMouth) -----------------------------------------
// The figure's middle in the world; the teeth's columns and rows relative to it, mouth closed.
constexpr Vec3 kMouthAt{-1.2f, -0.3f, 0};
constexpr float kColumns[6] = {-3.75f, -2.25f, -0.75f, 0.75f, 2.25f, 3.75f};
constexpr float kUpperMiddle = 0.68f;
constexpr float kLowerMiddle = -0.68f;
// Each jaw's move when the mouth is open.
constexpr float kJawOpen = 1.1f;
// The strokes' paint area over the teeth (centred on the mouth), its resolution and the stamp: a soft
// oval as wide as a tooth, one every `kStrokeRadius` screen pixels.
constexpr Vec2 kPaintSize{9.0f, 2.8f};
constexpr float kPaintPixelsPerUnit = 60;
constexpr float kStrokeRadius = 10;
constexpr Vec2 kStampSize{0.14f, 0.11f};  // times the radius: 1.4 x 1.1 units
// The stain markers on the teeth and the brush's bristles: a brush between the rows touches neither, and a
// stroke that goes past the teeth leaves them both behind, so that each pass counts.
constexpr float kStainRadius = 0.25f;
constexpr float kBristleRadius = 0.25f;
// The drawer adds 4 to the column's x; the reference object takes it off again, so strokes and brush land
// on the column itself.
constexpr Vec3 kStrokeOrigin{DrawMask::kColumnOffset, 0, 0};

// --- sorting orders ----------------------------------------------------------------------------------
constexpr int kOrderMouth = 5;
constexpr int kOrderStains = 6;
constexpr int kOrderFoam = 7;
constexpr int kOrderRemains = 8;
constexpr int kOrderTools =
    12;  // tweezers, trash can, cup at rest (a held cup draws at 10, see MoveItemBase)
constexpr int kOrderBrush = 20;
constexpr int kOrderSparkles = 30;

// --- the toothpaste stage ----------------------------------------------------------------------------
constexpr Vec3 kTubeAt{0.9f, 0.3f, 0};
constexpr Vec3 kBrushLyingAt{0.3f, -2.5f, 0};
constexpr Vec3 kBeans[3] = {{-1.2f, -2.0f, 0}, {-1.6f, -2.02f, 0}, {-0.8f, -2.02f, 0}};
constexpr Vec3 kOkStart{11.0f, -2.6f, 0};  // off the right edge; it slides to x 7

// --- the tool tray -----------------------------------------------------------------------------------
constexpr Vec3 kTweezersAt{5.7f, 1.9f, 0};
constexpr Vec3 kTrashAt{5.9f, -3.45f, 0};
constexpr Vec3 kParkAt{5.85f, -2.6f, 0};  // where the tweezers' tip drops the remains into the can
constexpr Vec3 kCupAt{7.1f, -0.7f, 0};
constexpr Vec3 kProgressAt{-7.0f, 4.35f, 0};

std::string Art(const char* name) {
    return std::string(kArt) + name;
}

Vec3 OnMouth(float x, float y) {
    return {kMouthAt.x + x, kMouthAt.y + y, 0};
}

SpriteRenderer& AddSprite(GameObject& obj, const char* picture, int order, Vec2 pivot = {0.5f, 0.5f}) {
    engine::Sprite sprite{Art(picture)};
    sprite.pivot = pivot;
    auto& r = obj.AddComponent<SpriteRenderer>(sprite);
    r.sortingOrder = order;
    return r;
}

GameObject& Sprite(GameObject& parent, std::string name, const char* picture, Vec3 at, int order,
                   Vec2 pivot = {0.5f, 0.5f}) {
    GameObject& obj = parent.CreateChild(std::move(name));
    obj.transform().SetPosition(at);
    AddSprite(obj, picture, order, pivot);
    return obj;
}

SkeletonFigure& Figure(GameObject& parent, std::string name, const char* figure, Vec3 at, int order) {
    GameObject& obj = parent.CreateChild(std::move(name));
    obj.transform().SetPosition(at);
    auto& f = obj.AddComponent<SkeletonFigure>(std::string("Figures/") + figure);
    f.SetSortingOrder(order);
    return f;
}

GameObject& Background(GameObject& stage, const char* picture) {
    GameObject& bg = Sprite(stage, "背景", picture, {0, 0, 0}, -100);
    bg.GetComponent<SpriteRenderer>()->size = {17.8f, 10.0f};
    return bg;
}

/// One-colour sparkles that burst once, as the effect editor would hold them.
ParticleSystem& Sparkles(GameObject& obj, const char* picture, Color color, int count, float radius) {
    auto& ps = obj.AddComponent<ParticleSystem>();
    ps.sprite = engine::Sprite{Art(picture)};
    ps.playOnAwake = false;
    ps.loop = false;
    ps.duration = 1.2f;
    ps.rate = 0;
    ps.bursts = {{0, count}, {0.45f, count / 2}};
    ps.startLifetime = {0.8f, 1.4f};
    ps.startSpeed = {0.6f, 1.8f};
    ps.startSize = {0.45f, 0.85f};
    ps.direction = 90;
    ps.spread = 360;
    ps.shapeRadius = radius;
    ps.gravity = {0, -0.6f};
    ps.startColor = color;
    ps.fadeOut = true;
    ps.sortingOrder = kOrderSparkles;
    return ps;
}

// --- toothpaste stage --------------------------------------------------------------------------------

GameObject& BuildToothpaste(engine::Scene& scene) {
    GameObject& stage = scene.CreateObject("挤牙膏");
    Background(stage, "浴室背景");
    Sprite(stage, "牙刷", "牙刷平放", kBrushLyingAt, 2);
    std::array<GameObject*, 3> beans{};
    for (int i = 0; i < 3; ++i) {
        GameObject& bean =
            Sprite(stage, "牙膏豆" + std::to_string(i + 1), "牙膏豆", kBeans[i], 6, {0.5f, 0.06f});
        bean.transform().SetLocalScale(Vec3::One() * (0.9f + 0.1f * static_cast<float>(i)));
        bean.SetActive(false);
        beans[static_cast<std::size_t>(i)] = &bean;
    }

    GameObject& tube = stage.CreateChild("牙膏");
    tube.transform().SetPosition(kTubeAt);
    tube.AddComponent<engine::BoxCollider2D>(Vec2{4.6f, 2.6f}).SetOffset({-0.4f, -0.1f});
    SkeletonFigure& squeezed = Figure(tube, "挤压牙膏", "BrushTube", kTubeAt, 4);
    SkeletonFigure& closed = Figure(tube, "闭合牙膏", "BrushTubeClosed", kTubeAt, 5);
    GameObject& mask = tube.CreateChild("Mask");
    mask.transform().SetLocalPosition({0, 0, 0});

    GameObject& ok = Sprite(tube, "OK", "OK按钮", kOkStart, 30);
    ok.AddComponent<engine::CircleCollider2D>(1.0f);
    ok.AddComponent<BrushTeethOKbtn>();

    auto& paste = tube.AddComponent<BrushTeethToothPaste>();
    paste._mask = mask;
    paste._toothpasteDb = closed;
    paste._toothpasteDB = squeezed;
    for (std::size_t i = 0; i < beans.size(); ++i) {
        paste._beans[i] = beans[i];
    }
    paste._OKbtn = ok;
    return stage;
}

// --- mouth stage ---------------------------------------------------------------------------------------

GameObject& BuildTweezersStage(GameObject& mouth) {
    GameObject& stage = mouth.CreateChild("夹菜渣");
    // The remains wedged in the open mouth's lower teeth: a leaf with a grain of rice beside it, one piece
    // to pick (its collider takes in both).
    GameObject& remains = stage.CreateChild("菜渣");
    const Vec3 leafAt = OnMouth(-1.5f, -0.03f - kJawOpen - 0.12f);
    GameObject& leaf = Sprite(remains, "菜叶", "菜叶", leafAt, kOrderRemains);
    leaf.transform().SetLocalScale({1.25f, 1.25f, 1});  // big enough to spot at a glance
    leaf.SetTag(TagsManager::TAG_DREGS);
    leaf.SetLayer(kNoPointerLayer);
    auto& pick = leaf.AddComponent<engine::CircleCollider2D>(0.38f);
    pick.SetOffset({0.12f, 0});
    pick.SetTrigger(true);
    Sprite(leaf, "饭粒", "饭粒", leafAt + Vec3{0.45f, -0.07f, 0}, kOrderRemains);

    GameObject& trash = Sprite(stage, "垃圾桶", "垃圾桶", kTrashAt, kOrderTools);
    trash.SetActive(false);

    GameObject& tool = stage.CreateChild("镊子");
    tool.transform().SetPosition(kTweezersAt);
    Figure(tool, "镊子菜渣", "BrushTweezers", kTweezersAt, kOrderTools + 1);
    tool.AddComponent<engine::BoxCollider2D>(Vec2{3.1f, 1.0f}).SetOffset({1.4f, 0});
    auto& tip = tool.AddComponent<engine::CircleCollider2D>(0.3f);
    tip.SetOffset({0.1f, 0});
    tip.SetEnabled(false);
    auto& tweezers = tool.AddComponent<BrushTeethTweezers>();
    tweezers.x = kParkAt - leafAt;
    tweezers._Trash = trash;
    return stage;
}

/// The stains on the closed teeth: the pictures the strokes reveal (shown through the paint layer) and
/// one marker on each tooth.
GameObject& BuildStains(GameObject& mouth, engine::PaintLayer& paint) {
    GameObject& blot = mouth.CreateChild("牙渍");
    blot.transform().SetPosition(kMouthAt);
    const struct {
        const char* name;
        const char* picture;
        engine::PaintViewMode mode;
        int order;
    } views[] = {{"牙渍图", "牙渍", engine::PaintViewMode::Hide, kOrderStains},
                 {"泡沫图", "泡沫", engine::PaintViewMode::Show, kOrderFoam}};
    for (const auto& v : views) {
        auto& view = blot.CreateChild(v.name).AddComponent<engine::PaintLayerView>();
        view.layer = paint;
        view.mode = v.mode;
        view.sprite = engine::Sprite{Art(v.picture)};
        view.sortingOrder = v.order;
    }
    int n = 0;
    for (float x : kColumns) {
        for (float y : {kUpperMiddle, kLowerMiddle}) {
            GameObject& marker = blot.CreateChild("污渍点" + std::to_string(++n));
            marker.transform().SetPosition(OnMouth(x, y));
            marker.SetTag(TagsManager::TAG_BLOTPOINT);
            marker.SetLayer(kNoPointerLayer);
            marker.AddComponent<engine::CircleCollider2D>(kStainRadius).SetTrigger(true);
        }
    }
    blot.SetActive(false);
    return blot;
}

/// The stroke drawer: its object keeps the strokes over the teeth (the "camera" whose target masks them).
DrawMask& BuildStrokes(GameObject& mouth) {
    GameObject& strokes = mouth.CreateChild("画笔相机");
    strokes.transform().SetPosition(kMouthAt);
    auto& paint = strokes.AddComponent<engine::PaintLayer>();
    paint.size = kPaintSize;
    paint.pixelsPerUnit = kPaintPixelsPerUnit;
    GameObject* stamp = mouth.engine().Instantiate(kBrushStampPrefab, &strokes);
    if (stamp != nullptr) {
        stamp->SetName("画笔");
        stamp->SetActive(false);
    }
    GameObject& origin = mouth.CreateChild("画笔基准");
    origin.transform().SetPosition(kStrokeOrigin);
    auto& draw = strokes.AddComponent<DrawMask>();
    draw.radius = kStrokeRadius;
    draw.brush = stamp;
    draw.objMat = origin;
    return draw;
}

GameObject& BuildBrushing(GameObject& mouth, DrawMask& draw) {
    GameObject& outer = mouth.CreateChild("刷牙");
    GameObject& columns = outer.CreateChild("列点");
    GameObject& brush = outer.CreateChild("刷牙");
    brush.transform().SetPosition(
        OnMouth(kColumns[0], 1.8f));  // over the first column, touching no stain yet
    Figure(brush, "牙刷", "BrushToothbrush", brush.transform().position(), kOrderBrush);
    brush.AddComponent<engine::Rigidbody2D>(engine::RigidbodyType2D::Kinematic);
    auto& bristles = brush.AddComponent<engine::CircleCollider2D>(kBristleRadius);
    bristles.SetTrigger(true);
    bristles.SetEnabled(false);
    brush.SetLayer(kNoPointerLayer);
    auto& tool = brush.AddComponent<BrushTeethToothBrush>();
    for (std::size_t i = 0; i < tool._points.size(); ++i) {
        GameObject& marker = columns.CreateChild("列" + std::to_string(i + 1));
        marker.transform().SetPosition(OnMouth(kColumns[i], 0));
        tool._points[i] = marker;
    }
    draw.objHandler = brush;
    brush.SetActive(false);
    return brush;
}

GameObject& BuildMouthStage(engine::Scene& scene) {
    GameObject& stage = scene.CreateObject("口腔舞台");
    Background(stage, "口腔背景");

    GameObject& mouth = stage.CreateChild("口腔");
    mouth.SetTag(TagsManager::TAG_MOUTHWASH);
    mouth.SetLayer(kNoPointerLayer);
    auto& lips = mouth.AddComponent<engine::BoxCollider2D>(Vec2{8.0f, 3.2f});
    lips.SetOffset(kMouthAt.xy());
    lips.SetTrigger(true);
    Figure(mouth, "口腔", "BrushMouth", kMouthAt, kOrderMouth);
    BuildTweezersStage(mouth);
    DrawMask& draw = BuildStrokes(mouth);
    GameObject& schedule = AddProgressBar(scene, kProgressAt, false);
    GameObject& brush = BuildBrushing(mouth, draw);
    GameObject& blot = BuildStains(mouth, *draw.gameObject().GetComponent<engine::PaintLayer>());

    GameObject& cup = Sprite(stage, "漱口杯", "漱口杯", kCupAt, kOrderTools);
    cup.AddComponent<engine::BoxCollider2D>(Vec2{1.4f, 1.7f});
    auto& wash = cup.AddComponent<BrushTeethMouthWash>();
    wash.Offest = {0, 0.4f, 0};
    cup.SetActive(false);
    brush.GetComponent<BrushTeethToothBrush>()->_mouthwash = cup;

    GameObject& sparkles = mouth.CreateChild("闪亮");
    sparkles.transform().SetPosition(kMouthAt);
    ParticleSystem& texiao = Sparkles(sparkles, "闪光粒子", Color::White(), 14, 1.4f);
    for (int row = 0; row < 2; ++row) {
        for (int i = 0; i < 3; ++i) {
            GameObject& spot = sparkles.CreateChild("闪亮" + std::to_string(row * 3 + i + 1));
            spot.transform().SetPosition(
                OnMouth(-3.0f + 3.0f * static_cast<float>(i), row == 0 ? 0.7f : -0.7f));
            Sparkles(spot, "亮光粒子", Color::White(), 5, 0.7f);
        }
    }

    auto& cavity = mouth.AddComponent<BrushTeethOralCavity>();
    cavity._texiao = texiao;
    cavity._blot = blot;
    cavity._schedule = schedule;
    stage.SetActive(false);
    return stage;
}

void BuildStampPrefab(GameObject& root) {
    root.SetLayer(engine::PaintLayer::kDefaultLayer);
    auto& r = AddSprite(root, "画笔印", 0);
    r.size = kStampSize;
}

void BuildBrushTeeth(engine::Scene& scene) {
    AddGameServices(scene);
    AddMainCamera(scene);
    GameObject& paste = BuildToothpaste(scene);
    GameObject& mouth = BuildMouthStage(scene);
    auto& manager = scene.CreateObject("刷牙管理").AddComponent<BrushTeethMangaer>();
    manager._toothpaste = paste;
    manager._oralcavity = mouth;
    AddDentalHints(scene);
    AddLevelFrame(scene, "关卡选择");
}

}  // namespace

void RegisterBrushTeethScene(engine::Engine& engine) {
    engine.RegisterPrefab(kBrushStampPrefab, BuildStampPrefab);
    engine.RegisterScene("刷牙游戏", BuildBrushTeeth);
}
