// Cost of drawing 1,000 alpha-blended sprites (four textures, mixed sizes, some turned or mirrored, four
// sorting orders) through the engine's headless renderer at 1920 x 1080, beside the bare floor: the same
// draw list replayed as direct SDL copies on the same software renderer. Both report allocations per
// frame: C++ `new` calls, and every malloc of the process (SDL's own included).
//
// Own main (in place of BENCHMARK_MAIN) so that the ratio to the floor is printed at the end.

#include <benchmark/benchmark.h>

#include <SDL.h>
#include <SDL_image.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "engine/core/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"

namespace {

// These initialisers are compile-time constants, so the counters are usable even when malloc is
// called before any dynamic initialisation has run.
std::atomic<bool> gCount{false};
std::atomic<long> gNews{0};
std::atomic<long> gMallocs{0};

}  // namespace

// Every malloc of the process, counted while a measurement window is open; glibc's own allocator does
// the work, so memory from any entry point stays compatible.
extern "C" void* __libc_malloc(std::size_t);
extern "C" void* __libc_calloc(std::size_t, std::size_t);
extern "C" void* __libc_realloc(void*, std::size_t);
extern "C" void __libc_free(void*);
extern "C" void* malloc(std::size_t size) {
    // Relaxed order is enough because the counters guard no other data. The count goes up before
    // the request is made, so a failed request is counted too.
    if (gCount.load(std::memory_order_relaxed)) {
        gMallocs.fetch_add(1, std::memory_order_relaxed);
    }
    return __libc_malloc(size);
}
extern "C" void* calloc(std::size_t n, std::size_t size) {
    if (gCount.load(std::memory_order_relaxed)) {
        gMallocs.fetch_add(1, std::memory_order_relaxed);
    }
    return __libc_calloc(n, size);
}
extern "C" void* realloc(void* p, std::size_t size) {
    // A realloc counts as one malloc even when the block shrinks or grows in place.
    if (gCount.load(std::memory_order_relaxed)) {
        gMallocs.fetch_add(1, std::memory_order_relaxed);
    }
    return __libc_realloc(p, size);
}
extern "C" void free(void* p) {
    __libc_free(p);
}

// The library's other forms of new and delete forward to these. Kept out of line: inlined, GCC pairs the
// malloc inside new with the delete at the call site and warns of a mismatch.
[[gnu::noinline]] void* operator new(std::size_t size) {
    if (gCount.load(std::memory_order_relaxed)) {
        gNews.fetch_add(1, std::memory_order_relaxed);
    }
    // malloc(0) may return null, which would be taken for exhaustion here, so a zero size asks for
    // one byte. The call lands in the malloc above, so one new adds to both counters.
    if (void* p = std::malloc(size == 0 ? 1 : size)) {
        return p;
    }
    throw std::bad_alloc();
}
[[gnu::noinline]] void operator delete(void* p) noexcept {
    std::free(p);
}
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

namespace {

namespace fs = std::filesystem;
using namespace engine;

constexpr int kSprites = 1000;

// Opens the count on construction and closes it in Report. The counters are global, so two windows
// must not overlap, and a window without its Report would leave counting on. Build it after the
// warm-up frame, directly before the timed loop.
class AllocationWindow {
public:
    AllocationWindow() {
        gNews = 0;
        gMallocs = 0;
        gCount = true;
    }
    void Report(benchmark::State& state) {
        // Counting stops first, since filling the counter map below allocates by itself.
        gCount = false;
        // kAvgIterations divides the total by the iterations of the run: 500 calls over 250 frames
        // show as 2.
        state.counters["new/frame"] =
            benchmark::Counter(static_cast<double>(gNews.load()), benchmark::Counter::kAvgIterations);
        state.counters["malloc/frame"] =
            benchmark::Counter(static_cast<double>(gMallocs.load()), benchmark::Counter::kAvgIterations);
    }
};

// A picture with soft alpha: a disc, a ring or a rounded square, in one colour.
void WriteArt(const fs::path& file, int size, int kind, Uint8 r, Uint8 g, Uint8 b) {
    // RGBA32 fixes the byte order in memory as R, G, B, A on any endianness, which the writes to
    // p[0] to p[3] rely on.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_RGBA32);
    const float half = static_cast<float>(size) * 0.5f;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // Maps pixel centres to the range -1 to 1. With size 64, x = 0 gives (0.5 - 32) / 32 =
            // -0.984 and x = 63 gives 0.984.
            const float dx = (static_cast<float>(x) + 0.5f - half) / half;
            const float dy = (static_cast<float>(y) + 0.5f - half) / half;
            const float d = std::sqrt(dx * dx + dy * dy);
            float a = 0;
            if (kind == 0) {
                // Opaque up to d = 0.75, then fading to nothing at the rim: d = 0.9 gives an alpha
                // of about 0.4.
                a = std::clamp((1 - d) * 4, 0.0f, 1.0f);
            } else if (kind == 1) {
                // Strongest at d = 0.7 and gone a sixth away on either side, at about 0.53 and
                // 0.87.
                a = std::clamp(1 - std::fabs(d - 0.7f) * 6, 0.0f, 1.0f);
            } else {
                // The larger of the two distances makes the outline a square. The factor 0.9 keeps
                // even its middle slightly transparent, at alpha 229.
                const float m = std::max(std::fabs(dx), std::fabs(dy));
                a = std::clamp((1 - m) * 6, 0.0f, 1.0f) * 0.9f;
            }
            // Rows are stepped by pitch, in bytes, because a surface may pad them beyond size * 4.
            auto* p = static_cast<Uint8*>(s->pixels) + y * s->pitch + x * 4;
            p[0] = r;
            p[1] = g;
            p[2] = b;
            p[3] = static_cast<Uint8>(a * 255);
        }
    }
    fs::create_directories(file.parent_path());
    IMG_SavePNG(s, file.string().c_str());
    SDL_FreeSurface(s);
}

