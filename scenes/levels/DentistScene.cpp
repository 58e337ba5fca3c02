#include "scenes/levels/DentistScene.h"

#include <string>

#include "engine/anim/SkeletonFigure.h"
#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/TagsManager.h"
#include "game/levels/dental/DentalGamesClip.h"
#include "game/levels/dental/DentalGamesDrillers.h"
#include "game/levels/dental/DentalGamesFillTooth.h"
#include "game/levels/dental/DentalGamesFillers.h"
#include "game/levels/dental/DentalGamesGear.h"
#include "game/levels/dental/DentalGamesLeftHand.h"
#include "game/levels/dental/DentalGamesNeedle.h"
#include "game/levels/dental/DentalGamesNiceTeeth.h"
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

constexpr const char* kArt = "Sprite/Dentist/";

// What the tools meet takes no pointer presses, so a press over a tooth always reaches the tool.
constexpr int kNoPointerLayer = engine::PhysicsWorld::kIgnoreRaycastLayer;

// Sorting orders, back to front.
namespace order {
constexpr int kNumb = 1;    // the numbed gum
constexpr int kFilled = 2;  // the finished filling, under the hole
constexpr int kHole = 3;    // the drilled hole's two layers: 3 and 4
constexpr int kDecay = 5;   // the decay, over the hole until drilled away
constexpr int kBadTooth = 6;
constexpr int kHand = 7;
constexpr int kSocketGum = 11;  // in front of the teeth in the sockets, held ones included
constexpr int kTray = 8;
constexpr int kGoodTooth = 9;  // the tools' base draws a held tooth at 10
constexpr int kTool = 12;      // the clip draws itself at 15 when taken, 26 when it pulls a tooth out
constexpr int kGear = 12;
constexpr int kTrash = 20;
constexpr int kDebris = 22;
constexpr int kSparkle = 30;
}  // namespace order

// --- layout (world units; the background is drawn to match, see assets/Sprite/Dentist/ART.md) ----------

// The two cavities on the lower molars (the spot on the tooth's face) and the numbing spots on the gum
// under them, relative to the cavity.
constexpr Vec3 kCavities[] = {{-3.0f, -0.9f, 0}, {3.0f, -0.9f, 0}};
constexpr Vec3 kNumbFromCavity{0, -1.05f, 0};
constexpr float kNumbRadius = 0.75f;
constexpr Vec2 kNumbReach{0, 0.45f};
// The bad teeth, each in its socket: where a good tooth is seated in the end.
constexpr Vec3 kSockets[] = {{-1.8f, -1.0f, 0}, {1.8f, -1.0f, 0}};
// The gum in front of a socket's roots, from the socket.
constexpr Vec3 kSocketGumFromSocket{0, -0.64f, 0};
// Whole teeth (crown and roots) are drawn with the crown's middle at this pivot.
constexpr Vec2 kToothPivot{0.5f, 0.6f};
// The hand rests out of view at this x; the tools sit on its palm.
constexpr float kHandX = 5.8f;
constexpr Vec3 kToolOnHand{0, 1.0f, 0};
// Every tool is drawn with its working end 1.5 left of and 1.05 below its origin: held (grown by 0.2) and
// in the needle's injection pose (25 degrees more) that end lies exactly on the numbing spot.
constexpr Vec2 kToolTip{-1.5f, -1.05f};
constexpr float kTipRadius = 0.35f;
// The grip, around the origin: where a press picks the tool up.
constexpr Vec2 kGripCentre{0.05f, -0.05f};
constexpr Vec2 kGripSize{1.9f, 1.5f};
// Far enough apart that the second tooth's hint stays clear of the first tooth.
constexpr Vec2 kTeethOnTray[] = {{0, 2.0f}, {0, -1.8f}};
constexpr Vec3 kGear{6.3f, -2.5f, 0};
constexpr float kGearRadius = 1.35f;
constexpr Vec3 kProgressBar{-1.5f, 4.45f, 0};

std::string Art(const char* name) {
    return std::string(kArt) + name;
}

