#include "scenes/minigames/NinjaScene.h"

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "engine/anim/SkeletonFigure.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ModalPanel.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/DestroyFinishedParticles.h"
#include "game/core/TagsManager.h"
#include "game/localisation/LanguageLocalization.h"
#include "game/localisation/UI_LanguageMgr.h"
#include "game/minigames/ninja/NinjaCannon.h"
#include "game/minigames/ninja/NinjaFruit.h"
#include "game/minigames/ninja/NinjaLevel.h"
#include "game/minigames/ninja/NinjaManager.h"
#include "game/minigames/ninja/NinjaPause.h"
#include "game/minigames/ninja/NinjaPlayer.h"
#include "game/minigames/ninja/NinjaScrollRect.h"
#include "game/minigames/ninja/NinjaSushi.h"
#include "game/minigames/ninja/NinjaTips.h"
#include "game/minigames/ninja/NinjaUI.h"
#include "game/minigames/ninja/NinjaWarning.h"
#include "scenes/SceneKit.h"
#include "scenes/prefabs/FinaleFigureImage.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::ParticleSystem;
using engine::RectTransform;
using engine::SpriteRenderer;
using engine::Vec2;
using engine::Vec3;

constexpr const char* kScene = "忍者小游戏";

// --- templates -----------------------------------------------------------------------------------------

constexpr const char* kSushiLevel = "寿司关卡";
constexpr const char* kCatBombLevel = "南瓜怪关卡";
constexpr const char* kCannonLevel = "炮弹关卡";
constexpr const char* kTutorialLevel = "教程关卡";
// Enemy templates: the ninja tells them apart by their copies' names ("寿司(Clone)" ...).
constexpr const char* kSushi = "寿司";
constexpr const char* kCatBomb = "南瓜怪";
constexpr const char* kShot = "炮弹";
constexpr const char* kWarning = "警告";
constexpr const char* kBurst = "消灭粒子";
constexpr const char* kExplosion = "爆炸粒子";
constexpr const char* kUnlockSparkles = "解锁粒子";
constexpr const char* kTrail = "拖尾";

// --- space (world units; portrait view about x -2.8..2.8, y -5..5) -----------------------------------

// The top of the ground the ninja and the sushi stand on; the shadows lie just under it.
constexpr float kGroundTop = -1.55f;
constexpr float kShadowY = NinjaSushi::kShadowY;
// The ninja's box, in its own units (it is shown at half size), and where its centre stands.
constexpr Vec2 kNinjaBox{1.3f, 2.6f};
constexpr float kNinjaY = kGroundTop + kNinjaBox.y * NinjaPlayer::kScale / 2;
// It pops in from a tenth of its size.
constexpr float kNinjaStartScale = 0.1f;
// The tutorial: the ninja a little left of the goal, which hangs over where the sushi comes to rest.
// The goal hangs high enough that the ninja's hop as it appears does not reach it, and over its head enough
// that a jump on the spot does.
constexpr float kTutorialNinjaX = 0.6f;
constexpr Vec2 kGoal{1.4f, 1.3f};
constexpr float kGoalRadius = 0.9f;
constexpr Vec2 kSushiStopOffset{1.35f, -1.1f};
constexpr Vec2 kSushiStopSize{0.3f, 0.9f};
constexpr Vec3 kTutorialSushi{3.2f, kGroundTop + 0.35f, 0};
constexpr float kSushiShadow = 0.65f;
// The hint hand is drawn at this share of its picture's own size.
constexpr float kHandSize = 0.6f;

// The canvas stands far out in the world: the figures and sparkles that its graphics draw keep their
// world renderers, and there they are never in the camera's view.
constexpr float kCanvasWorldX = 10000;

// --- sorting orders ------------------------------------------------------------------------------------

constexpr int kOrderBackground = -100;
constexpr int kOrderClouds = -90;
constexpr int kOrderShadow = 2;
constexpr int kOrderLauncher = 4;
constexpr int kOrderRampart = 6;
constexpr int kOrderCannon = 7;
constexpr int kOrderGoal = 8;
constexpr int kOrderSushi = 9;
constexpr int kOrderNinja = 10;
constexpr int kOrderShot = 11;
constexpr int kOrderCatBomb = 12;
constexpr int kOrderEffects = 15;
constexpr int kOrderWarning = 20;
constexpr int kOrderTrail = 30;
constexpr int kOrderHand = 40;

std::string Art(const std::string& name) {
    return "Sprite/Ninja/" + name;
}
std::string LanguageArt(bool chinese, const std::string& name) {
    return std::string(chinese ? LanguageLocalization::CNSprite : LanguageLocalization::ENGSprite) +
           "/Ninja/" + name;
}

