// A physics step through the engine (the frame around it, transform sync, contact tracking and delivery)
// beside its floor: the bare Box2D step of the same world, built by hand in the engine's order and with its
// masses, so that both take exactly the same steps (height_gap 0 shows it). After a common warm-up the
// floor takes its steps, then the engine as many, each world with the caches to itself; the reported time
// is the engine's, the counters give the floor (bare_us) and the ratio beside its aim.
//
// The worlds: N bodies (boxes and balls, mass 1) tumbling in an open box stirred by a turning kinematic
// paddle, so that they keep touching and never fall asleep; and 100 balls turning slowly inside 100
// trigger zones, with or without a component on each ball that hears its stays (the cost of a call).
//
// Instruction counts: valgrind --tool=callgrind --toggle-collect='*StepEngineWorld*' (or '*StepBareWorld*')
// ./bench_physics --benchmark_filter=Tumble/500/

#include "bench/AllocationCounter.h"
#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/ContactListener2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"

#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr float kStep = 0.02f;
constexpr float kRadius = 0.2f;
constexpr float kHalfBox = 0.17f;

// --- the tumbling box ----------------------------------------------------------------------------

struct Layout {
    float width;  // inside of the open box
    float paddleLength;
    std::vector<b2Vec2> starts;  // of the bodies; even ones are balls, odd ones boxes
};

Layout MakeLayout(int bodies) {
    Layout l;
    l.width = bodies <= 50 ? 6.0f : 32.0f;  // a pile a few bodies deep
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

// Built in the order the engine builds its world, with the masses set the way it sets them, so that both
// worlds take the same steps (Box2D is deterministic) and the floor does the same work.
class BareTumble {
public:
    explicit BareTumble(int bodies) : world_({0, -9.81f}) {
        const Layout l = MakeLayout(bodies);
        // Bodies come in as their Rigidbody2D components do: the paddle, then the tumbling ones.
        b2BodyDef paddle;
        paddle.type = b2_kinematicBody;
        paddle.position.Set(0, 1.5f);
        b2Body* paddleBody = world_.CreateBody(&paddle);
        paddleBody->SetAngularVelocity(90 * engine::kDeg2Rad);
        std::vector<b2Body*> tumbling;
        for (const b2Vec2& at : l.starts) {
            b2BodyDef def;
            def.type = b2_dynamicBody;
            def.position = at;
            def.angularDamping = 0.05f;  // the engine's default angular drag
            tumbling.push_back(world_.CreateBody(&def));
        }
        // Shapes come in as the colliders do, in the order they were made: walls, paddle, the others.
        for (const Wall& w : WallsOf(l)) {
            b2BodyDef def;
            def.position = w.centre;
            b2PolygonShape shape;
            shape.SetAsBox(w.half.x, w.half.y);
            AddFixture(*world_.CreateBody(&def), shape);
        }
        b2PolygonShape bar;
        bar.SetAsBox(l.paddleLength / 2, 0.1f);
        AddFixture(*paddleBody, bar);
        for (size_t i = 0; i < tumbling.size(); ++i) {
            if (i % 2 == 0) {
                b2CircleShape ball;
                ball.m_radius = kRadius;
                AddFixture(*tumbling[i], ball);
            } else {
                b2PolygonShape box;
                box.SetAsBox(kHalfBox, kHalfBox);
                AddFixture(*tumbling[i], box);
            }
            SetMassOne(*tumbling[i]);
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
    double SumOfHeights() const {
        double sum = 0;
        for (const b2Body* b = world_.GetBodyList(); b != nullptr; b = b->GetNext()) {
            sum += b->GetType() == b2_dynamicBody ? b->GetPosition().y : 0;
        }
        return sum;
    }

private:
    static void AddFixture(b2Body& b, const b2Shape& shape) {
        b2FixtureDef def;
        def.shape = &shape;
        def.density = 1;
        def.friction = 0.4f;
        b.CreateFixture(&def);
    }
    // Mass 1 whatever the size; the inertia keeps the shape's proportions.
    static void SetMassOne(b2Body& b) {
        b2MassData md;
        b.GetMassData(&md);
        const float centred = md.I - md.mass * b2Dot(md.center, md.center);
        md.I = centred * (1.0f / md.mass) + 1.0f * b2Dot(md.center, md.center);
        md.mass = 1;
        b.SetMassData(&md);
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
            bodies_.push_back(&g);
        }
    }
    void Step() { engine_.Step(kStep); }
    double SumOfHeights() const {
        double sum = 0;
        for (const engine::GameObject* g : bodies_) {
            sum += g->transform().position().y;
        }
        return sum;
    }

private:
    engine::Engine engine_;
    engine::PhysicsWorld physics_{engine_};
    std::vector<engine::GameObject*> bodies_;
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

// Runs the floor for all the iterations, then the engine for as many: each world keeps the caches to
// itself, as it would in a game. Both start from the same state after the same warm-up.
template <class Engine, class Bare>
void Compare(benchmark::State& state, Engine& e, Bare& b, int warmSteps, double aim) {
    for (int i = 0; i < warmSteps; ++i) {
        e.Step();
        b.Step();
    }
    const auto steps = static_cast<int>(state.max_iterations);
    auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < steps; ++i) {
        StepBareWorld(b);
    }
    const double bareSeconds = Seconds(std::chrono::steady_clock::now() - t0);
    bench::AllocationWindow allocations("allocs/step");
    double engineSeconds = 0;
    for (auto _ : state) {
        auto t1 = std::chrono::steady_clock::now();
        StepEngineWorld(e);
        const double s = Seconds(std::chrono::steady_clock::now() - t1);
        engineSeconds += s;
        state.SetIterationTime(s);
    }
    allocations.Report(state);  // first: the counters below allocate
    const auto n = static_cast<double>(state.iterations());
    state.counters["bare_us"] = bareSeconds / n * 1e6;
    state.counters["engine_us"] = engineSeconds / n * 1e6;
    state.counters["ratio"] = engineSeconds / bareSeconds;
    if (aim > 0) {
        state.counters["aim"] = aim;
    }
}

void BM_Tumble(benchmark::State& state) {
    const int bodies = static_cast<int>(state.range(0));
    EngineTumble e(bodies);
    BareTumble b(bodies);
    Compare(state, e, b, 600, bodies <= 50 ? 1.10 : 1.05);
    state.counters["touching"] = b.touching();
    // Both worlds took the same steps when the bodies stand at the same heights.
    state.counters["height_gap"] = std::fabs(e.SumOfHeights() - b.SumOfHeights());
}
BENCHMARK(BM_Tumble)
    ->Arg(50)
    ->Arg(500)
    ->UseManualTime()
    ->Iterations(600)
    ->Repetitions(5)
    ->ReportAggregatesOnly();

void BM_Zones(benchmark::State& state) {
    const bool listeners = state.range(0) != 0;
    EngineZones e(listeners);
    BareZones b;
    Compare(state, e, b, 10, 0);  // no aim: the cost of a call is the difference of the two cases
    if (listeners) {
        state.counters["stays/step"] =
            static_cast<double>(e.stays()) / static_cast<double>(state.iterations() + 10);
    }
}
BENCHMARK(BM_Zones)
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Iterations(2000)
    ->Repetitions(5)
    ->ReportAggregatesOnly();

}  // namespace

BENCHMARK_MAIN();
