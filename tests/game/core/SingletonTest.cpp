/*
 * Checks three singleton bases: one whose instance is found in the scene or made there, one whose
 * instance is made on a persistent object, and one shared between plain threads. Small classes
 * derived from each base are the subjects, and the fixture gives a test its own engine with an
 * empty scene loaded. Loads asked for with LoadScene and destruction requests take effect as
 * frames are stepped, so the tests hold weak handles across StepFrames to see which copies
 * survive. Keeper's static counter outlives an engine, so the tests that read it reset it first.
 */
#include "game/core/Singleton.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/core/Engine.h"

namespace {

class Plain : public Singleton<Plain> {
public:
    int configured = 0;
};

class Renamed : public Singleton<Renamed> {
public:
    // Takes the place of the class name, so both SingletonName and the object made by Instance say
    // AudioManager.
    static constexpr const char* kName = "AudioManager";
};

class Removable : public Singleton<Removable> {
public:
    void Remove() { RemoveInstance(); }
};

// Keeps one copy across scenes; counts how many copies went on with their own set-up.
class Keeper : public Singleton<Keeper> {
public:
    // Shared by all copies, so it still counts a copy that has since been destroyed.
    static inline int setUps = 0;
    int configured = 0;
    // Belongs to one copy; a steady count across scene loads shows that the same object kept
    // running.
    int updates = 0;

protected:
    void Awake() override {
        // False means that another copy is already kept and this one is to go. Leaving here keeps
        // a surplus copy out of the set-up, so setUps stays at 1 after a reload.
        if (!KeepOneAcrossScenes()) {
            return;
        }
        ++setUps;
    }
    void Update() override { ++updates; }
};

// Asks for Plain from its own Awake, as a component built into the same scene before it would.
class AsksForPlain : public engine::Component {
public:
    // Remembers which copy Instance gave during Awake, to compare with the one found after the
    // load.
    engine::Weak<Plain> seen;

protected:
    void Awake() override { seen = &Plain::Instance(); }
};

class Service : public SingletonMono<Service> {};

struct Outer {
    struct Inner {};
};
template <class>
struct Box {};

class SingletonTest : public ::testing::Test {
protected:
    SingletonTest() {
        engine.RegisterScene("Empty", [](engine::Scene&) {});
        engine.RegisterScene("Other", [](engine::Scene& s) { s.CreateObject("Prop"); });
        engine.LoadSceneNow("Empty");
    }

