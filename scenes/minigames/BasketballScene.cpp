#include "scenes/minigames/BasketballScene.h"

#include <string>
#include <utility>
#include <vector>

#include "engine/anim/SkeletonFigure.h"
#include "engine/core/Camera.h"
#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/ModalPanel.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/audio/AudioManager.h"
#include "game/core/TagsManager.h"
#include "game/localisation/UI_LanguageMgr.h"
#include "game/minigames/basketball/BallCtrl.h"
#include "game/minigames/basketball/BallDropItem.h"
#include "game/minigames/basketball/BasketBallMgr.h"
#include "game/minigames/basketball/BasketBall_CommonProgress.h"
#include "game/minigames/basketball/BasketMove.h"
#include "game/minigames/basketball/CheckCleanShot.h"
#include "game/minigames/basketball/CloudMove.h"
#include "game/minigames/basketball/CountdownCtrl.h"
#include "game/minigames/basketball/DropItemCtrl.h"
#include "game/minigames/basketball/GoalAudioEffect.h"
#include "game/minigames/basketball/ObjHited.h"
#include "game/minigames/basketball/ParMove.h"
#include "game/minigames/basketball/PlayerCtrl.h"
#include "game/minigames/basketball/StarPsCtrl.h"
#include "game/minigames/basketball/UIBasketBallMgr.h"
#include "game/minigames/basketball/UITipsCtrl.h"
#include "scenes/SceneKit.h"
#include "scenes/prefabs/FinaleFigureImage.h"
#include "scenes/prefabs/LevelFrame.h"
#include "scenes/prefabs/WatchVideoContinue.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;
using engine::Vec3;
namespace bs = basketballscene;

constexpr const char* kArt = "Sprite/Basketball/";
constexpr const char* kDropItems[] = {"投篮掉落星星", "投篮掉落泡泡"};
constexpr Vec2 kCanvasSize{1080, 1920};

// Physics layers of the scene: a ball that left play meets only the floor, so it can neither score nor
// knock the next ball out of the shooter's hands; the basket's parts meet only the live ball. (Layer 8 is
// the paint layers' and 20 to 23 the colour-block level's.)
constexpr int kPrevBallLayer = 12;
constexpr int kBasketLayer = 13;
constexpr int kDropItemLayer = 14;
constexpr int kFloorLayer = 15;

// Sorting orders of the world, back to front.
constexpr int kOrderBackground = -100;
constexpr int kOrderCloud = -90;
constexpr int kOrderStars = -80;
constexpr int kOrderBoard = 3;
constexpr int kOrderRimBack = 4;
constexpr int kOrderShooter = 5;
constexpr int kOrderLetter = 7;
constexpr int kOrderDrop = 9;
constexpr int kOrderBall = 10;
constexpr int kOrderNet = 12;
constexpr int kOrderRimFront = 13;
constexpr int kOrderDot = 20;
constexpr int kOrderCelebration = 30;

// Screen canvases: the game's UI and its goal announcement under the level frame (50) and the continue
// dialog (90).
constexpr int kUISortOrder = 10;
constexpr int kTipsSortOrder = 20;
// World y far above the game, where nothing is seen.
constexpr float kOutOfSight = 100000;
// World canvases draw their children at 100 canvas units a world unit, like the art.
constexpr float kWorldCanvasScale = 0.01f;

std::string Art(const char* name) {
    return std::string(kArt) + name;
}

// --- scene content ---------------------------------------------------------------------------------

/// Plays an effect each time its panel shows.
class PanelSound : public engine::Component {
public:
    std::string effect;

protected:
    void OnEnable() override { AudioManager::Instance().PlayEffect(effect); }
};

/// A letter bobs gently where it floats.
class LetterBob : public engine::Component {
protected:
    void Start() override {
        engine::Tweens::LocalMoveY(transform(), transform().localPosition().y + 0.15f, 0.9f)
            .SetEase(engine::Ease::OutQuad)
            .SetLoops(-1, engine::LoopType::Yoyo);
    }
};