GameObject& SpriteChild(GameObject& parent, std::string name, const char* sprite, Vec3 local,
                        int sortingOrder, float alpha = 1, Vec2 pivot = {0.5f, 0.5f}) {
    GameObject& obj = parent.CreateChild(std::move(name));
    obj.transform().SetLocalPosition(local);
    AddSprite(obj, Art(sprite), sortingOrder, pivot).tint = Color::White().WithAlpha(alpha);
    return obj;
}

/// A trigger circle that a tool meets and a press passes through.
void AddTarget(GameObject& obj, const char* tag, float radius) {
    obj.SetTag(tag);
    obj.SetLayer(kNoPointerLayer);
    obj.AddComponent<engine::CircleCollider2D>(radius).SetTrigger(true);
}

SkeletonFigure& AddFigure(GameObject& parent, std::string name, const std::string& figure, int sortingOrder,
                          const char* idle = nullptr) {
    GameObject& obj = parent.CreateChild(std::move(name));
    auto& f = obj.AddComponent<SkeletonFigure>("Figures/" + figure);
    f.SetSortingOrder(sortingOrder);
    if (idle != nullptr) {
        f.Play(idle, 0);
    }
    return f;
}

/// A tool held by the hand: the grip box for presses, the working end's circle for contacts (off while
/// the tool lies idle), its figure as the child `figureName`.
GameObject& AddTool(GameObject& hand, std::string name, const std::string& figure, const char* figureName,
                    bool active) {
    GameObject& tool = hand.CreateChild(std::move(name));
    tool.transform().SetLocalPosition(kToolOnHand);
    tool.AddComponent<engine::BoxCollider2D>(kGripSize).SetOffset(kGripCentre);
    auto& tip = tool.AddComponent<engine::CircleCollider2D>(kTipRadius);
    tip.SetOffset(kToolTip);
    tip.SetTrigger(true);
    tip.SetEnabled(false);
    tool.GetComponent<engine::BoxCollider2D>()->SetTrigger(true);
    AddFigure(tool, figureName, figure, order::kTool, "Static");
    tool.SetActive(active);
    return tool;
}

/// A burst of twinkles over the mouth: `count` twice, half a second apart.
ParticleSystem& AddSparkles(GameObject& parent, std::string name, Vec3 at, float radius, int count) {
    GameObject& obj = parent.CreateChild(std::move(name));
    obj.transform().SetPosition(at);
    auto& ps = AddParticles(obj, {Art("闪光粒子"),
                                  0,
                                  {0.8f, 1.3f},
                                  {1.5f, 3.5f},
                                  {0.35f, 0.7f},
                                  90,
                                  360,
                                  engine::Color::White(),
                                  order::kSparkle,
                                  {0, -1.5f},
                                  false});
    ps.bursts = {{0, count}, {0.5f, count}};
    ps.duration = 1.2f;
    ps.loop = false;
    ps.shapeRadius = radius;
    return ps;
}

/// Scene content: the decay on a cavity shows until it is drilled away, as the cavity's own picture (the
/// finished filling, hidden under the hole) comes up.
class DecayOverCavity : public engine::Component {
public:
    engine::Weak<SpriteRenderer> cavity;

protected:
    void LateUpdate() override {
        const SpriteRenderer* c = cavity.Get();
        auto* decay = gameObject().GetComponent<SpriteRenderer>();
        if (c != nullptr && decay != nullptr) {
            decay->tint.a = 1 - engine::Clamp01(c->tint.a);
        }
    }
};

/// Scene content: the clip's jaw rides on the jaw of the clip's figure, so a gripped tooth rocks with the
/// wiggle.
class JawOnFigure : public engine::Component {
public:
    engine::Weak<SkeletonFigure> figure;
    std::string part;

protected:
    void Start() override {
        if (SkeletonFigure* f = figure.Get()) {
            if (GameObject* p = f->PartObject(part)) {
                gameObject().SetParent(p);
            }
        }
    }
};

// --- the mouth -----------------------------------------------------------------------------------------

struct Mouth {
    GameObject* cavities[2] = {};
    GameObject* holes[2] = {};
    GameObject* sockets[2] = {};
};