// The scene shared by the benchmarks below: it writes the art, fills the engine, then records one
// frame as the draw list for the bare floor. The recorded calls hold texture pointers, so they are
// replayed on this same renderer while it is alive.
struct Scene1000 {
    fs::path dir;
    std::unique_ptr<Engine> engine;
    std::unique_ptr<Renderer> renderer;
    std::vector<DrawCall> calls;

    Scene1000() {
        std::string folder = "ht-bench-render-";
        // The process id keeps runs that go on at the same time out of each other's folder.
        folder += std::to_string(::getpid());
        dir = fs::temp_directory_path() / folder;
        WriteArt(dir / "Bench/disc.png", 64, 0, 250, 120, 140);
        WriteArt(dir / "Bench/ring.png", 128, 1, 90, 170, 250);
        WriteArt(dir / "Bench/tile.png", 48, 2, 120, 220, 120);
        WriteArt(dir / "Bench/big.png", 96, 0, 250, 220, 90);
        EngineConfig config;
        config.assetDir = dir;
        // The fixed seed keeps the scene the same between runs. Adding or reordering a draw from
        // rnd below shifts the values that follow it.
        config.seed = 42;
        engine = std::make_unique<Engine>(config);
        engine->RegisterScene("Bench", [](engine::Scene&) {});
        engine->LoadSceneNow("Bench");
        GameObject& cam = engine->CreateObject("Main Camera");
        cam.SetTag("MainCamera");
        cam.transform().SetPosition({0, 0, -10});
        cam.AddComponent<Camera>();
        const char* textures[] = {"Bench/disc", "Bench/ring", "Bench/tile", "Bench/big"};
        Random& rnd = engine->random();
        for (int i = 0; i < kSprites; ++i) {
            std::string name = "s";
            name += std::to_string(i);
            GameObject& g = engine->CreateObject(std::move(name));
            g.transform().SetPosition({rnd.Range(-8.5f, 8.5f), rnd.Range(-4.7f, 4.7f), 0});
            const float scale = rnd.Range(0.5f, 1.5f);
            g.transform().SetLocalScale({scale, scale, 1});
            // Of every ten sprites, the first three are turned and the last is mirrored, so 300
            // are turned, 100 are flipped, none is both, and 600 are left plain.
            if (i % 10 < 3) {
                g.transform().SetEulerAngles({0, 0, rnd.Range(0.0f, 360.0f)});
            }
            auto& sr = g.AddComponent<SpriteRenderer>();
            // The integer range must exclude its upper end, since index 4 would lie past the four
            // names.
            sr.sprite.texture = textures[rnd.Range(0, 4)];
            sr.tint = Color{1, 1, 1, rnd.Range(0.5f, 1.0f)};
            sr.sortingOrder = rnd.Range(0, 4);
            sr.flipX = i % 10 == 9;
        }
        renderer = Renderer::CreateHeadless(*engine);
        // Recording is on for this one frame, so its cost stays out of the measured ones.
        renderer->SetRecordDrawCalls(true);
        renderer->RenderNow();
        calls = renderer->recordedDrawCalls();
        renderer->SetRecordDrawCalls(false);
        // With a texture missing or a sprite not drawn, engine and floor figures would not
        // describe the full scene, so the program stops instead of reporting them.
        if (!renderer->missingTextures().empty() || calls.size() != static_cast<size_t>(kSprites)) {
            std::fprintf(stderr, "bench scene is incomplete: %zu draw calls\n", calls.size());
            std::exit(1);
        }
    }
    ~Scene1000() {
        // The renderer was created from the engine, so it goes first. The error_code overload
        // below keeps a failed removal from throwing out of the destructor.
        renderer.reset();
        engine.reset();
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
};

// Built on first use, so the set-up falls outside the timed loops, and kept until the program
// exits.
Scene1000& TheScene() {
    static Scene1000 scene;
    return scene;
}

void BM_EngineRender1000Sprites(benchmark::State& state) {
    Scene1000& s = TheScene();
    SDL_Renderer* r = s.renderer->sdlRenderer();
    s.renderer->RenderNow();  // warm: every texture loaded, every buffer at its size
    // SDL may queue draw commands. Flushing here keeps the warm frame's work out of the first
    // timed one, and the flush in the loop makes each frame pay for its own.
    SDL_RenderFlush(r);
    AllocationWindow allocations;
    for (auto _ : state) {
        s.renderer->RenderNow();
        SDL_RenderFlush(r);
    }
    allocations.Report(state);
}
BENCHMARK(BM_EngineRender1000Sprites)->Unit(benchmark::kMillisecond)->MinTime(1.0)->Repetitions(3);

void BM_BareFloorSdlCopies(benchmark::State& state) {
    Scene1000& s = TheScene();
    SDL_Renderer* r = s.renderer->sdlRenderer();
    const Color bg = s.renderer->clearColor();
    auto frame = [&] {
        // The engine draws on this same renderer, and a clip rectangle it left set would cut the
        // copies.
        SDL_RenderSetClipRect(r, nullptr);
        SDL_SetRenderDrawColor(r, static_cast<Uint8>(bg.r * 255), static_cast<Uint8>(bg.g * 255),
                               static_cast<Uint8>(bg.b * 255), 255);
        SDL_RenderClear(r);
        for (const DrawCall& c : s.calls) {
            auto* t = static_cast<SDL_Texture*>(const_cast<void*>(c.texture));
            // Colour and alpha modulation belong to the texture, and many sprites share one, so
            // both are set again before each copy.
            SDL_SetTextureColorMod(t, c.r, c.g, c.b);
            SDL_SetTextureAlphaMod(t, c.a);
            const SDL_Rect src{c.srcX, c.srcY, c.srcW, c.srcH};
            const SDL_FRect dst{c.x, c.y, c.w, c.h};
            const int flip = (c.flipH ? SDL_FLIP_HORIZONTAL : 0) | (c.flipV ? SDL_FLIP_VERTICAL : 0);
            if (c.angle == 0 && flip == 0) {
                SDL_RenderCopyF(r, t, &src, &dst);
            } else {
                // SDL takes the centre of rotation relative to the top left corner of dst, not to
                // the screen.
                const SDL_FPoint centre{c.cx, c.cy};
                SDL_RenderCopyExF(r, t, &src, &dst, c.angle, &centre, static_cast<SDL_RendererFlip>(flip));
            }
        }
        SDL_RenderFlush(r);
    };
    frame();
    AllocationWindow allocations;
    for (auto _ : state) {
        frame();
    }
    allocations.Report(state);
}
BENCHMARK(BM_BareFloorSdlCopies)->Unit(benchmark::kMillisecond)->MinTime(1.0)->Repetitions(3);

// A whole engine frame with drawing on: the frame loop's own work on top of the drawing.
void BM_EngineFrameDrawing1000Sprites(benchmark::State& state) {
    Scene1000& s = TheScene();
    s.renderer->SetDrawEveryFrame(true);
    // One step with drawing on, before the window opens, so that first-frame work is not counted.
    s.engine->Step(1.0 / 60);
    AllocationWindow allocations;
    for (auto _ : state) {
        s.engine->Step(1.0 / 60);
        SDL_RenderFlush(s.renderer->sdlRenderer());
    }
    allocations.Report(state);
    // The scene is shared, so the setting is put back for whatever runs next.
    s.renderer->SetDrawEveryFrame(false);
}
BENCHMARK(BM_EngineFrameDrawing1000Sprites)->Unit(benchmark::kMillisecond);

class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        // The median of the repetitions where there are several, else the single run.
        for (const Run& run : runs) {
            // The bare function name, without suffixes such as the repetition count, so that the
            // lookups in main match.
            const std::string& name = run.run_name.function_name;
            // With three repetitions, the individual runs fail the single test and the mean and
            // deviation fail this one, leaving one value per benchmark.
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            const bool single = run.run_type == Run::RT_Iteration && run.repetitions <= 1;
            if (median || single) {
                // The time comes in the benchmark's display unit. Engine and floor both use
                // milliseconds, so the unit cancels in the ratio.
                seconds[name] = run.GetAdjustedRealTime();
                // -1 marks a run without the counter, apart from a true zero.
                news[name] = run.counters.count("new/frame") != 0 ? run.counters.at("new/frame").value : -1;
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> seconds;
    std::map<std::string, double> news;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const auto engine = reporter.seconds.find("BM_EngineRender1000Sprites");
    const auto floor = reporter.seconds.find("BM_BareFloorSdlCopies");
    // A command-line filter can leave out either benchmark, and then no ratio is printed. The last
    // test prevents a division by zero.
    if (engine != reporter.seconds.end() && floor != reporter.seconds.end() && floor->second > 0) {
        std::printf("engine / bare floor: %.3fx (aim: at most 1.1x)\n", engine->second / floor->second);
        const double n = reporter.news["BM_EngineRender1000Sprites"];
        std::printf("engine heap allocations (new) per frame in steady state: %g (%s)\n", n,
                    n == 0 ? "zero" : "not zero");
    }
    benchmark::Shutdown();
    return 0;
}