SpriteRenderer& AddSprite(GameObject& obj, const std::string& sprite, int order, Vec2 pivot = {0.5f, 0.5f}) {
    engine::Sprite s{sprite};
    s.pivot = pivot;
    auto& r = obj.AddComponent<SpriteRenderer>(s);
    r.sortingOrder = order;
    return r;
}

GameObject& SpriteChild(GameObject& parent, std::string name, const std::string& sprite, Vec3 position,
                        int order) {
    GameObject& obj = parent.CreateChild(std::move(name));
    obj.transform().SetLocalPosition(position);
    AddSprite(obj, sprite, order);
    return obj;
}

/// The look of a particle effect, as the effect editor would hold it.
struct Look {
    const char* sprite;
    engine::MinMax lifetime;
    engine::MinMax speed;
    engine::MinMax size;
    float spread;
    Color color;
    int order;
};

ParticleSystem& AddParticles(GameObject& obj, const Look& look) {
    auto& ps = obj.AddComponent<ParticleSystem>();
    ps.sprite = engine::Sprite{Art(look.sprite)};
    ps.startLifetime = look.lifetime;
    ps.startSpeed = look.speed;
    ps.startSize = look.size;
    ps.direction = 90;
    ps.spread = look.spread;
    ps.startColor = look.color;
    ps.sortingOrder = look.order;
    ps.fadeOut = true;
    return ps;
}

/// A one-off burst of `count` particles.
ParticleSystem& AddBurst(GameObject& obj, const Look& look, int count, bool playOnAwake) {
    ParticleSystem& ps = AddParticles(obj, look);
    ps.rate = 0;
    ps.loop = false;
    ps.duration = 0.5f;
    ps.bursts = {{0, count}};
    ps.playOnAwake = playOnAwake;
    return ps;
}

// --- scene content -------------------------------------------------------------------------------------

/// Draws the particles of the particle system on its own object inside a UI canvas, in hierarchy order
/// like any image (the world view would draw them under every canvas). The system simulates in its own
/// object's space, so particle positions, speeds and sizes are reference units.
class UIParticles : public engine::Graphic {
public:
    UIParticles() { raycastTarget = false; }

protected:
    void OnDraw(engine::RenderContext& ctx, const engine::UIDrawArgs&) override {
        const auto* ps = gameObject().GetComponent<ParticleSystem>();
        if (ps == nullptr || ps->sprite.empty()) {
            return;
        }
        const engine::Affine2 toScreen = rectTransform().LocalToScreen();
        const float scale = toScreen.ScaleX();
        const Color own = drawColor();
        for (const engine::Particle& p : ps->particles()) {
            const Vec2 at = toScreen.Apply(p.position.xy());
            const float size = p.size * scale;
            float alpha = p.color.a * own.a;
            if (ps->fadeOut && p.startLifetime > 0) {
                alpha *= p.remainingLifetime / p.startLifetime;
            }
            const Color tint{p.color.r * own.r, p.color.g * own.g, p.color.b * own.b, alpha};
            ctx.DrawSprite(ps->sprite, {at.x - size / 2, at.y - size / 2, size, size}, tint);
        }
    }
};

/// Shows a lock on a level button while the button cannot be chosen.
class LockBadge : public engine::Component {
public:
    engine::Weak<engine::Button> button;
    engine::Weak<GameObject> lock;

protected:
    void LateUpdate() override {
        const engine::Button* b = button.Get();
        GameObject* l = lock.Get();
        if (b != nullptr && l != nullptr && l->activeSelf() == b->interactable()) {
            l->SetActive(!b->interactable());
        }
    }
};

/// Shows the tutorial's goal star while the goal can be reached (its circle is on).
class GoalBadge : public engine::Component {
public:
    engine::Weak<engine::CircleCollider2D> goal;
    engine::Weak<GameObject> star;

protected:
    void LateUpdate() override {
        const engine::CircleCollider2D* c = goal.Get();
        GameObject* s = star.Get();
        if (c != nullptr && s != nullptr && s->activeSelf() != c->enabled()) {
            s->SetActive(c->enabled());
        }
    }
};

// --- the playfields ------------------------------------------------------------------------------------

void AddGround(GameObject& level) {
    GameObject& ground = level.CreateChild("地面");
    ground.SetTag(TagsManager::TAG_WALL);
    // Wider than the view, so that a sushi thrown in from off-screen lands on it.
    constexpr Vec2 size{7.0f, 1.0f};
    ground.transform().SetLocalPosition({0, kGroundTop - size.y / 2, 0});
    ground.AddComponent<engine::BoxCollider2D>(size);
}

