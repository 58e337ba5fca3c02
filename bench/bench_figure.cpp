// Cost of posing a 20-bone figure and writing its 20 part transforms, beside the floor it is measured
// against: the same keyframe sampling and matrix chain on plain arrays, results written to plain arrays.
// Every case reports allocations per frame (expected: 0 in steady state).

#include <benchmark/benchmark.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "bench/AllocationCounter.h"
#include "engine/anim/FigureData.h"
#include "engine/anim/FigureSystem.h"
#include "engine/anim/SkeletonFigure.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace {

constexpr int kBones = 20;
constexpr float kDuration = 2.0f;
constexpr float kFrame = 1.0f / 60;

// Bone i hangs from bone (i - 1) / 2: a tree four levels deep. Every bone is keyed in translate (3 keys),
// rotate (4) and scale (3); every bone carries one part.
std::string FigureText() {
    using Json = nlohmann::json;
    Json bones = Json::array();
    Json parts = Json::array();
    Json tracks = Json::object();
    for (int i = 0; i < kBones; ++i) {
        std::string name = "bone" + std::to_string(i);
        Json bone = {{"name", name}, {"x", 0.3 * (i % 3)}, {"y", 0.5}, {"rotation", 10.0 * i}};
        if (i > 0) {
            bone["parent"] = "bone" + std::to_string((i - 1) / 2);
        }
        bones.push_back(bone);
        parts.push_back({{"name", "part" + std::to_string(i)},
                         {"bone", name},
                         {"sprite", "Figures/Bench/part" + std::to_string(i)},
                         {"x", 0.1},
                         {"order", i}});
        tracks[name] = {
            {"translate",
             {{{"t", 0}, {"x", 0}, {"y", 0}, {"ease", "smooth"}},
              {{"t", 1}, {"x", 0.2}, {"y", 0.1}, {"ease", "smooth"}},
              {{"t", 2}, {"x", 0}, {"y", 0}}}},
            {"rotate",
             {{{"t", 0}, {"value", 0}},
              {{"t", 0.5}, {"value", 15}, {"ease", "in"}},
              {{"t", 1.5}, {"value", -15}, {"ease", "out"}},
              {{"t", 2}, {"value", 0}}}},
            {"scale",
             {{{"t", 0}, {"x", 1}, {"y", 1}},
              {{"t", 1}, {"x", 1.1}, {"y", 0.9}},
              {{"t", 2}, {"x", 1}, {"y", 1}}}},
        };
    }
    Json fig = {{"bones", bones},
                {"parts", parts},
                {"animations", {{"Dance", {{"duration", kDuration}, {"playCount", 0}, {"bones", tracks}}}}}};
    return fig.dump();
}

std::shared_ptr<const engine::FigureData> BenchFigure() {
    static const std::shared_ptr<const engine::FigureData> figure = [] {
        engine::FigureParseResult r = engine::ParseFigure(FigureText(), "Figures/Bench");
        if (!r.figure) {
            std::fprintf(stderr, "%s\n", r.error.c_str());
            std::abort();
        }
        return r.figure;
    }();
    return figure;
}

// --- the floor: plain arrays ----------------------------------------------------------------------

struct Key {
    float t, x, y;
    int ease;  // 0 linear, 1 smooth, 2 in, 3 out
};
struct Track {
    Key keys[4];
    int count;
};

float KeyEase(int e, float f) {
    switch (e) {
        case 1:
            return f * f * (3 - 2 * f);
        case 2:
            return f * f;
        case 3:
            return 1 - (1 - f) * (1 - f);
        default:
            return f;
    }
}

void Sample(const Track& tr, float t, float& x, float& y) {
    int i = 0;
    while (i + 1 < tr.count && tr.keys[i + 1].t <= t) {
        ++i;
    }
    if (i + 1 >= tr.count) {
        x = tr.keys[i].x;
        y = tr.keys[i].y;
        return;
    }
    const Key& a = tr.keys[i];
    const Key& b = tr.keys[i + 1];
    float f = KeyEase(a.ease, (t - a.t) / (b.t - a.t));
    x = a.x + (b.x - a.x) * f;
    y = a.y + (b.y - a.y) * f;
}

struct FloorFigure {
    int parent[kBones];
    float setup[kBones][5];  // x, y, rotation, scale x, scale y
    Track translate[kBones], rotate[kBones], scale[kBones];
    float world[kBones][6];
    float out[kBones][5];  // part position x, y, rotation, scale x, scale y
};

FloorFigure MakeFloor() {
    FloorFigure f{};
    for (int i = 0; i < kBones; ++i) {
        f.parent[i] = i == 0 ? -1 : (i - 1) / 2;
        f.setup[i][0] = 0.3f * static_cast<float>(i % 3);
        f.setup[i][1] = 0.5f;
        f.setup[i][2] = 10.0f * static_cast<float>(i);
        f.setup[i][3] = 1;
        f.setup[i][4] = 1;
        f.translate[i] = {{{0, 0, 0, 1}, {1, 0.2f, 0.1f, 1}, {2, 0, 0, 0}}, 3};
        f.rotate[i] = {{{0, 0, 0, 0}, {0.5f, 15, 0, 2}, {1.5f, -15, 0, 3}, {2, 0, 0, 0}}, 4};
        f.scale[i] = {{{0, 1, 1, 0}, {1, 1.1f, 0.9f, 0}, {2, 1, 1, 0}}, 3};
    }
    return f;
}

