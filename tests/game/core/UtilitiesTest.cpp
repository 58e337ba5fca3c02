/*
 * Covers small game helpers: tag names, random index orders, JSON configuration loading and the
 * removal of finished particle effects. The random helpers take no engine, yet their results
 * follow the seed of the engine that is alive, so an engine is built before they are called. The
 * JSON tests write files into a temporary asset folder and read them back by a path without
 * extension, through field tables given for two small structs. The particle tests step frames and
 * look the effect up by name to see whether it is still there.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <numeric>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/ParticleSystem.h"
#include "game/core/ConfigManagerByJson.h"
#include "game/core/DestroyFinishedParticles.h"
#include "game/core/IndexRandomNum2.h"
#include "game/core/RandomTheNum.h"
#include "game/core/TagsManager.h"
#include "tests/engine/data/TempDir.h"

namespace {

// Leaves out the upper end: Range(10, 14) gives 10, 11, 12, 13. The upper end must not be below
// the lower one, since a negative difference would turn into a huge size in the cast.
std::vector<int> Range(int from, int to) {
    std::vector<int> v(static_cast<size_t>(to - from));
    std::iota(v.begin(), v.end(), from);
    return v;
}
// Takes a copy, so the caller's vector keeps its random order and can still be stored as one of
// the orders seen.
std::vector<int> Sorted(std::vector<int> v) {
    std::sort(v.begin(), v.end());
    return v;
}

// --- tags -----------------------------------------------------------------------------------------

TEST(TagsManagerTest, TagsAreTheScenesOwn) {
    // Both lists keep the same order, and the spelling must match exactly, including the
    // lower-case "over".
    const std::vector<std::string> tags = {
        TagsManager::TAG_FOOD,      TagsManager::TAG_COLA,       TagsManager::TAG_LOWERWALL,
        TagsManager::TAG_VICTORY,   TagsManager::TAG_OVER,       TagsManager::TAG_LASER,
        TagsManager::TAG_MOUSE,     TagsManager::TAG_TOOTHHOLES, TagsManager::TAG_TOOTHWATER,
        TagsManager::TAG_FILLTOOTH, TagsManager::TAG_BADTEETH,   TagsManager::TAG_DREGS,
        TagsManager::TAG_TRASH,     TagsManager::TAG_BLOTPOINT,  TagsManager::TAG_MOUTHWASH};
    EXPECT_EQ(tags, (std::vector<std::string>{"Food", "Cola", "LowerWall", "Victory", "over", "Laser",
                                              "Mouse", "Toothholes", "Toothwater", "Filltooth", "Badteeth",
                                              "Dregs", "Trash", "Blotpoint", "Mouthwash"}));
    engine::Engine engine;
    engine::GameObject& obj = engine.CreateObject("Crumb");
    obj.SetTag(TagsManager::TAG_DREGS);
    EXPECT_TRUE(obj.CompareTag(TagsManager::TAG_DREGS));
}

// --- random orders --------------------------------------------------------------------------------

class RandomOrderTest : public ::testing::Test {
protected:
    // The fixed seed repeats the same draws on each run, so tests that wait for every order to
    // turn up do not fail now and then by chance.
    engine::Engine engine{engine::EngineConfig{.seed = 11}};
};

TEST_F(RandomOrderTest, GetIndexRandomNumIsAPermutationOfTheRange) {
    struct Case {
        int min, max;
        std::vector<int> values;
    };
    // The upper bound is left out: 0..1 holds only 0, and 3..3 holds nothing. The reversed pair
    // 5..0 still gives five entries, one for each step between the bounds.
    const Case cases[] = {
        {0, 5, Range(0, 5)},     {0, 1, {0}}, {3, 3, {}}, {-2, 3, Range(-2, 3)}, {10, 14, Range(10, 14)},
        {5, 0, {0, 0, 0, 0, 0}},  // max below min: the source stays all zeros
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.min) + ".." + std::to_string(c.max));
        for (int i = 0; i < 20; ++i) {
            EXPECT_EQ(Sorted(IndexRandomNum2::GetIndexRandomNum(c.min, c.max)), c.values);
        }
    }
}

TEST_F(RandomOrderTest, GetIndexRandomNumCanPutAnyValueFirst) {
    std::set<int> firsts;
    std::set<std::vector<int>> orders;
    // Five values have 120 orders, so 2000 draws give each about 17 chances; a fair shuffle would
    // miss one less than once in a hundred thousand runs.
    for (int i = 0; i < 2000; ++i) {
        const std::vector<int> v = IndexRandomNum2::GetIndexRandomNum(0, 5);
        firsts.insert(v.front());
        orders.insert(v);
    }
    EXPECT_EQ(firsts, (std::set<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(orders.size(), 120u);  // every order of five occurs
}

TEST_F(RandomOrderTest, GetRandomDrawsFiveDifferentValues) {
    std::set<std::vector<int>> orders;
    for (int i = 0; i < 2000; ++i) {
        const std::vector<int> v = IndexRandomNum2::GetRandom(5);
        // With an argument of 5 the five values drawn must be 0 to 4, so each result is a full
        // permutation. The assertion ends the test at the first bad draw instead of reporting up
        // to 2000 of them.
        ASSERT_EQ(Sorted(v), Range(0, 5));
        orders.insert(v);
    }
    EXPECT_EQ(orders.size(), 120u);
    for (int i = 0; i < 50; ++i) {
        // The argument is the exclusive upper limit of the values, not their number: 9 still gives
        // five of them, each from 0 to 8.
        const std::vector<int> v = IndexRandomNum2::GetRandom(9);
        ASSERT_EQ(v.size(), 5u);
        EXPECT_EQ(std::set<int>(v.begin(), v.end()).size(), 5u);
        EXPECT_TRUE(std::all_of(v.begin(), v.end(), [](int x) { return x >= 0 && x < 9; }));
    }
}

TEST_F(RandomOrderTest, GetRandomBelowFiveHasNoAnswerAndEndsAtOnce) {
    engine::LogCapture log;
    // Fewer than five candidates cannot give five different numbers. Each of the four calls must
    // return nothing and log one line, which makes the count of 4 below.
    for (int x : {4, 1, 0, -3}) {
        EXPECT_TRUE(IndexRandomNum2::GetRandom(x).empty()) << x;
    }
    EXPECT_EQ(log.Count("five different numbers"), 4u);
}

TEST_F(RandomOrderTest, RandomTheNumShufflesEveryOrder) {
    EXPECT_EQ(RandomTheNum(1), (std::vector<int>{0}));
    EXPECT_TRUE(RandomTheNum(0).empty());
    EXPECT_TRUE(RandomTheNum(-4).empty());
    std::set<std::vector<int>> orders;
    // Four values have 24 orders, so each is expected about 42 times.
    for (int i = 0; i < 1000; ++i) {
        const std::vector<int> v = RandomTheNum(4);
        ASSERT_EQ(Sorted(v), Range(0, 4));
        orders.insert(v);
    }
    EXPECT_EQ(orders.size(), 24u);
}

TEST(RandomOrderSeedTest, TheSameSeedRepeatsTheSameOrders) {
    // Each call builds and drops its own engine, so both start from the same seed. The braces
    // evaluate the three helpers from left to right, so they also draw in the same order both
    // times.
    auto run = [] {
        engine::Engine engine{engine::EngineConfig{.seed = 99}};
        return std::vector<std::vector<int>>{IndexRandomNum2::GetIndexRandomNum(0, 9),
                                             IndexRandomNum2::GetRandom(5), RandomTheNum(9)};
    };
    EXPECT_EQ(run(), run());
}

// --- JSON configuration ---------------------------------------------------------------------------

struct AppNode {
    std::string Name;
    std::string Packname;
};
struct AppList {
    std::vector<AppNode> SpreadUIList;
};

}  // namespace

// A specialisation must stand in a namespace that encloses the template, so the unnamed namespace
// is closed before these two and opened again after them. They must also come before the first use
// of AnalysisJson with these types.
template <>
struct engine::JsonFields<AppNode> {
    // Pairs each JSON key with a member. Keys not listed here, such as Sprite in the test below,
    // are passed over without an error.
    static constexpr auto fields =
        std::make_tuple(engine::Field("Name", &AppNode::Name), engine::Field("Packname", &AppNode::Packname));
};
template <>
struct engine::JsonFields<AppList> {
    static constexpr auto fields = std::make_tuple(engine::Field("SpreadUIList", &AppList::SpreadUIList));
};

namespace {

class ConfigManagerByJsonTest : public ::testing::Test {
protected:
    // Must be declared before engine: members are initialised in this order, and Config() reads
    // the folder's path while the engine is being built.
    engine::test::TempDir assets;
    engine::Engine engine{Config()};
    engine::LogCapture log;

    engine::EngineConfig Config() {
        engine::EngineConfig c;
        c.assetDir = assets.Path();
        return c;
    }
    void Write(const std::string& path, const std::string& text) {
        const std::filesystem::path file = assets / path;
        std::filesystem::create_directories(file.parent_path());
        // The stream is a temporary that closes at the end of the statement, so the text is on
        // disk before a test loads it.
        std::ofstream(file) << text;
    }
};

TEST_F(ConfigManagerByJsonTest, MapsATextResource) {
    Write(
        "Config/Oppo/SpreadUIConfig.json",
        R"({"SpreadUIList": [{"Name": "忍者", "Packname": "com.a.ninja", "Sprite": "ninja"}], "Version": 2})");
    // The path is given without its extension; here it leads to a .json file, and in the next test
    // to a .txt file.
    const std::optional<AppList> list =
        ConfigManagerByJson::AnalysisJson<AppList>("Config/Oppo/SpreadUIConfig");
    ASSERT_TRUE(list.has_value());
    ASSERT_EQ(list->SpreadUIList.size(), 1u);
    EXPECT_EQ(list->SpreadUIList[0].Name, "忍者");
    EXPECT_EQ(list->SpreadUIList[0].Packname, "com.a.ninja");
}

TEST_F(ConfigManagerByJsonTest, TextResourcesMayBeTxt) {
    Write("Config/List.txt", R"({"SpreadUIList": []})");
    EXPECT_TRUE(ConfigManagerByJson::AnalysisJson<AppList>("Config/List").has_value());
}

TEST_F(ConfigManagerByJsonTest, AnEmptyPathWarnsOnceAndYieldsNone) {
    EXPECT_FALSE(ConfigManagerByJson::AnalysisJson<AppList>("").has_value());
    EXPECT_EQ(log.Count("jsonPath IsNullOrEmpty"), 1u);
    for (const auto& line : log.Lines()) {
        if (line.text == "jsonPath IsNullOrEmpty") {
            EXPECT_EQ(line.level, engine::LogLevel::Warning);
        }
    }
}

TEST_F(ConfigManagerByJsonTest, MissingOrMalformedResourcesRaise) {
    // Broken ends in the middle of the array; Wrong is valid JSON but has a number where Name
    // needs a string.
    Write("Config/Broken.json", R"({"SpreadUIList": [)");
    Write("Config/Wrong.json", R"({"SpreadUIList": [{"Name": 5}]})");
    for (const char* path : {"Config/Nowhere", "Config/Broken", "Config/Wrong"}) {
        SCOPED_TRACE(path);
        try {
            (void)ConfigManagerByJson::AnalysisJson<AppList>(path);
            ADD_FAILURE() << "no error";
        } catch (const std::runtime_error& e) {
            // All three causes raise this same message, so the exception alone does not tell them
            // apart; the field at fault is found in the log, as checked after the loop.
            EXPECT_STREQ(e.what(), "JSon解析出错！ConfigManagerByJson/AnalysisJson");
        }
    }
    EXPECT_TRUE(log.Contains("SpreadUIList[0].Name: expected a string"));
}

// --- one-shot particle effects ----------------------------------------------------------------------

class DestroyFinishedParticlesTest : public ::testing::Test {
protected:
    engine::Engine engine;

    // Makes a one-second effect that does not loop. The last particles start near 1 s and live 0.5
    // s, so it is finished at about 1.5 s. With no speed they stay at the emitter, so only moving
    // the object takes them out of view.
    engine::ParticleSystem& Effect(const char* name) {
        engine::GameObject& obj = engine.CreateObject(name);
        auto& ps = obj.AddComponent<engine::ParticleSystem>();
        ps.loop = false;
        ps.duration = 1;
        ps.rate = 20;
        ps.startLifetime = 0.5f;
        ps.startSpeed = 0;
        obj.AddComponent<DestroyFinishedParticles>();
        return ps;
    }
};

TEST_F(DestroyFinishedParticlesTest, RemovesTheEffectOnceItStops) {
    // Gives the effect a camera that sees it, since leaving the view also removes an effect.
    engine.CreateObject("Main Camera")
        .AddComponent<engine::Camera>()
        .transform()
        .SetLocalPosition({0, 0, -10});
    Effect("Sparkle");
    engine.StepFrames(30);
    EXPECT_NE(engine.Find("Sparkle"), nullptr);
    engine.StepFrames(120);  // one cycle of 1 s, then its last particles die out
    EXPECT_EQ(engine.Find("Sparkle"), nullptr);
}

TEST_F(DestroyFinishedParticlesTest, RemovesAStoppedEffectInTheNextFrame) {
    engine::ParticleSystem& ps = Effect("Sparkle");
    engine.StepFrames(5);
    // Ends the effect long before its one-second cycle is over, so removal in the next frame can
    // only come from the stop.
    ps.Stop();
    engine.StepFrames(1);
    EXPECT_EQ(engine.Find("Sparkle"), nullptr);
}

TEST_F(DestroyFinishedParticlesTest, RemovesAnEffectThatLeavesTheView) {
    engine.CreateObject("Main Camera")
        .AddComponent<engine::Camera>()
        .transform()
        .SetLocalPosition({0, 0, -10});
    engine::ParticleSystem& ps = Effect("Sparkle");
    // A looping effect does not finish by itself, which leaves the view as the reason for its
    // removal. In local space the particles move along with the transform.
    ps.loop = true;
    ps.simulationSpace = engine::ParticleSpace::Local;
    engine.StepFrames(10);
    ASSERT_NE(engine.Find("Sparkle"), nullptr);
    ps.transform().SetLocalPosition({100, 0, 0});  // far out of the 10-unit view
    engine.StepFrames(1);
    EXPECT_EQ(engine.Find("Sparkle"), nullptr);
}

TEST_F(DestroyFinishedParticlesTest, WithoutAnEffectTheObjectStays) {
    engine::LogCapture log;
    engine.CreateObject("Plain").AddComponent<DestroyFinishedParticles>();
    engine.StepFrames(10);
    EXPECT_NE(engine.Find("Plain"), nullptr);
    // Ten frames pass but the message comes once, so it is not repeated each frame.
    EXPECT_EQ(log.Count("has no particle effect"), 1u);
}

}  // namespace
