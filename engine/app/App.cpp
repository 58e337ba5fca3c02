#include "engine/app/App.h"
#include "engine/app/SystemLocale.h"

#include "engine/app/FrameTimes.h"
#include "engine/app/InputRecorder.h"
#include "engine/app/ScenarioRunner.h"
#include "engine/app/Subsystems.h"
#include "engine/app/Window.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/data/DataDir.h"
#include "engine/data/SqliteStore.h"
#include "engine/render/RasterDiskCache.h"

#include <SDL.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <optional>
#include <random>
#include <system_error>

namespace engine {
namespace {

namespace fs = std::filesystem;

constexpr const char* kLogFileName = "happyteeth.log";
constexpr const char* kAnalyticsFileName = "analytics.jsonl";
constexpr const char* kStoreFileName = "store.sqlite";
constexpr const char* kShotsFolderName = "screenshots";

App* g_app = nullptr;

/// The files the game itself keeps in its data folder: the store (with its journal and any damaged copy
/// set aside) and the log. `--fresh-data` removes these and nothing else, so pointing it at a folder that
/// holds other things costs nothing of them.
bool IsGameDataFile(const std::string& name) {
    return name == kLogFileName || name == kAnalyticsFileName || name.starts_with(kStoreFileName);
}

void RemoveGameData(const fs::path& dir) {
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) {
        return;
    }
    int removed = 0;
    for (const fs::directory_entry& entry : fs::directory_iterator(dir, ec)) {
        if (IsGameDataFile(entry.path().filename().string()) && !entry.is_directory(ec)) {
            if (fs::remove(entry.path(), ec)) {
                ++removed;
            } else {
                Log::Warning("cannot remove {}: {}", entry.path().string(), ec.message());
            }
        }
    }
    Log::Info("fresh data: removed {} saved files from {}", removed, dir.string());
}

fs::path AssetDir() {
    if (const char* env = std::getenv("HT_ASSET_DIR"); env != nullptr && *env != '\0') {
        return env;
    }
    // An installed game (PREFIX/bin/happyteeth) reads PREFIX/share/happyteeth/assets, wherever PREFIX is.
    std::error_code ec;
    const fs::path self = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        const fs::path installed = self.parent_path().parent_path() / "share" / "happyteeth" / "assets";
        if (fs::is_directory(installed, ec)) {
            return installed;
        }
    }
    return HT_SOURCE_ASSET_DIR;
}

std::string Join(const std::vector<std::string>& names) {
    std::string out;
    for (const std::string& n : names) {
        out += out.empty() ? n : ", " + n;
    }
    return out.empty() ? "none" : out;
}

/// Closes the log file this run opened, whichever way the run ends.
struct LogFileGuard {
    bool open = false;
    ~LogFileGuard() {
        if (open) {
            Log::CloseFile();
            Log::SetStderrMinLevel(LogLevel::Debug);
        }
    }
};

}  // namespace

App::App(RunOptions options, RegisterContent registerContent, std::string defaultScene,
         DesktopHostSettings host)
    : options_(std::move(options)),
      registerContent_(std::move(registerContent)),
      defaultScene_(std::move(defaultScene)),
      host_(std::move(host)) {
    g_app = this;
}

App::~App() {
    if (g_app == this) {
        g_app = nullptr;
    }
}

void App::RequestQuit() {
    if (g_app != nullptr) {
        g_app->quit_ = true;
    }
}

bool App::KnowsFirstScenes(const Scenario* scenario) const {
    // The scenes a run can start in, from a scratch engine with the same content: nothing of the run
    // (data folder, log file, window) exists yet.
    Engine scratch;
    if (registerContent_) {
        registerContent_(scratch);
    }
    const std::string leading = scenario != nullptr ? scenario->LeadingScene() : std::string();
    std::string first = options_.scene;
    if (first.empty() && leading.empty()) {
        first = defaultScene_;
    }
    if (!first.empty() && !scratch.HasScene(first)) {
        Log::Error("unknown scene '{}'{}; known scenes: {}", first,
                   options_.scene.empty() ? "" : " for --scene", Join(scratch.SceneNames()));
        return false;
    }
    if (!leading.empty() && !scratch.HasScene(leading)) {
        Log::Error("scenario {}:{}: unknown scene '{}'; known scenes: {}", scenario->file,
                   scenario->commands.front().line, leading, Join(scratch.SceneNames()));
        return false;
    }
    return true;
}