void PoseFloor(FloorFigure& f, float t) {
    for (int i = 0; i < kBones; ++i) {
        float tx, ty, r, unused, sx, sy;
        Sample(f.translate[i], t, tx, ty);
        Sample(f.rotate[i], t, r, unused);
        Sample(f.scale[i], t, sx, sy);
        float x = f.setup[i][0] + tx;
        float y = f.setup[i][1] + ty;
        float rad = (f.setup[i][2] + r) * engine::kDeg2Rad;
        sx *= f.setup[i][3];
        sy *= f.setup[i][4];
        float c = std::cos(rad);
        float s = std::sin(rad);
        float m[6] = {c * sx, s * sx, -s * sy, c * sy, x, y};
        float* w = f.world[i];
        if (f.parent[i] < 0) {
            std::copy(m, m + 6, w);
        } else {
            const float* p = f.world[f.parent[i]];
            w[0] = p[0] * m[0] + p[2] * m[1];
            w[1] = p[1] * m[0] + p[3] * m[1];
            w[2] = p[0] * m[2] + p[2] * m[3];
            w[3] = p[1] * m[2] + p[3] * m[3];
            w[4] = p[0] * m[4] + p[2] * m[5] + p[4];
            w[5] = p[1] * m[4] + p[3] * m[5] + p[5];
        }
        // The part sits 0.1 along its bone; decompose as the figure does.
        float px = w[0] * 0.1f + w[4];
        float py = w[1] * 0.1f + w[5];
        float psx = std::sqrt(w[0] * w[0] + w[1] * w[1]);
        f.out[i][0] = px;
        f.out[i][1] = py;
        f.out[i][2] = std::atan2(w[1], w[0]) * engine::kRad2Deg;
        f.out[i][3] = psx;
        f.out[i][4] = (w[0] * w[3] - w[1] * w[2]) / psx;
    }
}

void BM_Floor_Pose20BonesPlainArrays(benchmark::State& state) {
    FloorFigure f = MakeFloor();
    float t = 0;
    bench::AllocationWindow allocations("allocs/frame");
    for (auto _ : state) {
        t = std::fmod(t + kFrame, kDuration);
        benchmark::DoNotOptimize(t);
        PoseFloor(f, t);
        benchmark::DoNotOptimize(f.out);
    }
    allocations.Report(state);
}
BENCHMARK(BM_Floor_Pose20BonesPlainArrays);

// --- the figure ------------------------------------------------------------------------------------

// One figure posed at a moving time: sampling, bone chain and the 20 part transforms written.
void BM_Figure_PoseAndWrite20Parts(benchmark::State& state) {
    engine::Log::SetStderr(false);
    engine::Engine e;
    engine::FigureSystem system(e);
    auto& fig = e.CreateObject("figure").AddComponent<engine::SkeletonFigure>(BenchFigure());
    float t = 0;
    fig.PoseAt("Dance", t);
    bench::AllocationWindow allocations("allocs/frame");
    for (auto _ : state) {
        t = std::fmod(t + kFrame, kDuration);
        benchmark::DoNotOptimize(t);
        fig.PoseAt("Dance", t);
    }
    allocations.Report(state);
    benchmark::DoNotOptimize(fig.PartObject("part19")->transform().localPosition());
}
BENCHMARK(BM_Figure_PoseAndWrite20Parts);

// A whole engine frame with one looping figure: the engine's own frame cost comes on top.
void BM_Figure_EngineFrameOneFigure(benchmark::State& state) {
    engine::Log::SetStderr(false);
    engine::Engine e;
    engine::FigureSystem system(e);
    auto& fig = e.CreateObject("figure").AddComponent<engine::SkeletonFigure>(BenchFigure());
    fig.Play("Dance", 0);
    e.StepFrames(120);  // warm: every component has had its first calls
    bench::AllocationWindow allocations("allocs/frame");
    for (auto _ : state) {
        e.Step(kFrame);
    }
    allocations.Report(state);
}
BENCHMARK(BM_Figure_EngineFrameOneFigure);

// Twenty copies of one figure (a wave of germs), each posed every frame; per frame, all twenty.
void BM_Figure_EngineFrameTwentyFigures(benchmark::State& state) {
    engine::Log::SetStderr(false);
    engine::Engine e;
    engine::FigureSystem system(e);
    for (int i = 0; i < 20; ++i) {
        auto& fig =
            e.CreateObject("germ" + std::to_string(i)).AddComponent<engine::SkeletonFigure>(BenchFigure());
        fig.Play("Dance", 0);
        fig.SetTimeScale(1 + 0.05f * static_cast<float>(i));
    }
    e.StepFrames(120);
    bench::AllocationWindow allocations("allocs/frame");
    for (auto _ : state) {
        e.Step(kFrame);
    }
    allocations.Report(state);
}
BENCHMARK(BM_Figure_EngineFrameTwentyFigures);

// Its floor: twenty plain-array figures.
void BM_Floor_TwentyFiguresPlainArrays(benchmark::State& state) {
    std::vector<FloorFigure> figs(20, MakeFloor());
    float t = 0;
    bench::AllocationWindow allocations("allocs/frame");
    for (auto _ : state) {
        t += kFrame;
        for (std::size_t i = 0; i < figs.size(); ++i) {
            PoseFloor(figs[i], std::fmod(t * (1 + 0.05f * static_cast<float>(i)), kDuration));
        }
        benchmark::DoNotOptimize(figs.data());
    }
    allocations.Report(state);
}
BENCHMARK(BM_Floor_TwentyFiguresPlainArrays);

}  // namespace

BENCHMARK_MAIN();