void SetUpLayers() {
    engine::PhysicsWorld* world = engine::PhysicsWorld::Current();
    if (world == nullptr) {
        return;
    }
    world->SetLayerName(kPrevBallLayer, BallCtrl::kPrevBallLayer);
    world->SetLayerName(kBasketLayer, "Basket");
    world->SetLayerName(kDropItemLayer, "DropItem");
    world->SetLayerName(kFloorLayer, "Floor");
    for (int layer = 0; layer < engine::PhysicsWorld::kLayerCount; ++layer) {
        world->SetLayerCollision(kPrevBallLayer, layer, layer == kFloorLayer);
        world->SetLayerCollision(kBasketLayer, layer, layer == 0);
        world->SetLayerCollision(kDropItemLayer, layer, false);
        world->SetLayerCollision(kFloorLayer, layer, layer == 0 || layer == kPrevBallLayer);
    }
}

GameObject& Child(GameObject& parent, std::string name, Vec3 local) {
    GameObject& obj = parent.CreateChild(std::move(name));
    obj.transform().SetLocalPosition(local);
    return obj;
}

// --- templates ---------------------------------------------------------------------------------------

void BuildBall(GameObject& root, int index) {
    static const char* const kPictures[] = {"篮球1", "篮球2", "篮球3"};
    root.SetTag(TagsManager::TAG_BALL);
    engine::SpriteRenderer& sprite = AddSprite(root, Art(kPictures[index]), kOrderBall);
    sprite.SetEnabled(false);  // the shooter holds its own picture of the ball until the throw
    auto& body = root.AddComponent<engine::Rigidbody2D>();
    body.SetGravityScale(0);
    body.SetMass(3);
    body.SetAngularDrag(0.5f);
    auto& circle = root.AddComponent<engine::CircleCollider2D>(0.3f);
    circle.SetBounciness(0.5f);
    circle.SetFriction(0.3f);
    auto& ball = root.AddComponent<BallCtrl>();
    ball._preLine = bs::kDot;
    ball.HitAE = "篮球落地";
    ball.AddTimeIndex = index;
    if (index > 0) {
        // The toothpaste ball leaves bubbles, the golden ball stars.
        root.AddComponent<BallDropItem>()._items = {index == 1 ? kDropItems[1] : kDropItems[0]};
    }
}

void BuildDropItem(GameObject& root, const char* picture) {
    AddSprite(root, Art(picture), kOrderDrop);
    root.SetLayer(kDropItemLayer);
    root.AddComponent<engine::Rigidbody2D>().SetGravityScale(0.6f);
    root.AddComponent<DropItemCtrl>();
}

void BuildDot(GameObject& root) {
    AddSprite(root, Art("瞄准点"), kOrderDot);
}

void BuildLetter(GameObject& root, char letter) {
    const std::string picture = std::string("字母") + letter;
    root.SetTag(TagsManager::TAG_LETTER);
    root.SetLayer(kBasketLayer);
    GameObject& look = root.CreateChild("Look");
    AddSprite(look, Art(picture.c_str()), kOrderLetter);
    look.AddComponent<LetterBob>();
    root.AddComponent<engine::CircleCollider2D>(0.42f).SetTrigger(true);
}

engine::Collider2D& Trigger(engine::Collider2D& c) {
    c.SetTrigger(true);
    return c;
}

