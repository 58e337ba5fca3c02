/*
 * Builds the basketball shooting mini-game in code: the court, the ball, the HUD and the pause and
 * end panels. RegisterShotGameScene gives the engine two prefab builders and one scene builder.
 * BuildShotGame sets up the world first, then creates ShotGameManager, NormalProgress and
 * ShotIsChinese, and the HUD and panel builders store pointers to their widgets in those
 * components. A widget's slot in an array such as images or _suspendbtn is therefore an agreement
 * with the component that reads it. Panels, banners and effects start hidden, silent or off to the
 * side.
 */
#include "scenes/minigames/ShotGameScene.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ModalPanel.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/TagsManager.h"
#include "game/minigames/shotgame/JumpingNumberTextComponent.h"
#include "game/minigames/shotgame/NormalProgress.h"
#include "game/minigames/shotgame/ShotGameBasketball.h"
#include "game/minigames/shotgame/ShotGameManager.h"
#include "game/minigames/shotgame/ShotIsChinese.h"
#include "scenes/SceneKit.h"
#include "scenes/prefabs/WatchVideoContinue.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::ParticleSystem;
using engine::SpriteRenderer;
using engine::Vec2;
using engine::Vec3;

// Folder prefix that Art() puts before a bare picture name. The pause art and shared buttons live
// under "Sprite/Panels/" and are written out in full instead.
constexpr const char* kArt = "Sprite/ShotGame/";

// Drawing order of the world, back to front.
constexpr int kCarOrder = -50;
constexpr int kFireOrder = 2;
// Sits above the fire but below the posts, the board and the net, so the ball disappears behind a
// post and shows through the net.
constexpr int kBallOrder = 3;
constexpr int kPillarOrder = 5;
constexpr int kBoardOrder = 6;
// The basket uses this value for the net and the next one up for the ring, so 9 is taken by the
// ring as well.
constexpr int kRimOrder = 8;
constexpr int kSparkOrder = 9;
constexpr int kCelebrationOrder = 20;

constexpr float kBallRadius = 0.4f;
// Height of the playing surface, not the centre of the floor's collider. Both the floor and the
// ball's start position are derived from it, so they move together.
constexpr float kFloorTop = -4.7f;
constexpr float kPillarX = 5.5f;  // the two posts the baskets hang on; the ball wraps behind them

std::string Art(const char* name) {
    return std::string(kArt) + name;
}

// The position is relative to the parent, so the picture follows it. The new child is returned so
// that callers can hang colliders, tags or further children on it.
GameObject& AddLocalSprite(GameObject& parent, std::string name, const std::string& sprite,
                           Vec3 localPosition, int order) {
    GameObject& obj = parent.CreateChild(std::move(name));
    obj.transform().SetLocalPosition(localPosition);
    obj.AddComponent<SpriteRenderer>(engine::Sprite{sprite}).sortingOrder = order;
    return obj;
}

/// A particle look of this scene's art: `sprite` names a picture of its folder.
ParticleSystem& AddArtParticles(GameObject& obj, ParticleLook look) {
    // Works on the by-value copy and expects a bare file name; a look that already held a full
    // path would get the folder twice.
    look.sprite = Art(look.sprite.c_str());
    return AddParticles(obj, look);
}

/// A burst of stars around the ball at a special shot.
void BuildBallSpark(GameObject& root) {
    // The look is filled by position, so its values must stay in the order in which ParticleLook
    // declares its fields.
    auto& ps = AddArtParticles(root, {"星星",
                                      0,
                                      {0.4f, 0.7f},
                                      {2, 4},
                                      {0.25f, 0.45f},
                                      90,
                                      360,
                                      Color::Rgb(0xff, 0xe5, 0x9a),
                                      kSparkOrder});
    // One burst of 14 at time zero. With looping and play-on-awake both off, nothing shows until
    // the system is played explicitly, and each play gives a single burst.
    ps.bursts = {{0, 14}};
    ps.duration = 0.8f;
    ps.loop = false;
    ps.playOnAwake = false;
}

