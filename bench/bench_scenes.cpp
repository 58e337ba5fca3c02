// Every scene of the game, played in process and headless on virtual time, drawing every frame as a window
// does: the first frame after its load (through the loading screen, as the game goes there), with the art
// cache cold and warm, and the heap allocations of its steady frames once it has settled into its idle
// state.
//
// The art cache is a folder of this run's own (the cold figure starts from an empty one, the warm one from
// what the cold run left), so the player's own cache is never read nor written.
//
// HT_BENCH_ALLOC_TRACE=1 prints the call stack of every allocation in a steady frame to standard error
// (resolve the offsets with addr2line -f -C -e bench_scenes).
//
// Own main (in place of BENCHMARK_MAIN) so that the worst scenes are printed at the end against the aims:
// the first frame within 16 ms, and no allocation in a steady frame.

#include <benchmark/benchmark.h>

#include <execinfo.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/GameHostSettings.h"
#include "bench/AllocationCounter.h"
#include "engine/app/Subsystems.h"
#include "engine/core/Engine.h"
#include "engine/core/KeyValueStore.h"
#include "engine/core/Log.h"
#include "engine/host/DesktopHost.h"
#include "game/core/MessageCenter.h"
#include "game/hints/StepDiagram.h"
#include "game/levels/colourblock/ColorBlockManager.h"
#include "game/localisation/LanguageLocalization.h"
#include "game/localisation/LanguageMgr.h"
#include "game/minigames/ninja/NinjaScrollRect.h"
#include "game/minigames/ninja/NinjaTips.h"
#include "game/minigames/ninja/NinjaUI.h"
#include "game/minigames/shotgame/ShotGameBasketball.h"
#include "game/services/WatchVideoContinue.h"
#include "game/shell/LevelManager.h"
#include "game/shell/SceneMgr.h"
#include "game/shell/UICartoonMgr.h"
#include "scenes/Scenes.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr double kFrame = 1.0 / 60;
constexpr int kSteadyFrames = 300;
constexpr int kLoadLimitFrames = 600;  // the loading screen stays about 101 frames

constexpr const char* kLoading = "SceneLoading";

struct SceneCase {
    const char* scene;
    /// Virtual seconds after the first frame until the scene waits for the player: its intro voices,
    /// tweens and step diagrams are over, and what goes on now repeats.
    double settleSeconds;
    int steadyFrames = kSteadyFrames;
};

// Every scene a player reaches. The loading screen is measured on its way to level selection, its steady
// frames while it waits to let the level in.
const SceneCase kScenes[] = {
    {"游戏入口", 20}, {"关卡选择", 20},   {"食物健康", 30},    {"刷牙游戏", 30},
    {"色块游戏", 30}, {"牙医游戏", 30},   {"牙齿美容", 30},    {"投篮游戏", 20},
    {"ShotGame", 20}, {"忍者小游戏", 20}, {kLoading, 0.8, 40},
};

/// The run's statics as a new process has them.
void NewRun() {
    UICartoonMgr::_isPlayCartoon = false;
    LevelManager::Levebool = true;
    LanguageMgr::_isFirstTimeSetLanguage = true;
    LanguageLocalization::IsChinese = false;
    StepDiagram::stepdiagrambool = false;
    StepDiagram::inputbool = false;
    ColorBlockManager::gamebool = true;
    WatchVideoContinue::IsWatchVideo = false;
    ShotGameBasketball::_isSentryball = false;
    NinjaTips::TipsBool = true;
    NinjaUI::Tips1 = true;
    NinjaUI::Tips2 = true;
    NinjaScrollRect::CurrentPos.reset();
    NinjaScrollRect::Pages = 0;
    SceneMgr::Instance().SceneName.reset();
    MessageCenter::ClearMsgListener();
}

engine::EngineConfig Config() {
    engine::EngineConfig config;
    config.assetDir = HT_SOURCE_ASSET_DIR;
    config.virtualWallClock = true;
    return config;
}

/// A headless run set up as the app sets up its own, started on the game's first scene, drawing every
/// frame.
class GameRun {
public:
    explicit GameRun(const fs::path& artCache) : engine_(Config()), systems_(engine_) {
        NewRun();
        systems_.renderer().SetDrawEveryFrame(true);
        systems_.renderer().SetArtCache(artCache);
        engine_.SetStore(engine::KeyValueStore::OpenInMemory());
        host_ = std::make_unique<engine::DesktopHost>(engine_, GameHostSettings());
        RegisterAllScenes(engine_);
        engine_.LoadSceneNow(kFirstScene);
        engine_.Step(kFrame);
    }
    ~GameRun() {
        MessageCenter::ClearMsgListener();
        host_.reset();
    }
    GameRun(const GameRun&) = delete;
    GameRun& operator=(const GameRun&) = delete;