/// The basket, its origin at the middle of the hoop: rim ends at x -0.62 and 0.62, the backboard to the
/// right, the net below. Triggers: the rim's (a ball touching the rim makes no clean shot), two clean-shot
/// zones (at the hoop and under it) and the goal, inside the net.
void BuildBasket(GameObject& root) {
    root.AddComponent<BasketMove>();
    auto layer = [](GameObject& obj) -> GameObject& {
        obj.SetLayer(kBasketLayer);
        return obj;
    };
    AddSprite(Child(root, "篮筐后", {0.10f, 0, 0}), Art("篮筐后"), kOrderRimBack);
    AddSprite(Child(root, "篮网", {0, -0.44f, 0}), Art("篮网"), kOrderNet);
    AddSprite(Child(root, "篮筐前", {0.10f, 0, 0}), Art("篮筐前"), kOrderRimFront);

    GameObject& board = layer(Child(root, "篮板", {0.9f, 0.75f, 0}));
    board.SetTag(TagsManager::TAG_BACKBOARD);
    board.AddComponent<engine::BoxCollider2D>(Vec2{0.52f, 2.2f}).SetBounciness(0.3f);
    board.AddComponent<ObjHited>();
    board.CreateChild("篮板图")
        .AddComponent<engine::SkeletonFigure>("Figures/BasketballBoard")
        .SetSortingOrder(kOrderBoard);

    for (float side : {-1.0f, 1.0f}) {
        GameObject& end = layer(Child(root, side < 0 ? "篮筐左" : "篮筐右", {side * 0.62f, 0, 0}));
        end.AddComponent<engine::CircleCollider2D>(0.07f).SetBounciness(0.4f);
        // The net's sides keep a ball from reaching the goal from the side.
        GameObject& net = layer(Child(root, side < 0 ? "篮网左" : "篮网右", {0, 0, 0}));
        const float s = side;
        net.AddComponent<engine::PolygonCollider2D>(std::vector<Vec2>{
            {s * 0.66f, -0.05f}, {s * 0.58f, -0.05f}, {s * 0.40f, -0.8f}, {s * 0.48f, -0.8f}});
    }

    GameObject& rimTrigger = layer(Child(root, "篮筐触发", {0, 0, 0}));
    for (float side : {-1.0f, 1.0f}) {
        Trigger(rimTrigger.AddComponent<engine::CircleCollider2D>(0.13f)).SetOffset({side * 0.62f, 0});
    }
    GameObject& zone1 = layer(Child(root, "空心区1", {0, 0.02f, 0}));
    zone1.SetTag(TagsManager::TAG_CLEANSHOT);
    Trigger(zone1.AddComponent<engine::BoxCollider2D>(Vec2{0.9f, 0.1f}));
    // Low enough that a ball brushing the rim meets the rim's trigger physics steps before this zone, even
    // falling fast (0.25 units a step).
    GameObject& zone2 = layer(Child(root, "空心区2", {0, -0.7f, 0}));
    zone2.SetTag(TagsManager::TAG_CLEANSHOT);
    Trigger(zone2.AddComponent<engine::BoxCollider2D>(Vec2{0.6f, 0.1f}));
    rimTrigger.AddComponent<CheckCleanShot>()._cleanShotGo = &zone2;

    GameObject& goal = layer(Child(root, BallCtrl::kGoalCol, {0, -0.92f, 0}));
    Trigger(goal.AddComponent<engine::BoxCollider2D>(Vec2{0.6f, 0.16f}));
    goal.AddComponent<GoalAudioEffect>();
}

void RegisterTemplates(engine::Engine& engine) {
    if (engine.HasPrefab(bs::kBasket)) {
        return;
    }
    for (int i = 0; i < 3; ++i) {
        engine.RegisterPrefab(bs::kBalls[i], [i](GameObject& root) { BuildBall(root, i); });
    }
    engine.RegisterPrefab(bs::kBasket, BuildBasket);
    for (int i = 0; i < 4; ++i) {
        const char letter = static_cast<char>('A' + i);
        engine.RegisterPrefab(bs::kLetters[i], [letter](GameObject& root) { BuildLetter(root, letter); });
    }
    engine.RegisterPrefab(bs::kDot, BuildDot);
    engine.RegisterPrefab(kDropItems[0], [](GameObject& root) { BuildDropItem(root, "掉落星星"); });
    engine.RegisterPrefab(kDropItems[1], [](GameObject& root) { BuildDropItem(root, "掉落泡泡"); });
}

// --- the world -----------------------------------------------------------------------------------------

engine::ParticleSystem& Twinkles(GameObject& obj, float radius, float rate) {
    auto& ps = obj.AddComponent<engine::ParticleSystem>();
    ps.sprite = engine::Sprite{Art("星光")};
    ps.rate = rate;
    ps.startLifetime = {1.6f, 2.6f};
    ps.startSpeed = {0, 0.05f};
    ps.startSize = {0.18f, 0.34f};
    ps.spread = 360;
    ps.shapeRadius = radius;
    ps.startColor = Color::Rgb(0xff, 0xf3, 0xb0);
    ps.fadeOut = true;
    ps.sortingOrder = kOrderStars;
    ps.playOnAwake = false;
    return ps;
}

void AddCloud(GameObject& scenery, const char* picture, Vec3 at, float delay, float duration, Color tint) {
    GameObject& cloud = AddSprite(scenery, std::string("云") + picture, Art(picture), at, kOrderCloud);
    cloud.GetComponent<engine::SpriteRenderer>()->tint = tint;
    auto& move = cloud.AddComponent<CloudMove>();
    move.DelayTime = delay;
    move.Duration = duration;
}

