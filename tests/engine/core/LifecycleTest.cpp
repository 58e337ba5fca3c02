/*
 * Steps an engine frame by frame and checks which component hooks run, in what order, and when
 * destroyed objects really go. Recorder components write into a journal that the tests clear
 * between phases and then compare with the expected entries. Optional callbacks let a recorder
 * destroy, spawn or throw from inside a hook. Delays are checked as counts of 1/60 s steps, so 0.5
 * s is 30 frames at normal speed.
 */
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

namespace {

using engine::Component;
using engine::Engine;
using engine::GameObject;

// Writes every hook it receives into a shared journal as "<object>.<hook>".
class Recorder : public Component {
public:
    explicit Recorder(std::vector<std::string>& journal) : journal_(journal) {}
    // Optional actions, each run after its hook has been noted, so the entry is in the journal
    // even when the action throws.
    std::function<void(Recorder&)> onUpdate;
    std::function<void(Recorder&)> onAwake;
    std::function<void(Recorder&)> onDestroy;

protected:
    void Awake() override {
        Note("Awake");
        if (onAwake) {
            onAwake(*this);
        }
    }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override {
        Note("Update");
        if (onUpdate) {
            onUpdate(*this);
        }
    }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override {
        Note("OnDestroy");
        if (onDestroy) {
            onDestroy(*this);
        }
    }

private:
    void Note(const char* hook) { journal_.push_back(name() + "." + hook); }
    std::vector<std::string>& journal_;
};

class LifecycleTest : public ::testing::Test {
protected:
    std::vector<std::string> journal;  // outlives the engine, whose teardown still reports
    Engine engine;

    Recorder& Make(GameObject& g) { return g.AddComponent<Recorder>(journal); }
};

TEST_F(LifecycleTest, SceneBuildWakesDepthFirstThenStartsBeforeFirstUpdate) {
    engine.RegisterScene("S", [this](engine::Scene& s) {
        GameObject& a = s.CreateObject("a");
        GameObject& b = s.CreateObject("b");
        GameObject& a1 = a.CreateChild("a1");
        // Added in the order b, a1, a on purpose: the journal must follow the hierarchy (a, its
        // child a1, then b), not the order of adding. This also shows that no hook runs until the
        // build function has returned.
        Make(b);
        Make(a1);
        Make(a);
    });
    engine.LoadSceneNow("S");
    EXPECT_EQ(journal, (std::vector<std::string>{"a.Awake", "a.OnEnable", "a1.Awake", "a1.OnEnable",
                                                 "b.Awake", "b.OnEnable"}));
    journal.clear();
    engine.Step(1.0 / 60);
    // Start runs once for all, before any Update of that frame.
    ASSERT_GE(journal.size(), 6u);
    // Three recorders give three Starts, entries 0 to 2. Only the part from the dot on is
    // compared, so the order among the objects is left open.
    EXPECT_EQ(journal[0].substr(journal[0].find('.')), ".Start");
    EXPECT_EQ(journal[2].substr(journal[2].find('.')), ".Start");
    journal.clear();
    engine.Step(1.0 / 60);
    EXPECT_EQ(std::count_if(journal.begin(), journal.end(), [](auto& s) { return s.ends_with(".Start"); }),
              0);
}

TEST_F(LifecycleTest, InactiveObjectsWakeOnFirstActivation) {
    GameObject& g = engine.CreateObject("g");
    // Must come before Make: a component added to an active object wakes at once.
    g.SetActive(false);
    Make(g);
    EXPECT_TRUE(journal.empty());
    engine.Step(1.0 / 60);
    EXPECT_TRUE(journal.empty());
    g.SetActive(true);
    EXPECT_EQ(journal, (std::vector<std::string>{"g.Awake", "g.OnEnable"}));
    // The second round brings OnDisable and OnEnable but no further Awake, which comes once per
    // component.
    g.SetActive(false);
    g.SetActive(true);
    EXPECT_EQ(journal, (std::vector<std::string>{"g.Awake", "g.OnEnable", "g.OnDisable", "g.OnEnable"}));
}

TEST_F(LifecycleTest, DeactivatingAParentDisablesChildrenAndGivesNoFrames) {
    GameObject& p = engine.CreateObject("p");
    GameObject& c = p.CreateChild("c");
    Make(c);
    engine.Step(1.0 / 60);
    p.SetActive(false);
    // The child's own flag stays set; it is inactive only because its parent is.
    EXPECT_FALSE(c.activeInHierarchy());
    EXPECT_TRUE(c.activeSelf());
    EXPECT_EQ(journal.back(), "c.OnDisable");
    journal.clear();
    engine.StepFrames(3);
    EXPECT_TRUE(journal.empty());
}

TEST_F(LifecycleTest, DestroyIsDeferredToTheEndOfTheFrameChildrenFirst) {
    GameObject& p = engine.CreateObject("p");
    GameObject& c = p.CreateChild("c");
    Make(p);
    Make(c);
    engine::Weak<GameObject> wp(p);
    engine::Weak<GameObject> wc(c);
    engine.Step(1.0 / 60);
    journal.clear();
    engine.Destroy(p);
    EXPECT_TRUE(wp);  // still there until the frame ends
    // A doomed object is hidden from Find at once, although handles still reach it.
    EXPECT_EQ(engine.Find("p"), nullptr);
    engine.Step(1.0 / 60);
    EXPECT_FALSE(wp);
    EXPECT_FALSE(wc);
    // Only the last four entries are compared, as the frame may note other hooks before the
    // teardown.
    std::vector<std::string> tail(journal.end() - 4, journal.end());
    EXPECT_EQ(tail, (std::vector<std::string>{"c.OnDisable", "c.OnDestroy", "p.OnDisable", "p.OnDestroy"}));
}

TEST_F(LifecycleTest, ComponentsMayDestroyThemselvesAndOthersFromCallbacks) {
    GameObject& a = engine.CreateObject("a");
    GameObject& b = engine.CreateObject("b");
    Recorder& ra = Make(a);
    Recorder& rb = Make(b);
    // Handles rather than references, because the objects may be gone by the time they are looked
    // at.
    engine::Weak<GameObject> wb(b);
    // a destroys itself and b within one Update; b destroys a again from OnDestroy.
    ra.onUpdate = [&](Recorder& self) {
        engine.Destroy(self.gameObject());
        engine.Destroy(b);
        // Asking twice must not bring a second OnDestroy; the counts below check this.
        engine.Destroy(b);
    };
    engine::Weak<GameObject> wa(a);
    rb.onDestroy = [&](Recorder&) {
        // Get gives null once a is gone, so the repeated request is made only while a still
        // exists.
        if (GameObject* g = wa.Get()) {
            engine.Destroy(*g);
        }
    };
    engine.Step(1.0 / 60);
    EXPECT_FALSE(wb);
    EXPECT_EQ(engine.Find("a"), nullptr);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "a.OnDestroy"), 1);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "b.OnDestroy"), 1);
    // One more frame shows that the repeated requests left nothing behind that breaks a later
    // step.
    engine.Step(1.0 / 60);
}