    /// Goes to `scene` through the loading screen; false when it never arrives. `buildSeconds` gets the
    /// wall time of the frame that ends with building it.
    bool GoTo(const std::string& scene, double* buildSeconds) {
        const bool loadingScreen = scene == kLoading;
        SceneMgr::Instance().LoadNextScene(loadingScreen ? "关卡选择" : scene);
        if (loadingScreen) {
            *buildSeconds = TimedFrame();
            return engine_.activeSceneName() == kLoading;
        }
        if (!StepUntil(kLoading)) {
            return false;
        }
        for (int i = 0; i < kLoadLimitFrames; ++i) {
            const double s = TimedFrame();
            if (engine_.activeSceneName() == scene) {
                *buildSeconds = s;
                return true;
            }
        }
        return false;
    }

    /// Wall seconds of one frame, drawing included.
    double TimedFrame() {
        const auto t0 = Clock::now();
        engine_.Step(kFrame);
        return std::chrono::duration<double>(Clock::now() - t0).count();
    }

    void Seconds(double s) { engine_.StepFrames(static_cast<int>(s * 60 + 0.5), kFrame); }
    engine::Engine& engine() { return engine_; }

private:
    bool StepUntil(const std::string& scene) {
        for (int i = 0; i < kLoadLimitFrames && engine_.activeSceneName() != scene; ++i) {
            engine_.Step(kFrame);
        }
        return engine_.activeSceneName() == scene;
    }

    engine::Engine engine_;
    engine::Subsystems systems_;
    std::unique_ptr<engine::DesktopHost> host_;
};