/// The ninja "玩家" with its shadow "忍者影子" (a sibling, which follows it), steered by `rule`.
GameObject& AddNinja(GameObject& level, float x, int rule) {
    GameObject& shadow = SpriteChild(level, "忍者影子", Art("影子"), {x, kShadowY, 0}, kOrderShadow);
    GameObject& smoke = shadow.CreateChild("烟雾");
    smoke.transform().SetLocalPosition({0, 0.1f, 0});
    // A puff of dust that spreads low along the deck.
    ParticleSystem& dust = AddBurst(smoke,
                                    {"烟雾粒子",
                                     {0.3f, 0.45f},
                                     {0.5f, 1.1f},
                                     {0.2f, 0.35f},
                                     180,
                                     Color::White().WithAlpha(0.85f),
                                     kOrderEffects},
                                    8, false);
    dust.gravity = {0, -1.5f};
    dust.duration = 0.3f;

    GameObject& ninja = level.CreateChild("玩家");
    ninja.SetTag(TagsManager::TAG_PLAYER);
    ninja.transform().SetLocalPosition({x, kNinjaY, 0});
    ninja.transform().SetLocalScale({kNinjaStartScale, kNinjaStartScale, kNinjaStartScale});
    auto& body = ninja.AddComponent<engine::Rigidbody2D>();
    body.SetGravityScale(0);
    body.SetFreezeRotation(true);
    ninja.AddComponent<engine::BoxCollider2D>(kNinjaBox);
    auto& figure = ninja.CreateChild("忍者").AddComponent<engine::SkeletonFigure>("Figures/Ninja");
    figure.SetSortingOrder(kOrderNinja);
    figure.Play("Idle", 0);
    GameObject& sound = ninja.CreateChild("跑步声");
    auto& run = sound.AddComponent<engine::AudioSource>();
    run.SetClip(engine::AudioClip::Load("Audio/Effect/跑"));
    run.SetLoop(true);
    run.SetPlayOnAwake(false);
    auto& player = ninja.AddComponent<NinjaPlayer>();
    player._levelindex = rule;
    player._shadow = &shadow;
    player._runAud = &run;
    return ninja;
}

NinjaLevel& AddLevel(GameObject& root, int kind) {
    auto& level = root.AddComponent<NinjaLevel>();
    level._levelIndex = kind;
    level._texiao = kBurst;
    AddGround(root);
    return level;
}

void BuildSushiLevel(GameObject& root) {
    NinjaLevel& level = AddLevel(root, 1);
    level._fruit = kSushi;
    level._fruitSprite = {engine::Sprite{Art("寿司1")}, engine::Sprite{Art("寿司2")}};
    level._warning = kWarning;
    AddNinja(root, 0, 1);
}

void BuildCatBombLevel(GameObject& root) {
    NinjaLevel& level = AddLevel(root, 2);
    level._fruit = kCatBomb;
    // The launcher waits under the bottom edge and rises to NinjaLevel::kBulletBedY.
    GameObject& bed = root.CreateChild("发射台");
    bed.transform().SetLocalPosition({0, -6.8f, 0});
    bed.transform().SetLocalScale({0.6f, 0.6f, 1});
    AddSprite(bed, Art("发射台"), kOrderLauncher, {0.5f, 0.05f});
    level._bulletBed = &bed;
    AddNinja(root, 0, 2);
}

void AddCannon(GameObject& level, std::string name, Vec2 at, int style, int minRan, int maxRan, float turn) {
    GameObject& cannon = level.CreateChild(std::move(name));
    cannon.transform().SetLocalPosition({at.x, at.y, 0});
    cannon.transform().SetLocalEulerAngles({0, 0, turn});
    cannon.CreateChild("炮管")
        .AddComponent<engine::SkeletonFigure>("Figures/NinjaCannon")
        .SetSortingOrder(kOrderCannon);
    auto& c = cannon.AddComponent<NinjaCannon>();
    c._style = style;
    c._minRan = minRan;
    c._maxRan = maxRan;
    if (style != 0) {
        c._fruit = kShot;
        c._texiao = kExplosion;
    }
}

void BuildCannonLevel(GameObject& root) {
    AddLevel(root, 3);
    SpriteChild(root, "城墙", Art("城墙"), {0, 4.1f, 0}, kOrderRampart);
    // Two cannons aim and fire from the wall; the one between them keeps watch, turning this way and that.
    AddCannon(root, "炮台1", {-1.9f, 3.4f}, 1, 0, 0, -60);
    AddCannon(root, "炮台2", {1.9f, 3.4f}, 1, 0, 0, -120);
    AddCannon(root, "炮台3", {0, 3.4f}, 0, 245, 296, -90);
    AddNinja(root, 0, 2);
}