/// The basket of the right side (the game mirrors it for the left): a backboard hanging on the post, with
/// the hoop sticking out towards the court. The hoop's trigger counts a ball that drops through it; the two
/// rim ends and the board are solid; the zone above the hoop marks a ball that comes in clean.
void BuildBasket(GameObject& root) {
    GameObject& board = AddLocalSprite(root, "篮板 2", Art("篮板"), {0, 0, 0}, kBoardOrder);
    // The pivot only shifts the picture around the object's origin. The colliders and the hoop are
    // placed from that same origin, so changing it moves the art away from the physics.
    board.GetComponent<SpriteRenderer>()->sprite.pivot = {0.24f,
                                                          0.36f};  // the board's face, at the hoop's height
    board.SetTag(TagsManager::TAG_BACKBOARD);
    board.AddComponent<engine::BoxCollider2D>(Vec2{0.26f, 2.3f}).SetOffset({0, 0.35f});

    GameObject& hoop = board.CreateChild("篮筐");
    // Negative x points to the court's centre, because this is the basket of the right side.
    hoop.transform().SetLocalPosition({-0.78f, -0.45f, 0});
    hoop.SetTag(TagsManager::TAG_BASKET);
    auto& goal = hoop.AddComponent<engine::BoxCollider2D>(Vec2{0.8f, 0.16f});
    // The trigger spans 0.20 to 0.36 below the hoop line, so a ball resting on the rim's level
    // does not count until its lower edge has sunk between the rim ends.
    goal.SetOffset({0, -0.28f});
    goal.SetTrigger(true);
    // The inner edges lie at -0.61 and 0.55, an opening of 1.16 for a ball 0.8 across. The right
    // end reaches x -0.09 in board space (-0.78 + 0.62 + 0.07), past the board's face at -0.13, so
    // no slit is left between rim and board.
    for (float x : {-0.68f, 0.62f}) {
        hoop.AddComponent<engine::CircleCollider2D>(0.07f).SetOffset({x, 0});
    }
    AddLocalSprite(hoop, "篮网", Art("篮网"), {0, -0.42f, 0}, kRimOrder);
    AddLocalSprite(hoop, "篮圈", Art("篮圈"), {0, 0, 0}, kRimOrder + 1);

    GameObject& clean = hoop.CreateChild("空心区");
    clean.transform().SetLocalPosition({0, 0.6f, 0});
    clean.SetTag(TagsManager::TAG_EMPTYBALL);
    // Covers 0.35 to 0.85 above the hoop line. A ball dropping in meets this zone first and still
    // overlaps it on reaching the goal trigger: its lower edge is then at -0.20 and its top at
    // 0.60.
    clean.AddComponent<engine::BoxCollider2D>(Vec2{1.2f, 0.5f}).SetTrigger(true);
}

/// The court; returns the car that drives across its background.
GameObject& BuildCourt(engine::Scene& scene) {
    AddBackground(scene, Art("背景"));
    GameObject& court = scene.CreateObject("球场");
    for (float side : {-1.0f, 1.0f}) {
        GameObject& post = AddLocalSprite(court, side < 0 ? "左柱" : "右柱", Art("柱子"),
                                          {side * kPillarX, 0, 0}, kPillarOrder);
        // A horizontal scale of -1 mirrors the left post, so one picture serves both sides.
        post.transform().SetLocalScale({side, 1, 1});
    }
    // The floor and the ceiling are the walls: touching them never spoils a clean shot.
    const struct {
        const char* name;
        // Centre of a box one unit tall: the floor's -5.2 puts its top at -4.7, and the ceiling's
        // 5.7 puts its underside at 5.2.
        float y;
    } walls[] = {{"地面", kFloorTop - 0.5f}, {"天花板", 5.7f}};
    for (const auto& w : walls) {
        GameObject& wall = court.CreateChild(w.name);
        wall.transform().SetPosition({0, w.y, 0});
        wall.SetTag(TagsManager::TAG_WALL);
        // Reaches 15 units to each side, far beyond the posts at 5.5, so the ball still has a
        // floor under it when it passes them. No side walls are built.
        wall.AddComponent<engine::BoxCollider2D>(Vec2{30, 1});
    }
    return AddLocalSprite(court, "汽车", Art("汽车"), {14, 2.1f, 0}, kCarOrder);
}