    engine::Engine engine;
};

TEST(SingletonNameTest, ObjectIsNamedAfterTheClassUnlessItSaysOtherwise) {
    struct Case {
        std::string_view actual;
        std::string_view expected;
    };
    // For the template only the first four characters are compared, because compilers may spell
    // the argument inside the brackets differently.
    const Case cases[] = {
        {SingletonName<Plain>(), "Plain"},
        {SingletonName<Renamed>(), "AudioManager"},
        {ClassNameOf<Outer::Inner>(), "Inner"},
        {ClassNameOf<Box<Outer>>().substr(0, 4), "Box<"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.actual, c.expected);
    }
}

TEST_F(SingletonTest, InstanceMakesOneObjectPerSceneNamedAfterTheClass) {
    EXPECT_FALSE(Plain::exists());
    Plain& first = Plain::Instance();
    EXPECT_TRUE(Plain::exists());
    EXPECT_EQ(first.gameObject().name(), "Plain");
    EXPECT_FALSE(first.gameObject().scene().persistent());
    EXPECT_EQ(&Plain::Instance(), &first);
    EXPECT_EQ(engine.FindObjectsOfType<Plain>().size(), 1u);
    EXPECT_EQ(Renamed::Instance().gameObject().name(), "AudioManager");

    // Once the scene is replaced, the reference first dangles; only this handle may be asked about
    // the old copy.
    engine::Weak<Plain> old(first);
    // The load is only requested here; the swap happens in the frame stepped next.
    engine.LoadScene("Other");
    engine.StepFrames(1);
    EXPECT_FALSE(old);
    EXPECT_FALSE(Plain::exists());

    // The new copy is not compared with first by address, since the old object is gone and its
    // memory may be reused.
    Plain& second = Plain::Instance();
    EXPECT_TRUE(Plain::exists());
    EXPECT_EQ(second.gameObject().name(), "Plain");
    EXPECT_EQ(engine.FindObjectsOfType<Plain>().size(), 1u);
}

TEST_F(SingletonTest, InstanceFindsTheCopyPlacedInTheScene) {
    // The asker is built first, so it asks while the placed copy has not woken yet.
    engine.RegisterScene("WithPlain", [](engine::Scene& s) {
        s.CreateObject("Asker").AddComponent<AsksForPlain>();
        // The 7 tells this copy from one that Instance would make, whose configured is 0.
        s.CreateObject("Holder").AddComponent<Plain>().configured = 7;
    });
    engine.LoadSceneNow("WithPlain");

    Plain& found = Plain::Instance();
    EXPECT_EQ(found.gameObject().name(), "Holder");
    EXPECT_EQ(found.configured, 7);
    EXPECT_EQ(engine.FindObjectsOfType<Plain>().size(), 1u);
    EXPECT_EQ(engine.Find("Asker")->GetComponent<AsksForPlain>()->seen.Get(), &found);
}

TEST_F(SingletonTest, RemoveInstanceForgetsAtOnceAndDestroysAtEndOfFrame) {
    Removable& r = Removable::Instance();
    engine::Weak<Removable> handle(r);
    // The two effects come at different times: exists() turns false at once, while the object
    // lives on until the frame ends, so the handle still holds.
    r.Remove();
    EXPECT_FALSE(Removable::exists());
    EXPECT_TRUE(handle);
    engine.StepFrames(1);
    EXPECT_FALSE(handle);
    EXPECT_TRUE(engine.FindObjectsOfType<Removable>().empty());
}

TEST_F(SingletonTest, KeepOneAcrossScenesKeepsTheFirstCopyAndDropsLaterOnes) {
    Keeper::setUps = 0;
    engine.RegisterScene("Level", [](engine::Scene& s) {
        s.CreateObject("KeeperHost").AddComponent<Keeper>().configured = 7;
        s.CreateObject("Prop");
    });
    engine.LoadSceneNow("Level");
    Keeper& first = Keeper::Instance();
    engine::Weak<Keeper> firstHandle(first);
    EXPECT_EQ(first.gameObject().name(), "KeeperHost");
    EXPECT_EQ(first.configured, 7);
    EXPECT_TRUE(first.gameObject().scene().persistent());
    EXPECT_EQ(Keeper::setUps, 1);

    engine.ReloadActiveScene();
    engine.StepFrames(1);  // the reloaded scene is built at the end of this frame; its copy asks to go
    // Three more frames follow, one for the surplus copy to go and two around the next load, so
    // the kept copy must gain exactly three updates.
    const int updatesBefore = first.updates;
    engine.StepFrames(1);  // and goes at the end of this one
    engine.LoadScene("Other");
    engine.StepFrames(2);

    // Stops the test if the kept copy died, because first is read below.
    ASSERT_TRUE(firstHandle);
    EXPECT_EQ(Keeper::setUps, 1);
    EXPECT_EQ(&Keeper::Instance(), &first);
    EXPECT_EQ(engine.FindObjectsOfType<Keeper>().size(), 1u);
    EXPECT_EQ(engine.Find("KeeperHost"), &first.gameObject());
    EXPECT_EQ(first.updates, updatesBefore + 3);
}

TEST_F(SingletonTest, KeepOneAcrossScenesOnAMadeInstanceKeepsIt) {
    Keeper::setUps = 0;
    Keeper& made = Keeper::Instance();
    EXPECT_EQ(made.gameObject().name(), "Keeper");
    EXPECT_TRUE(made.gameObject().scene().persistent());
    // No frame has been stepped yet, so Awake has already run inside Instance.
    EXPECT_EQ(Keeper::setUps, 1);
    engine.StepFrames(1);
    EXPECT_EQ(engine.FindObjectsOfType<Keeper>().size(), 1u);
}

TEST_F(SingletonTest, MonoIsMadeKeptAcrossLoadsNeverSearchedAndMadeAgain) {
    engine.RegisterScene("WithService",
                         [](engine::Scene& s) { s.CreateObject("Placed").AddComponent<Service>(); });
    engine.LoadSceneNow("WithService");

    // A Service already sits on the object named Placed, yet the result is on one named Service:
    // the scene is not searched.
    Service& first = Service::Instance();
    engine::Weak<Service> firstHandle(first);
    EXPECT_EQ(first.gameObject().name(), "Service");
    EXPECT_TRUE(first.gameObject().scene().persistent());
    EXPECT_EQ(&Service::Instance(), &first);

    engine.LoadScene("Other");
    engine.StepFrames(1);
    ASSERT_TRUE(firstHandle);
    EXPECT_EQ(&Service::Instance(), &first);

    // Destroys the object through the engine, not the singleton, so the next Instance call has to
    // notice that its copy is gone.
    engine.Destroy(first.gameObject());
    engine.StepFrames(1);
    EXPECT_FALSE(firstHandle);
    Service& again = Service::Instance();
    EXPECT_EQ(again.gameObject().name(), "Service");
    EXPECT_TRUE(again.gameObject().scene().persistent());
}

class Registry : public SingletonNormal<Registry> {
public:
    Registry() { constructed.fetch_add(1); }
    static inline std::atomic<int> constructed{0};
};

TEST(SingletonNormalTest, FirstUseFromManyThreadsMakesOneInstance) {
    constexpr int kThreads = 8;
    std::vector<Registry*> seen(kThreads, nullptr);
    // Holds the threads in a spin until all have been started, so that their first calls to
    // Instance overlap as much as possible.
    std::atomic<bool> go{false};
    std::vector<std::thread> threads;
    for (int i = 0; i < kThreads; ++i) {
        // The index is captured by value because the loop goes on changing it; each thread then
        // writes only its own slot, which needs no lock.
        threads.emplace_back([&, i] {
            while (!go.load()) {
            }
            seen[i] = &Registry::Instance();
        });
    }
    go.store(true);
    for (auto& t : threads) {
        t.join();
    }
    for (Registry* r : seen) {
        EXPECT_EQ(r, &Registry::Instance());
    }
    EXPECT_EQ(Registry::constructed.load(), 1);
}

}  // namespace
