#include "engine/core/CallListeners.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using engine::Component;
using engine::Engine;
using engine::GameObject;

class Hearing {
public:
    virtual ~Hearing() = default;
    virtual void Hear() = 0;
};

// Notes its name in the journal whenever it hears a listener call or a frame call; the first time, it
// runs `act` as well.
class Ear final : public Component, public Hearing {
public:
    Ear(std::string tag, std::vector<std::string>& journal) : tag_(std::move(tag)), journal_(journal) {}
    std::function<void()> act;
    bool armed = false;  // frame calls note only once armed, so that a warm-up frame stays out

    void Hear() override {
        journal_.push_back(tag_);
        if (auto once = std::exchange(act, nullptr)) {
            once();
        }
    }

protected:
    void Update() override {
        if (armed) {
            Hear();
        }
    }

private:
    std::string tag_;
    std::vector<std::string>& journal_;
};

// Two objects: x with listeners x1 and x2, then y with y1. The first listener, x1, does something to the
// others when it hears.
struct World {
    std::vector<std::string> journal;
    Engine engine;
    GameObject& x = engine.CreateObject("x");
    GameObject& y = engine.CreateObject("y");
    Ear& x1 = x.AddComponent<Ear>("x1", journal);
    Ear& x2 = x.AddComponent<Ear>("x2", journal);
    Ear& y1 = y.AddComponent<Ear>("y1", journal);
};

struct Case {
    const char* what;
    std::function<void(World&)> act;  // what x1 does
    std::vector<std::string> heard;   // who hears, in order
};

// Both ways the engine calls listeners: the calls of one dispatch (pointer, UI, contacts), object by
// object, and the frame calls of one frame.
void Dispatch(World& w) {
    const engine::Weak<GameObject> objects[] = {w.x, w.y};
    for (const auto& g : objects) {
        if (g) {
            engine::CallListeners<Hearing>(*g, "hearing", [](Hearing& h) { h.Hear(); });
        }
    }
}

void Frame(World& w) {
    w.engine.Step(1.0 / 60);  // everyone starts
    for (Ear* e : {&w.x1, &w.x2, &w.y1}) {
        e->armed = true;
    }
    w.engine.Step(1.0 / 60);
}

TEST(CallListenersTest, WhatAHandlerDoesCountsForTheListenersAfterIt) {
    const Case cases[] = {
        {"deactivates its own object", [](World& w) { w.x.SetActive(false); }, {"x1", "y1"}},
        {"deactivates a later listener's object", [](World& w) { w.y.SetActive(false); }, {"x1", "x2"}},
        {"destroys its own object", [](World& w) { w.engine.Destroy(w.x); }, {"x1", "y1"}},
        {"destroys a later listener's object", [](World& w) { w.engine.Destroy(w.y); }, {"x1", "x2"}},
        {"destroys a later listener's object at once",
         [](World& w) { w.engine.DestroyImmediate(w.y); },
         {"x1", "x2"}},
        {"disables a later listener", [](World& w) { w.x2.SetEnabled(false); }, {"x1", "y1"}},
        {"destroys a later listener", [](World& w) { w.engine.Destroy(w.x2); }, {"x1", "y1"}},
        {"adds a listener, which waits for the next call",
         [](World& w) { w.x.AddComponent<Ear>("x3", w.journal); },
         {"x1", "x2", "y1"}},
        {"throws", [](World&) { throw std::runtime_error("boom"); }, {"x1", "x2", "y1"}},
    };
    const std::pair<const char*, void (*)(World&)> ways[] = {{"listener calls", Dispatch},
                                                             {"frame calls", Frame}};
    for (const Case& c : cases) {
        for (const auto& [way, run] : ways) {
            SCOPED_TRACE(std::string(way) + ": x1 " + c.what);
            engine::LogCapture log;
            World w;
            w.x1.act = [&w, &c] { c.act(w); };
            run(w);
            EXPECT_EQ(w.journal, c.heard);
        }
    }
}

TEST(CallListenersTest, AnObjectDestroyedAtOnceByItsOwnListenerHearsNothingMore) {
    std::vector<std::string> journal;
    Engine e;
    GameObject& x = e.CreateObject("x");
    Ear& x1 = x.AddComponent<Ear>("x1", journal);
    x.AddComponent<Ear>("x2", journal);
    x1.act = [&] { e.DestroyImmediate(x); };
    engine::CallListeners<Hearing>(x, "hearing", [](Hearing& h) { h.Hear(); });
    EXPECT_EQ(journal, std::vector<std::string>{"x1"});
}

TEST(CallListenersTest, AFailingListenerIsLoggedWithItsObject) {
    engine::LogCapture log;
    std::vector<std::string> journal;
    Engine e;
    GameObject& x = e.CreateObject("Ball");
    x.AddComponent<Ear>("x1", journal).act = [] { throw std::runtime_error("boom"); };
    engine::CallListeners<Hearing>(x, "OnMouseDown", [](Hearing& h) { h.Hear(); });
    EXPECT_TRUE(log.Contains("OnMouseDown of Ball failed: boom"));
}

}  // namespace
