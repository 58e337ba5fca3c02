#include <cmath>
#include <string>
#include <vector>

#include "engine/app/Subsystems.h"
#include "engine/core/Engine.h"
#include "engine/render/PaintLayer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/ModalPanel.h"
#include "engine/ui/ScreenPoint.h"
#include "game/core/MessageCenter.h"
#include "game/levels/dental/DrawMask.h"
#include "scenes/SceneKit.h"
#include "tests/game/levels/dental/DentalToolTestKit.h"

namespace {

using dentaltest::Near;
using engine::Vec2;
using engine::Vec3;

constexpr const char* kStamp = "TestStamp";

engine::EngineConfig WithArt() {
    engine::EngineConfig config;
    config.assetDir = HT_SOURCE_ASSET_DIR;  // the stamp's picture, for the paint layer
    return config;
}

/// A stroke drawer on a paint layer with a handler, fed screen points one frame at a time.
class DrawMaskTest : public ::testing::Test {
protected:
    DrawMaskTest() {
        MessageCenter::ClearMsgListener();
        engine.RegisterScene("Strokes", [](engine::Scene& s) { AddMainCamera(s); });
        engine.RegisterPrefab(kStamp, [](engine::GameObject& root) {
            root.SetLayer(engine::PaintLayer::kDefaultLayer);
            root.AddComponent<engine::SpriteRenderer>(engine::Sprite{"Sprite/BrushTeeth/画笔印"}).size = {
                0.14f, 0.11f};
        });
        Build();
    }

    ~DrawMaskTest() override { MessageCenter::ClearMsgListener(); }

    void Frames(int n) { engine.StepFrames(n); }
    engine::GameObject& Object(const std::string& name, Vec3 at) {
        engine::GameObject& g = engine.CreateObject(name);
        g.transform().SetPosition(at);
        return g;
    }
    /// A fresh scene with the drawer, its paint layer, its stamp template and its handler.
    void Build() {
        engine.LoadSceneNow("Strokes");
        engine.input().Reset();
        starts = ends = pieces = 0;
        engine::GameObject& holder = Object("画笔相机", {0, 0, 0});
        paint = &holder.AddComponent<engine::PaintLayer>();
        paint->size = {16, 9};
        paint->pixelsPerUnit = 20;
        engine::GameObject* model = engine.Instantiate(kStamp, &holder);
        model->SetActive(false);
        handler = &Object("牙刷", {0, 0, 0});
        draw = &holder.AddComponent<DrawMask>();
        draw->radius = 10;
        draw->brush = model;
        draw->objHandler = handler;
        draw->onStartDraw.Subscribe(DrawHandler([this](Vec2) { ++starts; }));
        draw->onEndDraw.Subscribe(DrawHandler([this](Vec2) { ++ends; }));
        draw->drawing.Subscribe(DrawHandler([this](Vec2) { ++pieces; }));
        Frames(1);
    }

    static void SendColumn(float x) {
        const MessageEntity msg(std::nullopt, {x});
        MessageCenter::DispatchMessage(MsgKeys::OnToothBrushDrawMask, msg);
    }
    void Down(Vec2 screen) {
        engine.input().QueuePointerDown(screen);
        Frames(1);
    }
    void Drag(Vec2 screen) {
        engine.input().QueuePointerMove(screen);
        Frames(1);
    }
    void Up(Vec2 screen) {
        engine.input().QueuePointerUp(screen);
        Frames(1);
    }
    /// Stamps in existence (shown stamps go back to the pool after every frame), and stamps painted in
    /// the last frame.
    std::size_t StampsMade() const { return draw->pooledStamps().size() + draw->shownStamps().size(); }
    int Painted() const { return paint->lastStampCount(); }
    float WorldY(Vec2 screen) { return engine::ScreenToWorld(engine, screen, 0).y; }
    /// Where the stamps of the last frame went (the pool's newest).
    std::vector<Vec3> LastStamps(int n) const {
        const auto& pool = draw->pooledStamps();
        std::vector<Vec3> out;
        for (std::size_t i = pool.size() - static_cast<std::size_t>(n); i < pool.size(); ++i) {
            out.push_back(pool[i]->transform().position());
        }
        return out;
    }

