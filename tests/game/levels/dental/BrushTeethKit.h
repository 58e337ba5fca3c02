#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/app/Subsystems.h"
#include "engine/core/Engine.h"
#include "engine/core/KeyValueStore.h"
#include "engine/core/Log.h"
#include "engine/render/PaintLayer.h"
#include "engine/ui/ScreenPoint.h"
#include "game/audio/VoiceManager.h"
#include "game/core/MessageCenter.h"
#include "game/hints/StepDiagram.h"
#include "game/levels/dental/BrushTeethToothBrush.h"
#include "game/levels/dental/BrushTeethToothPaste.h"
#include "scenes/levels/BrushTeethScene.h"
#include "scenes/prefabs/Hints.h"

/// What the tooth-brushing level sends, in order: the step announcements, the columns handed to the
/// stroke drawer, the stage switch and the level's end. It lives in the level's scene (the level empties
/// the bus when it ends).
class BrushMessages : public engine::Component {
public:
    struct Sent {
        MsgKey key;
        std::string text;  // the step, or the level key
        float column = 0;
    };
    std::vector<Sent> sent;
    std::vector<std::string> voices;  // voice lines as they start

    bool Said(std::string_view line) const {
        for (const std::string& v : voices) {
            if (v == line) {
                return true;
            }
        }
        return false;
    }
    int Count(MsgKey key, std::string_view text = {}) const {
        int n = 0;
        for (const Sent& s : sent) {
            n += s.key == key && (text.empty() || s.text == text) ? 1 : 0;
        }
        return n;
    }
    std::vector<float> Columns() const {
        std::vector<float> out;
        for (const Sent& s : sent) {
            if (s.key == MsgKeys::OnToothBrushDrawMask) {
                out.push_back(s.column);
            }
        }
        return out;
    }

    void OnStep(const MessageEntity* msg) {
        const std::string* step = msg != nullptr ? msg->Get<std::string>(0) : nullptr;
        sent.push_back({MsgKeys::OnPlayDBStepDiagram, step != nullptr ? *step : ""});
    }
    void OnColumn(const MessageEntity* msg) {
        const float* x = msg != nullptr ? msg->Get<float>(0) : nullptr;
        sent.push_back({MsgKeys::OnToothBrushDrawMask, "", x != nullptr ? *x : -999.0f});
    }
    void OnSwitch(const MessageEntity*) { sent.push_back({MsgKeys::OnToothPasteManager, ""}); }
    void OnGameOver(const MessageEntity* msg) {
        sent.push_back({MsgKeys::PLAY_GAMEOVER_ANIM, msg != nullptr && msg->Key ? *msg->Key : ""});
    }

protected:
    void Awake() override {
        if (VoiceManager* voice = VoiceManager::Instance.Get()) {
            voice_ = voice;
            observer_ = voice->AddVoiceObserver([this](const std::string& name) { voices.push_back(name); });
        }
        MessageCenter::AddMsgListener(MsgKeys::OnPlayDBStepDiagram,
                                      DelMessageDelivery::Bind<&BrushMessages::OnStep>(this));
        MessageCenter::AddMsgListener(MsgKeys::OnToothBrushDrawMask,
                                      DelMessageDelivery::Bind<&BrushMessages::OnColumn>(this));
        MessageCenter::AddMsgListener(MsgKeys::OnToothPasteManager,
                                      DelMessageDelivery::Bind<&BrushMessages::OnSwitch>(this));
        MessageCenter::AddMsgListener(MsgKeys::PLAY_GAMEOVER_ANIM,
                                      DelMessageDelivery::Bind<&BrushMessages::OnGameOver>(this));
    }
    void OnDestroy() override {
        if (VoiceManager* voice = voice_.Get()) {
            voice->RemoveVoiceObserver(observer_);
        }
        MessageCenter::RemoveMsgListener(MsgKeys::OnPlayDBStepDiagram,
                                         DelMessageDelivery::Bind<&BrushMessages::OnStep>(this));
        MessageCenter::RemoveMsgListener(MsgKeys::OnToothBrushDrawMask,
                                         DelMessageDelivery::Bind<&BrushMessages::OnColumn>(this));
        MessageCenter::RemoveMsgListener(MsgKeys::OnToothPasteManager,
                                         DelMessageDelivery::Bind<&BrushMessages::OnSwitch>(this));
        MessageCenter::RemoveMsgListener(MsgKeys::PLAY_GAMEOVER_ANIM,
                                         DelMessageDelivery::Bind<&BrushMessages::OnGameOver>(this));
    }

private:
    engine::Weak<VoiceManager> voice_;
    int observer_ = 0;
};

