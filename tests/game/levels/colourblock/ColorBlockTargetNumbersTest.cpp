/*
 * Checks how a column builds its rows of germs, moves them, and rebuilds them for a replay. The
 * first tests use a bench scene holding one column, whose settings are filled in before the first
 * frame builds the rows; speed factors then arrive by message. The replay test uses the full
 * level, because losing, the panel button and the block's return involve the manager and the
 * player as well.
 */
#include "game/levels/colourblock/ColorBlockTargetNumbers.h"

#include <set>

#include "tests/game/levels/colourblock/ColorBlockKit.h"

namespace {

class ColorBlockColumnTest : public ColorBlockKit {
protected:
    /// A column of `count` germs alone in a scene, its first child a marker.
    ColorBlockTargetNumbers& Bench(int count) {
        // The count is captured by value because the builder runs later, when the scene is loaded.
        engine.RegisterScene("Bench", [count](engine::Scene& s) {
            engine::GameObject& column = s.CreateObject("色块列");
            column.transform().SetPosition({0, 3, 0});
            column.CreateChild("First");
            auto& numbers = column.AddComponent<ColorBlockTargetNumbers>();
            numbers.blockCount = count;
            for (int lane = 0; lane < 5; ++lane) {
                // The first five entries name the lane holders and the next five the germs. Lanes
                // are numbered from 0 and germs from 1.
                numbers.targets[static_cast<size_t>(lane)] = "ColorBlockLane" + std::to_string(lane);
                numbers.targets[static_cast<size_t>(lane + 5)] = "ColorBlockGerm" + std::to_string(lane + 1);
            }
        });
        engine.LoadSceneNow("Bench");
        Frames(1);
        return Get<ColorBlockTargetNumbers>("色块列");
    }
};

TEST_F(ColorBlockColumnTest, TwentyTwoGermsMakeFourFullRowsAndAFifthWithLanesZeroAndOne) {
    ColorBlockTargetNumbers& column = Bench(22);
    engine::GameObject& c = column.gameObject();
    ASSERT_EQ(c.childCount(), 23u);
    EXPECT_EQ(c.child(0)->name(), "First");
    for (int n = 0; n < 22; ++n) {
        const engine::GameObject& holder = *c.child(static_cast<size_t>(n + 1));
        // Germs fill a row from left to right before the next row starts two units lower: n = 13
        // is row 2, lane 3, so x is 2 and y is -4.
        const int row = n / 5;
        const int lane = n % 5;
        EXPECT_FLOAT_EQ(holder.transform().localPosition().x, static_cast<float>(lane - 2) * 2) << n;
        EXPECT_FLOAT_EQ(holder.transform().localPosition().y, -2.0f * static_cast<float>(row)) << n;
    }
    for (int row = 0; row < 4; ++row) {
        std::set<std::string> colours;
        for (int lane = 0; lane < 5; ++lane) {
            // The colour tag sits on the germ's own child, so the path is holder, germ, look. The
            // added 1 skips the marker.
            colours.insert(c.child(static_cast<size_t>(row * 5 + lane + 1))->child(0)->child(0)->tag());
        }
        EXPECT_EQ(colours.size(), 5u) << row;
    }
    EXPECT_EQ(log.Count("色块行"), 5u);
    // 22 germs leave two in the unfinished row, and index stays at 2.
    EXPECT_EQ(column.index, 2);
}

TEST_F(ColorBlockColumnTest, TheColumnMovesBySpeedTimesItsFactor) {
    ColorBlockTargetNumbers& column = Bench(5);
    column.speed = -0.5f;
    const float y0 = column.transform().position().y;
    Seconds(1);
    EXPECT_NEAR(column.transform().position().y, y0 - 0.5f, 0.01f);
    // Stop, rush, then normal speed again. In half a second at -0.5 the column moves 0, 2.5 and
    // 0.25 units down.
    for (int factor : {0, 10, 1}) {
        const MessageEntity msg(std::nullopt, {factor});
        MessageCenter::DispatchMessage(MsgKeys::OnSetSpeedTarNum, msg);
        const float before = column.transform().position().y;
        Seconds(0.5);
        EXPECT_NEAR(column.transform().position().y, before - 0.25f * static_cast<float>(factor), 0.02f)
            << factor;
    }
}

class ColorBlockReplayTest : public ColorBlockKit {};

TEST_F(ColorBlockReplayTest, PlayAgainRebuildsTheRowsKeepsTheGoalAndBringsTheBlockBackAfterTheWait) {
    Open();
    ColorBlockTargetNumbers& column = Column(0);
    // Kept as a pointer so that the check after the replay proves this very object survived, not a
    // recreated one.
    engine::GameObject* goal = column.gameObject().child(0);
    // Lose: the block falls into the pit.
    int lane = 0;
    ASSERT_NE(NextMatch(&lane), nullptr);
    Hold(LaneX((lane + 1) % 5));
    for (int i = 0; i < 60 * 20 && Block().activeSelf(); ++i) {
        Frames(1);
    }
    // A finger still held down would steer the returning block away from the start position
    // checked below.
    Lift();
    ASSERT_TRUE(Obj("色块面板/失败界面").activeSelf());
    const float stoppedAt = column.transform().position().y;

    Click("色块面板/失败界面/再玩一次");
    EXPECT_FALSE(Obj("色块面板/失败界面").activeSelf());
    EXPECT_EQ(Get<engine::Text>("色块界面/得分").text, "0");
    Frames(1);  // the old rows go at the end of the frame
    engine::GameObject& c = column.gameObject();
    ASSERT_EQ(c.childCount(), 1u + 100u);
    EXPECT_EQ(c.child(0), goal);
    EXPECT_FLOAT_EQ(c.child(1)->transform().localPosition().x, -4);
    EXPECT_FLOAT_EQ(c.child(1)->transform().localPosition().y, 0);
    // The hundredth germ is in row 19, so its y is 19 times -2.
    EXPECT_FLOAT_EQ(c.child(100)->transform().localPosition().y, -38);
    // Confirms that the column had really moved down before the replay; otherwise its return to
    // selfY would prove nothing.
    EXPECT_LT(stoppedAt, column.selfY);
    // With the frame above this makes 103 frames with the block still hidden. Twelve more must
    // bring it back, so the wait ends between about 1.7 and 1.9 s.
    Seconds(1.7);
    EXPECT_FALSE(Block().activeSelf());
    Seconds(0.2);
    EXPECT_TRUE(Block().activeSelf());
    EXPECT_NEAR(Block().transform().position().x, Player().self.x, 0.01f);
    EXPECT_NEAR(Block().transform().position().y, Player().self.y, 0.05f);
    Frames(5);  // two seconds after the button: the column is back where it started
    EXPECT_NEAR(column.transform().position().y, column.selfY, 0.02f);
    EXPECT_EQ(column.variable, 1);
}

}  // namespace
