#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/app/Subsystems.h"
#include "engine/core/Engine.h"
#include "engine/core/KeyValueStore.h"
#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/ScreenPoint.h"
#include "game/core/MessageCenter.h"
#include "game/localisation/LanguageLocalization.h"
#include "game/localisation/LanguageMgr.h"
#include "game/minigames/basketball/BallCtrl.h"
#include "game/minigames/basketball/BasketBallMgr.h"
#include "game/minigames/basketball/BasketMove.h"
#include "game/minigames/basketball/CountdownCtrl.h"
#include "game/minigames/basketball/UIBasketBallMgr.h"
#include "scenes/minigames/BasketballScene.h"

/// Counts the game's messages of one key while it lives.
class MessageCount {
public:
    explicit MessageCount(MsgKey key) : key_(key) { MessageCenter::AddMsgListener(key_, Handler()); }
    ~MessageCount() { MessageCenter::RemoveMsgListener(key_, Handler()); }
    MessageCount(const MessageCount&) = delete;
    MessageCount& operator=(const MessageCount&) = delete;

    int count = 0;
    std::vector<std::optional<std::string>> keys;

private:
    void On(const MessageEntity* msg) {
        ++count;
        keys.push_back(msg != nullptr ? msg->Key : std::nullopt);
    }
    DelMessageDelivery Handler() { return DelMessageDelivery::Bind<&MessageCount::On>(this); }
    MsgKey key_;
};

/// Where to press, and what aim that gives, to drop a ball into a hoop (see BasketballTest::AimAt).
struct Shot {
    engine::Vec2 press;
    float angle = 0;
    float power = 0;
};

/// The real scene "投篮游戏" on the real assets, headless, stepped by hand in frames of 1/60 s, with the
/// run's statics reset as a new run has them.
class BasketballTest : public ::testing::Test {
protected:
    static constexpr double kFrame = 1.0 / 60;

    BasketballTest() {
        MessageCenter::ClearMsgListener();
        LanguageMgr::_isFirstTimeSetLanguage = true;
        LanguageLocalization::IsChinese = false;
        engine::EngineConfig cfg;
        cfg.assetDir = HT_SOURCE_ASSET_DIR;
        e = std::make_unique<engine::Engine>(cfg);
        sys = std::make_unique<engine::Subsystems>(*e);
        RegisterBasketballScene(*e);
    }
    ~BasketballTest() override {
        MessageCenter::ClearMsgListener();
        sys.reset();
        e.reset();
    }

    /// Builds the scene at "CurLevel" = `level` (none: the key is absent) and plays its first frame.
    void Open(std::optional<int> level = 1) {
        if (level) {
            e->store().SetInt(UIBasketBallMgr::kLevelKey, *level);
        } else {
            e->store().DeleteKey(UIBasketBallMgr::kLevelKey);
        }
        e->LoadSceneNow(basketballscene::kName);
        Frames(1);
    }
    /// Opens the level and taps the goal panel's start button once the goal shows.
    void OpenAndStart(int level = 1) {
        Open(level);
        Seconds(1.6);
        TapUI("篮球开始");
    }

    void Frames(int n) { e->StepFrames(n); }
    void Seconds(double s) { e->StepFrames(static_cast<int>(s * 60 + 0.5)); }
    /// Plays frames until `done` holds; false after `seconds`.
    template <class Done>
    bool Until(Done done, double seconds = 10) {
        for (int i = 0; i < static_cast<int>(seconds * 60) && !done(); ++i) {
            Frames(1);
        }
        return done();
    }

    engine::GameObject& Obj(std::string_view nameOrPath) const {
        engine::GameObject* g = e->activeScene()->FindPath(nameOrPath);
        if (g == nullptr) {
            g = e->Find(nameOrPath);
        }
        if (g == nullptr) {
            throw std::runtime_error("no object " + std::string(nameOrPath));
        }
        return *g;
    }
    bool Active(std::string_view name) const {
        engine::GameObject* g = e->Find(name);
        return g != nullptr && g->activeInHierarchy();
    }
    BasketBallMgr& Mgr() const { return *Obj("BasketBallMgr").GetComponent<BasketBallMgr>(); }
    UIBasketBallMgr& UI() const { return *Obj(UIBasketBallMgr::kObjectName).GetComponent<UIBasketBallMgr>(); }
    CountdownCtrl& Countdown() const {
        return *Obj(CountdownCtrl::kObjectName).GetComponent<CountdownCtrl>();
    }
    BallCtrl& Ball() const {
        engine::GameObject* ball = Mgr().curBall();
        if (ball == nullptr || ball->GetComponent<BallCtrl>() == nullptr) {
            throw std::runtime_error("no ball");
        }
        return *ball->GetComponent<BallCtrl>();
    }
    int StoredLevel() const { return e->store().GetInt(UIBasketBallMgr::kLevelKey, -100); }

    // --- pointer, in world units ----------------------------------------------------------------
    engine::Vec2 Screen(engine::Vec2 world) const { return engine::WorldToScreen(*e, {world.x, world.y, 0}); }
    void Press(engine::Vec2 world) {
        e->input().QueuePointerDown(Screen(world));
        Frames(1);
    }
    /// Moves the held pointer to `world` in `frames` even steps from `from`.
    void MoveTo(engine::Vec2 from, engine::Vec2 world, int frames = 1) {
        for (int i = 1; i <= frames; ++i) {
            const float t = static_cast<float>(i) / static_cast<float>(frames);
            e->input().QueuePointerMove(Screen(from + (world - from) * t));
            Frames(1);
        }
    }
    void Release(engine::Vec2 world) {
        e->input().QueuePointerUp(Screen(world));
        Frames(1);
    }
    void TapUI(std::string_view name) {
        const engine::Vec2 at = engine::ObjectToScreen(*e, Obj(name));
        e->input().QueuePointerDown(at);
        Frames(1);
        e->input().QueuePointerUp(at);
        Frames(1);
    }

