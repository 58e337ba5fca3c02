/*
 * Tests how the block is steered and what happens when it meets a germ, from pure arithmetic up to
 * real physics. The static steering functions are checked on tables first; the scene tests then
 * hold a finger in the field and step frames while the block slides, clears rows or is pushed
 * down. Score, log lines, colour and blockcount are compared together, because one contact has to
 * change each of them exactly once. The last fixture replaces the level with a small bench where
 * the block touches two germs at once.
 */
#include "game/levels/colourblock/ColorBlockPlayer.h"

#include <array>
#include <vector>

#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "tests/game/levels/colourblock/ColorBlockKit.h"

namespace {

using engine::Vec3;

// The same lane centres as the kit's LaneX: two units apart, from -4 to 4.
const std::array<Vec3, 5> kMarkers = {Vec3{-4, -2.3f, 0}, Vec3{-2, -2.3f, 0}, Vec3{0, -2.3f, 0},
                                      Vec3{2, -2.3f, 0}, Vec3{4, -2.3f, 0}};

TEST(ColorBlockSteering, TheNearestMarkerWinsAndATieFollowsThePointer) {
    const struct {
        float px;
        // For -3.1 the distances are 0.9 to the marker at -4 and 1.1 to the one at -2, so -4 wins.
        // At 7.5, beyond the last marker, the result stays 4. At 1 the markers at 0 and 2 are
        // equally far, so the pointer's x comes back unchanged.
        float expected;
    } cases[] = {
        {-4.4f, -4}, {-3.1f, -4}, {0.2f, 0},
        {1.2f, 2},   {7.5f, 4},   {-3, -3},  // midway between two markers: the pointer's own x
        {1, 1},
    };
    for (const auto& c : cases) {
        EXPECT_FLOAT_EQ(ColorBlockPlayer::TargetX(c.px, -0.6f, kMarkers), c.expected) << c.px;
    }
}

TEST(ColorBlockSteering, SlideDurationsFollowTheDistanceFromTheTarget) {
    const struct {
        float a;
        // Durations in the order they are returned. Distances 0.5, 0.7 and 1.0 give the single
        // 0.15; 1.2 puts a very short 0.01 before it, and 0.2 or 0 a slower 0.3. Vectors are
        // compared exactly, without a tolerance.
        std::vector<float> durations;
    } cases[] = {
        {1.0f, {0.15f}},       {0.5f, {0.15f}}, {1.2f, {0.01f, 0.15f}},
        {0.2f, {0.3f, 0.15f}}, {0.7f, {0.15f}}, {0.0f, {0.3f, 0.15f}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ColorBlockPlayer::SlideDurations(c.a), c.durations) << c.a;
    }
}

class ColorBlockPlayerTest : public ColorBlockKit {};

TEST_F(ColorBlockPlayerTest, AHeldFingerSlidesTheBlockToTheNearestLaneAndAButtonTapDoesNot) {
    Open();
    // 3.3 is 0.7 from lane x 4 and 1.3 from 2, so the block must end at 4, not under the finger.
    Hold(3.3f);
    Seconds(0.5);
    EXPECT_NEAR(Block().transform().position().x, 4, 0.01f);
    MoveFinger(-1.6f);
    Seconds(0.5);
    EXPECT_NEAR(Block().transform().position().x, -2, 0.01f);
    Lift();
    Frames(1);
    // A finger on the pause button steers nothing.
    engine.input().QueuePointerDown(engine::ObjectToScreen(engine, Obj("GameUI/暂停")));
    Seconds(0.5);
    EXPECT_NEAR(Block().transform().position().x, -2, 0.01f);
}

TEST_F(ColorBlockPlayerTest, OneScorePerGermWithFramesOfATwentiethOfASecond) {
    Open();
    constexpr double kLongFrame = 1.0 / 20;  // two or three physics steps a frame
    for (int rows = 1; rows <= 6; ++rows) {
        SCOPED_TRACE(rows);
        // The score is cumulative, so each pass clears just one more row of the same game.
        SteerUntil(rows, 30, kLongFrame);
        // Extra frames after the row is cleared give a repeated contact the chance to score twice,
        // which the exact counts below would show.
        Frames(3, kLongFrame);
        EXPECT_EQ(Manager().fraction, rows);
        EXPECT_EQ(Get<engine::Text>("色块界面/得分").text, std::to_string(rows));
        EXPECT_EQ(log.Count("消除"), static_cast<size_t>(rows));
        // The colour changes on every second row and blockcount holds the remainder: after five
        // rows there have been two changes and blockcount is 1.
        EXPECT_EQ(log.Count("色块换色"), static_cast<size_t>(rows / 2));
        EXPECT_EQ(Player().blockcount, rows % 2);
    }
}

TEST_F(ColorBlockPlayerTest, EverySecondRowTheBlockTakesANewColourAndItsLook) {
    Open();
    EXPECT_EQ(Block().tag(), "Block5");
    SteerUntil(2);
    Frames(2);
    ASSERT_EQ(log.Count("色块换色"), 1u);
    const std::string tag = Block().tag();
    ASSERT_EQ(tag.rfind("Block", 0), 0u);
    // Skips the five letters of "Block", whose presence was just asserted, to get the colour
    // number.
    const int colour = std::stoi(tag.substr(5));
    EXPECT_GE(colour, 1);
    EXPECT_LE(colour, 4);
    // Exactly one child means the new look replaced the old one instead of being added beside it.
    ASSERT_EQ(Block().childCount(), 1u);
    EXPECT_EQ(Block().child(0)->prefabName(), "ColorBlockLook" + std::to_string(colour));
    EXPECT_TRUE(log.Contains("色块换色 " + tag));
}

TEST_F(ColorBlockPlayerTest, AWrongColourPushesTheBlockIntoTheLowerWallAndThePit) {
    Open();
    // Stay under a germ of another colour.
    int lane = 0;
    ASSERT_NE(NextMatch(&lane), nullptr);
    // Two lanes further, wrapping round, is never the matching lane: lane 4 gives 1. A full row
    // has five different colours, so the germ there cannot match.
    const float wrong = LaneX((lane + 2) % 5);
    Hold(wrong);
    float lowest = Block().transform().position().y;
    bool rushed = false;
    for (int i = 0; i < 60 * 20 && Block().activeSelf(); ++i) {
        Frames(1);
        lowest = std::min(lowest, Block().transform().position().y);
        // Sampled every frame because variable is 10 only during the push and is back at 0 once
        // the level is lost.
        rushed = rushed || ColumnInPlay().variable == 10;
    }
    EXPECT_TRUE(rushed);
    EXPECT_LT(lowest, -2.8f);
    EXPECT_FALSE(Block().activeSelf());
    EXPECT_EQ(ColumnInPlay().variable, 0);
    EXPECT_TRUE(Obj("色块面板/失败界面").activeSelf());
    EXPECT_TRUE(log.Contains("失败"));
    EXPECT_EQ(Manager().fraction, 0);
}

/// Two germs of the block's colour side by side and the block pressed up under both: what a block
/// straddling two lanes meets.
class ColorBlockTouchBench : public ColorBlockKit {
protected:
    ColorBlockTouchBench() {
        engine.RegisterScene("Bench", [](engine::Scene& s) {
            for (float x : {-0.8f, 0.8f}) {
                engine::GameObject* germ = s.engine().Instantiate("ColorBlockGerm1");
                germ->transform().SetPosition({x, 1.1f, 0});
            }
            engine::GameObject& block = s.CreateObject("色块");
            block.SetTag("Block1");
            block.transform().SetPosition({0, 0.1f, 0});
            auto& body = block.AddComponent<engine::Rigidbody2D>();
            // Negative gravity presses the block upwards against the germs, and the frozen
            // rotation keeps it level so that it touches both.
            body.SetGravityScale(-1);
            body.SetFreezeRotation(true);
            block.AddComponent<engine::BoxCollider2D>(engine::Vec2{1.5f, 1.2f});
            block.AddComponent<ColorBlockPlayer>();
        });
        engine.LoadSceneNow("Bench");
        Frames(1);
    }
    // Finds a germ's sprite by creation order: 0 is the left one, 1 the right one. The germ must
    // still be in the scene.
    engine::SpriteRenderer& Picture(size_t germ) {
        engine::GameObject* g = nullptr;
        size_t seen = 0;
        const engine::Scene& scene = *engine.activeScene();
        for (size_t i = 0; i < scene.rootCount(); ++i) {
            // The counter advances only when the prefab name matches, so other root objects do not
            // shift the index.
            if (scene.root(i)->prefabName() == "ColorBlockGerm1" && seen++ == germ) {
                g = scene.root(i);
            }
        }
        return *g->child(0)->child(0)->GetComponent<engine::SpriteRenderer>();
    }
};

TEST_F(ColorBlockTouchBench, LeavingAGermRestoresThatGermNotTheLastOneFaded) {
    Frames(3);  // a few steps under both: both fade part way
    const float left = Picture(0).tint.a;
    const float right = Picture(1).tint.a;
    ASSERT_LT(left, 1);
    ASSERT_LT(right, 1);
    ASSERT_GT(std::min(left, right), 0);
    // Slide out from under the left germ only.
    engine::GameObject& block = *engine.Find("色块");
    // Only x changes. At 1.4 the block is 2.2 from the left germ but 0.6 from the right one, so it
    // keeps pressing on the right germ alone.
    block.transform().SetPosition({1.4f, block.transform().position().y, 0});
    Frames(1);
    EXPECT_EQ(Picture(0).tint.a, 1);
    // The right germ goes on fading from where it was, which shows that the restore did not reach
    // it.
    EXPECT_LT(Picture(1).tint.a, right);
    EXPECT_EQ(log.Count("消除"), 0u);
}

}  // namespace