void BuildTutorialLevel(GameObject& root) {
    AddGround(root);
    AddNinja(root, kTutorialNinjaX, 1);
    GameObject& sushi = root.CreateChild(kSushi);
    sushi.SetTag(TagsManager::TAG_TIPS);
    sushi.transform().SetLocalPosition(kTutorialSushi);
    AddSprite(sushi, Art("寿司1"), kOrderSushi);
    SpriteChild(sushi, "影子", Art("影子"), {0, kShadowY - kTutorialSushi.y, 0}, kOrderShadow)
        .transform()
        .SetLocalScale({kSushiShadow, kSushiShadow, 1});
    sushi.AddComponent<engine::Rigidbody2D>().SetMass(1);
    sushi.AddComponent<engine::CircleCollider2D>(0.34f);
    sushi.AddComponent<NinjaSushi>().Tips = true;
}

void BuildSushi(GameObject& root) {
    AddSprite(root, Art("寿司1"), kOrderSushi);
    root.SetTag(TagsManager::TAG_ENEMY);
    SpriteChild(root, "影子", Art("影子"), {0, kShadowY - 1, 0}, kOrderShadow)
        .transform()
        .SetLocalScale({kSushiShadow, kSushiShadow, 1});
    root.AddComponent<engine::Rigidbody2D>().SetMass(1);
    root.AddComponent<engine::CircleCollider2D>(0.34f);
    root.AddComponent<NinjaSushi>();
}

void BuildCatBomb(GameObject& root) {
    root.SetTag(TagsManager::TAG_ENEMY);
    root.transform().SetLocalScale({0.3f, 0.3f, 0.3f});
    SpriteChild(root, "猫炸弹", Art("南瓜怪"), {0, 0, 0}, kOrderCatBomb);
    root.AddComponent<engine::Rigidbody2D>(engine::RigidbodyType2D::Kinematic);
    root.AddComponent<engine::CircleCollider2D>(1.45f);
    root.AddComponent<NinjaFruit>();
}

void BuildShot(GameObject& root) {
    root.SetTag(TagsManager::TAG_ENEMY);
    AddSprite(root, Art("炮弹"), kOrderShot);
    auto& body = root.AddComponent<engine::Rigidbody2D>();
    body.SetGravityScale(0);
    // With this mass the cannon's push carries a shot to its aim point as it explodes (0.3 s).
    body.SetMass(1.2f);
    root.AddComponent<engine::CircleCollider2D>(0.2f);
}

void BuildWarning(GameObject& root) {
    AddSprite(root, Art("警告"), kOrderWarning);
    root.AddComponent<NinjaWarning>();
}

void BuildBurst(GameObject& root) {
    AddBurst(root, {"星星粒子", {0.5f, 0.9f}, {2, 4}, {0.2f, 0.4f}, 360, Color::White(), kOrderEffects}, 18,
             true)
        .gravity = {0, -3};
}

void BuildExplosion(GameObject& root) {
    ParticleSystem& fire = AddBurst(
        root, {"爆炸粒子", {0.35f, 0.6f}, {1.5f, 3.5f}, {0.35f, 0.7f}, 360, Color::White(), kOrderEffects},
        16, false);
    fire.shapeRadius = 0.15f;
    root.AddComponent<DestroyFinishedParticles>();
}

void BuildTrail(GameObject& root) {
    ParticleSystem& sparkles = AddParticles(
        root, {"拖尾粒子", {0.3f, 0.45f}, {0.1f, 0.4f}, {0.18f, 0.32f}, 360, Color::White(), kOrderTrail});
    sparkles.rate = 45;
}

void BuildUnlockSparkles(GameObject& root) {
    RectTransform& rt = RectTransform::Of(root);
    rt.SetSizeDelta({10, 10});
    // In reference units: the system simulates in the button's canvas space.
    ParticleSystem& ps =
        AddBurst(root, {"星星粒子", {0.6f, 0.9f}, {350, 650}, {40, 80}, 360, Color::White(), kOrderEffects},
                 30, false);
    ps.simulationSpace = engine::ParticleSpace::Local;
    ps.gravity = {0, -600};
    root.AddComponent<UIParticles>();
}

// --- world ---------------------------------------------------------------------------------------------

