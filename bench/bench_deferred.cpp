// Cost of the deferred-action runner at the scale of 10,000 pending actions: one frame in which none is due,
// beside the floor it is measured against (a pass over 10,000 deadlines compared with the clock), and
// scheduling 10,000 actions. The log is kept off stderr; "Silent" drops the runner's lines before they are
// formatted, "Logged" formats them into a sink that discards them (the cost the game pays for its log).

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/core/WaitToDoSomething.h"

namespace {

constexpr int kActions = 10'000;

struct LogSetup {
    explicit LogSetup(engine::LogLevel level) : saved(engine::Log::MinLevel()) {
        engine::Log::SetStderr(false);
        engine::Log::SetMinLevel(level);
        sink = engine::Log::AddSink([](engine::LogLevel, std::string_view) {});
    }
    ~LogSetup() {
        engine::Log::RemoveSink(sink);
        engine::Log::SetMinLevel(saved);
    }
    engine::LogLevel saved;
    int sink;
};

std::unique_ptr<engine::Engine> MakeEngine() {
    auto e = std::make_unique<engine::Engine>();
    e->RegisterScene("Empty", [](engine::Scene&) {});
    e->LoadSceneNow("Empty");
    return e;
}

void BM_FrameWithPendingActions(benchmark::State& state) {
    LogSetup log(engine::LogLevel::Warning);
    auto e = MakeEngine();
    int runs = 0;
    for (int i = 0; i < kActions; ++i) {
        WaitToDoSomething::Instance().WaitForTimeToDo(1e9f, [&runs] { ++runs; });
    }
    for (auto _ : state) {
        e->Step(1.0 / 60.0);
    }
    if (runs != 0 || e->routines().pendingCount() != static_cast<size_t>(kActions)) {
        state.SkipWithError("an action ran or was lost");
    }
    state.SetItemsProcessed(state.iterations() * kActions);
}
BENCHMARK(BM_FrameWithPendingActions);

void BM_FrameEmpty(benchmark::State& state) {
    LogSetup log(engine::LogLevel::Warning);
    auto e = MakeEngine();
    WaitToDoSomething::Instance();
    for (auto _ : state) {
        e->Step(1.0 / 60.0);
    }
}
BENCHMARK(BM_FrameEmpty);

void BM_FloorCompareDeadlines(benchmark::State& state) {
    std::vector<double> deadlines(kActions);
    for (int i = 0; i < kActions; ++i) {
        deadlines[i] = 1e9 + i;
    }
    double now = 0;
    for (auto _ : state) {
        now += 1.0 / 60.0;
        benchmark::DoNotOptimize(now);
        int due = 0;
        for (double d : deadlines) {
            due += d <= now ? 1 : 0;
        }
        benchmark::DoNotOptimize(due);
    }
    state.SetItemsProcessed(state.iterations() * kActions);
}
BENCHMARK(BM_FloorCompareDeadlines);

void ScheduleMany(benchmark::State& state, engine::LogLevel level) {
    LogSetup log(level);
    auto e = MakeEngine();
    WaitToDoSomething& runner = WaitToDoSomething::Instance();
    int runs = 0;
    for (auto _ : state) {
        for (int i = 0; i < kActions; ++i) {
            runner.WaitForTimeToDo(0.5f, [&runs] { ++runs; });
        }
        state.PauseTiming();
        runner.CancelAll();
        e->Step(1.0 / 60.0);  // drops the stopped routines
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kActions);
}

void BM_Schedule_Silent(benchmark::State& state) {
    ScheduleMany(state, engine::LogLevel::Warning);
}
BENCHMARK(BM_Schedule_Silent)->Unit(benchmark::kMicrosecond);

void BM_Schedule_Logged(benchmark::State& state) {
    ScheduleMany(state, engine::LogLevel::Info);
}
BENCHMARK(BM_Schedule_Logged)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
