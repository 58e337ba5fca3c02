// Cost of one message dispatch to ten handlers, beside the floor it is measured against: ten calls through
// std::function held in a vector, with no key lookup. Both report allocations per iteration (expected: 0).

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <functional>
#include <new>
#include <string>
#include <vector>

#include "game/core/MessageCenter.h"

namespace {

std::atomic<bool> gCountAllocations{false};
std::atomic<long> gAllocations{0};

}  // namespace

// The library's other forms of new and delete forward to these. Kept out of line: inlined, GCC pairs the
// malloc inside new with the delete at the call site and warns of a mismatch.
[[gnu::noinline]] void* operator new(std::size_t size) {
    if (gCountAllocations.load(std::memory_order_relaxed)) {
        gAllocations.fetch_add(1, std::memory_order_relaxed);
    }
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

// Counts allocations made between construction and Report().
class AllocationWindow {
public:
    AllocationWindow() {
        gAllocations = 0;
        gCountAllocations = true;
    }
    void Report(benchmark::State& state) {
        gCountAllocations = false;
        state.counters["allocs/iter"] =
            benchmark::Counter(static_cast<double>(gAllocations.load()), benchmark::Counter::kAvgIterations);
    }
};

void BM_Dispatch10Handlers(benchmark::State& state) {
    MessageCenter::ClearMsgListener();
    std::vector<Receiver> receivers(kHandlers);
    for (Receiver& r : receivers) {
        MessageCenter::AddMsgListener(kKey, DelMessageDelivery::Bind<&Receiver::OnMessage>(&r));
    }
    // A few other keys, so the lookup is not into a one-entry map.
    Receiver other;
    for (const char* key :
         {"Score", "NextBall", "GetLetter", "Countdown", "OnDBPlayTar", "PLAY_GAMEOVER_ANIM"}) {
        MessageCenter::AddMsgListener(key, DelMessageDelivery::Bind<&Receiver::OnMessage>(&other));
    }
    const MessageEntity payload(std::nullopt, {0.25f});
    std::string_view key = kKey;

    AllocationWindow allocations;
    for (auto _ : state) {
        benchmark::DoNotOptimize(key);
        MessageCenter::DispatchMessage(key, &payload);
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

    AllocationWindow allocations;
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
