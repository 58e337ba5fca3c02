/*
 * Plays whole headless runs of the app against a temporary folder and checks what they leave
 * behind: exit code, frame count, log, store, recording and pictures. A test fills in run options,
 * may write a scenario file, then calls the fixture's runner, which registers three small scenes
 * and blocks until the run is over. A component in the default scene copies what it sees into a
 * record owned by the fixture, since the engine is gone by the time the expectations run. That
 * record carries over between runs of one test, so tests that loop over cases reset it first.
 */
#include "engine/app/App.h"

#include "engine/anim/FigureSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/KeyValueStore.h"
#include "engine/core/Log.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/UISystem.h"
#include "tests/engine/data/TempDir.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>

namespace engine {
namespace {

namespace fs = std::filesystem;

/// What a run's scene saw, kept outside the engine, which dies with the run.
struct Seen {
    // Counts frames only while a scene with a Probe plays; it stays 0 for "Other" and "Art"
    // however many frames they run.
    int updates = 0;
    std::string lang;
    float firstRandom = -1;
    fs::path assetDir;
    // Read before the probe writes the key, so it tells whether an earlier run left it in the
    // store.
    bool storeHadKey = false;
    // Set by a test before the run, not observed by it. The default -1 never matches, because the
    // count it is compared with is at least 1.
    int quitAtFrame = -1;
    bool hadSubsystems = false;
};

class Probe : public Component {
public:
    explicit Probe(Seen& seen) : seen_(seen) {}

protected:
    void Start() override {
        seen_.lang = engine().language();
        seen_.firstRandom = engine().random().Value();
        seen_.assetDir = engine().assetDir();
        // Must come before the SetInt below; the other way round, the key would be found even in a
        // new store.
        seen_.storeHadKey = engine().store().HasKey("Kept");
        seen_.hadSubsystems = Renderer::Current() != nullptr && FigureSystem::Current() != nullptr &&
                              UISystem::Current() != nullptr;
        engine().store().SetInt("Kept", 1);
    }
    void Update() override {
        // Counted before the comparison, so quitAtFrame = 3 asks to quit during the third update.
        ++seen_.updates;
        if (seen_.updates == seen_.quitAtFrame) {
            App::RequestQuit();
        }
    }

private:
    Seen& seen_;
};

class AppTest : public ::testing::Test {
protected:
    // The data folder is only named here, not made, which leaves its creation to the run.
    // GoogleTest builds a new fixture for each test, so no test finds another's store.
    RunOptions Headless() {
        RunOptions o;
        o.headless = true;
        o.dataDir = dir.Path() / "data";
        return o;
    }

    // Returns the exit code once the run is over; the App is a local, so it is destroyed before
    // the caller's checks. Does not reset `seen`: two five-frame runs in a row leave updates at
    // 10, while the fields set in Start hold the latest run's values.
    int Run(RunOptions options, std::string defaultScene = "Probe") {
        App app(
            std::move(options),
            [this](Engine& e) {
                e.RegisterScene("Probe",
                                [this](Scene& s) { s.CreateObject("Probe").AddComponent<Probe>(seen); });
                e.RegisterScene("Other", [](Scene& s) { s.CreateObject("Other"); });
                // Names a texture that does not exist, to give the missing-art check something to
                // find.
                e.RegisterScene("Art", [](Scene& s) {
                    s.CreateObject("Gone").AddComponent<SpriteRenderer>().sprite.texture = "Nowhere/gone";
                });
            },
            std::move(defaultScene));
        return app.Run();
    }

    fs::path Write(const std::string& name, const std::string& text) {
        fs::path p = dir / name;
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // a run opens the file. Writing the same name again replaces the old text.
        std::ofstream(p) << text;
        return p;
    }