/// The scene "刷牙游戏" played by hand, one 1/60 s frame at a time, with its own figures and art. The
/// helpers take the level from one step to the next the way a child does.
class BrushTeethKit : public ::testing::Test {
protected:
    static constexpr double kFrame = 1.0 / 60;
    // The mouth's columns in the world, and the middles of the upper and lower teeth (mouth closed).
    static constexpr float kColumns[6] = {-4.95f, -3.45f, -1.95f, -0.45f, 1.05f, 2.55f};
    static constexpr float kUpperY = 0.38f;
    static constexpr float kLowerY = -0.98f;
    static constexpr float kMouthY = -0.3f;

    BrushTeethKit() {
        MessageCenter::ClearMsgListener();
        StepDiagram::stepdiagrambool = false;
        StepDiagram::inputbool = false;
        RegisterHintPrefabs(engine);
        RegisterBrushTeethScene(engine);
        Load();
    }
    ~BrushTeethKit() override { MessageCenter::ClearMsgListener(); }

    /// (Re)loads the level; its components start in the first frame.
    void Load() {
        engine.LoadSceneNow("刷牙游戏");
        engine.input().Reset();
        messages = &engine.CreateObject("BrushMessages").AddComponent<BrushMessages>();
        Frames(1);
    }

    static engine::EngineConfig Config() {
        engine::EngineConfig config;
        config.assetDir = HT_SOURCE_ASSET_DIR;
        return config;
    }

    void Frames(int n) { engine.StepFrames(n); }
    void Seconds(double s) { engine.StepFrames(static_cast<int>(s * 60 + 0.5)); }
    /// Plays frames until `holds` (at most `seconds`); whether it came.
    bool Until(const std::function<bool()>& holds, double seconds = 20) {
        for (int i = 0; i < static_cast<int>(seconds * 60) && !holds(); ++i) {
            Frames(1);
        }
        return holds();
    }