Mouth BuildMouth(GameObject& root) {
    Mouth m;
    for (int i = 0; i < 2; ++i) {
        const std::string n = std::to_string(i + 1);
        // The cavity to drill: its picture is the finished filling, which comes up as the decay goes.
        GameObject& cavity = root.CreateChild("牙洞" + n);
        cavity.transform().SetPosition(kCavities[i]);
        auto& filled = AddSprite(cavity, Art("补好"), order::kFilled);
        filled.tint = Color::White().WithAlpha(0);
        AddTarget(cavity, TagsManager::TAG_TOOTHHOLES, 0.42f);
        GameObject& decay = SpriteChild(cavity, "蛀斑", "蛀斑", {0, 0, 0}, order::kDecay);
        decay.AddComponent<DecayOverCavity>().cavity = filled;

        // The hole to fill, in two layers, with the numbing spot on the gum below it.
        GameObject& hole = root.CreateChild("补牙点" + n);
        hole.transform().SetPosition(kCavities[i]);
        AddTarget(hole, TagsManager::TAG_FILLTOOTH, 0.42f);
        SpriteChild(hole, "洞", "洞", {0, 0, 0}, order::kHole);
        SpriteChild(hole, "洞边", "洞边", {0, 0, 0}, order::kHole + 1);
        GameObject& numb = SpriteChild(hole, "麻醉点" + n, "麻醉点", kNumbFromCavity, order::kNumb, 0);
        AddTarget(numb, TagsManager::TAG_TOOTHWATER, kNumbRadius);
        // Reaching up over the tooth, where the hint points: a needle brought there goes into the gum.
        numb.GetComponent<engine::CircleCollider2D>()->SetOffset(kNumbReach);

        // The bad tooth in its socket.
        GameObject& socket = root.CreateChild("牙槽" + n);
        socket.transform().SetPosition(kSockets[i]);
        GameObject& bad =
            SpriteChild(socket, "坏牙" + n, "坏牙", {0, 0, 0}, order::kBadTooth, 1, kToothPivot);
        AddTarget(bad, TagsManager::TAG_BADTEETH, 0.45f);
        SpriteChild(root, "牙龈" + n, "牙龈", kSockets[i] + kSocketGumFromSocket, order::kSocketGum);

        m.cavities[i] = &cavity;
        m.holes[i] = &hole;
        m.sockets[i] = &socket;
    }
    return m;
}

struct Tools {
    GameObject* hand = nullptr;
    GameObject* drill = nullptr;
    GameObject* needle = nullptr;
    GameObject* filler = nullptr;
    GameObject* clip = nullptr;
};

Tools BuildHand(engine::Scene& scene, GameObject& trash, ParticleSystem& debris) {
    Tools t;
    GameObject& hand = scene.CreateObject("左手");
    hand.transform().SetPosition({kHandX, DentalGamesLeftHand::kDownY, 0});
    // The fingers curl round the tools' grip.
    AddSprite(hand, Art("左手"), order::kHand, {0.5f, 0.62f});
    hand.AddComponent<DentalGamesLeftHand>();
    t.hand = &hand;

    GameObject& drill = AddTool(hand, "钻牙", "DentistDrill", "钻牙器", true);
    drill.AddComponent<DentalGamesDrillers>().texiao = debris;
    t.drill = &drill;

    GameObject& needle = AddTool(hand, "麻醉", "DentistNeedle", "麻醉针", false);
    // The glow at the needle's point while a shot is given.
    GameObject& glow = SpriteChild(needle, "麻醉提示", "麻醉提示", Vec3(kToolTip, 0), order::kTool + 1, 0);
    needle.AddComponent<DentalGamesNeedle>()._toothstishi = glow;
    t.needle = &needle;

    GameObject& filler = AddTool(hand, "补牙", "DentistFiller", "补牙器", false);
    filler.AddComponent<DentalGamesFillers>();
    t.filler = &filler;

    GameObject& clip = AddTool(hand, "拔牙", "DentistClip", "夹子", false);
    GameObject& jaw = clip.CreateChild("钳口");
    jaw.transform().SetLocalPosition(Vec3(kToolTip, 0));
    auto& follow = jaw.AddComponent<JawOnFigure>();
    follow.figure = clip.FindChild("夹子")->GetComponent<SkeletonFigure>();
    follow.part = "jawFront";
    auto& clipTool = clip.AddComponent<DentalGamesClip>();
    clipTool._toothclipDB = jaw;
    clipTool._trash = trash;
    t.clip = &clip;
    return t;
}