GameObject& BuildBall(engine::Scene& scene) {
    GameObject& ball = scene.CreateObject("篮球");
    // One radius above the floor, at y -4.3, so the ball starts resting on it without overlap.
    ball.transform().SetPosition({0, kFloorTop + kBallRadius, 0});
    auto& body = ball.AddComponent<engine::Rigidbody2D>();
    body.SetMass(0.5f);
    auto& shape = ball.AddComponent<engine::CircleCollider2D>(kBallRadius);
    shape.SetBounciness(0.45f);
    shape.SetFriction(0.3f);
    AddLocalSprite(ball, "球", Art("篮球"), {0, 0, 0}, kBallOrder);
    GameObject& fire = ball.CreateChild("火");
    auto& flame = AddArtParticles(
        fire, {"火焰", 40, {0.35f, 0.55f}, {0.3f, 0.8f}, {0.5f, 0.8f}, 90, 40, Color::White(), kFireOrder});
    flame.shapeRadius = 0.25f;
    // The flame loops by rate rather than by burst, and stays off until it is played.
    flame.playOnAwake = false;
    // Needs the spark prefab to be registered before the scene is built. If nothing comes back,
    // the ball is simply built without its 星光 child.
    if (GameObject* spark = scene.engine().Instantiate(shotgameprefabs::kBallSpark, &ball)) {
        spark->SetName("星光");
    }
    // Attached last, when the body, the collider and the named effect children already exist for
    // it to find.
    ball.AddComponent<ShotGameBasketball>();
    return ball;
}

/// Shows the resume sign on the pause button while the game is paused (scene content).
class PauseButtonLook : public engine::Component {
public:
    engine::Weak<engine::Image> image;
    engine::Sprite pauseSprite;
    engine::Sprite resumeSprite;

protected:
    void LateUpdate() override {
        const ShotGameManager* manager = ShotGameManager::Instance.Get();
        engine::Image* img = image.Get();
        // Either one can be missing, since the image is held weakly; the button then keeps the
        // picture it has.
        if (manager == nullptr || img == nullptr) {
            return;
        }
        const engine::Sprite& wanted = manager->issuspend() ? pauseSprite : resumeSprite;
        // Assigns only on a change, so the image is not touched every frame.
        if (img->sprite != wanted) {
            img->sprite = wanted;
        }
    }
};

/// A full-screen group that takes every tap while it shows, over a see-through dim backdrop.
GameObject& AddModalGroup(GameObject& canvas, std::string name, bool dim) {
    // The group comes back inactive, and callers fill it while it is hidden. Without dim the
    // backdrop turns fully transparent but remains a raycast target, so it still blocks taps to
    // what lies below.
    engine::RectTransform& rt = engine::CreateUIChild(canvas, std::move(name));
    rt.StretchToParent();
    engine::Image& backdrop = AddCover(rt.gameObject(), "遮挡", "Sprite/Panels/遮罩");
    backdrop.raycastTarget = true;
    if (!dim) {
        backdrop.SetColor(Color::White().WithAlpha(0));
    }
    engine::ModalPanel::Of(rt.gameObject());
    rt.gameObject().SetActive(false);
    return rt.gameObject();
}

// The label's box grows with the font: size 96 gives about 250 by 115, wide enough for a few
// digits.
engine::Text& AddNumber(GameObject& parent, std::string name, Vec2 at, float size) {
    return AddLabel(parent, std::move(name), "0", size, at, {size * 2.6f, size * 1.2f});
}

