#include "UITestKit.h"

#include "engine/core/Camera.h"
#include "engine/render/OverlayPasses.h"

#include <string>
#include <utility>

namespace {

using engine::GameObject;
using engine::Vec2;
using uitest::DrawCall;
using uitest::ExpectRect;

// With no camera the default one maps: 108 pixels per world unit, the world origin at (960, 540).
constexpr float kPpu = 108;

class WorldCanvasTest : public uitest::UIFixture {
protected:
    const std::vector<DrawCall>& Draw() {
        ctx.calls.clear();
        Overlays(engine).DrawAll(ctx);
        return ctx.calls;
    }
    /// A label board 3 x 1 units with a text child "Score" 2 x 0.5 units, 0.25 above its centre.
    engine::Text& Board(GameObject& obj, std::string label = "12") {
        engine::AddWorldCanvas(obj, {3, 1});
        engine::RectTransform& rt = engine::CreateUIChild(obj, "Score");
        rt.SetSizeDelta({2, 0.5f});
        rt.SetAnchoredPosition({0, 0.25f});
        auto& text = rt.gameObject().AddComponent<engine::Text>(std::move(label));
        text.fontSize = 0.4f;
        return text;
    }
    static Vec2 Screen(Vec2 world) { return {960 + world.x * kPpu, 540 + world.y * kPpu}; }
    uitest::FakeRenderContext ctx;
};

TEST_F(WorldCanvasTest, ALabelStandsInTheWorldInWorldUnits) {
    GameObject& backboard = engine.CreateObject("Backboard");
    backboard.transform().SetPosition({2, 1, 0});
    GameObject& label = backboard.CreateChild("Label");
    label.transform().SetLocalPosition({0, 1, 0});
    Board(label);
    // The board's centre is at world (2, 2), the text 0.25 above it: 2 x 0.5 units at (2, 2.25).
    const Vec2 at = Screen({2, 2.25f});
    auto calls = Draw();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].kind, DrawCall::Kind::Text);
    ExpectRect(calls[0].rect, at.x - kPpu, at.y - kPpu / 4, 2 * kPpu, kPpu / 2);
    EXPECT_NEAR(calls[0].pixelSize, 0.4f * kPpu, 1e-3f);

    // It moves, and scales, with what it stands on.
    backboard.transform().SetPosition({-3, 0, 0});
    backboard.transform().SetLocalScale({2, 2, 1});
    calls = Draw();
    const Vec2 moved = Screen({-3, 2 + 0.5f});
    ExpectRect(calls[0].rect, moved.x - 2 * kPpu, moved.y - kPpu / 2, 4 * kPpu, kPpu);
    EXPECT_NEAR(calls[0].pixelSize, 0.8f * kPpu, 1e-3f);
}

TEST_F(WorldCanvasTest, AFollowingLabelKeepsToItsTargetAndTheCameraMovesIt) {
    GameObject& ball = engine.CreateObject("Ball");
    ball.transform().SetPosition({1, -1, 0});
    GameObject& label = engine.CreateObject("Countdown");
    // Made with its text: assigning it afterwards trips a false -Wrestrict of GCC 12 at -O3.
    Board(label, "3");
    auto& canvas = *label.GetComponent<engine::Canvas>();
    canvas.followTarget = &ball;
    canvas.followOffset = {0, 0.75f};
    Vec2 at = Screen({1, -1 + 0.75f + 0.25f});
    ExpectRect(Draw()[0].rect, at.x - kPpu, at.y - kPpu / 4, 2 * kPpu, kPpu / 2);

    ball.transform().SetPosition({4, 2, 0});
    at = Screen({4, 2 + 1});
    ExpectRect(Draw()[0].rect, at.x - kPpu, at.y - kPpu / 4, 2 * kPpu, kPpu / 2);

    // A camera at (4, 2) of size 2.5 shows the label in the middle, twice as large.
    GameObject& cam = engine.CreateObject("Main Camera");
    cam.SetTag("MainCamera");
    cam.transform().SetPosition({4, 2, -10});
    cam.AddComponent<engine::Camera>().orthographicSize = 2.5f;
    ExpectRect(Draw()[0].rect, 960 - 2 * kPpu, 540 + 2 * kPpu - kPpu / 2, 4 * kPpu, kPpu);

    engine.Destroy(ball);
    engine.Step(1.0 / 60);
    ASSERT_EQ(Draw().size(), 1u) << "with its target gone the label stands where its object is";
}

TEST_F(WorldCanvasTest, ScreenCanvasesCoverWorldLabelsWhateverTheSortOrder) {
    engine::Canvas& hud = MakeCanvas("hud", -5);
    ImageBox(hud, "pause", {0, 0}, {100, 100});
    GameObject& label = engine.CreateObject("Label");
    Board(label);
    label.GetComponent<engine::Canvas>()->sortOrder = 50;
    Draw();
    EXPECT_EQ(ctx.Names(), (std::vector<std::string>{"12", "pause"}));
    EXPECT_EQ(HitName({960, 540}), "pause");
    // A world label's own raycast targets still take the pointer where nothing covers them.
    label.AddComponent<engine::Image>();
    EXPECT_EQ(HitName({960 + 1.2f * kPpu, 540}), "Label");
    EXPECT_EQ(HitName({960 + 1.6f * kPpu, 540}), "");
}

}  // namespace
