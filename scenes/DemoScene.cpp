#include "scenes/DemoScene.h"

#include "engine/anim/SkeletonFigure.h"
#include "engine/core/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/KeyValueStore.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/PointerListener2D.h"
#include "engine/ui/ScreenPoint.h"
#include "game/core/WaitToDoSomething.h"
#include "game/shell/SceneMgr.h"
#include "scenes/SceneKit.h"

#include <cmath>

namespace {

using engine::Component;
using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

/// How far from an object's centre a press still lands on it, in world units.
constexpr float kReach = 1.0f;

/// The world point under the pointer, and whether it is within reach of the component's object.
bool PointerNear(const Component& c, Vec3& world) {
    world = engine::ScreenToWorld(c.engine(), c.engine().input().mousePosition());
    return Vec2::Distance(world.xy(), c.transform().position().xy()) <= kReach;
}

/// Counts the demo's starts in the store and answers the keys.
class DemoDirector : public Component {
protected:
    void Start() override {
        engine::KeyValueStore& store = engine().store();
        const int runs = store.GetInt("DemoRuns") + 1;
        store.SetInt("DemoRuns", runs);
        engine::Log::Info("demo ready (start {})", runs);
        const auto& next = SceneMgr::Instance().SceneName;
        engine::Log::Info("next scene: {}", next ? *next : std::string("none"));
    }
    void Update() override {
        const engine::Input& input = engine().input();
        if (input.GetKeyDown(engine::Key::Back)) {
            engine::Log::Info("demo: back pressed");
        }
        if (input.GetKeyDown(engine::Key::A)) {
            engine::Log::Info("demo: key A pressed");
        }
    }
};

/// Bobs its object up and down around where it started.
class DemoBob : public Component {
public:
    float amplitude = 0.25f;  // world units
    float period = 2.0f;      // seconds of scaled time

protected:
    void Start() override { home_ = transform().localPosition(); }
    void Update() override {
        const double phase = engine().time().time / static_cast<double>(period);
        Vec3 p = home_;
        p.y += amplitude * static_cast<float>(std::sin(2.0 * 3.14159265358979323846 * phase));
        transform().SetLocalPosition(p);
    }

private:
    Vec3 home_;
};

/// A press that lands on the button counts a tap and shows the star.
class DemoButton : public Component {
public:
    engine::Weak<GameObject> star;

protected:
    void Update() override {
        Vec3 world;
        if (!engine().input().GetMouseButtonDown() || !PointerNear(*this, world)) {
            return;
        }
        engine::KeyValueStore& store = engine().store();
        const int taps = store.GetInt("DemoTaps") + 1;
        store.SetInt("DemoTaps", taps);
        engine::Log::Info("button tapped ({} taps)", taps);
        if (GameObject* s = star.Get()) {
            s->SetActive(true);
        }
    }
};

/// Runs an action when a press lands on its object.
class DemoTap : public Component {
public:
    explicit DemoTap(std::function<void(Component&)> action) : action_(std::move(action)) {}

protected:
    void Update() override {
        Vec3 world;
        if (engine().input().GetMouseButtonDown() && PointerNear(*this, world)) {
            action_(*this);
        }
    }

private:
    std::function<void(Component&)> action_;
};

/// Follows the pointer from a press on its collider until the release.
class DemoDrag : public Component, public engine::PointerListener2D {
protected:
    void OnMouseDown() override { engine::Log::Info("toothbrush picked up"); }
    void OnMouseDrag() override {
        const Vec3 world = engine::ScreenToWorld(engine(), engine().input().mousePosition());
        transform().SetPosition({world.x, world.y, transform().position().z});
    }
    void OnMouseUp() override {
        const Vec3 p = transform().position();
        engine::Log::Info("toothbrush dropped at {:.1f},{:.1f}", p.x, p.y);
    }
};

void BuildDemo(engine::Scene& scene) {
    AddMainCamera(scene);
    AddBackground(scene, "Sprite/Loading/背景");
    scene.CreateObject("Director").AddComponent<DemoDirector>();

    GameObject& feeding = scene.CreateObject("喂食");
    feeding.transform().SetPosition({-4, -1, 0});
    GameObject& douding = feeding.CreateChild("豆丁");
    douding.AddComponent<DemoBob>();
    douding.CreateChild("Figure").AddComponent<engine::SkeletonFigure>("Figures/Mascot").Play("Idle", 0);

    GameObject& star = AddSprite(scene, "Star", "Sprite/Loading/闪光", {4, 1.5f, 0}, 2);
    star.SetActive(false);
    star.AddComponent<DemoBob>().period = 1.0f;

    GameObject& button = AddSprite(scene, "Button", "Sprite/UI/按钮", {4, -2, 0}, 1);
    button.AddComponent<DemoButton>().star = &star;

    GameObject& brush = AddSprite(scene, "Toothbrush", "Sprite/Loading/牙刷", {-4, -3.8f, 0}, 3);
    brush.AddComponent<engine::BoxCollider2D>(Vec2{3.6f, 1.2f});
    brush.AddComponent<DemoDrag>();

    // Navigation checks: through the loading screen back here, a deferred action, a direct reload.
    AddSprite(scene, "GoLoading", "Sprite/Loading/闪光", {-6, 3.5f, 0}, 1)
        .AddComponent<DemoTap>([](Component&) { SceneMgr::Instance().LoadNextScene("Demo"); });
    AddSprite(scene, "Defer", "Sprite/Loading/闪光", {-3, 3.5f, 0}, 1).AddComponent<DemoTap>([](Component&) {
        WaitToDoSomething::Instance().WaitForTimeToDo(1.0f, [] { engine::Log::Info("deferred action ran"); });
    });
    AddSprite(scene, "Reload", "Sprite/Loading/闪光", {0, 3.5f, 0}, 1)
        .AddComponent<DemoTap>([](Component& c) { c.engine().ReloadActiveScene(); });
}

}  // namespace

void RegisterDemoScene(engine::Engine& engine) {
    engine.RegisterScene("Demo", BuildDemo);
}