// The requester destroys itself in the same frame it asks: the doomed object still goes, a second later.
TEST_F(LifecycleTest, DelayedDestroyBelongsToTheDoomedObjectNotToWhoAsked) {
    GameObject& asker = engine.CreateObject("asker");
    GameObject& doomed = engine.CreateObject("doomed");
    Recorder& ra = Make(asker);
    Recorder& rd = Make(doomed);
    engine::Weak<GameObject> wd(doomed);
    engine::Weak<Component> wr(rd);
    engine.Step(1.0 / 60);
    ra.onUpdate = [&](Recorder& self) {
        engine.Destroy(doomed, 1.0);
        engine.Destroy(self.gameObject());
        self.onUpdate = nullptr;
    };
    engine.Step(1.0 / 60);
    EXPECT_EQ(engine.Find("asker"), nullptr);
    doomed.SetActive(false);  // inactive objects still go when their time comes
    // The delay starts in the frame that asked, and that frame does not count towards it: after 59
    // more frames 59/60 s have passed and the object is still there, and the 60th completes the
    // second.
    engine.StepFrames(59);
    EXPECT_TRUE(wd);
    engine.Step(1.0 / 60);
    EXPECT_FALSE(wd);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "doomed.OnDestroy"), 1);
}

// Each case asks between frames, then checks both sides of the limit: alive after frames - 1
// steps, gone after one more. At half speed a step counts 1/120 s, so 0.5 s takes 60 steps instead
// of 30.
TEST_F(LifecycleTest, DelayedDestroyCountsScaledTimeAndKeepsTheEarlierTime) {
    struct Case {
        const char* name;
        double first, second;  // seconds asked, one after the other (negative: not asked)
        float timeScale;
        int frames;  // frames of 1/60 s until it is gone
    };
    const Case cases[] = {
        {"now", 0, -1, 1, 1},
        {"half a second", 0.5, -1, 1, 30},
        {"the earlier wins", 2, 0.5, 1, 30},
        {"a later ask changes nothing", 0.5, 2, 1, 30},
        {"at half speed", 0.5, -1, 0.5f, 60},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject& g = engine.CreateObject("g");
        engine::Weak<GameObject> w(g);
        // The cases share one engine, so each sets its own scale rather than inheriting the last
        // one.
        engine.SetTimeScale(c.timeScale);
        engine.Destroy(g, c.first);
        if (c.second >= 0) {
            engine.Destroy(g, c.second);
        }
        // For an immediate destroy this is zero steps: the object must outlast the call itself and
        // go in the first frame.
        engine.StepFrames(c.frames - 1);
        EXPECT_TRUE(w);
        engine.Step(1.0 / 60);
        EXPECT_FALSE(w);
    }
    // Paused, nothing is due.
    GameObject& g = engine.CreateObject("g");
    engine::Weak<GameObject> w(g);
    engine.SetTimeScale(0);
    engine.Destroy(g, 0.1);
    // Ten seconds of steps at scale 0 add nothing to the delay. Back at normal speed the full 0.1
    // s is still to run, which is 6 frames.
    engine.StepFrames(600);
    EXPECT_TRUE(w);
    engine.SetTimeScale(1);
    engine.StepFrames(6);
    EXPECT_FALSE(w);
}