GameObject& BuildScenery(engine::Scene& scene, const char* name, const char* background, bool stars) {
    GameObject& scenery = scene.CreateObject(name);
    AddSprite(scenery, "背景", Art(background), {bs::kCameraX, bs::kCameraY, 0}, kOrderBackground);
    // Evening clouds take the sunset's lilac.
    const Color tint = stars ? Color::Rgb(0xe2, 0xcf, 0xf2) : Color::White();
    AddCloud(scenery, "云1", {3.5f, 6.6f, 0}, 0, 20, tint);
    AddCloud(scenery, "云2", {-1.0f, 4.6f, 0}, 4, 26, tint);
    if (stars) {
        GameObject& sky = scenery.CreateChild("星星");
        auto& ctrl = sky.AddComponent<StarPsCtrl>();
        const Vec3 places[] = {{-1.5f, 8.4f, 0}, {2.8f, 6.2f, 0}, {0.2f, 3.6f, 0}};
        for (const Vec3& at : places) {
            GameObject& group = Child(sky, "星光", at);
            ctrl._psStars.emplace_back(&Twinkles(group, 2.2f, 1.2f));
        }
    }
    return scenery;
}

void BuildBounds(engine::Scene& scene) {
    // The floor the balls bounce on, and the trigger just above it that ends a ball's shot.
    GameObject& floor = scene.CreateObject("地板");
    floor.SetLayer(kFloorLayer);
    floor.transform().SetPosition({0, bs::kFloorY - 1, 0});
    floor.AddComponent<engine::BoxCollider2D>(Vec2{60, 2}).SetBounciness(0.45f);
    GameObject& ground = scene.CreateObject("地面");
    ground.SetTag(TagsManager::TAG_GROUND);
    ground.transform().SetPosition({0, bs::kFloorY + 0.05f, 0});
    Trigger(ground.AddComponent<engine::BoxCollider2D>(Vec2{60, 0.2f}));
    // Walls just beyond both edges of the view, high enough for any shot.
    for (float x : {-5.6f, 6.6f}) {
        GameObject& wall = scene.CreateObject(x < 0 ? "左墙" : "右墙");
        wall.SetTag(TagsManager::TAG_WALL);
        wall.transform().SetPosition({x, 100, 0});
        Trigger(wall.AddComponent<engine::BoxCollider2D>(Vec2{1, 230}));
    }
}

PlayerCtrl& BuildShooter(engine::Scene& scene) {
    GameObject& shooter = scene.CreateObject("Player");
    shooter.transform().SetPosition({bs::kShooterX, bs::kFloorY, 0});
    shooter.AddComponent<engine::SkeletonFigure>("Figures/BasketballPlayer").SetSortingOrder(kOrderShooter);
    scene.CreateObject(BallCtrl::kBallPoint).transform().SetPosition({bs::kBallPointX, bs::kBallPointY, 0});
    scene.CreateObject(BallCtrl::kPointContainer);
    return shooter.AddComponent<PlayerCtrl>();
}

/// A world-space canvas whose lengths are the art's pixels (100 a world unit).
GameObject& WorldCanvas(engine::Scene& scene, std::string name, Vec3 at, Vec2 size, int sortOrder) {
    GameObject& obj = scene.CreateObject(std::move(name));
    obj.transform().SetPosition(at);
    obj.transform().SetLocalScale({kWorldCanvasScale, kWorldCanvasScale, 1});
    engine::AddWorldCanvas(obj, size, sortOrder);
    return obj;
}

engine::Image& Quiet(engine::Image& image) {
    image.raycastTarget = false;
    return image;
}

CountdownCtrl& BuildCountdown(engine::Scene& scene) {
    GameObject& countdown = WorldCanvas(scene, CountdownCtrl::kObjectName, {4, 5, 0}, {150, 104}, 1);
    Quiet(AddImage(countdown, "计时牌", Art("计时牌"), {0, 0}));
    engine::Text& label =
        AddLabel(countdown, "时间", "60", 58, {0, -6}, {110, 60}, Color::Rgb(0xff, 0xe5, 0x9a));
    label.raycastTarget = false;
    auto& ctrl = countdown.AddComponent<CountdownCtrl>();
    ctrl.IsWatchVedio = true;  // a child who runs out of time may watch a video to go on
    return ctrl;
}

