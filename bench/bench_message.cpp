// Cost of one message dispatch to ten handlers, beside the floor it is measured against: ten calls through
// std::function held in a vector, with no key lookup. Both report allocations per iteration (expected: 0).

#include <benchmark/benchmark.h>

#include "bench/AllocationCounter.h"

#include <atomic>
#include <cstdlib>
#include <functional>
#include <new>
#include <string>
#include <vector>

#include "game/core/MessageCenter.h"

namespace {

constexpr int kHandlers = 10;
// A key of the catalogue, long enough to live outside the small-string buffer like most keys do.
constexpr const char* kKey = "OnToothBrushDrawMask";

struct Receiver {
    long hits = 0;
    void OnMessage(const MessageEntity* msg) {
        ++hits;
        benchmark::DoNotOptimize(msg);
    }
};

void BM_Dispatch10Handlers(benchmark::State& state) {
    MessageCenter::ClearMsgListener();
    std::vector<Receiver> receivers(kHandlers);
    for (Receiver& r : receivers) {
        MessageCenter::AddMsgListener(MsgKey(kKey), DelMessageDelivery::Bind<&Receiver::OnMessage>(&r));
    }
    // A few other keys, so the lookup is not into a one-entry map.
    Receiver other;
    for (const char* key :
         {"Score", "NextBall", "GetLetter", "Countdown", "OnDBPlayTar", "PLAY_GAMEOVER_ANIM"}) {
        MessageCenter::AddMsgListener(MsgKey(key), DelMessageDelivery::Bind<&Receiver::OnMessage>(&other));
    }
    const MessageEntity payload(std::nullopt, {0.25f});
    std::string_view key = kKey;

    bench::AllocationWindow allocations;
    for (auto _ : state) {
        benchmark::DoNotOptimize(key);
        MessageCenter::DispatchMessage(MsgKey(key), &payload);
    }
    allocations.Report(state);
    benchmark::DoNotOptimize(receivers.data());
    MessageCenter::ClearMsgListener();
}
BENCHMARK(BM_Dispatch10Handlers);

void BM_BareLoop10StdFunctions(benchmark::State& state) {
    std::vector<Receiver> receivers(kHandlers);
    std::vector<std::function<void(const MessageEntity*)>> handlers;
    for (Receiver& r : receivers) {
        handlers.emplace_back([&r](const MessageEntity* msg) { r.OnMessage(msg); });
    }
    const MessageEntity payload(std::nullopt, {0.25f});

    bench::AllocationWindow allocations;
    for (auto _ : state) {
        const MessageEntity* msg = &payload;
        benchmark::DoNotOptimize(msg);
        for (const auto& handler : handlers) {
            handler(msg);
        }
    }
    allocations.Report(state);
    benchmark::DoNotOptimize(receivers.data());
}
BENCHMARK(BM_BareLoop10StdFunctions);

}  // namespace

BENCHMARK_MAIN();