/// A folder of this benchmark's own under the temp folder, removed at the end.
struct Folder {
    Folder() : dir(fs::temp_directory_path() / ("ht-bench-scenes-" + std::to_string(::getpid()))) {
        fs::create_directories(dir);
    }
    ~Folder() {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    fs::path dir;
};

Folder& Work() {
    static Folder folder;
    return folder;
}

/// Prints the stack of an allocation; allocations made while printing are not followed.
void TraceAllocation(std::size_t size) {
    static thread_local bool inside = false;
    if (inside) {
        return;
    }
    inside = true;
    void* frames[24];
    const int n = ::backtrace(frames, 24);
    char line[64];
    const int len = std::snprintf(line, sizeof line, "-- allocation of %zu bytes\n", size);
    (void)!::write(2, line, static_cast<size_t>(len));
    ::backtrace_symbols_fd(frames + 2, n - 2, 2);
    inside = false;
}

struct QuietLog {
    QuietLog() { engine::Log::SetStderr(false); }
    ~QuietLog() { engine::Log::SetStderr(true); }
};

struct Figures {
    double coldMs = 0;
    double warmMs = 0;
    double buildMs = 0;  // the loading screen's last frame, which builds the scene
    double allocsPerFrame = 0;
    int allocatingFrames = 0;
    long maxAllocsInAFrame = 0;
    double steadyMs = 0;
};

/// Wall ms of the first frame of the scene in a new run whose art cache is `cache`; negative when it
/// never arrives. `keep` takes the run on.
double FirstFrameMs(const SceneCase& c, const fs::path& cache, double* buildMs,
                    std::unique_ptr<GameRun>* keep = nullptr) {
    auto run = std::make_unique<GameRun>(cache);
    double build = 0;
    if (!run->GoTo(c.scene, &build)) {
        return -1;
    }
    const double first = run->TimedFrame();
    if (buildMs != nullptr) {
        *buildMs = build * 1e3;
    }
    if (keep != nullptr) {
        *keep = std::move(run);
    } else {
        // As a player's visit does: long enough for the renderer to note the art the scene showed.
        run->Seconds(3);
    }
    return first * 1e3;
}

void BM_Scene(benchmark::State& state, const SceneCase& c, int index) {
    QuietLog quiet;
    Figures f;
    for (auto _ : state) {
        const fs::path cache = Work().dir / ("cache-" + std::to_string(index));
        std::error_code ec;
        fs::remove_all(cache, ec);
        f.coldMs = FirstFrameMs(c, cache, nullptr);
        // Warm: the median of three new runs on the cache the cold run filled; the last one plays on.
        std::vector<double> warm;
        std::unique_ptr<GameRun> run;
        for (int i = 0; i < 3; ++i) {
            warm.push_back(FirstFrameMs(c, cache, &f.buildMs, i == 2 ? &run : nullptr));
        }
        std::sort(warm.begin(), warm.end());
        f.warmMs = warm[1];
        if (f.coldMs < 0 || !run) {
            state.SkipWithError("the scene never arrived");
            return;
        }
        state.SetIterationTime(f.warmMs / 1e3);

        run->Seconds(c.settleSeconds);
        if (run->engine().activeSceneName() != c.scene) {
            state.SkipWithError("the scene left while settling");
            return;
        }
        long total = 0;
        double wall = 0;
        for (int i = 0; i < c.steadyFrames; ++i) {
            bench::gAllocations = 0;
            if (bench::gOnAllocation != nullptr) {
                std::fprintf(stderr, "== %s, steady frame %d\n", c.scene, i);
            }
            bench::gCountAllocations = true;
            wall += run->TimedFrame();
            bench::gCountAllocations = false;
            const long n = bench::gAllocations.load();
            total += n;
            f.allocatingFrames += n > 0 ? 1 : 0;
            f.maxAllocsInAFrame = std::max(f.maxAllocsInAFrame, n);
        }
        f.allocsPerFrame = static_cast<double>(total) / c.steadyFrames;
        f.steadyMs = wall * 1e3 / c.steadyFrames;
        run.reset();
    }
    state.counters["first_warm_ms"] = f.warmMs;
    state.counters["first_cold_ms"] = f.coldMs;
    state.counters["build_ms"] = f.buildMs;
    state.counters["allocs/frame"] = f.allocsPerFrame;
    state.counters["allocating_frames"] = f.allocatingFrames;
    state.counters["max_allocs/frame"] = static_cast<double>(f.maxAllocsInAFrame);
    state.counters["steady_ms"] = f.steadyMs;
}

/// One line per scene, then the worst ones; the file reporter (--benchmark_out) keeps every counter.
class WorstReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.error_occurred || run.run_type != Run::RT_Iteration) {
                continue;
            }
            const std::string name = run.run_name.function_name;
            auto value = [&run](const char* counter) {
                const auto it = run.counters.find(counter);
                return it != run.counters.end() ? it->second.value : 0.0;
            };
            std::printf(
                "%-24s first frame %7.2f ms warm %7.2f ms cold (built in %6.2f ms); steady %6.2f ms, "
                "%.2f allocations a frame (%d of the frames, at most %.0f)\n",
                name.c_str(), value("first_warm_ms"), value("first_cold_ms"), value("build_ms"),
                value("steady_ms"), value("allocs/frame"), static_cast<int>(value("allocating_frames")),
                value("max_allocs/frame"));
            Take(run, "first_warm_ms", name, worstWarm, worstWarmScene);
            Take(run, "first_cold_ms", name, worstCold, worstColdScene);
            Take(run, "allocs/frame", name, worstAllocs, worstAllocsScene);
        }
    }
    double worstWarm = -1, worstCold = -1, worstAllocs = -1;
    std::string worstWarmScene, worstColdScene, worstAllocsScene;

private:
    static void Take(const Run& run, const char* counter, const std::string& name, double& worst,
                     std::string& scene) {
        const auto it = run.counters.find(counter);
        if (it != run.counters.end() && it->second.value > worst) {
            worst = it->second.value;
            scene = name;
        }
    }
};

}  // namespace

int main(int argc, char** argv) {
    for (size_t i = 0; i < std::size(kScenes); ++i) {
        const SceneCase& c = kScenes[i];
        benchmark::RegisterBenchmark((std::string("BM_Scene/") + c.scene).c_str(),
                                     [&c, i](benchmark::State& s) { BM_Scene(s, c, static_cast<int>(i)); })
            ->Iterations(1)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
    }
    if (const char* trace = std::getenv("HT_BENCH_ALLOC_TRACE"); trace != nullptr && *trace == '1') {
        void* warm[1];
        ::backtrace(warm, 1);  // loads what backtrace needs before any frame is counted
        bench::gOnAllocation = TraceAllocation;
    }
    benchmark::Initialize(&argc, argv);
    WorstReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    if (reporter.worstWarm >= 0) {
        std::printf("worst first frame, warm art cache: %.2f ms (%s; aim: at most 16 ms)\n",
                    reporter.worstWarm, reporter.worstWarmScene.c_str());
        std::printf("worst first frame, cold art cache: %.2f ms (%s)\n", reporter.worstCold,
                    reporter.worstColdScene.c_str());
        std::printf("worst steady frame allocations: %.2f per frame (%s; aim: 0)\n", reporter.worstAllocs,
                    reporter.worstAllocsScene.c_str());
    }
    benchmark::Shutdown();
    return 0;
}