    test::TempDir dir;
    Seen seen;
};

TEST_F(AppTest, HeadlessRunKeepsItsDataInTheFolderAndNeverStartsSdl) {
    RunOptions o = Headless();
    o.frames = 5;
    o.lang = "en";
    ASSERT_EQ(Run(o), 0);
    EXPECT_EQ(seen.updates, 5);
    EXPECT_EQ(seen.lang, "en");
    EXPECT_TRUE(seen.hadSubsystems);
    EXPECT_EQ(Renderer::Current(), nullptr);  // gone with the run
    EXPECT_TRUE(fs::exists(dir.Path() / "data" / "store.sqlite"));
    EXPECT_TRUE(fs::exists(dir.Path() / "data" / "happyteeth.log"));
    // With 0 as its argument, SDL_WasInit returns the mask of all initialized subsystems, so 0
    // here means none was started.
    EXPECT_EQ(SDL_WasInit(0), 0u);

    // The store is the file: a second run finds the value.
    ASSERT_EQ(Run(o), 0);
    EXPECT_TRUE(seen.storeHadKey);
}

TEST_F(AppTest, HeadlessRunStopsAfterTheDefaultFrameCount) {
    ASSERT_EQ(Run(Headless()), 0);
    EXPECT_EQ(seen.updates, App::kDefaultHeadlessFrames);
}

TEST_F(AppTest, FreshDataRemovesTheGamesFilesOnly) {
    RunOptions o = Headless();
    o.frames = 1;
    // Leaves a store with the key in it; without this run, a missing key after the fresh-data run
    // would prove nothing.
    ASSERT_EQ(Run(o), 0);
    const fs::path data = dir.Path() / "data";
    std::ofstream(data / "notes.txt") << "mine";
    // A set-aside damaged store counts as one of the game's files and has to go, unlike the notes
    // and the saves folder.
    std::ofstream(data / "store.sqlite.damaged-20260101T000000Z") << "old";
    fs::create_directories(data / "saves");
    o.freshData = true;
    ASSERT_EQ(Run(o), 0);
    EXPECT_FALSE(seen.storeHadKey);
    EXPECT_TRUE(fs::exists(data / "notes.txt"));
    EXPECT_TRUE(fs::exists(data / "saves"));
    EXPECT_FALSE(fs::exists(data / "store.sqlite.damaged-20260101T000000Z"));
    EXPECT_TRUE(fs::exists(data / "store.sqlite"));
}

TEST_F(AppTest, LogGoesToTheNamedFile) {
    RunOptions o = Headless();
    o.frames = 1;
    o.logFile = dir / "run.log";
    ASSERT_EQ(Run(o), 0);
    std::ifstream in(dir / "run.log");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("run ended after 1 frames"), std::string::npos) << text;
    // The named file replaces the default log in the data folder rather than adding a second one.
    EXPECT_FALSE(fs::exists(dir.Path() / "data" / "happyteeth.log"));
}

TEST_F(AppTest, SeedIsOneHeadlessUnlessGiven) {
    for (std::optional<std::uint64_t> seed :
         {std::optional<std::uint64_t>{}, std::optional<std::uint64_t>{7}}) {
        RunOptions o = Headless();
        o.frames = 1;
        o.seed = seed;
        ASSERT_EQ(Run(o), 0);
        // Exact float equality works because both sides are the first draw from the same seed: 1
        // when none is given, otherwise 7. It also requires that nothing draws from the engine's
        // generator before the probe starts.
        EXPECT_EQ(seen.firstRandom, Random(seed.value_or(1)).Value());
    }
}

TEST_F(AppTest, AssetFolderComesFromTheBuildUnlessTheEnvironmentSays) {
    RunOptions o = Headless();
    o.frames = 1;
    // The variable belongs to the whole process and may be set in the caller's shell, so it is
    // cleared before the build's default is checked.
    unsetenv("HT_ASSET_DIR");
    ASSERT_EQ(Run(o), 0);
    EXPECT_EQ(seen.assetDir, fs::path(HT_SOURCE_ASSET_DIR));
    setenv("HT_ASSET_DIR", "/elsewhere/assets", 1);
    ASSERT_EQ(Run(o), 0);
    unsetenv("HT_ASSET_DIR");
    EXPECT_EQ(seen.assetDir, fs::path("/elsewhere/assets"));
}

// Exit 2 means the run was refused before its first frame, 1 that it failed while playing, 0 that
// it passed. So "scene Nowhere" gives 2 on a scenario's first line, but 1 after "frames 1", with
// one update already counted.
TEST_F(AppTest, ExitCodes) {
    struct Case {
        const char* name;
        std::string scenario;  // empty: none
        std::string scene;
        // A cap when there is a scenario: with 10, "frames 100" stops at 10 and the expectation
        // behind it is never reached, so the exit is 0. With "frames 5" and a cap of 5, the
        // expectation still runs and fails.
        std::optional<long long> frames;
        int exit;
        int updates;
    };
    const Case cases[] = {
        {"passing scenario", "frames 3\nexpect scene Probe", "", {}, 0, 3},
        {"leading scene replaces the default", "scene Other\nframes 2\nexpect scene Other", "", {}, 0, 0},
        {"failing expectation", "frames 2\nexpect scene Other\nframes 5", "", {}, 1, 2},
        {"parse error plays nothing", "frames 2\nfly away", "", {}, 2, 0},
        {"unknown scene in a scenario", "frames 1\nscene Nowhere", "", {}, 1, 1},
        {"unknown scene on the scenario's first line", "scene Nowhere\nframes 2", "", {}, 2, 0},
        {"unknown --scene", "", "Nowhere", {}, 2, 0},
        {"--scene picks the first scene", "", "Other", 4, 0, 0},
        {"cut short by --frames", "frames 100\nexpect scene Nowhere", "", 10, 0, 10},
        {"checks after the last allowed frame still run", "frames 5\nexpect scene Nowhere", "", 5, 1, 5},
    };
    for (const Case& c : cases) {
        seen = {};
        RunOptions o = Headless();
        // Left empty, the run starts with Run's default scene, "Probe".
        o.scene = c.scene;
        o.frames = c.frames;
        if (!c.scenario.empty()) {
            o.scenario = Write("case.scn", c.scenario);
        }
        EXPECT_EQ(Run(o), c.exit) << c.name;
        EXPECT_EQ(seen.updates, c.updates) << c.name;
    }
    RunOptions o = Headless();
    o.scenario = dir / "absent.scn";
    EXPECT_EQ(Run(o), 2);
}

TEST_F(AppTest, RecordWritesAScenarioOfTheRun) {
    RunOptions o = Headless();
    // A tap is recorded as a press, one frame, a release and one more frame, so these four lines
    // play 2 + 1 + 1 + 3 = 7 frames. The recording also starts by naming the scene, which this
    // scenario leaves to the default.
    o.scenario = Write("play.scn", "frames 2\ntap screen:10,20\nkey back\nframes 3");
    o.recordFile = dir / "rec.scn";
    ASSERT_EQ(Run(o), 0);
    std::ifstream in(dir / "rec.scn");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The tap's second frame comes before the key.
    EXPECT_NE(
        text.find("scene Probe\nframes 2\npress screen:10,20\nframes 1\nrelease screen:10,20\nframes 1\n"
                  "key back\nframes 3\n"),
        std::string::npos)
        << text;
}

TEST_F(AppTest, RequestQuitEndsTheRunAfterTheFrame) {
    seen.quitAtFrame = 3;
    ASSERT_EQ(Run(Headless()), 0);
    EXPECT_EQ(seen.updates, 3);
}

/// The frame count (the probe's updates) at each screenshot the renderer saves.
class ShotWatch {
public:
    // Recognizes a saved picture by the start of its log line, so it depends on that wording. The
    // sink holds `this` and a reference to `seen`; the destructor removes it before either can
    // dangle.
    explicit ShotWatch(const Seen& seen) {
        sink_ = Log::AddSink([this, &seen](LogLevel, std::string_view text) {
            if (text.starts_with("screenshot: ")) {
                at.push_back(seen.updates);
            }
        });
    }
    ~ShotWatch() { Log::RemoveSink(sink_); }
    std::vector<int> at;

private:
    int sink_ = -1;
};

TEST_F(AppTest, ScreenshotIsAPngOfTheScreenAfterTheFrameAskedFor) {
    struct Case {
        const char* name;
        std::optional<long long> frames;
        // Unset means after the last frame, while 0 means before the first. Without a frame count
        // or a scenario, the frame asked for also ends the run: 30 gives 30 updates. With frames =
        // 10 and a shot at 4, the run still goes on to 10.
        std::optional<long long> atFrame;
        std::string scenario;  // empty: none
        int exit;
        int shotAt;  // updates seen when the shot was saved; -1: no shot
        int updates;
    };
    const Case cases[] = {
        {"after the last frame", 3, {}, "", 0, 3, 3},
        {"after the default frames",
         {},
         {},
         "",
         0,
         int(App::kDefaultHeadlessFrames),
         int(App::kDefaultHeadlessFrames)},
        {"a headless run ends with the frame asked for", {}, 30, "", 0, 30, 30},
        {"within --frames", 10, 4, "", 0, 4, 10},
        {"before the first frame", {}, 0, "", 0, 0, 0},
        {"in a scenario", {}, 2, "frames 6", 0, 2, 6},
        {"after the scenario's end", {}, {}, "frames 6", 0, 6, 6},
        {"a frame the run never reaches", 5, 8, "", 1, -1, 5},
        {"a frame the scenario never reaches", {}, 8, "frames 6", 1, -1, 6},
    };
    for (const Case& c : cases) {
        seen = {};
        RunOptions o = Headless();
        o.frames = c.frames;
        // The "shots" folder is not made by the test, so the run has to create it.
        o.screenshot = dir / "shots" / "frame.png";
        o.screenshotFrame = c.atFrame;
        if (!c.scenario.empty()) {
            o.scenario = Write("shot.scn", c.scenario);
        }
        // All rows share one path; a picture left by the previous row would hide that this one
        // saved none.
        fs::remove(o.screenshot);
        ShotWatch watch(seen);
        EXPECT_EQ(Run(o), c.exit) << c.name;
        EXPECT_EQ(seen.updates, c.updates) << c.name;
        // Comparing the whole list also catches a second shot, not just one at the wrong frame.
        EXPECT_EQ(watch.at, c.shotAt < 0 ? std::vector<int>{} : std::vector<int>{c.shotAt}) << c.name;
        if (c.shotAt < 0) {
            EXPECT_FALSE(fs::exists(o.screenshot)) << c.name;
            continue;
        }
        SDL_Surface* png = IMG_Load(o.screenshot.string().c_str());
        ASSERT_NE(png, nullptr) << c.name << ": " << IMG_GetError();
        EXPECT_EQ(png->w, 1920) << c.name;
        EXPECT_EQ(png->h, 1080) << c.name;
        SDL_FreeSurface(png);
    }
}

// An unwritable --screenshot used to fail the run (exit 1) with an error from the renderer and another
// from the run; a scenario's screenshot gave an error and a warning. Each is now one warning.
TEST_F(AppTest, ScreenshotThatCannotBeWrittenIsOneWarning) {
    // A path below a regular file cannot be created whatever the user's rights, so this fails even
    // for root, where a read-only folder would not.
    std::ofstream(dir / "plain") << "a file, not a folder";
    struct Case {
        const char* name;
        std::string scenario;  // empty: none
        std::filesystem::path screenshot;
        const char* warning;
    };
    const Case cases[] = {
        {"--screenshot", "", dir / "plain" / "shot.png", "shot.png not saved: "},
        {"a scenario's screenshot", "frames 2\nscreenshot shot.png", {}, "shot.scn:2: screenshot "},
    };
    for (const Case& c : cases) {
        seen = {};
        RunOptions o = Headless();
        o.frames = 2;
        o.screenshot = c.screenshot;
        o.shotsDir = dir / "plain";
        if (!c.scenario.empty()) {
            o.scenario = Write("shot.scn", c.scenario);
        }
        LogCapture log;
        EXPECT_EQ(Run(o), 0) << c.name;
        EXPECT_EQ(seen.updates, 2) << c.name;
        std::vector<LogCapture::Line> raised;
        for (const LogCapture::Line& line : log.Lines()) {
            // Errors count too, so a warning accompanied by an error makes two lines and fails the
            // size check below.
            if (line.level >= LogLevel::Warning) {
                raised.push_back(line);
            }
        }
        ASSERT_EQ(raised.size(), 1u) << c.name;
        EXPECT_EQ(raised[0].level, LogLevel::Warning) << c.name;
        EXPECT_NE(raised[0].text.find(c.warning), std::string::npos) << raised[0].text;
    }
}

// Refused runs used to make the data folder (and its log file) first, and --fresh-data emptied it.
TEST_F(AppTest, ARefusedRunMakesAndRemovesNothing) {
    fs::create_directories(dir / "kept");
    std::ofstream(dir / "kept" / "store.sqlite") << "saved progress";
    struct Case {
        const char* name;
        std::string scenario;  // empty: none
        // Used when the scenario text is empty; if both are empty, the run has no scenario.
        fs::path scenarioFile;
        std::string scene;
    };
    const Case cases[] = {
        {"unreadable scenario", "", dir / "absent.scn", ""},
        {"a folder as the scenario", "", dir / "kept", ""},
        {"parse error", "frames 2\nfly away", "", ""},
        {"unknown --scene", "", "", "Nowhere"},
        {"unknown first scene of the scenario", "scene Nowhere\nframes 2", "", ""},
    };
    for (const Case& c : cases) {
        seen = {};
        // One folder must not come into being, the other must keep its store. Fresh data is asked
        // for in both, so a run that cleared the folder before checking its scene and scenario
        // would be caught.
        for (const fs::path& data : {dir / "fresh", dir / "kept"}) {
            RunOptions o = Headless();
            o.dataDir = data;
            o.freshData = true;
            o.scene = c.scene;
            o.scenario = c.scenario.empty() ? c.scenarioFile : Write("refused.scn", c.scenario);
            EXPECT_EQ(Run(o), 2) << c.name;
        }
        EXPECT_EQ(seen.updates, 0) << c.name;
        EXPECT_FALSE(fs::exists(dir / "fresh")) << c.name;
        EXPECT_TRUE(fs::exists(dir / "kept" / "store.sqlite")) << c.name;
        EXPECT_FALSE(fs::exists(dir / "kept" / "happyteeth.log")) << c.name;
    }
}

// A scenario run from the source tree used to leave its pictures in the working folder.
TEST_F(AppTest, ScenarioScreenshotsWithoutAShotsFolderGoToTheDataFolder) {
    // No shotsDir is set, which is what selects the "screenshots" folder inside the data folder.
    RunOptions o = Headless();
    o.scenario = Write("shots.scn", "frames 1\nscreenshot probe.png");
    ASSERT_EQ(Run(o), 0);
    EXPECT_TRUE(fs::exists(dir / "data" / "screenshots" / "probe.png"));
    EXPECT_FALSE(fs::exists(fs::current_path() / "probe.png"));
}

TEST_F(AppTest, ScenarioScreenshotsAndArtChecksUseTheRenderer) {
    RunOptions o = Headless();
    o.shotsDir = dir / "shots";
    o.scenario = Write("art.scn", "frames 1\nscreenshot probe.png\nexpect no-missing-art");
    ASSERT_EQ(Run(o), 0);
    SDL_Surface* png = IMG_Load((dir / "shots" / "probe.png").string().c_str());
    ASSERT_NE(png, nullptr) << IMG_GetError();
    EXPECT_EQ(png->w, 1920);
    SDL_FreeSurface(png);

    // Created after the first run so that it captures the second one's lines only.
    LogCapture log;
    o.scenario = Write("art.scn", "scene Art\nframes 1\nexpect no-missing-art\nframes 5");
    EXPECT_EQ(Run(o), 1);
    EXPECT_TRUE(
        log.Contains("art.scn:3: expected no missing art, 1 texture could not be loaded: Nowhere/gone"));
}

}  // namespace
}  // namespace engine
