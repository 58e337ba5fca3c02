#pragma once

// A small physics test bench: an engine with its physics world, objects with colliders and bodies, a
// recorder component that writes every contact and pointer call into a journal, and stepping by
// physics steps (at 1/60 s frames a frame holds at most one 0.02 s step).

#include "engine/core/Camera.h"
#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/ContactListener2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PointerListener2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/Rigidbody2D.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace physicstest {

using engine::Vec2;
using engine::Vec3;
using Journal = std::vector<std::string>;

/// Writes "<object>.<call>(<other object>)" for contact calls and "<object>.<call>" for pointer calls,
/// counts each call, and keeps the step of each call and the last collision.
class Recorder : public engine::Component,
                 public engine::ContactListener2D,
                 public engine::PointerListener2D {
public:
    explicit Recorder(Journal& journal) : journal_(journal) {}

    std::map<std::string, int> counts;
    std::map<std::string, std::vector<long long>> steps;  // physics step of each call
    engine::Collision2D lastCollision;
    std::map<std::string, engine::Collision2D> firstCollision;  // by call
    /// Runs after a call is noted: (call, other collider or null).
    std::function<void(const std::string&, engine::Collider2D*)> then;

    int Count(const std::string& call) const {
        auto it = counts.find(call);
        return it != counts.end() ? it->second : 0;
    }

    void OnCollisionEnter2D(const engine::Collision2D& c) override { Collision("collisionEnter", c); }
    void OnCollisionStay2D(const engine::Collision2D& c) override { Collision("collisionStay", c); }
    void OnCollisionExit2D(const engine::Collision2D& c) override { Collision("collisionExit", c); }
    void OnTriggerEnter2D(engine::Collider2D& other) override { Note("triggerEnter", &other); }
    void OnTriggerStay2D(engine::Collider2D& other) override { Note("triggerStay", &other); }
    void OnTriggerExit2D(engine::Collider2D& other) override { Note("triggerExit", &other); }
    void OnMouseDown() override { Note("down", nullptr); }
    void OnMouseDrag() override { Note("drag", nullptr); }
    void OnMouseUp() override { Note("up", nullptr); }
    void OnMouseUpAsButton() override { Note("upAsButton", nullptr); }

private:
    void Collision(const std::string& call, const engine::Collision2D& c) {
        lastCollision = c;
        firstCollision.try_emplace(call, c);
        Note(call, c.collider);
    }
    void Note(const std::string& call, engine::Collider2D* other) {
        const bool stay = call == "collisionStay" || call == "triggerStay";
        if (!stay) {
            journal_.push_back(name() + "." + call + (other != nullptr ? "(" + other->name() + ")" : ""));
        }
        ++counts[call];
        steps[call].push_back(engine::PhysicsWorld::Current()->stepCount());
        if (then) {
            then(call, other);
        }
    }

    Journal& journal_;
};

class PhysicsFixture : public ::testing::Test {
public:  // handlers in case tables reach the bench through a reference
    engine::Engine engine;
    engine::PhysicsWorld physics{engine};
    Journal journal;

    engine::GameObject& Object(const std::string& name, Vec3 at = {}) {
        engine::GameObject& g = engine.CreateObject(name);
        g.transform().SetPosition(at);
        return g;
    }
    engine::GameObject& BoxAt(const std::string& name, Vec3 at, Vec2 size = {1, 1}, bool trigger = false) {
        engine::GameObject& g = Object(name, at);
        g.AddComponent<engine::BoxCollider2D>(size).SetTrigger(trigger);
        return g;
    }
    engine::GameObject& BallAt(const std::string& name, Vec3 at, float radius = 0.5f, bool trigger = false) {
        engine::GameObject& g = Object(name, at);
        g.AddComponent<engine::CircleCollider2D>(radius).SetTrigger(trigger);
        return g;
    }
    static engine::Rigidbody2D& Body(engine::GameObject& g,
                                     engine::RigidbodyType2D type = engine::RigidbodyType2D::Dynamic) {
        return g.AddComponent<engine::Rigidbody2D>(type);
    }
    Recorder& Record(engine::GameObject& g) { return g.AddComponent<Recorder>(journal); }

    /// Runs frames until `n` more physics steps have been taken.
    void Steps(int n) {
        const long long target = physics.stepCount() + n;
        while (physics.stepCount() < target) {
            engine.StepFrames(1);
        }
    }
    Journal Take() { return std::exchange(journal, {}); }
    /// Destroys every object the test made (they live in the persistent scene when no scene is loaded),
    /// the camera excepted.
    void Clear() {
        engine::Scene& s = engine.persistentScene();
        for (size_t i = s.rootCount(); i-- > 0;) {
            engine::GameObject* r = s.root(i);
            if (r != nullptr && r->name() != "PhysicsPointer" && r->name() != "Main Camera") {
                engine.DestroyImmediate(*r);
            }
        }
        journal.clear();
    }
};

}  // namespace physicstest