    // --- shots --------------------------------------------------------------------------------------
    /// Puts the live basket at `rim` (the middle of its hoop), still, with no letter beside it.
    void PlaceBasket(engine::Vec2 rim) {
        engine::GameObject* basket = Mgr().curBasket();
        ASSERT_NE(basket, nullptr);
        basket->GetComponent<BasketMove>()->StopMove();
        basket->transform().SetPosition({rim.x, rim.y, 0});
        if (engine::GameObject* letter = Mgr().curLetter()) {
            e->Destroy(*letter);
        }
        Frames(1);
    }

    /// The press (released a frame later) that drops the ball through the hoop at `rim`, under the flight the
    /// ball flies: the scripted arc (`Gravity` -10) and the world's gravity at scale 1.1, in physics steps of
    /// 0.02 s. A clean shot keeps clear of the rim's trigger; otherwise the ball brushes the back rim's
    /// trigger (and so makes no clean shot) without touching the rim itself. Tries launch angles and aim
    /// points in the hoop until the ball comes down so and the press lands in the play field.
    Shot AimAt(engine::Vec2 rim, bool clean = true) const {
        const engine::Vec2 from{basketballscene::kBallPointX, basketballscene::kBallPointY};
        const std::vector<float> offsets =
            clean ? std::vector<float>{0, -0.04f, 0.04f, -0.08f, 0.08f}
                  : std::vector<float>{0.2f, 0.22f, 0.18f, 0.24f, 0.16f, 0.26f, 0.14f};
        std::vector<float> angles;  // from 70° up, then down: low lobs where they reach, steep ones otherwise
        for (int a = 70; a <= 88; ++a) {
            angles.push_back(static_cast<float>(a));
        }
        for (int a = 69; a >= 50; --a) {
            angles.push_back(static_cast<float>(a));
        }
        for (float angle : angles) {
            for (float offset : offsets) {
                const engine::Vec2 target{rim.x + offset, rim.y};
                float lo = 10, hi = 80;
                for (int i = 0; i < 60; ++i) {
                    const float mid = (lo + hi) / 2;
                    (Fly(from, angle, mid, target.y).crossX < target.x ? lo : hi) = mid;
                }
                const float power = (lo + hi) / 2;
                const Flight f = Fly(from, angle, power, target.y, rim);
                if (std::fabs(f.crossX - target.x) > 0.02f || power <= BallCtrl::kShootPower + 0.5f ||
                    f.front < 0.46f || f.board < 0.03f) {
                    continue;
                }
                if (clean ? f.back < 0.46f : (f.back < 0.39f || f.back > 0.41f)) {
                    continue;
                }
                const float d = (power - BallCtrl::kStartPower) / 1.5f;
                const float turn = (angle - 30) * 3.14159265f / 180;
                const engine::Vec2 press = from + engine::Vec2{std::cos(turn), std::sin(turn)} * d;
                if (press.x < 5.2f && press.x > -4.2f && press.y < 8.5f) {
                    return {press, angle, power};
                }
            }
        }
        ADD_FAILURE() << "no shot reaches " << rim.x << ", " << rim.y;
        return {};
    }
    struct Flight {
        float crossX = -1000;  // where the ball comes down through the height asked for
        float front = 100;     // nearest approach of the ball's middle to the front rim's end
        float back = 100;      // ... to the back rim's end
        float board = 100;     // least gap between the ball and the backboard's face
    };
    /// A ball launched at `angle` degrees with `power`, down to `y` and a little below (the goal).
    static Flight Fly(engine::Vec2 from, float angle, float power, float y, engine::Vec2 rim = {-100, -100}) {
        const float a = angle * 3.14159265f / 180;
        const engine::Vec2 v{std::cos(a) * power, std::sin(a) * power};
        const float dt = 0.02f;
        engine::Vec2 p = from;
        float body = 0;
        float t = 0;
        Flight f;
        for (int i = 0; i < 2000; ++i) {
            const engine::Vec2 before = p;
            t += dt;
            p += engine::Vec2{v.x, v.y - 10 * t} * dt;  // the scripted step, then the world's
            // The world finds its contacts where the scripted step left the ball, before its own step.
            f.front = std::min(f.front, engine::Vec2::Distance(p, {rim.x - 0.62f, rim.y}));
            f.back = std::min(f.back, engine::Vec2::Distance(p, {rim.x + 0.62f, rim.y}));
            if (p.y > rim.y - 0.65f && p.y < rim.y + 2.15f) {
                f.board = std::min(f.board, rim.x + 0.64f - (p.x + 0.3f));
            }
            body += -9.81f * 1.1f * dt;
            p.y += body * dt;
            const bool falling = v.y - 10 * t + body < 0;
            if (f.crossX == -1000 && before.y >= y && p.y < y && falling) {
                f.crossX = before.x + (p.x - before.x) * (before.y - y) / (before.y - p.y);
            }
            if (falling && p.y < y - 0.9f) {
                break;
            }
        }
        return f;
    }
    /// Ends the live ball's shot as the floor does: the next ball and a new basket come.
    void NextBasket() {
        Ball().transform().SetPosition({0, basketballscene::kFloorY + 0.25f, 0});
        Frames(3);
    }
    /// Presses where `shot` says and lets go a frame later.
    void Shoot(const Shot& shot) {
        Press(shot.press);
        Release(shot.press);
    }

    std::unique_ptr<engine::Engine> e;
    std::unique_ptr<engine::Subsystems> sys;
    engine::LogCapture log;
};
