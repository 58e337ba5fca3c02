// A physics step through the engine (transform sync, contact tracking and delivery, the frame around it)
// beside its floor: the bare Box2D step of the same world, built by hand. Each iteration steps both worlds
// once, so they see the same stretch of simulated time; the reported time is the engine's, the counters
// give the floor and the ratio.
//
// The worlds: N bodies (boxes and balls, mass 1) tumbling in an open box stirred by a turning kinematic
// paddle, so they keep touching and never fall asleep; and 100 balls turning slowly inside 100 trigger
// zones, each with a component that hears its stays (the cost of delivery per call).
//
// For instruction counts: valgrind --tool=callgrind --toggle-collect='*StepEngineWorld*' (or
// '*StepBareWorld*') ./bench_physics --benchmark_filter=Tumble/500 --benchmark_min_time=300x

#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/ContactListener2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"

#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

namespace {

std::atomic<long> g_allocations{0};

constexpr float kStep = 0.02f;
constexpr float kRadius = 0.2f;
constexpr float kHalfBox = 0.17f;

// --- the tumbling box ----------------------------------------------------------------------------

struct Layout {
    float width;   // inside of the open box
    float paddleLength;
    std::vector<b2Vec2> starts;  // of the bodies; even ones are balls, odd ones boxes
};

Layout MakeLayout(int bodies) {
    Layout l;
    l.width = bodies <= 50 ? 6.0f : 16.0f;
    l.paddleLength = l.width * 0.7f;
    const int columns = static_cast<int>((l.width - 1) / 0.5f);
    for (int i = 0; i < bodies; ++i) {
        l.starts.push_back({-l.width / 2 + 0.75f + 0.5f * static_cast<float>(i % columns),
                            2.5f + 0.5f * static_cast<float>(i / columns)});
    }
    return l;
}

// Walls of the box: centre and half size.
struct Wall {
    b2Vec2 centre;
    b2Vec2 half;
};
std::vector<Wall> WallsOf(const Layout& l) {
    return {{{0, -0.5f}, {l.width / 2 + 0.5f, 0.5f}},
            {{-l.width / 2 - 0.25f, 6}, {0.25f, 6.5f}},
            {{l.width / 2 + 0.25f, 6}, {0.25f, 6.5f}}};
}

class BareTumble {
public:
    explicit BareTumble(int bodies) : world_({0, -9.81f}) {
        const Layout l = MakeLayout(bodies);
        for (const Wall& w : WallsOf(l)) {
            b2BodyDef def;
            def.position = w.centre;
            b2PolygonShape shape;
            shape.SetAsBox(w.half.x, w.half.y);
            AddFixture(*world_.CreateBody(&def), shape, 0);
        }
        b2BodyDef paddle;
        paddle.type = b2_kinematicBody;
        paddle.position.Set(0, 1.5f);
        paddle.angularVelocity = engine::kPi / 2;
        b2PolygonShape bar;
        bar.SetAsBox(l.paddleLength / 2, 0.1f);
        AddFixture(*world_.CreateBody(&paddle), bar, 0);
        for (size_t i = 0; i < l.starts.size(); ++i) {
            b2BodyDef def;
            def.type = b2_dynamicBody;
            def.position = l.starts[i];
            def.angularDamping = 0.05f;  // the engine's default angular drag
            b2Body& b = *world_.CreateBody(&def);
            if (i % 2 == 0) {
                b2CircleShape ball;
                ball.m_radius = kRadius;
                AddFixture(b, ball, 1 / (engine::kPi * kRadius * kRadius));  // mass 1, as the engine's
            } else {
                b2PolygonShape box;
                box.SetAsBox(kHalfBox, kHalfBox);
                AddFixture(b, box, 1 / (4 * kHalfBox * kHalfBox));
            }
        }
    }
    void Step() { world_.Step(kStep, 8, 3); }
    int touching() const {
        int n = 0;
        for (const b2Contact* c = world_.GetContactList(); c != nullptr; c = c->GetNext()) {
            n += c->IsTouching() ? 1 : 0;
        }
        return n;
    }

private:
    static void AddFixture(b2Body& b, const b2Shape& shape, float density) {
        b2FixtureDef def;
        def.shape = &shape;
        def.density = density;
        def.friction = 0.4f;
        b.CreateFixture(&def);
    }
    b2World world_;
};

class EngineTumble {
public:
    explicit EngineTumble(int bodies) {
        const Layout l = MakeLayout(bodies);
        int n = 0;
        for (const Wall& w : WallsOf(l)) {
            engine::GameObject& g = engine_.CreateObject("wall" + std::to_string(n++));
            g.transform().SetPosition({w.centre.x, w.centre.y, 0});
            g.AddComponent<engine::BoxCollider2D>(engine::Vec2{w.half.x * 2, w.half.y * 2});
        }
        engine::GameObject& paddle = engine_.CreateObject("paddle");
        paddle.transform().SetPosition({0, 1.5f, 0});
        paddle.AddComponent<engine::BoxCollider2D>(engine::Vec2{l.paddleLength, 0.2f});
        auto& turning = paddle.AddComponent<engine::Rigidbody2D>(engine::RigidbodyType2D::Kinematic);
        turning.SetAngularVelocity(90);
        for (size_t i = 0; i < l.starts.size(); ++i) {
            engine::GameObject& g = engine_.CreateObject(i % 2 == 0 ? "ball" : "box");
            g.transform().SetPosition({l.starts[i].x, l.starts[i].y, 0});
            if (i % 2 == 0) {
                g.AddComponent<engine::CircleCollider2D>(kRadius);
            } else {
                g.AddComponent<engine::BoxCollider2D>(engine::Vec2{2 * kHalfBox, 2 * kHalfBox});
            }
            g.AddComponent<engine::Rigidbody2D>();
        }
    }
    void Step() { engine_.Step(kStep); }

private:
    engine::Engine engine_;
    engine::PhysicsWorld physics_{engine_};
};

// --- trigger zones with listeners ------------------------------------------------------------------

constexpr int kZones = 100;

b2Vec2 ZoneCentre(int i) {
    return {static_cast<float>(i % 10) * 2.0f, static_cast<float>(i / 10) * 2.0f};
}

class BareZones {
public:
    BareZones() : world_({0, -9.81f}) {
        for (int i = 0; i < kZones; ++i) {
            b2BodyDef zone;
            zone.position = ZoneCentre(i);
            b2PolygonShape square;
            square.SetAsBox(0.6f, 0.6f);
            b2FixtureDef sensor;
            sensor.shape = &square;
            sensor.isSensor = true;
            world_.CreateBody(&zone)->CreateFixture(&sensor);
            b2BodyDef ball;
            ball.type = b2_dynamicBody;
            ball.position = ZoneCentre(i);
            ball.gravityScale = 0;
            ball.angularVelocity = engine::kPi / 6;
            b2CircleShape circle;
            circle.m_radius = kRadius;
            b2FixtureDef solid;
            solid.shape = &circle;
            solid.density = 1 / (engine::kPi * kRadius * kRadius);
            world_.CreateBody(&ball)->CreateFixture(&solid);
        }
    }
    void Step() { world_.Step(kStep, 8, 3); }

private:
    b2World world_;
};

class StayCounter : public engine::Component, public engine::ContactListener2D {
public:
    long stays = 0;
    void OnTriggerStay2D(engine::Collider2D&) override { ++stays; }
};

class EngineZones {
public:
    explicit EngineZones(bool listeners) {
        for (int i = 0; i < kZones; ++i) {
            const b2Vec2 at = ZoneCentre(i);
            engine::GameObject& zone = engine_.CreateObject("zone");
            zone.transform().SetPosition({at.x, at.y, 0});
            zone.AddComponent<engine::BoxCollider2D>(engine::Vec2{1.2f, 1.2f}).SetTrigger(true);
            engine::GameObject& ball = engine_.CreateObject("ball");
            ball.transform().SetPosition({at.x, at.y, 0});
            ball.AddComponent<engine::CircleCollider2D>(kRadius);
            auto& rb = ball.AddComponent<engine::Rigidbody2D>();
            rb.SetGravityScale(0);
            rb.SetAngularDrag(0);
            rb.SetAngularVelocity(30);
            if (listeners) {
                counters_.push_back(&ball.AddComponent<StayCounter>());
            }
        }
    }
    void Step() { engine_.Step(kStep); }
    long stays() const {
        long n = 0;
        for (const StayCounter* c : counters_) {
            n += c->stays;
        }
        return n;
    }

private:
    engine::Engine engine_;
    engine::PhysicsWorld physics_{engine_};
    std::vector<StayCounter*> counters_;
};

// --- timing --------------------------------------------------------------------------------------

// Kept out of line so that callgrind can count each one alone.
template <class World>
[[gnu::noinline]] void StepEngineWorld(World& w) {
    w.Step();
}
template <class World>
[[gnu::noinline]] void StepBareWorld(World& w) {
    w.Step();
}

double Seconds(std::chrono::steady_clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

template <class Engine, class Bare>
void Compare(benchmark::State& state, Engine& e, Bare& b, int warmSteps, double aim) {
    for (int i = 0; i < warmSteps; ++i) {
        e.Step();
        b.Step();
    }
    double engineSeconds = 0;
    double bareSeconds = 0;
    const long allocationsBefore = g_allocations.load();
    long bareAllocations = 0;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        StepEngineWorld(e);
        auto t1 = std::chrono::steady_clock::now();
        const long beforeBare = g_allocations.load();
        StepBareWorld(b);
        auto t2 = std::chrono::steady_clock::now();
        bareAllocations += g_allocations.load() - beforeBare;
        engineSeconds += Seconds(t1 - t0);
        bareSeconds += Seconds(t2 - t1);
        state.SetIterationTime(Seconds(t1 - t0));
    }
    const auto n = static_cast<double>(state.iterations());
    state.counters["bare_us"] = bareSeconds / n * 1e6;
    state.counters["engine_us"] = engineSeconds / n * 1e6;
    state.counters["ratio"] = engineSeconds / bareSeconds;
    state.counters["aim"] = aim;
    state.counters["allocs/step"] =
        static_cast<double>(g_allocations.load() - allocationsBefore - bareAllocations) / n;
}

void BM_Tumble(benchmark::State& state) {
    const int bodies = static_cast<int>(state.range(0));
    EngineTumble e(bodies);
    BareTumble b(bodies);
    Compare(state, e, b, 150, bodies <= 50 ? 1.10 : 1.05);
    state.counters["touching"] = b.touching();
}
BENCHMARK(BM_Tumble)->Arg(50)->Arg(500)->UseManualTime()->Iterations(600)->Repetitions(5)->ReportAggregatesOnly();

void BM_Zones(benchmark::State& state) {
    const bool listeners = state.range(0) != 0;
    EngineZones e(listeners);
    BareZones b;
    Compare(state, e, b, 10, listeners ? 0 : 1.10);
    if (listeners) {
        state.counters["stays/step"] = static_cast<double>(e.stays()) / static_cast<double>(state.iterations() + 10);
    }
}
BENCHMARK(BM_Zones)->Arg(0)->Arg(1)->UseManualTime()->Iterations(2000)->Repetitions(5)->ReportAggregatesOnly();

}  // namespace

// Counts heap allocations so the benchmark can show a steady-state step makes none.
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
