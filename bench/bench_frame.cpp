// A frame of the engine loop against the floor of the same work done by hand.
#include "engine/core/Engine.h"

#include <benchmark/benchmark.h>

#include "bench/AllocationCounter.h"

#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>

namespace {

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
    bench::AllocationWindow allocations("allocs/frame");
    for (auto _ : state) {
        e.Step(1.0 / 60);
    }
    allocations.Report(state);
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

BENCHMARK_MAIN();