    engine::GameObject& Obj(std::string_view path) {
        engine::GameObject* g = engine.activeScene()->FindPath(path);
        EXPECT_NE(g, nullptr) << path;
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
    engine::Vec3 At(std::string_view path) { return Obj(path).transform().position(); }
    BrushTeethToothPaste& tube() { return Get<BrushTeethToothPaste>("挤牙膏/牙膏"); }
    engine::PaintLayer& paint() { return Get<engine::PaintLayer>("口腔舞台/口腔/画笔相机"); }

    // --- the child's hand, in world points ---------------------------------------------------------
    engine::Vec2 Screen(engine::Vec3 world) { return engine::WorldToScreen(engine, world); }
    void Press(engine::Vec3 world) {
        engine.input().QueuePointerDown(Screen(world));
        Frames(1);
    }
    void MoveTo(engine::Vec3 from, engine::Vec3 to, int frames) {
        for (int i = 1; i <= frames; ++i) {
            const float t = static_cast<float>(i) / static_cast<float>(frames);
            engine.input().QueuePointerMove(Screen(engine::Vec3::Lerp(from, to, t)));
            Frames(1);
        }
    }
    void Hold(engine::Vec3 world, int frames) {
        for (int i = 0; i < frames; ++i) {
            engine.input().QueuePointerMove(Screen(world));
            Frames(1);
        }
    }
    void Release(engine::Vec3 world) {
        engine.input().QueuePointerUp(Screen(world));
        Frames(1);
    }
    void Tap(engine::Vec3 world) {
        Press(world);
        Release(world);
    }
    /// One stroke: press, move through the points a frame at a time (`frames` each), hold while the brush
    /// catches up, release.
    void Stroke(std::vector<engine::Vec3> points, int frames = 15) {
        Press(points.front());
        for (std::size_t i = 1; i < points.size(); ++i) {
            MoveTo(points[i - 1], points[i], frames);
        }
        Hold(points.back(), 20);
        Release(points.back());
    }

    // --- the level's steps ---------------------------------------------------------------------------
    /// Where a tap touches nothing of the level (the face's lower left).
    static constexpr engine::Vec3 kNowhere{-8.3f, -4.6f, 0};
    /// Ends the announcement now playing with a tap, as a child impatient to go on.
    void EndAnnouncement() {
        ASSERT_TRUE(Until([] { return StepDiagram::inputbool; })) << "no announcement is playing";
        Tap(kNowhere);
        Frames(1);
    }
    /// Until squeezing is allowed (the "Step1" announcement, the closed tube, the lid).
    void ReadyToSqueeze() {
        EndAnnouncement();
        ASSERT_TRUE(Until([this] { return tube()._whetherbool; }));
    }
    /// Holds the finger on the tube for `seconds` and lifts it over the tube (`over`) or beside it.
    void Squeeze(double seconds, bool over = true) {
        const engine::Vec3 at = At("挤牙膏/牙膏");
        Press(at);
        Hold(at, static_cast<int>(seconds * 60 + 0.5));
        Release(over ? at : engine::Vec3{-7.5f, 3.5f, 0});
    }
    /// From the start to the open mouth with the tweezers waiting.
    void ToTweezers() {
        ReadyToSqueeze();
        Squeeze(2.0);
        ASSERT_TRUE(Until([this] { return Obj("挤牙膏/牙膏/OK").transform().position().x < 7.05f; }));
        Tap(At("挤牙膏/牙膏/OK"));
        EndAnnouncement();
        ASSERT_TRUE(Until([this] { return Obj("口腔舞台").activeInHierarchy(); }));
        Seconds(0.9);  // the mouth opens
    }
    engine::Vec3 TweezersHandle() { return At("口腔舞台/口腔/夹菜渣/镊子") + engine::Vec3{1.5f, 0, 0}; }
    /// Drags the tweezers' tip onto the leaf (the finger 1.5 units right of the tip).
    void PickRemains() {
        const engine::Vec3 from = TweezersHandle();
        const engine::Vec3 leaf = At("口腔舞台/口腔/夹菜渣/菜渣/菜叶");
        Press(from);
        MoveTo(from, leaf + engine::Vec3{1.5f, 0, 0}, 20);
        Hold(leaf + engine::Vec3{1.5f, 0, 0}, 4);
        Release(leaf + engine::Vec3{1.5f, 0, 0});
    }
    /// From the start to the brush waiting on the closed, stained teeth.
    void ToBrushing() {
        ToTweezers();
        PickRemains();
        ASSERT_TRUE(Until([this] { return messages->Count(MsgKeys::OnPlayDBStepDiagram, "Step3") == 1; }));
        EndAnnouncement();
        ASSERT_TRUE(Until([this] { return Obj("口腔舞台/口腔/刷牙/刷牙").activeInHierarchy(); }));
        Frames(2);
    }
    BrushTeethToothBrush& brush() { return Get<BrushTeethToothBrush>("口腔舞台/口腔/刷牙/刷牙"); }
    /// Strokes down and up a column, over both teeth, until the brush moves on to the next column (at most
    /// `strokes`); how many it took.
    int BrushColumn(float x, int strokes = 10) {
        const engine::Vec3 top{x, kMouthY + 1.5f, 0};
        const engine::Vec3 bottom{x, kMouthY - 1.5f, 0};
        BrushTeethToothBrush& b = brush();
        const int column = b._pointcount;
        int n = 0;
        while (n < strokes && b._pointcount == column) {
            Stroke(n % 2 == 0 ? std::vector<engine::Vec3>{top, bottom}
                              : std::vector<engine::Vec3>{bottom, top});
            ++n;
        }
        return n;
    }
    /// From the start to the cup waiting on the tray.
    void ToRinse() {
        ToBrushing();
        for (float x : kColumns) {
            BrushColumn(x);
        }
        ASSERT_EQ(messages->Count(MsgKeys::OnPlayDBStepDiagram, "Step4"), 1);
        EndAnnouncement();
        ASSERT_TRUE(Until([this] { return Obj("口腔舞台/漱口杯").activeInHierarchy(); }));
    }
    /// Drags the cup to the mouth.
    void Rinse() {
        const engine::Vec3 cup = At("口腔舞台/漱口杯");
        Press(cup);
        MoveTo(cup, {-1.2f, -0.3f, 0}, 20);
        Frames(2);
    }
    /// Effects sounding now by name: the pooled sources that are busy.
    int Sounding(std::string_view effect) {
        int n = 0;
        Scene& kept = engine.persistentScene();
        for (std::size_t i = 0; i < kept.rootCount(); ++i) {
            const engine::GameObject* g = kept.root(i);
            n += g->name() == effect && g->activeSelf() ? 1 : 0;
        }
        return n;
    }

    using Scene = engine::Scene;
    engine::Engine engine{Config()};
    engine::Subsystems sys{engine};
    engine::LogCapture log;
    BrushMessages* messages = nullptr;
};