void BuildWorld(engine::Scene& scene, NinjaManager& manager) {
    AddMainCamera(scene);
    // The picture is drawn at 192 px a unit for the 5.625 x 10 view; it is shown 12% larger, so that a
    // shaken or punched camera never sees past its edges, and raised so its deck stays at kGroundTop.
    GameObject& background = scene.CreateObject("背景");
    auto& picture = AddSprite(background, Art("背景"), kOrderBackground);
    constexpr float kMargin = 1.12f;
    constexpr float kDeckInPicture = 1258.0f / 1920;  // from the picture's top
    picture.size = {5.625f * kMargin, 10.0f * kMargin};
    background.transform().SetPosition({0, kGroundTop + (kDeckInPicture - 0.5f) * 10.0f * kMargin, 0});
    const struct {
        const char* sprite;
        Vec3 at;
    } clouds[2] = {{"云1", {-4.6f, 3.9f, 0}}, {"云2", {4.4f, 2.6f, 0}}};
    for (size_t i = 0; i < 2; ++i) {
        GameObject& cloud = scene.CreateObject(std::string("云") + std::to_string(i + 1));
        cloud.transform().SetPosition(clouds[i].at);
        AddSprite(cloud, Art(clouds[i].sprite), kOrderClouds);
        manager._clound[i] = &cloud;
    }

    // The tutorial: the goal and where the sushi comes to rest; its playfield comes as its children.
    GameObject& tips = scene.CreateObject("教程");
    auto& tutorial = tips.AddComponent<NinjaTips>();
    tutorial.TipsLevel = kTutorialLevel;
    auto& stop = tips.AddComponent<engine::BoxCollider2D>(kSushiStopSize);
    stop.SetOffset(kSushiStopOffset);
    stop.SetTrigger(true);
    auto& goal = tips.AddComponent<engine::CircleCollider2D>(kGoalRadius);
    goal.SetOffset(kGoal);
    goal.SetEnabled(false);
    tutorial._goal = &goal;
    GameObject& star = SpriteChild(tips, "目标", Art("目标"), Vec3(kGoal, 0), kOrderGoal);
    star.SetActive(false);
    auto& badge = tips.AddComponent<GoalBadge>();
    badge.goal = &goal;
    badge.star = &star;
    GameObject& hand = tips.CreateChild("手");
    // The glove's fingertip (37.7, 38.7 px from its top-left corner) is the hand's position.
    engine::Sprite glove{"Sprite/Hints/手指"};
    glove.pivot = {37.7f / 190, 1 - 38.7f / 210};
    auto& gloveRenderer = hand.AddComponent<SpriteRenderer>(glove);
    gloveRenderer.size = Vec2{190, 210} * (kHandSize / 100);
    gloveRenderer.sortingOrder = kOrderHand;
    gloveRenderer.tint = Color::White().WithAlpha(0);
    tutorial.Tips = &hand;
    tips.SetActive(false);
    manager.Tips = &tips;
}

// --- UI ------------------------------------------------------------------------------------------------

RectTransform& UIChild(GameObject& parent, std::string name, Vec2 position, Vec2 size) {
    RectTransform& rt = engine::CreateUIChild(parent, std::move(name));
    rt.SetAnchoredPosition(position);
    rt.SetSizeDelta(size);
    return rt;
}

engine::Image& Picture(GameObject& parent, std::string name, const std::string& sprite, Vec2 position,
                       Vec2 size, bool raycast = false) {
    RectTransform& rt = UIChild(parent, std::move(name), position, size);
    auto& image = rt.gameObject().AddComponent<engine::Image>(engine::Sprite{sprite});
    image.raycastTarget = raycast;
    return image;
}

engine::Button& PictureButton(GameObject& parent, std::string name, const std::string& sprite, Vec2 position,
                              Vec2 size) {
    engine::Image& image = Picture(parent, std::move(name), sprite, position, size, true);
    return image.gameObject().AddComponent<engine::Button>();
}

/// A see-through dark cover over the whole screen; it takes every tap when `blocks`.
engine::Image& Cover(GameObject& parent, std::string name, float alpha, bool blocks) {
    RectTransform& rt = engine::CreateUIChild(parent, std::move(name));
    rt.StretchToParent();
    auto& image = rt.gameObject().AddComponent<engine::Image>();
    image.SetColor(Color::Rgb(0x1d, 0x35, 0x5c).WithAlpha(alpha));
    image.raycastTarget = blocks;
    return image;
}

/// A figure drawn on the canvas at 100 reference units a figure unit.
engine::SkeletonFigure& UIFigure(GameObject& parent, std::string name, const std::string& figure,
                                 Vec2 position) {
    RectTransform& rt = UIChild(parent, std::move(name), position, {10, 10});
    rt.transform().SetLocalScale({100, 100, 100});
    auto& f = rt.gameObject().AddComponent<engine::SkeletonFigure>(figure);
    rt.gameObject().AddComponent<FinaleFigureImage>();
    return f;
}

struct LanguagePair {
    GameObject* chinese = nullptr;
    GameObject* english = nullptr;
};

/// What the UI component is given, gathered while the canvas is built: the component itself is added
/// last, so that the level list starts (and restores its place) before the UI reads where its buttons are.
struct UIRefs {
    std::array<engine::Weak<engine::Button>, 9> levelBtns;
    engine::Weak<NinjaScrollRect> scrollRect;
    std::array<engine::Weak<engine::Text>, 3> tipsText;
    engine::Weak<engine::Button> tips;
    LanguagePair listTitle;
};