void BuildHud(GameObject& canvas, ShotGameManager& manager, NormalProgress& bar, ShotIsChinese& pictures) {
    engine::Image& mask = AddCover(canvas, "时间到遮罩", "Sprite/Panels/遮罩");
    // The mask is purely visual and must not swallow taps meant for the game.
    mask.raycastTarget = false;
    mask.SetColor(Color::White().WithAlpha(0));
    mask.gameObject().SetActive(false);
    bar._mask = &mask;

    // The score, top centre; the label sits at local y 302 of its group, where a continue returns it.
    engine::RectTransform& scoreGroup = engine::CreateUIChild(canvas, "得分栏");
    // With the children at local y 302, the score lands at 462 on the canvas, level with the
    // streak badge.
    scoreGroup.SetAnchoredPosition({0, 160});
    AddImage(scoreGroup.gameObject(), "分数底板", Art("分数底板"), {0, 302});
    engine::Image& word = AddImage(scoreGroup.gameObject(), "得分", "", {-105, 302});
    engine::RectTransform::Of(word.gameObject()).SetSizeDelta({200, 90});
    word.raycastTarget = false;
    engine::Text& score = AddNumber(scoreGroup.gameObject(), "分数", {95, 302}, 96);
    manager._marktext = &score;
    // The same label serves as _marktext and as the first record entry, so a write through either
    // pointer shows in one place. The second entry is the best score on the end panel.
    manager._record[0] = &score;

    engine::Image& badge = AddImage(canvas, "连击", Art("连击徽章"), {330, 462});
    badge.raycastTarget = false;
    engine::Text& streak = AddNumber(badge.gameObject(), "连击分", {14, -6}, 64);
    streak.SetColor(palette::kWhite);
    // The manager gets the text only; it stays invisible until its parent badge is activated.
    manager._TexiaoMarkUI = &streak;
    badge.gameObject().SetActive(false);

    // The time bar on the right: it drains downwards from its bottom edge.
    engine::Image& frame = AddImage(canvas, "时间条", Art("时间条底"), {830, -20});
    frame.raycastTarget = false;
    engine::Image& fill = AddImage(frame.gameObject(), "时间", Art("时间条"), {0, -290});
    engine::RectTransform::Of(fill.gameObject()).SetPivot({0.5f, 0});
    // Set again after the pivot change, because the position now refers to the bottom edge, which
    // has to stay at -290 while the bar shrinks.
    engine::RectTransform::Of(fill.gameObject()).SetAnchoredPosition({0, -290});
    fill.raycastTarget = false;
    bar._img = &fill;
    AddImage(frame.gameObject(), "时钟", Art("时钟"), {0, 350}).raycastTarget = false;

    // The special-shot banners wait beyond the right edge.
    const char* banners[] = {"空心球", "擦板球", "压哨球"};
    // The order of the names fixes both indices: 擦板球, at i = 1, becomes _ballUI[1] and images[3].
    for (size_t i = 0; i < 3; ++i) {
        engine::Image& banner = AddImage(canvas, banners[i], "", {1442, 150});
        banner.raycastTarget = false;
        manager._ballUI[i] = &banner.gameObject();
        pictures.images[2 + i] = &banner;
    }
    pictures.images[5] = &word;
}

void BuildPausePanel(GameObject& canvas, ShotGameManager& manager, ShotIsChinese& pictures) {
    GameObject& group = AddModalGroup(canvas, "暂停界面", true);
    engine::Image& board = AddImage(group, "暂停面板", "Sprite/Panels/暂停面板", {0, 667});
    // The manager receives the board, not the group; the backdrop and the buttons belong to the
    // board's parent.
    manager._suspendUI = &board.gameObject();
    engine::Image& title = AddImage(board.gameObject(), "暂停标题", "", {0, 250});
    title.raycastTarget = false;
    pictures.images[0] = &title;
    // Slot 0 is filled later in BuildShotGame, because the pause button has to be created after
    // this panel to be drawn over it.
    manager._suspendbtn[1] = &AddImageButton(group, "重新开始", "Sprite/Panels/重玩", {1376, 70});
    manager._suspendbtn[2] = &AddImageButton(group, "返回", "Sprite/Panels/返回", {-1420, 70});
}

