// What keeping one rasterised full-screen picture (1920 x 1080 ARGB, 7.9 MiB) on disk costs the frame that
// rasterised it: writing it there and then (as the cache once did), or handing it to the cache's writer
// thread; and what reading it back on the next start costs. The folder is one of this run's own under the
// temp folder.

#include <benchmark/benchmark.h>

#include <SDL.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/render/RasterDiskCache.h"

namespace {

namespace fs = std::filesystem;

constexpr int kW = 1920;
constexpr int kH = 1080;

struct Folder {
    Folder() : dir(fs::temp_directory_path() / ("ht-bench-diskcache-" + std::to_string(::getpid()))) {}
    ~Folder() {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    fs::path dir;
};

engine::SurfacePtr Picture() {
    engine::SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ARGB8888));
    auto* p = static_cast<Uint32*>(s->pixels);
    for (int i = 0; i < kW * kH; ++i) {
        p[i] = 0xff000000u | static_cast<Uint32>(i * 2654435761u >> 8);
    }
    return s;
}

void BM_WriteOnTheFrame(benchmark::State& state) {
    Folder folder;
    engine::RasterDiskCache cache(folder.dir);
    const engine::SurfacePtr picture = Picture();
    for (auto _ : state) {
        benchmark::DoNotOptimize(cache.Write(1, 1.0f, *picture));  // over the one before, as a rewrite
    }
}
BENCHMARK(BM_WriteOnTheFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

// Only the hand-over is timed; the writer's work is waited for outside the measurement.
void BM_HandOverToTheWriter(benchmark::State& state) {
    Folder folder;
    engine::RasterDiskCache cache(folder.dir);
    for (auto _ : state) {
        state.PauseTiming();
        cache.Flush();
        engine::SurfacePtr picture = Picture();
        state.ResumeTiming();
        benchmark::DoNotOptimize(cache.WriteLater(1, 1.0f, std::move(picture)));
    }
    cache.Flush();
}
BENCHMARK(BM_HandOverToTheWriter)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_ReadBack(benchmark::State& state) {
    Folder folder;
    engine::RasterDiskCache cache(folder.dir);
    cache.Write(1, 1.0f, *Picture());
    for (auto _ : state) {
        benchmark::DoNotOptimize(cache.Read(1, 1.0f, kW, kH));
    }
}
BENCHMARK(BM_ReadBack)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
