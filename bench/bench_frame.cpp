// A frame of the engine loop against the floor of the same work done by hand.
#include "engine/core/Engine.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>

namespace {

std::atomic<long> g_allocations{0};

struct Bobber : engine::Component {
    float phase = 0;
    void Update() override {
        phase += engine().time().deltaTime;
        engine::Vec3 p = transform().localPosition();
        p.y = phase * 0.001f;
        transform().SetLocalPosition(p);
    }
};

void BM_Frame300Objects(benchmark::State& state) {
    engine::Engine e;
    for (int i = 0; i < 300; ++i) {
        e.CreateObject("o").AddComponent<Bobber>();
    }
    e.Step(1.0 / 60);
    long before = g_allocations.load();
    for (auto _ : state) {
        e.Step(1.0 / 60);
    }
    state.counters["allocs/frame"] =
        static_cast<double>(g_allocations.load() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_Frame300Objects);

// Floor: the same per-object update through a virtual call over a flat array.
struct Plain {
    virtual ~Plain() = default;
    virtual void Update(float dt) = 0;
};
struct PlainBobber : Plain {
    float phase = 0;
    float y = 0;
    void Update(float dt) override {
        phase += dt;
        y = phase * 0.001f;
    }
};

void BM_Floor300VirtualUpdates(benchmark::State& state) {
    std::vector<std::unique_ptr<Plain>> objects;
    for (int i = 0; i < 300; ++i) {
        objects.push_back(std::make_unique<PlainBobber>());
    }
    for (auto _ : state) {
        for (auto& o : objects) {
            o->Update(1.0f / 60);
        }
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_Floor300VirtualUpdates);

}  // namespace

// Counts heap allocations so the benchmark can show a steady-state frame makes none.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t n) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(n == 0 ? 1 : n)) {
        return p;
    }
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
#pragma GCC diagnostic pop

BENCHMARK_MAIN();