    engine::Engine engine{WithArt()};
    engine::Subsystems sys{engine};
    engine::PaintLayer* paint = nullptr;
    engine::GameObject* handler = nullptr;
    DrawMask* draw = nullptr;
    int starts = 0, ends = 0, pieces = 0;
};

TEST_F(DrawMaskTest, BeizierRunsFromTheLastPointToTheNewOneWithTheOneBeforeAsControl) {
    const Vec2 start{0, 0}, mid{10, 0}, end{10, 10};
    // B(t) = (1 - t)² mid + 2t(1 - t) start + t² end
    auto b = [&](float t) { return mid * ((1 - t) * (1 - t)) + start * (2 * t * (1 - t)) + end * (t * t); };
    struct Case {
        int segments;
        std::vector<Vec2> expected;
    };
    const Case cases[] = {
        {1, {mid, end}},
        {0, {mid, end}},
        {2, {mid, {5, 2.5f}, end}},
        {4, {mid, b(0.25f), b(0.5f), b(0.75f), end}},
    };
    for (const Case& c : cases) {
        const std::vector<Vec2> points = DrawMask::Beizier(start, mid, end, c.segments);
        ASSERT_EQ(points.size(), c.expected.size()) << c.segments << " segments";
        for (std::size_t i = 0; i < points.size(); ++i) {
            EXPECT_NEAR(points[i].x, c.expected[i].x, 1e-4f) << c.segments << " segments, point " << i;
            EXPECT_NEAR(points[i].y, c.expected[i].y, 1e-4f) << c.segments << " segments, point " << i;
        }
    }
}

TEST_F(DrawMaskTest, APressAndReleaseWithoutMotionDrawsNothingAndTellsOnlyStartAndEnd) {
    SendColumn(-3);
    Down({800, 500});
    for (int i = 0; i < 5; ++i) {
        Drag({800, 500});
    }
    Up({800, 500});
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(pieces, 0);
    EXPECT_EQ(StampsMade(), 0u);
    EXPECT_FLOAT_EQ(paint->Coverage({-8, -4.5f}, {8, 4.5f}), 0);
}

TEST_F(DrawMaskTest, MovesOfHalfAPixelOrLessNeverDraw) {
    struct Case {
        float step;  // screen pixels a frame
        bool draws;
    };
    for (const Case c : {Case{0.25f, false}, Case{0.5f, false}, Case{0.75f, true}}) {
        SCOPED_TRACE(c.step);
        Build();
        SendColumn(-3);
        Vec2 at{800, 500};
        Down(at);
        for (int i = 0; i < 30; ++i) {
            at.y += c.step;
            Drag(at);
        }
        Up(at);
        EXPECT_EQ(StampsMade() > 0, c.draws);
        EXPECT_EQ(pieces > 0, c.draws);
    }
}

TEST_F(DrawMaskTest, AMoveShorterThanTheRadiusStillStampsTwiceAtTheColumn) {
    SendColumn(-3);
    Down({800, 500});
    Drag({800, 500});  // the first held frame only notes where the stroke is
    EXPECT_EQ(StampsMade(), 0u);
    Drag({812, 505});  // 13 px: one piece
    Drag({812, 509});  // 4 px, under the radius of 10: still one piece, both of its ends stamped
    EXPECT_EQ(Painted(), 2);
    const std::vector<Vec3> two = LastStamps(2);
    EXPECT_TRUE(Near(two[0], {-3 + DrawMask::kColumnOffset, WorldY({812, 505}), 0}));
    EXPECT_TRUE(Near(two[1], {-3 + DrawMask::kColumnOffset, WorldY({812, 509}), 0}));
    for (const auto& s : draw->pooledStamps()) {
        EXPECT_TRUE(Near(s->transform().localScale(), {10, 10, 10})) << "scaled by the radius";
        EXPECT_FALSE(s->activeSelf()) << "shown for one frame only";
    }
}

TEST_F(DrawMaskTest, TenThenFourStampsLeaveAPoolOfTenWithFourShown) {
    SendColumn(0);
    Down({900, 300});
    Drag({900, 300});
    Drag({900, 395});  // 95 px: 9 pieces, 10 stamps
    EXPECT_EQ(Painted(), 10);
    EXPECT_EQ(StampsMade(), 10u);
    Drag({900, 430});  // 35 px: 3 pieces, 4 stamps, from the pool
    EXPECT_EQ(Painted(), 4);
    EXPECT_EQ(StampsMade(), 10u);
    EXPECT_TRUE(draw->shownStamps().empty()) << "all back in the pool after the frame";
    int made = 0;
    for (std::size_t i = 0; i < draw->gameObject().childCount(); ++i) {
        made += draw->gameObject().child(i)->name() == std::string(kStamp) + "(Clone)" ? 1 : 0;
    }
    EXPECT_EQ(made, 11) << "the ten stamps and the template";
}

TEST_F(DrawMaskTest, StampsAndTheHandlerKeepTheColumnWhateverThePointersX) {
    SendColumn(-2);
    Down({300, 200});
    Drag({300, 200});
    Drag({700, 400});
    Drag({1500, 600});
    for (const auto& s : draw->pooledStamps()) {
        EXPECT_NEAR(s->transform().position().x, -2 + DrawMask::kColumnOffset, 1e-4f);
    }
    Frames(20);
    EXPECT_TRUE(
        Near(handler->transform().position(), {-2 + DrawMask::kColumnOffset, WorldY({1500, 600}), 0}));

    SendColumn(1.5f);  // the next column
    Drag({200, 700});
    for (const Vec3& p : LastStamps(Painted())) {
        EXPECT_NEAR(p.x, 1.5f + DrawMask::kColumnOffset, 1e-4f);
    }
    Frames(20);
    EXPECT_TRUE(
        Near(handler->transform().position(), {1.5f + DrawMask::kColumnOffset, WorldY({200, 700}), 0}));
}

TEST_F(DrawMaskTest, TheReferenceObjectShiftsStampsAndHandlerAndTheOffsetOnlyTheStamps) {
    engine::GameObject& mat = Object("画笔基准", {4, 1, 0});
    draw->objMat = &mat;
    draw->Offset = {0.5f, -0.25f};
    SendColumn(-2);
    Down({300, 200});
    Drag({300, 200});
    Drag({300, 300});
    const float y = WorldY({300, 300});
    const Vec3 last = LastStamps(1)[0];
    EXPECT_TRUE(Near(last, {-2 + 4 - 4 + 0.5f, y - 1 - 0.25f, 0}));
    Frames(20);
    EXPECT_TRUE(Near(handler->transform().position(), {-2 + 4 - 4, y - 1, 0}));
}

// One move of the handler a frame, however many stamps the frame laid: the moves for the earlier stamps
// would be overtaken within the frame by the move for the last.
TEST_F(DrawMaskTest, OneHandlerMoveAFrameHoweverManyStamps) {
    SendColumn(0);
    Down({900, 300});
    Drag({900, 300});
    Drag({900, 500});
    ASSERT_EQ(Painted(), 21);
    EXPECT_EQ(engine::Tweens::Kill(handler->transform()), 1);
}

TEST_F(DrawMaskTest, NothingIsDrawnWithoutAColumnWithTheHandlerHiddenOrOnAnOpenModalPanel) {
    struct Case {
        const char* what;
        bool column, handlerShown, modal;
    };
    const Case cases[] = {
        {"no column yet", false, true, false},
        {"the handler hidden", true, false, false},
        {"a modal panel open", true, true, true},
        {"all well", true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Build();
        if (c.column) {
            SendColumn(-1);
        }
        handler->SetActive(c.handlerShown);
        if (c.modal) {
            engine::ModalPanel::Of(Object("暂停界面", {0, 0, 0}));
        }
        Frames(1);
        Down({900, 300});
        Drag({900, 300});
        Drag({900, 400});
        Drag({900, 500});
        Up({900, 500});
        const bool allWell = c.column && c.handlerShown && !c.modal;
        EXPECT_EQ(StampsMade() > 0, allWell);
        EXPECT_EQ(paint->Coverage({-8, -4.5f}, {8, 4.5f}) > 0, allWell);
    }
}

// A stroke begun while drawing was not allowed starts afresh once it is: no piece reaches back to where the
// finger went down.
TEST_F(DrawMaskTest, AStrokeThatBecomesAllowedMidwayStartsWhereItIs) {
    Down({900, 100});
    Drag({900, 200});
    SendColumn(-1);
    Drag({900, 600});  // the stroke starts here
    Drag({900, 620});  // and notes its first point
    EXPECT_EQ(StampsMade(), 0u);
    Drag({900, 640});
    ASSERT_GT(Painted(), 0);
    for (const Vec3& p : LastStamps(Painted())) {
        EXPECT_GE(p.y, WorldY({900, 600}) - 1e-3f);
    }
}

// The drawer registers for its column when it wakes and the level empties the bus only when it ends: a
// drawer that goes first must take its handler with it (a left-behind one would call a freed object).
TEST_F(DrawMaskTest, ADrawerGoneBeforeTheLevelEndsLeavesNoHandler) {
    engine.Destroy(draw->gameObject());
    Frames(1);
    SendColumn(2);
    Frames(1);
    Build();
    SendColumn(2.5f);
    EXPECT_FLOAT_EQ(draw->column(), 2.5f);
}

TEST_F(DrawMaskTest, HandlersUnsubscribeByCopy) {
    int calls = 0;
    DrawHandler h([&calls](Vec2) { ++calls; });
    const DrawHandler copy = h;
    draw->drawing.Subscribe(h);
    draw->drawing.Subscribe(DrawHandler([&calls](Vec2) { calls += 10; }));
    draw->drawing.Unsubscribe(copy);
    draw->drawing.Notify({});
    EXPECT_EQ(calls, 10);
}

}  // namespace