/// The clean-shot and time-bonus badges: they pop up in the world (the bonus above the backboard), rise
/// and fade.
GameObject& BuildBadges(engine::Scene& scene, UI_LanguageMgr& pictures, GameObject*& timeBadge) {
    GameObject& badges = WorldCanvas(scene, "徽章", {0, 0, 0}, {1000, 1000}, 2);
    engine::Image& swish = Quiet(AddImage(badges, "空心球", "", {0, 0}));
    pictures._imgs.emplace_back(&swish);
    swish.transform().SetLocalScale({0, 0, 1});
    engine::Image& bonus = Quiet(AddImage(badges, "加时", Art("加时2"), {0, 0}));
    bonus.transform().SetLocalScale({0, 0, 1});
    timeBadge = &bonus.gameObject();
    return swish.gameObject();
}

engine::ParticleSystem& Confetti(GameObject& obj, Color color) {
    auto& ps = obj.AddComponent<engine::ParticleSystem>();
    ps.sprite = engine::Sprite{Art("彩纸")};
    ps.rate = 40;
    ps.duration = 4;
    ps.startLifetime = {2.5f, 3.5f};
    ps.startSpeed = {1.5f, 3.5f};
    ps.startSize = {0.24f, 0.4f};
    ps.direction = -90;
    ps.spread = 50;
    ps.shapeRadius = 5;
    ps.gravity = {0, -2.5f};
    ps.startColor = color;
    ps.sortingOrder = kOrderCelebration;
    return ps;
}

/// The fourth letter's celebration (`_psCanvas`): confetti from the sky, sparkles drawn into the shooter
/// and the title.
GameObject& BuildCelebration(engine::Scene& scene, GameObject& shooter, UI_LanguageMgr& pictures) {
    GameObject& party = scene.CreateObject("庆祝");
    const Color colors[] = {Color::Rgb(0xff, 0x8f, 0xb1), Color::Rgb(0xff, 0xc9, 0x3c),
                            Color::Rgb(0x7f, 0xd3, 0xf7), Color::Rgb(0xa6, 0xe3, 0x9a)};
    for (int i = 0; i < 4; ++i) {
        Confetti(Child(party, "彩纸" + std::to_string(i + 1), {bs::kCameraX, 11.5f, 0}), colors[i]);
    }
    GameObject& sparkles = Child(party, "闪光", {bs::kCameraX, bs::kCameraY, 0});
    auto& ps = sparkles.AddComponent<engine::ParticleSystem>();
    ps.sprite = engine::Sprite{Art("闪光")};
    ps.rate = 40;
    ps.startLifetime = {1.2f, 1.8f};
    ps.startSpeed = {0, 0.5f};
    ps.startSize = {0.25f, 0.45f};
    ps.spread = 360;
    ps.shapeRadius = 5;
    ps.startColor = Color::Rgb(0xff, 0xe5, 0x9a);
    ps.fadeOut = true;
    ps.sortingOrder = kOrderCelebration;
    ps.simulationSpace = engine::ParticleSpace::Custom;
    auto& draw = sparkles.AddComponent<ParMove>();
    draw.target = &shooter;
    draw.minSpeed = 0.03f;
    draw.maxSpeed = 0.07f;
    GameObject& title = WorldCanvas(scene, "庆祝标题", {bs::kCameraX, 4.5f, 0}, {900, 200}, 3);
    title.SetParent(&party);
    pictures._imgs.emplace_back(&Quiet(AddImage(title, "集齐字母", "", {0, 0})));
    party.SetActive(false);
    return party;
}

// --- the UI --------------------------------------------------------------------------------------------

engine::Image& LanguagePicture(GameObject& parent, const char* name, Vec2 at, UI_LanguageMgr& pictures,
                               float scale = 1) {
    engine::Image& image = Quiet(AddImage(parent, name, "", at, scale));
    pictures._imgs.emplace_back(&image);
    return image;
}

/// A panel that takes the game away while it shows: a soft mask over everything and a board.
GameObject& ModalPanel(GameObject& canvas, std::string name) {
    engine::RectTransform& rt = engine::CreateUIChild(canvas, std::move(name));
    rt.StretchToParent();
    GameObject& panel = rt.gameObject();
    AddCover(panel, "遮罩", "Sprite/Panels/遮罩").raycastTarget = true;
    engine::ModalPanel::Of(panel);
    return panel;
}

