#pragma once

// A bench for the draggable tools: a scene with the main camera, the engine's systems (physics with its
// pointer events, tweens, UI), and a player's hand that presses, drags and releases at world points
// through the input queue, one 1/60 s frame per event.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/app/Subsystems.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/ui/ScreenPoint.h"
#include "game/core/MessageCenter.h"
#include "scenes/SceneKit.h"

namespace dentaltest {

using engine::Vec2;
using engine::Vec3;

/// Counts "FINISH_ONE_ITEM" and notes whether every one came without a payload.
class FinishCounter : public engine::Component {
public:
    int count = 0;
    bool allWithoutPayload = true;

    void OnFinish(const MessageEntity* msg) {
        ++count;
        allWithoutPayload = allWithoutPayload && msg == nullptr;
    }

protected:
    void Awake() override {
        MessageCenter::AddMsgListener(MsgKeys::FINISH_ONE_ITEM,
                                      DelMessageDelivery::Bind<&FinishCounter::OnFinish>(this));
    }
    void OnDestroy() override {
        MessageCenter::RemoveMsgListener(MsgKeys::FINISH_ONE_ITEM,
                                         DelMessageDelivery::Bind<&FinishCounter::OnFinish>(this));
    }
};

class DentalToolTest : public ::testing::Test {
protected:
    static constexpr int kFramesPerSecond = 60;

    DentalToolTest() {
        MessageCenter::ClearMsgListener();
        engine.RegisterScene("Tools", [](engine::Scene& s) { AddMainCamera(s); });
        NewScene();
    }
    ~DentalToolTest() override { MessageCenter::ClearMsgListener(); }

    /// A fresh scene holding only the camera and a finish counter.
    void NewScene() {
        engine.LoadSceneNow("Tools");
        engine.input().Reset();
        finish = &engine.CreateObject("FinishCounter").AddComponent<FinishCounter>();
        log.Clear();
    }

    engine::GameObject& Object(const std::string& name, Vec3 at, bool active = true) {
        engine::GameObject& g = engine.CreateObject(name);
        g.transform().SetPosition(at);
        g.SetActive(active);
        return g;
    }
    /// A static trigger point of radius 0.1.
    engine::GameObject& Point(const std::string& name, Vec3 at, bool active = true,
                              const std::string& tag = "Point") {
        engine::GameObject& g = Object(name, at, active);
        g.SetTag(tag);
        g.AddComponent<engine::CircleCollider2D>(0.1f).SetTrigger(true);
        return g;
    }

    Vec2 Screen(Vec3 world) { return engine::WorldToScreen(engine, world); }
    void Frames(int n) { engine.StepFrames(n); }
    static int FramesOf(float seconds) { return static_cast<int>(seconds * kFramesPerSecond + 0.5f); }

    // The player's hand.
    void Press(Vec3 world) {
        engine.input().QueuePointerDown(Screen(world));
        Frames(1);
    }
    /// Holds the button with the pointer at `world` for `frames` frames.
    void Hold(Vec3 world, int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            engine.input().QueuePointerMove(Screen(world));
            Frames(1);
        }
    }
    void Release(Vec3 world) {
        engine.input().QueuePointerUp(Screen(world));
        Frames(1);
    }

    engine::Engine engine;
    engine::Subsystems sys{engine};
    engine::LogCapture log;
    FinishCounter* finish = nullptr;
};

/// Vectors that agree to a thousandth of a unit on every axis.
inline ::testing::AssertionResult Near(Vec3 actual, Vec3 expected, float tolerance = 1e-3f) {
    const Vec3 d = actual - expected;
    if (std::abs(d.x) <= tolerance && std::abs(d.y) <= tolerance && std::abs(d.z) <= tolerance) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") is not (" << expected.x << ", "
           << expected.y << ", " << expected.z << ")";
}

}  // namespace dentaltest
