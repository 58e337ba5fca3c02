#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/anim/SkeletonFigure.h"
#include "engine/app/Subsystems.h"
#include "engine/core/Engine.h"
#include "engine/core/KeyValueStore.h"
#include "engine/core/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScreenPoint.h"
#include "engine/ui/Text.h"
#include "game/core/MessageCenter.h"
#include "game/levels/colourblock/ColorBlockManager.h"
#include "game/levels/colourblock/ColorBlockPlayer.h"
#include "game/levels/colourblock/ColorBlockTarget.h"
#include "game/levels/colourblock/ColorBlockTargetNumbers.h"
#include "game/localisation/LanguageLocalization.h"
#include "scenes/levels/ColorBlockScene.h"
#include "scenes/prefabs/Hints.h"

/// The scene "色块游戏" played by hand, one frame at a time (1/60 s unless a test says otherwise), with the
/// game's own art and figures, and a stand-in "关卡选择" to return to. A held finger steers the block: the
/// kit can look up, in the lowest row still standing, the lane of the germ of the block's colour.
class ColorBlockKit : public ::testing::Test {
protected:
    static constexpr double kFrame = 1.0 / 60;

    ColorBlockKit() {
        MessageCenter::ClearMsgListener();
        ColorBlockManager::gamebool = true;
        LanguageLocalization::IsChinese = true;
        RegisterHintPrefabs(engine);
        RegisterColorBlockScene(engine);
        engine.RegisterScene("关卡选择", [](engine::Scene& s) { s.CreateObject("levels"); });
    }
    ~ColorBlockKit() override { MessageCenter::ClearMsgListener(); }

    void Open() {
        engine.LoadSceneNow(ColorBlockManager::kSceneName);
        engine.Step(kFrame);  // the components start
    }

    static engine::EngineConfig Config() {
        engine::EngineConfig config;
        config.assetDir = HT_SOURCE_ASSET_DIR;
        return config;
    }

    void Frames(int n, double seconds = kFrame) {
        for (int i = 0; i < n; ++i) {
            engine.Step(seconds);
        }
    }
    void Seconds(double s) { Frames(static_cast<int>(s * 60 + 0.5)); }

    /// An object of the scene by path from a root ("关卡1/色块列"), active or not.
    engine::GameObject& Obj(std::string_view path) {
        engine::GameObject* g = engine.activeScene()->FindPath(path);
        if (g == nullptr) {
            throw std::runtime_error("no object " + std::string(path));
        }
        return *g;
    }
    template <class T>
    T& Get(std::string_view path) {
        T* c = Obj(path).GetComponent<T>();
        if (c == nullptr) {
            throw std::runtime_error("no component on " + std::string(path));
        }
        return *c;
    }

    ColorBlockManager& Manager() { return Get<ColorBlockManager>("ColorBlockManager"); }
    ColorBlockPlayer& Player() { return Get<ColorBlockPlayer>("色块"); }
    engine::GameObject& Block() { return Obj("色块"); }
    ColorBlockTargetNumbers& Column(int level) {
        return Get<ColorBlockTargetNumbers>("关卡" + std::to_string(level + 1) + "/色块列");
    }
    ColorBlockTargetNumbers& ColumnInPlay() { return Column(Manager().levelindex); }

    /// The germs of a column still standing (not breaking), with their lanes.
    struct Germ {
        engine::GameObject* object;
        int lane;
        float y;
        std::string tag;
    };
    std::vector<Germ> Germs(ColorBlockTargetNumbers& column) {
        std::vector<Germ> out;
        engine::GameObject& c = column.gameObject();
        for (size_t i = 1; i < c.childCount(); ++i) {
            engine::GameObject* holder = c.child(i);
            if (holder->IsDestroying() || holder->childCount() == 0) {
                continue;
            }
            engine::GameObject* germ = holder->child(0);
            const auto* target = germ->GetComponent<ColorBlockTarget>();
            if (germ->IsDestroying() || target == nullptr || target->breaking()) {
                continue;
            }
            const int lane = static_cast<int>(std::lround(holder->transform().localPosition().x / 2 + 2));
            out.push_back({germ, lane, germ->transform().position().y, germ->child(0)->tag()});
        }
        return out;
    }
    /// The germ of the block's colour in the lowest row still standing, or null.
    engine::GameObject* NextMatch(int* lane = nullptr) {
        std::vector<Germ> germs = Germs(ColumnInPlay());
        float lowest = std::numeric_limits<float>::infinity();
        for (const Germ& g : germs) {
            lowest = std::min(lowest, g.y);
        }
        for (const Germ& g : germs) {
            if (g.y == lowest && g.tag == Block().tag()) {
                if (lane != nullptr) {
                    *lane = g.lane;
                }
                return g.object;
            }
        }
        return nullptr;
    }

    static float LaneX(int lane) { return static_cast<float>(lane - 2) * 2; }
    engine::Vec2 Screen(engine::Vec3 world) { return engine::WorldToScreen(engine, world); }
    /// The finger goes down low in the field (over no button) at lane `lane`'s x.
    void Hold(float x) { engine.input().QueuePointerDown(Screen({x, -4, 0})); }
    void MoveFinger(float x) { engine.input().QueuePointerMove(Screen({x, -4, 0})); }
    void Lift() { engine.input().QueuePointerUp(Screen({0, -4, 0})); }

    /// Plays frames of `seconds` with the finger on the lane of the next germ of the block's colour,
    /// until the row count reaches `score`, the level is won (the block hides) or `limit` seconds pass.
    void SteerUntil(int score, double limit = 120, double seconds = kFrame) {
        Hold(0);
        for (double t = 0; t < limit; t += seconds) {
            if (Manager().fraction >= score || !Block().activeSelf()) {
                break;
            }
            int lane = 2;
            if (NextMatch(&lane) != nullptr) {
                MoveFinger(LaneX(lane));
            }
            engine.Step(seconds);
        }
        Lift();
        engine.Step(seconds);
    }

    /// Plays a level through to its victory panel.
    void WinLevel() {
        SteerUntil(std::numeric_limits<int>::max());
        ASSERT_FALSE(Block().activeSelf());
        for (int i = 0; i < 600 && !Obj("色块面板/胜利界面").activeSelf(); ++i) {
            Frames(1);
        }
        ASSERT_TRUE(Obj("色块面板/胜利界面").activeSelf());
    }

    void Click(std::string_view path) {
        engine::Button* button = Obj(path).GetComponent<engine::Button>();
        ASSERT_NE(button, nullptr) << path;
        button->onClick.Invoke();
    }

    /// Log lines that read exactly `text`.
    size_t Lines(std::string_view text) const {
        size_t n = 0;
        for (const auto& line : log.Lines()) {
            n += line.text == text ? 1 : 0;
        }
        return n;
    }

    engine::Engine engine{Config()};
    engine::Subsystems sys{engine};
    engine::LogCapture log;
};