TEST_F(LifecycleTest, DelayedDestroyOfAComponentLeavesItsObject) {
    GameObject& g = engine.CreateObject("g");
    Recorder& r = Make(g);
    engine::Weak<Component> wr(r);
    engine.Destroy(r, 0.25);
    // 0.25 s at 60 frames a second is 15 frames.
    engine.StepFrames(15);
    EXPECT_FALSE(wr);
    EXPECT_NE(engine.Find("g"), nullptr);
}

// A scene reloaded at once takes the old objects' timers with it: nothing of the new scene goes.
TEST_F(LifecycleTest, DelayedDestroyDoesNotOutliveADirectSceneReload) {
    engine.RegisterScene("S", [](engine::Scene& s) { s.CreateObject("star"); });
    engine.LoadSceneNow("S");
    // Due after 30 frames, but the scene is reloaded after the first, while the timer is still
    // pending.
    engine.Destroy(*engine.Find("star"), 0.5);
    engine.Step(1.0 / 60);
    engine.ReloadActiveScene();
    engine.Step(1.0 / 60);
    GameObject* fresh = engine.Find("star");
    ASSERT_NE(fresh, nullptr);
    engine::Weak<GameObject> w(fresh);
    // Two seconds, well past the old due time. The new object has the same name as the old one, so
    // a timer tied to the name would take it.
    engine.StepFrames(120);
    EXPECT_TRUE(w);
}

TEST_F(LifecycleTest, ObjectsCreatedDuringUpdateStartNextFrame) {
    GameObject& a = engine.CreateObject("a");
    Recorder& ra = Make(a);
    // The callback runs again in the second frame; without this flag it would spawn another
    // object.
    bool spawned = false;
    ra.onUpdate = [&](Recorder&) {
        if (!spawned) {
            spawned = true;
            Make(engine.CreateObject("n"));
        }
    };
    engine.Step(1.0 / 60);
    // The new object wakes within the frame but gets neither Update nor LateUpdate in it, so the
    // last entry is still a's.
    EXPECT_EQ(journal.back(), "a.LateUpdate");
    EXPECT_NE(std::find(journal.begin(), journal.end(), "n.Awake"), journal.end());
    EXPECT_EQ(std::find(journal.begin(), journal.end(), "n.Update"), journal.end());
    journal.clear();
    engine.Step(1.0 / 60);
    // The newcomer's Start comes ahead of a's Update in the next frame.
    EXPECT_EQ(journal[0], "n.Start");
}

TEST_F(LifecycleTest, AFailingHookIsLoggedAndOthersRunOn) {
    engine::LogCapture log;
    Recorder& ra = Make(engine.CreateObject("a"));
    Make(engine.CreateObject("b"));
    // Thrown after Update was noted. The exception must stop at this hook, so that b, created
    // later, still gets its Update.
    ra.onUpdate = [](Recorder&) { throw std::runtime_error("boom"); };
    engine.Step(1.0 / 60);
    EXPECT_TRUE(log.Contains("boom"));
    EXPECT_NE(std::find(journal.begin(), journal.end(), "b.Update"), journal.end());
}

TEST_F(LifecycleTest, DisabledComponentGetsNoUpdateButKeepsItsObject) {
    Recorder& r = Make(engine.CreateObject("a"));
    // Lets the component start first, so that a pending Start cannot blur what disabling does.
    engine.Step(1.0 / 60);
    r.SetEnabled(false);
    EXPECT_EQ(journal.back(), "a.OnDisable");
    journal.clear();
    engine.Step(1.0 / 60);
    EXPECT_TRUE(journal.empty());
    r.SetEnabled(true);
    EXPECT_EQ(journal.back(), "a.OnEnable");
}

}  // namespace

namespace {

// A component that is already awake is switched on while a build is open. The batch holds OnEnable
// back until its scope closes, and the component does not count as enabled before then.
TEST(LifecycleBatch, EnablingAWokenComponentInsideABuildEnablesItWhenTheBuildEnds) {
    std::vector<std::string> journal;
    engine::Engine e;
    Recorder& r = e.CreateObject("a").AddComponent<Recorder>(journal);
    r.SetEnabled(false);
    journal.clear();
    {
        engine::Engine::BuildBatch batch(e);
        r.SetEnabled(true);
        EXPECT_FALSE(r.isActiveAndEnabled());
    }
    EXPECT_TRUE(r.isActiveAndEnabled());
    // Exactly one entry: waking is not repeated when the batch ends.
    EXPECT_EQ(journal, std::vector<std::string>{"a.OnEnable"});
}

}  // namespace