LanguagePair LanguagePictures(GameObject& parent, const std::string& name, Vec2 position, Vec2 size) {
    return {&Picture(parent, name + "_中文", LanguageArt(true, name), position, size).gameObject(),
            &Picture(parent, name + "_English", LanguageArt(false, name), position, size).gameObject()};
}

// Level list: three pages of three buttons, one above the other; pages 750 units apart, so that the list
// stands at local x 750, 0 or -750 with page 0, 1 or 2 in view.
constexpr Vec2 kCardSize{420, 330};
constexpr float kCardRows[3] = {400, 0, -400};
const char* const kCardArt[3] = {"关卡卡片1", "关卡卡片2", "关卡卡片3"};

engine::Button& LevelButton(GameObject& page, int index) {
    const int kind = NinjaManager::kLevels[static_cast<size_t>(index)].templateIndex;
    engine::Button& button = PictureButton(page, "关卡" + std::to_string(index + 1), Art(kCardArt[kind]),
                                           {0, kCardRows[index % 3]}, kCardSize);
    button.colors.disabled = Color::Rgb(0xb4, 0xbd, 0xca);
    AddLabel(button.gameObject(), "关卡号", std::to_string(index + 1), 120, {-112, 30}, {150, 140});
    const int seconds = static_cast<int>(NinjaManager::kLevels[static_cast<size_t>(index)].duration);
    Picture(button.gameObject(), "时钟", Art("时钟图标"), {-140, -92}, {64, 64});
    AddLabel(button.gameObject(), "时长", std::to_string(seconds), 54, {-74, -92}, {90, 70});
    engine::Image& lock = Picture(button.gameObject(), "锁", Art("锁"), {120, 20}, {120, 140});
    auto& badge = button.gameObject().AddComponent<LockBadge>();
    badge.button = &button;
    badge.lock = &lock.gameObject();
    // Levels 1 to 3 (one of each enemy) are open from the start; the others open by wins.
    button.SetInteractable(index < 3);
    return button;
}

GameObject& BuildLevelList(GameObject& canvas, UIRefs& ui) {
    RectTransform& panelRt = engine::CreateUIChild(canvas, "选关面板");
    panelRt.StretchToParent();
    GameObject& panel = panelRt.gameObject();
    // Clear of the pause button at the top right.
    ui.listTitle = LanguagePictures(panel, "忍者标题", {0, 720}, {720, 184});

    RectTransform& listRt = UIChild(panel, "关卡列表", {NinjaScrollRect::kPageX[0], -40}, {2250, 1280});
    GameObject& list = listRt.gameObject();
    // An invisible target over the list, so that drags between the buttons reach it.
    auto& dragArea = list.AddComponent<engine::Image>();
    dragArea.SetColor(Color::Clear());
    auto& paging = list.AddComponent<NinjaScrollRect>();
    for (int p = 0; p < 3; ++p) {
        GameObject& page =
            UIChild(list, "第" + std::to_string(p + 1) + "页", {-NinjaScrollRect::kPageX[p], 0}, {700, 1280})
                .gameObject();
        for (int row = 0; row < 3; ++row) {
            const int index = p * 3 + row;
            ui.levelBtns[static_cast<size_t>(index)] = &LevelButton(page, index);
        }
    }
    paging._rightBtn = &PictureButton(panel, "上一页", Art("箭头左"), {-430, -40}, {130, 150});
    paging._leftBtn = &PictureButton(panel, "下一页", Art("箭头右"), {430, -40}, {130, 150});
    for (int p = 0; p < 3; ++p) {
        engine::Image& dot =
            Picture(panel, "页码" + std::to_string(p + 1), Art("页码点"), {(p - 1) * 70.0f, -760}, {40, 40});
        paging._pagesPos.emplace_back(&dot.gameObject());
    }
    ui.scrollRect = &paging;
    return panel;
}

void BuildTipsPanel(GameObject& canvas, UIRefs& ui) {
    RectTransform& panelRt = engine::CreateUIChild(canvas, "提示面板");
    panelRt.StretchToParent();
    GameObject& panel = panelRt.gameObject();
    Cover(panel, "提示遮罩", 0.35f, true);
    engine::ModalPanel::Of(panel);
    Picture(panel, "提示底板", Art("提示面板"), {0, 40}, {900, 980});
    const char* icons[3] = {"提示图标1", "提示图标2", "提示图标3"};
    for (size_t i = 0; i < 3; ++i) {
        const float y = 250 - static_cast<float>(i) * 210;
        engine::Text& line = AddLabel(panel, "提示文字" + std::to_string(i + 1), "", 46, {84, y}, {640, 180});
        line.alignment = engine::TextAlign::Left;
        // The badge belongs to its line: a line left out goes with its badge.
        Picture(line.gameObject(), std::string("提示图标") + std::to_string(i + 1), Art(icons[i]), {-404, 0},
                {110, 110});
        ui.tipsText[i] = &line;
    }
    ui.tips = &PictureButton(panel, "开始", "Sprite/Panels/继续", {0, -400}, {206, 216});
    panel.SetActive(false);
}

