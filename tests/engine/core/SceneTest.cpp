/*
 * Exercises scenes as a game uses them: finding objects, switching scenes at once or in the
 * background, spawning prefabs, calling methods by name and moving objects in the hierarchy. The
 * fixture registers two scenes and a prefab but loads nothing, so a test that needs a scene loads
 * it first. Scene switches that are requested rather than immediate take effect only after a Step.
 */
#include "engine/core/Engine.h"

#include <gtest/gtest.h>

namespace {

using engine::Component;
using engine::Engine;
using engine::GameObject;
using engine::Scene;

class Marker : public Component {};

class SceneTest : public ::testing::Test {
protected:
    SceneTest() {
        engine.RegisterScene("One", [](Scene& s) {
            GameObject& root = s.CreateObject("root");
            GameObject& a = root.CreateChild("a");
            a.CreateChild("deep").SetTag("Food");
            GameObject& hidden = root.CreateChild("hidden");
            // Keeps the only Marker in this scene on an inactive object, which the search by type
            // must pass over until the object is activated.
            hidden.SetActive(false);
            hidden.AddComponent<Marker>();
        });
        engine.RegisterScene("Two", [](Scene& s) { s.CreateObject("two"); });
        engine.RegisterPrefab("Ball", [](GameObject& root) {
            root.CreateChild("shadow");
            root.AddComponent<Marker>();
        });
    }
    Engine engine;
};

TEST_F(SceneTest, FindByNamePathTagAndType) {
    engine.LoadSceneNow("One");
    EXPECT_NE(engine.Find("deep"), nullptr);
    EXPECT_EQ(engine.Find("root/a/deep"), engine.Find("deep"));
    EXPECT_EQ(engine.Find("hidden"), nullptr);  // inactive objects are not found by name
    EXPECT_NE(engine.Find("root")->FindChild("hidden"), nullptr);
    EXPECT_EQ(engine.Find("root/nope"), nullptr);
    EXPECT_EQ(engine.FindWithTag("Food"), engine.Find("deep"));
    EXPECT_EQ(engine.FindObjectOfType<Marker>(), nullptr);  // only on an inactive object
    engine.Find("root")->FindChild("hidden")->SetActive(true);
    EXPECT_NE(engine.FindObjectOfType<Marker>(), nullptr);
}

TEST_F(SceneTest, LoadReplacesTheSceneAtTheEndOfTheFrameKeepingPersistentObjects) {
    engine.LoadSceneNow("One");
    GameObject& keep = engine.CreateObject("keep");
    keep.CreateChild("kid");
    // Marking the parent is enough: its child moves to the persistent scene with it and can still
    // be found by path after the switch.
    engine.DontDestroyOnLoad(keep.transform().gameObject());
    engine::Weak<GameObject> root(engine.Find("root"));
    ASSERT_TRUE(engine.LoadScene("Two"));
    // The request alone changes nothing yet; the old scene stays active until the frame ends.
    EXPECT_EQ(engine.activeSceneName(), "One");
    engine.Step(1.0 / 60);
    EXPECT_EQ(engine.activeSceneName(), "Two");
    EXPECT_FALSE(root);
    EXPECT_NE(engine.Find("keep/kid"), nullptr);
    EXPECT_EQ(&engine.Find("kid")->scene(), &engine.persistentScene());
    engine.ReloadActiveScene();
    engine.Step(1.0 / 60);
    EXPECT_EQ(engine.activeSceneName(), "Two");
    EXPECT_FALSE(engine.LoadScene("Nowhere"));
}

TEST_F(SceneTest, BackgroundLoadHoldsAtPointNineUntilAllowed) {
    engine.LoadSceneNow("One");
    auto load = engine.LoadSceneAsync("Two");
    ASSERT_TRUE(load);
    // Holds the switch back. However many frames pass, progress stays at 0.9 and the old scene
    // remains active.
    load->allowSceneActivation = false;
    engine.StepFrames(5);
    EXPECT_FLOAT_EQ(load->progress(), 0.9f);
    EXPECT_FALSE(load->isDone());
    EXPECT_EQ(engine.activeSceneName(), "One");
    load->allowSceneActivation = true;
    engine.Step(1.0 / 60);  // activates at the end of the frame in which it was allowed
    EXPECT_TRUE(load->isDone());
    EXPECT_EQ(engine.activeSceneName(), "Two");
    EXPECT_EQ(engine.LoadSceneAsync("Nowhere"), nullptr);
}

TEST_F(SceneTest, PrefabsSpawnFreshCopiesNamedClone) {
    engine.LoadSceneNow("One");
    // The same prefab is reached with or without the "Prefabs/" prefix.
    GameObject* a = engine.Instantiate("Prefabs/Ball");
    GameObject* b = engine.Instantiate("Ball", {1, 2, 0}, engine::Quat::Identity(), engine.Find("root"));
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(a->name(), "Ball(Clone)");
    EXPECT_NE(a->FindChild("shadow"), b->FindChild("shadow"));
    EXPECT_EQ(b->parent(), engine.Find("root"));
    EXPECT_FLOAT_EQ(b->transform().position().y, 2);
    GameObject* c = engine.InstantiateCopy(*b);
    ASSERT_NE(c, nullptr);
    // Copying an object that is already a clone does not add a second "(Clone)".
    EXPECT_EQ(c->name(), "Ball(Clone)");
    EXPECT_EQ(engine.Instantiate("Missing"), nullptr);
}

TEST_F(SceneTest, MethodsByNameReachRegisteredHandlersOnly) {
    struct Listener : Component {
        int calls = 0;
        std::string arg;
        // Runs as soon as the component is added to the active object, so the handlers are in
        // place without stepping a frame.
        void Awake() override {
            RegisterMethod("Ping", [this] { ++calls; });
            RegisterMethod("Echo", [this](std::string_view a) { arg = std::string(a); });
        }
    };
    GameObject& g = engine.CreateObject("host");
    Listener& l = g.AddComponent<Listener>();
    EXPECT_TRUE(engine.SendMessageTo("host", "Ping"));
    EXPECT_TRUE(engine.SendMessageTo("host", "Echo", "hi"));
    // An unknown method and an unknown object both give false, and the call count stays at 1.
    EXPECT_FALSE(engine.SendMessageTo("host", "Unknown"));
    EXPECT_FALSE(engine.SendMessageTo("nobody", "Ping"));
    EXPECT_EQ(l.calls, 1);
    EXPECT_EQ(l.arg, "hi");
}

TEST_F(SceneTest, HierarchyKeepsWorldPoseAndSiblingOrder) {
    GameObject& p = engine.CreateObject("p");
    p.transform().SetPosition({1, 1, 0});
    p.transform().SetLocalScale({2, 2, 1});
    GameObject& c = engine.CreateObject("c");
    c.transform().SetPosition({3, 1, 0});
    c.SetParent(&p);
    // The world position is kept on reparenting, so the local one is worked out from it: (3 - 1) /
    // 2 = 1 with the parent at x = 1 and scale 2.
    EXPECT_FLOAT_EQ(c.transform().localPosition().x, 1);
    EXPECT_FLOAT_EQ(c.transform().position().x, 3);
    p.transform().SetPosition({0, 0, 0});
    // Now the local position is kept and the world one follows the parent: 0 + 2 * 1 = 2.
    EXPECT_FLOAT_EQ(c.transform().position().x, 2);
    GameObject& d = p.CreateChild("d");
    EXPECT_EQ(d.GetSiblingIndex(), 1);
    c.SetAsLastSibling();
    // Before the move c was at index 0 and d at 1; now they have changed places.
    EXPECT_EQ(p.child(1), &c);
    // A 180 degree turn about y mirrors x.
    p.transform().SetLocalScale({1, 1, 1});
    p.transform().SetLocalEulerAngles({0, 180, 0});
    // The local x of 1, at scale 1, ends up at -1. A small tolerance absorbs rounding in the
    // rotation.
    EXPECT_NEAR(c.transform().position().x, -1, 1e-5);
    EXPECT_NEAR(p.transform().localEulerAngles().y, 180, 1e-3);
}

}  // namespace