int App::Run() {
    quit_ = false;
    // A run that is refused (exit 2) makes nothing and changes nothing, so its refusals come first.
    std::optional<Scenario> scenario;
    if (!options_.scenario.empty()) {
        ScenarioParse parsed = LoadScenario(options_.scenario);
        if (!parsed.ok()) {
            Log::Error("scenario {}", parsed.error);
            return 2;
        }
        scenario = std::move(parsed.scenario);
    }
    const bool scripted = scenario.has_value();
    // A person's run starts in the desktop's language; scripted and headless runs keep the game's own
    // default so that they replay alike on every machine. Only this run hears of it: nothing is stored.
    if (options_.lang.empty() && !scripted && !options_.headless) {
        options_.lang = SystemLanguage();
    }
    if (!KnowsFirstScenes(scripted ? &*scenario : nullptr)) {
        return 2;
    }

    const fs::path dataDir = ResolveDataDir(options_.dataDir);
    if (options_.freshData) {
        RemoveGameData(dataDir);
    }
    const bool haveDataDir = EnsureDir(dataDir);
    const fs::path logFile = options_.logFile.empty() ? dataDir / kLogFileName : options_.logFile;
    LogFileGuard logGuard;
    if (haveDataDir || !options_.logFile.empty()) {
        logGuard.open = Log::OpenFile(logFile.string());
    }

    // Scripted and headless runs repeat exactly: a fixed seed, a driven wall clock, frames of 1/60 s.
    std::uint64_t seed = 1;
    auto makeEngine = [this, scripted, &seed](bool headless) {
        EngineConfig config;
        if (options_.seed) {
            config.seed = *options_.seed;
        } else if (!headless && !scripted) {
            std::random_device rd;
            config.seed = (static_cast<std::uint64_t>(rd()) << 32) | rd();
        }
        config.virtualWallClock = headless || scripted;
        config.assetDir = AssetDir();
        config.language = options_.lang;
        seed = config.seed;
        return std::make_unique<Engine>(std::move(config));
    };

    // Windowed unless asked otherwise or there is no display; headless never starts SDL's video at all.
    std::unique_ptr<Engine> ownEngine = makeEngine(options_.headless);
    std::unique_ptr<Subsystems> systems;
    if (!options_.headless) {
        WindowOptions window;
        window.fullscreen = options_.fullscreen;
        window.kind = options_.renderer;
        std::string why;
        systems = Subsystems::Windowed(*ownEngine, window, options_.mute, &why);
        if (!systems) {
            Log::Warning("no video device ({}): running headless", why);
            // That engine was made for a person; a headless run gets its fixed seed and driven clock.
            ownEngine.reset();
            ownEngine = makeEngine(true);
        }
    }
    Engine& engine = *ownEngine;
    if (!systems) {
        systems = std::make_unique<Subsystems>(engine);
    }
    Renderer& renderer = systems->renderer();
    // At most a terabyte, so that the bytes fit.
    const long long artCacheMiB =
        std::min(options_.artCacheMiB.value_or(RasterDiskCache::kDefaultBudgetBytes >> 20), 1LL << 20);
    renderer.SetArtCache(artCacheMiB > 0 ? ResolveCacheDir() : fs::path(),
                         static_cast<std::uintmax_t>(artCacheMiB) << 20);
    const bool headless = renderer.headless();
    // A person's run: the whole log goes to the file, the terminal only hears what needs a look. Scripted
    // and headless runs print it all, as their report.
    if (logGuard.open && !scripted && !headless) {
        Log::Info("the log goes on in {}; the terminal shows warnings and errors", logFile.string());
        Log::SetStderrMinLevel(LogLevel::Warning);
    }
    engine.SetStore(haveDataDir ? SqliteStore::Open(dataDir / kStoreFileName)
                                : KeyValueStore::OpenInMemory());
    // The host the game's bridge reaches: overlays for ads and videos, gated links, analytics lines.
    DesktopHostSettings hostSettings = host_;
    if (haveDataDir) {
        hostSettings.analyticsFile = dataDir / kAnalyticsFileName;
    }
    hostSettings.onExit = [this] { quit_ = true; };
    hostSettings.gateSeed = seed;
    hostSettings.showAdStandIn = options_.showAdStandIn;
    if (options_.noVideos) {
        hostSettings.videosAvailable = false;
    }
    if (!headless && !scripted) {
        hostSettings.openLink = DesktopHost::SystemLinkOpener();
    }
    DesktopHost host(engine, std::move(hostSettings));
    if (registerContent_) {
        registerContent_(engine);
    }
    Log::Info("happyteeth {}: {}, data folder {}, seed {}, assets {}", HT_VERSION,
              headless ? "headless" : "windowed", dataDir.string(), seed, engine.assetDir().string());

    // The first scene: --scene, else the scenario's own first `scene` line, else the default.
    std::string first = options_.scene;
    if (first.empty() && !(scripted && !scenario->LeadingScene().empty())) {
        first = defaultScene_;
    }
    if (!first.empty()) {
        engine.LoadSceneNow(first);
    }

    std::unique_ptr<InputRecorder> recorder;
    if (!options_.recordFile.empty()) {
        recorder = std::make_unique<InputRecorder>();
        recorder->AddComment(
            fmt::format("recorded by happyteeth {}; replay with --seed {}", HT_VERSION, seed));
    }
    std::unique_ptr<ScenarioRunner> runner;
    if (scripted) {
        runner = std::make_unique<ScenarioRunner>(engine, std::move(*scenario));
        // Relative pictures go to --shots-dir, else into the data folder: never into the working folder.
        runner->SetShotsDir(options_.shotsDir.empty() ? dataDir / kShotsFolderName : options_.shotsDir);
        systems->Attach(*runner);
        if (recorder) {
            runner->SetInputObserver([&recorder](const InputEvent& e) { recorder->Note(e); });
        }
    }

    std::unique_ptr<Window> window;
    if (!headless) {
        window = std::make_unique<Window>(renderer);
    }
    Window::Handlers handlers;
    handlers.quit = [this] { quit_ = true; };
    if (!runner) {
        // While a scenario plays, the window's own input stays out of it so the script replays as written.
        handlers.input = [&engine, &recorder](const InputEvent& e) {
            Queue(engine.input(), e);
            if (recorder) {
                recorder->Note(e);
            }
        };
    }

    // --screenshot: after frame --at-frame (shotAt), else (-1) after the run's last frame.
    const bool wantShot = !options_.screenshot.empty();
    const long long shotAt = wantShot && options_.screenshotFrame ? *options_.screenshotFrame : -1;
    bool shotTaken = false;
    long long ran = 0;
    auto takeShot = [&] {
        shotTaken = true;
        // A picture that cannot be written is a warning: the run itself went as asked.
        if (std::string why; !renderer.SaveScreenshot(options_.screenshot, &why)) {
            Log::Warning("screenshot {} not saved: {}", options_.screenshot.string(), why);
        }
    };
    auto shotDue = [&] { return shotAt >= 0 && !shotTaken && ran == shotAt; };

    // A headless run with nothing else to bound it ends with its screenshot.
    const long long limit = options_.frames       ? *options_.frames
                            : headless && !runner ? (shotAt >= 0 ? shotAt : kDefaultHeadlessFrames)
                                                  : LLONG_MAX;
    const double frameSeconds = ScenarioRunner::kFrameSeconds;
    const bool fixedFrames = headless || runner != nullptr;
    std::optional<FrameTimes> frameTimes;
    if (options_.frameStatsAfter) {
        frameTimes.emplace(static_cast<std::size_t>(*options_.frameStatsAfter));
        renderer.SetDrawEveryFrame(true);
    }
    const Uint64 frequency = SDL_GetPerformanceFrequency();
    Uint64 last = SDL_GetPerformanceCounter();
    while (ran < limit && !quit_) {
        if (window) {
            window->PollEvents(handlers);
            if (quit_) {
                break;
            }
        }
        if (runner && runner->Tick() != ScenarioRunner::Status::Running) {
            break;
        }
        if (ran == 0 && recorder) {
            recorder->SetFirstScene(engine.activeSceneName());
        }
        if (shotDue()) {
            takeShot();  // --at-frame 0, once the scenario has built its first scene
        }
        double dt = frameSeconds;
        const Uint64 frameStart = SDL_GetPerformanceCounter();
        if (window && !fixedFrames) {
            dt = static_cast<double>(frameStart - last) / static_cast<double>(frequency);
        }
        last = frameStart;
        engine.Step(dt);
        ++ran;
        if (recorder) {
            recorder->EndFrame();
        }
        if (shotDue()) {
            takeShot();
        }
        if (window) {
            window->Present();
        }
        const double spent =
            static_cast<double>(SDL_GetPerformanceCounter() - frameStart) / static_cast<double>(frequency);
        if (frameTimes) {
            frameTimes->Add(spent, renderer.stats().drawCalls, renderer.stats().scaledCopies);
        }
        // Vsync may be off or faster than 60 Hz; the game is made for 60 frames a second.
        if (window && spent < frameSeconds) {
            SDL_Delay(static_cast<Uint32>((frameSeconds - spent) * 1000.0));
        }
    }

    int exitCode = 0;
    if (runner) {
        // --frames may end the run with checks still to do; those take no frame, so they run now.
        if (runner->status() == ScenarioRunner::Status::Running && !quit_ &&
            runner->Tick() == ScenarioRunner::Status::Running) {
            Log::Warning("scenario {} stopped after {} frames at line {}", options_.scenario.string(), ran,
                         runner->line());
        } else if (runner->status() == ScenarioRunner::Status::Running) {
            Log::Warning("scenario {} stopped at line {}: the run was ended", options_.scenario.string(),
                         runner->line());
        }
        if (runner->status() == ScenarioRunner::Status::Failed) {
            exitCode = 1;
        }
    }
    if (wantShot && (shotAt < 0 || shotDue())) {
        takeShot();
    }
    if (wantShot && !shotTaken) {
        Log::Error("no screenshot: the run ended after {} frames, before frame {}", ran, shotAt);
        exitCode = 1;
    }
    if (recorder) {
        recorder->Save(options_.recordFile);
    }
    if (frameTimes) {
        int ow = 0;
        int oh = 0;
        SDL_GetRendererOutputSize(renderer.sdlRenderer(), &ow, &oh);
        Log::Info("{}, drawn at {}x{}", frameTimes->Describe(), ow, oh);
    }
    Log::Info("run ended after {} frames", ran);
    return exitCode;
}

}  // namespace engine