/// A result panel: its cover (named `coverName`) slides in from the left, its buttons come up from below.
struct ResultPanel {
    GameObject* panel;
    GameObject* cover;
    GameObject* buttons;
};

ResultPanel BuildResultPanel(GameObject& canvas, const std::string& name, const std::string& coverName) {
    RectTransform& panelRt = engine::CreateUIChild(canvas, name);
    panelRt.StretchToParent();
    GameObject& panel = panelRt.gameObject();
    RectTransform& coverRt = engine::CreateUIChild(panel, coverName);
    coverRt.StretchToParent();
    coverRt.SetAnchoredPosition({-1500, 0});
    auto& dim = coverRt.gameObject().AddComponent<engine::Image>();
    dim.SetColor(Color::Rgb(0x1d, 0x35, 0x5c).WithAlpha(0.55f));
    RectTransform& buttons = UIChild(panel, "按钮组", {0, -1500}, {900, 260});
    engine::ModalPanel::Of(panel);
    panel.SetActive(false);
    return {&panel, &coverRt.gameObject(), &buttons.gameObject()};
}

void BuildPause(engine::Scene& scene, GameObject& canvas) {
    RectTransform& ownRt = engine::CreateUIChild(canvas, "暂停");
    ownRt.StretchToParent();
    GameObject& own = ownRt.gameObject();
    auto& pause = own.AddComponent<NinjaPause>();

    engine::Button& pauseButton =
        PictureButton(own, "暂停按钮", "Sprite/Panels/暂停按钮", {-100, -100}, {148, 158});
    RectTransform& pauseRt = RectTransform::Of(pauseButton.gameObject());
    pauseRt.SetAnchors({1, 1}, {1, 1});
    pauseRt.SetAnchoredPosition({-100, -100});
    pause._pausebtn = &pauseButton;

    // The backdrop reaches past the bottom edge: the panel's own object rises kShownY while it shows.
    RectTransform& backdropRt = engine::CreateUIChild(own, "暂停遮罩");
    backdropRt.StretchToParent();
    backdropRt.SetSizeDelta({0, 2 * NinjaPause::kShownY});
    auto& backdrop =
        backdropRt.gameObject().AddComponent<engine::Image>(engine::Sprite{"Sprite/Panels/遮罩"});
    backdrop.SetColor(Color::White().WithAlpha(0));
    // Shown while the game is paused: the panel is modal from then until it goes.
    engine::ModalPanel::Of(backdropRt.gameObject());
    backdropRt.gameObject().SetActive(false);
    pause._images[0] = &backdrop;

    engine::Image& board = Picture(own, "暂停面板", "Sprite/Panels/暂停面板",
                                   {NinjaPause::kAway, -NinjaPause::kShownY}, {1000, 640}, true);
    // Named as its language picture, which UI_LanguageMgr shows in the current language.
    engine::Image& title =
        Picture(board.gameObject(), "暂停标题", std::string(LanguageLocalization::CNSprite) + "/UI/暂停标题",
                {0, 250}, {460, 110});
    auto& titleLanguage = scene.CreateObject("暂停标题图片").AddComponent<UI_LanguageMgr>();
    titleLanguage._imgs.emplace_back(&title);
    pause._images[1] = &board;
    engine::SkeletonFigure& resting =
        UIFigure(board.gameObject(), "暂停动画", "Figures/NinjaPause", {0, 470});
    resting.gameObject().SetActive(false);
    pause._pauseDB = &resting;

    RectTransform& buttons = UIChild(own, "按钮组", {0, NinjaPause::kAway}, {700, 240});
    // At the shown place (kButtonsShownY) the buttons sit on the board.
    const float y = -NinjaPause::kShownY - NinjaPause::kButtonsShownY - 60;
    pause._continuebtn =
        &PictureButton(buttons.gameObject(), "继续", "Sprite/Panels/继续", {-150, y}, {206, 216});
    pause._returnbtn =
        &PictureButton(buttons.gameObject(), "返回", "Sprite/Panels/返回", {150, y}, {206, 216});
}