/// The victory and defeat panels: the title above the board, the line in the white strip at its foot.
GameObject& BuildEndPanel(GameObject& canvas, const char* name, const char* board, const char* title,
                          const char* line, const char* effect, UI_LanguageMgr& pictures) {
    GameObject& panel = ModalPanel(canvas, name);
    Quiet(AddImage(panel, "面板", Art(board), {0, 100}));
    LanguagePicture(panel, title, {0, 620}, pictures);
    LanguagePicture(panel, line, {0, -135}, pictures);
    panel.AddComponent<PanelSound>().effect = effect;
    panel.SetActive(false);
    return panel;
}

/// The goal announcement: a canvas of its own above the game's UI. The coach is a figure drawn on the
/// canvas; the canvas stands far off in the world, so that the figure's own parts, which the world also
/// draws, stay out of the camera's sight.
GameObject& BuildTips(engine::Scene& scene, UI_LanguageMgr& pictures, UITipsCtrl*& ctrl) {
    GameObject& panel = AddCanvas(scene, "投篮提示", kTipsSortOrder, kCanvasSize);
    panel.transform().SetPosition({0, kOutOfSight, 0});
    AddCover(panel, "遮罩", "Sprite/Panels/遮罩").raycastTarget = true;
    engine::ModalPanel::Of(panel);
    // The coach walks in from the left edge to local x 350 of its holder there.
    engine::RectTransform& holder = engine::CreateUIChild(panel, "教练位置");
    holder.SetAnchors({0, 0.5f}, {0, 0.5f});
    holder.SetAnchoredPosition({0, -160});
    engine::RectTransform& coach = engine::CreateUIChild(holder.gameObject(), "教练");
    coach.SetAnchoredPosition({-300, 0});
    coach.SetSizeDelta({3, 3});
    coach.transform().SetLocalScale({170, 170, 1});
    coach.gameObject().AddComponent<engine::SkeletonFigure>("Figures/BasketballTips");
    coach.gameObject().AddComponent<FinaleFigureImage>();

    engine::Image& bubble = Quiet(AddImage(panel, "气泡", Art("气泡"), {190, 330}));
    bubble.transform().SetLocalScale({0, 0, 1});
    GameObject& b = bubble.gameObject();
    LanguagePicture(b, "篮球目标", {10, 100}, pictures);
    Quiet(AddImage(b, "目标球", Art("目标球"), {-200, -40}, 0.9f));
    engine::Text& goal = AddLabel(b, "目标", "", 120, {-70, -40}, {160, 140});
    LanguagePicture(b, "篮球个球", {140, -40}, pictures, 0.9f);

    engine::Button& start = AddImageButton(panel, "篮球开始", "", {0, -620});
    pictures._imgs.emplace_back(start.gameObject().GetComponent<engine::Image>());

    ctrl = &panel.AddComponent<UITipsCtrl>();
    ctrl->_goTips = &b;
    ctrl->_txtCurGoal = &goal;
    panel.SetActive(false);
    return panel;
}

engine::Text& NumberLabel(GameObject& parent, const char* name, Vec2 at, float size) {
    engine::Text& label = AddLabel(parent, name, "0", size, at, {160, 100});
    label.raycastTarget = false;
    return label;
}

