// Cost of starting a headless run in process, up to its first frame: the engine with its store in a temp
// folder, the subsystems (headless renderer, figures, tweens, UI), a small scene registered and loaded, one
// frame stepped, and everything torn down again. Beside it the bare floor: a plain SDL program that starts
// what that run needs underneath (SDL_image and SDL_ttf, a software renderer on an image of the screen's
// size, the font file the renderer chose, the same SQLite file) and tears it down.
//
// Own main (in place of BENCHMARK_MAIN) so that the ratio to the floor is printed at the end.

#include <benchmark/benchmark.h>

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/app/Subsystems.h"
#include "engine/core/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/data/SqliteStore.h"

namespace {

namespace fs = std::filesystem;
using namespace engine;

constexpr int kFontSize = 16;  // the size the renderer opens its font at

/// The folder of the store, shared by both benchmarks, removed at the end.
struct StoreFolder {
    StoreFolder() : dir(fs::temp_directory_path() / ("ht-bench-startup-" + std::to_string(::getpid()))) {
        fs::create_directories(dir);
    }
    ~StoreFolder() {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    fs::path file() const { return dir / "store.sqlite"; }
    fs::path dir;
};

StoreFolder& Store() {
    static StoreFolder folder;
    return folder;
}

/// What the engine's run found on the way, for the floor to open the same.
struct Found {
    fs::path font;
    int screenW = 0;
    int screenH = 0;
};

Found& Chosen() {
    static Found found;
    return found;
}

/// Keeps the log off the terminal: its lines would cost more than the run they describe.
struct QuietLog {
    QuietLog() { Log::SetStderr(false); }
    ~QuietLog() { Log::SetStderr(true); }
};

void StartToFirstFrame() {
    EngineConfig config;
    config.assetDir = HT_SOURCE_ASSET_DIR;
    Engine engine(std::move(config));
    engine.SetStore(SqliteStore::Open(Store().file()));
    Subsystems systems(engine);
    engine.RegisterScene("Small", [](Scene& s) {
        GameObject& cam = s.CreateObject("Main Camera");
        cam.SetTag("MainCamera");
        cam.transform().SetPosition({0, 0, -10});
        cam.AddComponent<Camera>();
        s.CreateObject("Thing");
    });
    engine.LoadSceneNow("Small");
    engine.Step(1.0 / 60);
    if (Chosen().font.empty()) {
        Chosen() = {systems.renderer().font().path, engine.screen().width(), engine.screen().height()};
    }
}

void BM_StartToFirstHeadlessFrame(benchmark::State& state) {
    QuietLog quiet;
    StartToFirstFrame();  // creates the store file and finds the font
    for (auto _ : state) {
        StartToFirstFrame();
    }
}
BENCHMARK(BM_StartToFirstHeadlessFrame)->Unit(benchmark::kMillisecond);

void BM_BareFloorSdlStart(benchmark::State& state) {
    const Found& found = Chosen();
    if (found.font.empty()) {
        state.SkipWithError("run BM_StartToFirstHeadlessFrame first: it finds the font");
        return;
    }
    const std::string store = Store().file().string();
    const std::string font = found.font.string();
    for (auto _ : state) {
        IMG_Init(IMG_INIT_PNG);
        TTF_Init();
        SDL_Surface* surface =
            SDL_CreateRGBSurfaceWithFormat(0, found.screenW, found.screenH, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
        TTF_Font* f = TTF_OpenFont(font.c_str(), kFontSize);
        sqlite3* db = nullptr;
        sqlite3_open_v2(store.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        // Opening alone reads nothing; reading the schema opens the file for real.
        sqlite3_exec(db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
        benchmark::DoNotOptimize(f);
        sqlite3_close(db);
        TTF_CloseFont(f);
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
        TTF_Quit();
        IMG_Quit();
    }
}
BENCHMARK(BM_BareFloorSdlStart)->Unit(benchmark::kMillisecond);

class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        // The median of the repetitions where there are several, else the single run.
        for (const Run& run : runs) {
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            const bool single = run.run_type == Run::RT_Iteration && run.repetitions <= 1;
            if (median || single) {
                seconds[run.run_name.function_name] = run.GetAdjustedRealTime();
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> seconds;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const auto engine = reporter.seconds.find("BM_StartToFirstHeadlessFrame");
    const auto floor = reporter.seconds.find("BM_BareFloorSdlStart");
    if (engine != reporter.seconds.end() && floor != reporter.seconds.end() && floor->second > 0) {
        std::printf("start to first headless frame / bare floor: %.3fx (aim: at most 1.5x)\n",
                    engine->second / floor->second);
    }
    benchmark::Shutdown();
    return 0;
}