void BuildNinja(engine::Scene& scene) {
    AddGameServices(scene);
    GameObject& managerObj = scene.CreateObject("NinjaManager");
    auto& manager = managerObj.AddComponent<NinjaManager>();
    manager._levels = {kSushiLevel, kCatBombLevel, kCannonLevel};
    manager._drag = kTrail;
    BuildWorld(scene, manager);

    GameObject& canvas = AddCanvas(scene, "Canvas", 10, {1080, 1920});
    canvas.transform().SetPosition({kCanvasWorldX, 0, 0});
    UIRefs refs;
    GameObject& mask = Cover(canvas, "遮罩", 0.3f, false).gameObject();

    RectTransform& clock = UIChild(canvas, "计时", {0, 820}, {360, 140});
    clock.gameObject().AddComponent<engine::Image>(engine::Sprite{Art("计时牌")}).raycastTarget = false;
    engine::Text& time = AddLabel(clock.gameObject(), "时间", "10.00", 78, {30, 0}, {240, 110});
    clock.gameObject().SetActive(false);

    BuildLevelList(canvas, refs);
    BuildTipsPanel(canvas, refs);

    engine::SkeletonFigure& versus = UIFigure(canvas, "对战", "Figures/NinjaVersus", {0, 120});
    versus.gameObject().SetActive(false);
    engine::SkeletonFigure& readyCn = UIFigure(canvas, "准备开始_中文", "Figures/NinjaReadyGoCN", {0, 120});
    engine::SkeletonFigure& readyEn =
        UIFigure(canvas, "准备开始_English", "Figures/NinjaReadyGoEN", {0, 120});
    readyCn.gameObject().SetActive(false);
    readyEn.gameObject().SetActive(false);

    // The result panels cover the pause button.
    BuildPause(scene, canvas);

    ResultPanel win = BuildResultPanel(canvas, "过关界面", "过关遮罩");
    Picture(*win.cover, "过关装饰", Art("过关装饰"), {0, 250}, {720, 560});
    LanguagePair winTitle = LanguagePictures(*win.cover, "过关标题", {0, 640}, {760, 220});
    engine::Button& next = PictureButton(*win.buttons, "下一关", Art("下一关"), {150, 0}, {206, 216});
    engine::Button& winExit =
        PictureButton(*win.buttons, "退出", "Sprite/Panels/返回", {-150, 0}, {206, 216});

    ResultPanel lose = BuildResultPanel(canvas, "失败界面", "失败遮罩");
    Picture(*lose.cover, "失败装饰", Art("失败装饰"), {0, 250}, {620, 520});
    LanguagePair loseTitle = LanguagePictures(*lose.cover, "失败标题", {0, 640}, {760, 220});
    engine::Button& again =
        PictureButton(*lose.buttons, "再来一次", "Sprite/Panels/重玩", {150, 0}, {206, 216});
    engine::Button& loseExit =
        PictureButton(*lose.buttons, "退出", "Sprite/Panels/返回", {-150, 0}, {206, 216});

    auto& ui = canvas.AddComponent<NinjaUI>();
    ui.Chinese = {refs.listTitle.chinese, winTitle.chinese, loseTitle.chinese, &readyCn.gameObject()};
    ui.English = {refs.listTitle.english, winTitle.english, loseTitle.english, &readyEn.gameObject()};
    ui._VsDB = &versus;
    ui._levelBtns = refs.levelBtns;
    ui._againBtn = &again;
    ui._exitBtn = &loseExit;
    ui._nextBtn = &next;
    ui._exitBtn1 = &winExit;
    ui._timeUI = &time;
    ui._scrollRect = refs.scrollRect;
    ui.tipsText = refs.tipsText;
    ui._texiao = kUnlockSparkles;
    ui._tips = refs.tips;
    ui._mask = &mask;
}

}  // namespace

void RegisterNinjaScene(engine::Engine& engine) {
    engine.RegisterPrefab(kSushiLevel, BuildSushiLevel);
    engine.RegisterPrefab(kCatBombLevel, BuildCatBombLevel);
    engine.RegisterPrefab(kCannonLevel, BuildCannonLevel);
    engine.RegisterPrefab(kTutorialLevel, BuildTutorialLevel);
    engine.RegisterPrefab(kSushi, BuildSushi);
    engine.RegisterPrefab(kCatBomb, BuildCatBomb);
    engine.RegisterPrefab(kShot, BuildShot);
    engine.RegisterPrefab(kWarning, BuildWarning);
    engine.RegisterPrefab(kBurst, BuildBurst);
    engine.RegisterPrefab(kExplosion, BuildExplosion);
    engine.RegisterPrefab(kTrail, BuildTrail);
    engine.RegisterPrefab(kUnlockSparkles, BuildUnlockSparkles);
    engine.RegisterScene(kScene, BuildNinja);
}