void BuildDentist(engine::Scene& scene) {
    AddGameServices(scene);
    AddMainCamera(scene);
    AddBackground(scene, Art("诊所背景"));
    // The hints first: the tools ask for their click marks as they wake.
    AddDentalHints(scene, "Figures/DentistStepDiagram");
    AddProgressBar(scene, kProgressBar);

    GameObject& mouth = scene.CreateObject("口腔");
    const Mouth m = BuildMouth(mouth);

    GameObject& trash =
        SpriteChild(mouth, "垃圾桶", "垃圾桶", {0, DentalGamesClip::kTrashY, 0}, order::kTrash);
    // Its rim, 130 px below the top of its 424 px, stands at the rim's height.
    trash.GetComponent<SpriteRenderer>()->sprite.pivot = {0.5f, 1 - 130.0f / 424};
    trash.SetActive(false);

    GameObject& debrisObj = mouth.CreateChild("钻牙碎屑");
    auto& debris = AddParticles(debrisObj, {Art("碎屑粒子"),
                                            24,
                                            {0.4f, 0.7f},
                                            {2.5f, 4.5f},
                                            {0.2f, 0.34f},
                                            90,
                                            120,
                                            engine::Color::White(),
                                            order::kDebris,
                                            {0, -14},
                                            false});
    debris.shapeRadius = 0.15f;

    const Tools t = BuildHand(scene, trash, debris);

    // The tray with the good teeth waits out of view on the left.
    GameObject& tray =
        SpriteChild(mouth, "托盘", "托盘", {DentalGamesFillTooth::kTrayOutX, 0, 0}, order::kTray);
    GameObject* good[2] = {};
    for (int i = 0; i < 2; ++i) {
        GameObject& tooth = SpriteChild(tray, "好牙" + std::to_string(i + 1), "好牙",
                                        Vec3(kTeethOnTray[i], 0), order::kGoodTooth, 1, kToothPivot);
        tooth.AddComponent<engine::CircleCollider2D>(0.6f).SetTrigger(true);
        tooth.AddComponent<DentalGamesNiceTeeth>()._teethpoint = m.sockets[i];
        tooth.SetActive(false);
        good[i] = &tooth;
    }
    tray.SetActive(false);

    GameObject& gear = SpriteChild(mouth, "齿轮", "齿轮", kGear, order::kGear);
    gear.AddComponent<engine::CircleCollider2D>(kGearRadius).SetTrigger(true);
    auto& turn = gear.AddComponent<DentalGamesGear>();
    turn.niceteeth = {good[0], good[1]};
    gear.SetActive(false);

    ParticleSystem& stepSparkle = AddSparkles(mouth, "步骤闪光", {0, 0.6f, 0}, 4.0f, 18);
    ParticleSystem& endSparkle = AddSparkles(mouth, "完成闪光", {0, 0.6f, 0}, 6.0f, 40);

    auto& level = mouth.AddComponent<DentalGamesFillTooth>();
    level._drillers = t.drill;
    level._needle = t.needle;
    level._fillers = t.filler;
    level._clips = t.clip;
    level._niceteeth = {good[0], good[1]};
    level._gear = gear;
    // The needle's and the filler's hints mark the holes, which hold the numbing spots; the clip's mark the
    // sockets, which hold the bad teeth.
    level._tips = {m.holes[0], m.holes[1], m.sockets[0], m.sockets[1], m.cavities[0], m.cavities[1]};
    level._texiaos = {endSparkle, stepSparkle};
    level._tray = tray;

    AddLevelFrame(scene, "关卡选择");
}

}  // namespace

void RegisterDentistScene(engine::Engine& engine) {
    engine.RegisterScene("牙医游戏", BuildDentist);
}
