// Cost of one tween pass over 10,000 running tweens with mixed easing, beside the floor it is measured
// against: a flat array of {t, duration, from, to, ease} records with the same easings, advanced and
// written to an array of Vec3. A second floor writes the same records to the transforms of live objects
// through weak handles, which is what reaching real targets costs any tween system. Every case reports
// allocations per pass, which should be 0.
//
// Instruction counts of one pass: valgrind --tool=callgrind --toggle-collect='*OnePass*'
// ./bench_tween --benchmark_filter=LocalMoves --benchmark_min_time=0 (each case has its own OnePass).

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

#include "bench/AllocationCounter.h"
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"

namespace {

using engine::Ease;
using engine::Vec3;

constexpr int kTweens = 10'000;
constexpr float kFrame = 1.0f / 60.0f;
constexpr Ease kEases[] = {Ease::Linear,  Ease::InQuad,    Ease::OutQuad,
                           Ease::OutBack, Ease::InOutBack, Ease::OutBounce};

Ease EaseOf(int i) {
    return kEases[i % 6];
}
float DurationOf(int i) {
    return 0.5f + static_cast<float>(i % 7) * 0.25f;
}
Vec3 EndOf(int i) {
    return {static_cast<float>(i % 100), static_cast<float>(i % 37), 0};
}

// Kept out of line so that callgrind can count one pass alone.
[[gnu::noinline]] void OnePass(engine::TweenManager& tweens) {
    tweens.Advance(kFrame, kFrame);
}

class Swatch : public engine::Component, public engine::Colorable {
public:
    engine::Color value;
    engine::Color color() const override { return value; }
    void SetColor(engine::Color c) override { value = c; }
};

// 10,000 objects, each with one tween that ping-pongs forever, advanced by hand one frame per iteration.
void RunManager(benchmark::State& state, bool mixedKinds) {
    engine::Engine engine;
    engine::TweenManager tweens(engine);
    // The objects first, as a scene builds them; their tweens start afterwards.
    std::vector<engine::GameObject*> objects;
    for (int i = 0; i < kTweens; ++i) {
        objects.push_back(&engine.CreateObject("t"));
        if (mixedKinds && i % 4 == 3) {
            objects.back()->AddComponent<Swatch>();
        }
    }
    for (int i = 0; i < kTweens; ++i) {
        engine::GameObject& obj = *objects[i];
        engine::Transform& t = obj.transform();
        engine::TweenHandle h;
        switch (mixedKinds ? i % 4 : 0) {
            case 0:
                h = engine::Tweens::LocalMove(t, EndOf(i), DurationOf(i));
                break;
            case 1:
                h = engine::Tweens::Scale(t, 2.0f, DurationOf(i));
                break;
            case 2:
                h = engine::Tweens::LocalRotate(t, {0, 0, 720}, DurationOf(i), engine::RotateMode::Beyond360);
                break;
            default:
                h = engine::Tweens::Fade(*obj.GetComponent<Swatch>(), 0, DurationOf(i));
                break;
        }
        h.SetEase(EaseOf(i)).SetLoops(-1, engine::LoopType::Yoyo);
    }
    tweens.Advance(kFrame, kFrame);  // takes in the new tweens and reads their start values
    if (tweens.activeCount() != kTweens) {
        state.SkipWithError("tweens missing");
    }

    bench::AllocationWindow allocations;
    for (auto _ : state) {
        OnePass(tweens);
    }
    allocations.Report(state);
    state.counters["tweens"] = static_cast<double>(tweens.activeCount());
}

void BM_TweenManager10kLocalMoves(benchmark::State& state) {
    RunManager(state, false);
}
BENCHMARK(BM_TweenManager10kLocalMoves)->Unit(benchmark::kMicrosecond);

void BM_TweenManager10kMixedKinds(benchmark::State& state) {
    RunManager(state, true);
}
BENCHMARK(BM_TweenManager10kMixedKinds)->Unit(benchmark::kMicrosecond);

struct FloorRecord {
    float t;
    float duration;
    Vec3 from;
    Vec3 to;
    Ease ease;
    bool backward;
};

// One frame of a floor record: its eased value, the yoyo turned at each end.
inline Vec3 FloorStep(FloorRecord& r) {
    r.t += kFrame;
    if (r.t >= r.duration) {
        r.t -= r.duration;
        r.backward = !r.backward;
    }
    const float u = r.t / r.duration;
    const float e = engine::EaseAt(r.ease, r.backward ? 1 - u : u);
    return r.from * (1 - e) + r.to * e;
}

[[gnu::noinline]] void OnePass(std::vector<FloorRecord>& records, std::vector<Vec3>& positions) {
    for (int i = 0; i < kTweens; ++i) {
        positions[i] = FloorStep(records[i]);
    }
}

void BM_Floor10kFlatRecords(benchmark::State& state) {
    std::vector<FloorRecord> records;
    std::vector<Vec3> positions(kTweens);
    records.reserve(kTweens);
    for (int i = 0; i < kTweens; ++i) {
        records.push_back({0, DurationOf(i), {}, EndOf(i), EaseOf(i), false});
    }

    bench::AllocationWindow allocations;
    for (auto _ : state) {
        OnePass(records, positions);
        benchmark::DoNotOptimize(positions.data());
        benchmark::ClobberMemory();
    }
    allocations.Report(state);
}
BENCHMARK(BM_Floor10kFlatRecords)->Unit(benchmark::kMicrosecond);

// The same flat records, written to the transforms of 10,000 live objects through weak handles: what any
// tween system pays for reaching real targets.
struct TargetRecord {
    FloorRecord f;
    engine::Weak<engine::GameObject> owner;
    engine::Transform* target;
};

[[gnu::noinline]] void OnePass(std::vector<TargetRecord>& records) {
    for (TargetRecord& rec : records) {
        if (!rec.owner) {
            continue;
        }
        rec.target->SetLocalPosition(FloorStep(rec.f));
    }
}

void BM_Floor10kRealTargets(benchmark::State& state) {
    engine::Engine engine;
    std::vector<TargetRecord> records;
    records.reserve(kTweens);
    for (int i = 0; i < kTweens; ++i) {
        engine::GameObject& obj = engine.CreateObject("t");
        records.push_back({{0, DurationOf(i), {}, EndOf(i), EaseOf(i), false}, obj, &obj.transform()});
    }

    bench::AllocationWindow allocations;
    for (auto _ : state) {
        OnePass(records);
        benchmark::ClobberMemory();
    }
    allocations.Report(state);
}
BENCHMARK(BM_Floor10kRealTargets)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