void BuildFailPanel(GameObject& canvas, ShotGameManager& manager, ShotIsChinese& pictures) {
    GameObject& group = AddModalGroup(canvas, "结束界面", true);
    engine::Image& board = AddImage(group, "失败面板", Art("失败面板"), {0, 1200});
    manager._failUI = &board.gameObject();
    engine::Image& title = AddImage(board.gameObject(), "失败标题", "", {0, 250});
    title.raycastTarget = false;
    pictures.images[1] = &title;

    // The final score rolls up in three masked slots.
    AddImage(board.gameObject(), "球标", Art("篮球图标"), {-230, 50}).raycastTarget = false;
    engine::RectTransform& row = engine::CreateUIChild(board.gameObject(), "最终得分");
    row.SetAnchoredPosition({40, 50});
    row.SetSizeDelta({300, 120});
    // Clips to 300 by 120, so a digit label 130 tall is completely hidden once it has moved 125 up
    // or down.
    row.gameObject().AddComponent<engine::RectMask>();
    auto& digits = row.gameObject().AddComponent<JumpingNumberTextComponent>();
    for (int i = 0; i < 3; ++i) {
        // Slots run from right to left: index 0 is at x 90, index 1 at 0 and index 2 at -90. Both
        // lists must keep this order, as each spare digit pairs with the active one of the same
        // index.
        const Vec2 at{90.0f - 90.0f * static_cast<float>(i), 0};
        digits._numbers.emplace_back(&AddLabel(row.gameObject(), "数字", "0", 120, at, {90, 130}));
        digits._unactiveNumbers.emplace_back(
            &AddLabel(row.gameObject(), "备用数字", "0", 120, at, {90, 130}));
    }

    // A child of the group rather than of the board, so it does not move along with the board.
    engine::Text& best = AddNumber(group, "最高纪录", {60, -1000}, 70);
    manager._record[1] = &best;
    AddImage(best.gameObject(), "皇冠", Art("皇冠"), {-150, 6}).raycastTarget = false;
    engine::Text& english = AddLabel(best.gameObject(), "Best", "Best", 56, {-290, 0}, {200, 80});
    pictures._chanese = &english.gameObject();

    manager._againbtn = &AddImageButton(group, "再来一次", "Sprite/Panels/重玩", {1300, -390});
    manager._returnbtn = &AddImageButton(group, "返回入口", "Sprite/Panels/返回", {-1300, -390});
    manager._continuebtn = &AddImageButton(group, "看广告继续", Art("广告继续"), {0, -390});
}

void BuildShotGame(engine::Scene& scene) {
    AddGameServices(scene);
    AddMainCamera(scene);
    GameObject& car = BuildCourt(scene);
    BuildBall(scene);

    GameObject& managerObject = scene.CreateObject("ShotGameManager");
    auto& manager = managerObject.AddComponent<ShotGameManager>();
    // Only the prefab's key is passed. No basket is placed here; one appears when the prefab is
    // instantiated.
    manager._basket = shotgameprefabs::kBasket;
    manager._watchVideoContinue = true;  // a child can reach the one video continue
    manager._car = &car;
    GameObject& record = scene.CreateObject("新纪录");
    record.transform().SetPosition({0, 2.5f, 0});
    auto& confetti = AddArtParticles(
        record, {"彩纸", 0, {1.2f, 1.8f}, {4, 7}, {0.25f, 0.4f}, 90, 120, Color::White(), kCelebrationOrder});
    confetti.bursts = {{0, 40}};
    confetti.duration = 1.5f;
    confetti.loop = false;
    confetti.gravity = {0, -6};
    confetti.playOnAwake = false;
    manager._texiao = &confetti;

    GameObject& canvas = AddCanvas(scene, "Canvas");
    auto& pictures = canvas.AddComponent<ShotIsChinese>();
    // Must come before the HUD and panel builders, which write to slots 0 to 5 by index without
    // checking the size.
    pictures.images.resize(6);
    auto& bar = canvas.AddComponent<NormalProgress>();
    BuildHud(canvas, manager, bar, pictures);
    BuildPausePanel(canvas, manager, pictures);
    BuildFailPanel(canvas, manager, pictures);
    // Drawn over the pause panel: the same button resumes.
    engine::Button& pause = AddImageButton(canvas, "暂停按钮", "Sprite/Panels/暂停按钮", ArtPos(100, 95));
    manager._suspendbtn[0] = &pause;
    auto& look = pause.gameObject().AddComponent<PauseButtonLook>();
    // The look swaps the sprite of the button's own image, so it needs the Image on this same
    // object.
    look.image = pause.gameObject().GetComponent<engine::Image>();
    look.pauseSprite = engine::Sprite{"Sprite/Panels/暂停按钮"};
    look.resumeSprite = engine::Sprite{"Sprite/Panels/继续"};

    AddWatchVideoContinue(scene);
}

}  // namespace

// Only hands over the builders. The spark prefab has to be known by the time BuildShotGame runs,
// since BuildBall instantiates it.
void RegisterShotGameScene(engine::Engine& engine) {
    engine.RegisterPrefab(shotgameprefabs::kBasket, BuildBasket);
    engine.RegisterPrefab(shotgameprefabs::kBallSpark, BuildBallSpark);
    engine.RegisterScene(ShotGameManager::kSceneName, BuildShotGame);
}