UIBasketBallMgr& BuildUI(engine::Scene& scene, UI_LanguageMgr& pictures) {
    GameObject& canvas = AddCanvas(scene, UIBasketBallMgr::kObjectName, kUISortOrder, kCanvasSize);
    auto& ui = canvas.AddComponent<UIBasketBallMgr>();

    // The top bar: level and score plates, then the progress bar and the four letter slots.
    Quiet(AddImage(canvas, "关卡牌", Art("关卡牌"), {-360, 860}));
    LanguagePicture(canvas, "篮球关卡", {-432, 864}, pictures, 0.85f);
    ui._txtCurLevel = &NumberLabel(canvas, "关卡数", {-280, 860}, 76);
    Quiet(AddImage(canvas, "得分牌", Art("得分牌"), {-10, 860}));
    ui._txtCurScore = &NumberLabel(canvas, "得分", {44, 860}, 76);

    Quiet(AddImage(canvas, "进度条底", Art("进度条底"), {-195, 744}));
    engine::Image& fill = Quiet(AddImage(canvas, "进度条", Art("进度条"), {-493, 747}));
    fill.rectTransform().SetPivot({0, 0.5f});
    fill.rectTransform().SetSizeDelta({596, 34});
    fill.rectTransform().SetAnchoredPosition({-493, 747});
    auto& bar = fill.gameObject().AddComponent<BasketBall_CommonProgress>();
    bar.IsUI = true;
    bar._img = &fill;
    Quiet(AddImage(canvas, "终点旗", Art("终点旗"), {128, 770}, 0.8f));
    for (int i = 0; i < 4; ++i) {
        const std::string letter = std::string("字母") + static_cast<char>('A' + i);
        const Vec2 at{215 + 90.0f * static_cast<float>(i), 744};
        GameObject& slot = Quiet(AddImage(canvas, "字母槽", Art("字母槽"), at, 0.85f)).gameObject();
        GameObject& lit = Quiet(AddImage(slot, letter, Art(letter.c_str()), {0, 2}, 0.96f)).gameObject();
        lit.SetActive(false);
        ui._letters[static_cast<size_t>(i)] = &lit;
    }

    ui._victoryUI = &BuildEndPanel(canvas, "胜利界面", "胜利面板", "篮球胜利", "篮球下一关", "赢", pictures);
    ui._defeatUI = &BuildEndPanel(canvas, "失败界面", "失败面板", "篮球失败", "篮球再试", "失败", pictures);
    UITipsCtrl* tips = nullptr;
    ui._goTips = &BuildTips(scene, pictures, tips);

    engine::Image& mask = AddCover(canvas, "过场遮罩", "");
    mask.SetColor(Color::Rgb(0xd9, 0xf4, 0xff).WithAlpha(0));
    mask.gameObject().SetActive(false);
    ui._mask = &mask.gameObject();
    ui._addTimeSprite = {engine::Sprite{Art("加时2")}, engine::Sprite{Art("加时4")},
                         engine::Sprite{Art("加时8")}};
    return ui;
}

void BuildBasketball(engine::Scene& scene) {
    SetUpLayers();
    RegisterTemplates(scene.engine());
    AddGameServices(scene);
    GameObject& camera = AddMainCamera(scene, bs::kCameraSize);
    camera.transform().SetPosition({bs::kCameraX, bs::kCameraY, -10});

    auto& pictures = scene.CreateObject("投篮语言图片").AddComponent<UI_LanguageMgr>();
    GameObject& scene1 = BuildScenery(scene, "场景1", "背景1", false);
    GameObject& scene2 = BuildScenery(scene, "场景2", "背景2", true);
    BuildBounds(scene);
    PlayerCtrl& shooter = BuildShooter(scene);
    BuildCountdown(scene);
    UIBasketBallMgr& ui = BuildUI(scene, pictures);
    GameObject* timeBadge = nullptr;
    ui._goCleanShot = &BuildBadges(scene, pictures, timeBadge);
    ui._goAddTime = timeBadge;

    GameObject& manager = scene.CreateObject("BasketBallMgr");
    auto& mgr = manager.AddComponent<BasketBallMgr>();
    mgr._preBalls = {bs::kBalls[0], bs::kBalls[1], bs::kBalls[2]};
    mgr._preBasket = bs::kBasket;
    mgr._letters = {bs::kLetters[0], bs::kLetters[1], bs::kLetters[2], bs::kLetters[3]};
    mgr._curPlayer = &shooter;
    mgr._scene1 = &scene1;
    mgr._scene2 = &scene2;
    mgr._psCanvas = &BuildCelebration(scene, shooter.gameObject(), pictures);

    AddWatchVideoContinue(scene, kCanvasSize);
    // The pause panel only: continue, replay, and back to the entrance; a mini-game has no finale.
    GameObject& frame = AddLevelFrame(scene, "游戏入口");
    if (auto* scaler = frame.GetComponent<engine::CanvasScaler>()) {
        scaler->referenceResolution = {1080, 2340};  // as the pause button sets it in portrait
    }
    if (GameObject* finale = scene.FindPath("GameEnd")) {
        scene.engine().Destroy(*finale);
    }
}

}  // namespace

void RegisterBasketballScene(engine::Engine& engine) {
    RegisterTemplates(engine);
    engine.RegisterScene(bs::kName, BuildBasketball);
}
