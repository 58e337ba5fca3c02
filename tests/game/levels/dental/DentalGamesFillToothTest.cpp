#include "game/levels/dental/DentalGamesFillTooth.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/levels/dental/DentalGamesLeftHand.h"
#include "tests/game/levels/dental/DentalGamesKit.h"

namespace {

/// The whole level at a given frame length: 1/60 s, and 1/20 s, where a frame runs two or three physics
/// steps (a hitch, or a slow window).
class DentalGamesRoad : public DentalGamesKit, public ::testing::WithParamInterface<double> {
protected:
    DentalGamesRoad() : DentalGamesKit(GetParam()) {}
};

TEST_P(DentalGamesRoad, EachPieceOfWorkCountsOnceAndTheCountMeetsEveryStep) {
    engine.store().SetInt("Levelindex", 4);
    struct Step {
        const char* name;
        std::function<void()> play;
        int count;
        bool announced;  // by a step diagram first
    };
    const Step steps[] = {
        {"drill", [this] { DrillBoth(); }, 2, true},     {"needle", [this] { InjectBoth(); }, 4, true},
        {"filler", [this] { FillBoth(); }, 8, true},     {"clip", [this] { PullBoth(); }, 10, true},
        {"good teeth", [this] { SetBoth(); }, 12, true}, {"gear", [this] { TurnGear(); }, 14, false},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        if (step.announced) {
            AwaitStep();
        }
        step.play();
        ASSERT_EQ(count(), step.count);
    }
    // One log line per message, in order: no count was skipped or repeated.
    std::vector<std::string> counted;
    for (const engine::LogCapture::Line& line : log.Lines()) {
        if (const size_t at = line.text.find("补牙进度"); at != std::string::npos) {
            counted.push_back(line.text.substr(at));
        }
    }
    ASSERT_EQ(counted.size(), 14u);
    for (int i = 0; i < 14; ++i) {
        EXPECT_EQ(counted[static_cast<size_t>(i)], "补牙进度" + std::to_string(i + 1));
    }
    EXPECT_EQ(engine.store().GetInt("Levelindex"), 5);
    EXPECT_TRUE(log.Contains("第5关"));
    // 2 s after the last tooth is down (the turn stops within an eighth of a second of it).
    Seconds(1.75);
    EXPECT_FALSE(log.Contains("结束动画：牙医游戏"));
    Seconds(0.3);
    EXPECT_TRUE(log.Contains("结束动画：牙医游戏"));
}

INSTANTIATE_TEST_SUITE_P(FrameLengths, DentalGamesRoad, ::testing::Values(1.0 / 60, 1.0 / 20),
                         [](const auto& info) { return info.param < 0.03 ? "Sixtieths" : "Twentieths"; });

class DentalGamesFillToothTest : public DentalGamesKit {
protected:
    void Send(int times = 1) {
        for (int i = 0; i < times; ++i) {
            MessageCenter::DispatchMessage(MsgKeys::OnAddToothFill, nullptr);
        }
    }
    bool Active(std::string_view path) { return Obj(path).activeInHierarchy(); }
    size_t Announced() { return log.Count("步骤图向下"); }
};

// The count moves the level on at 2, 4, 8, 10, 12 and 14 only; the counts between do nothing.
TEST_F(DentalGamesFillToothTest, OnlyTheStepCountsMoveTheLevelOn) {
    Seconds(4);  // Step1 is over
    const size_t first = Announced();
    ASSERT_EQ(first, 1u);
    struct Row {
        int count;
        double wait;         // seconds after the message (at 10: until the diagram brings the tray)
        size_t announced;    // step announcements so far
        const char* hidden;  // the tool put away, if any
        const char* shown;   // what came, if anything
    };
    const Row rows[] = {
        {1, 1.2, 1, nullptr, nullptr},  {2, 1.2, 2, "左手/钻牙", "口腔/补牙点1/提示"},
        {3, 1.2, 2, nullptr, nullptr},  {4, 1.2, 3, "左手/麻醉", nullptr},
        {5, 1.2, 3, nullptr, nullptr},  {6, 1.2, 3, nullptr, nullptr},
        {7, 1.2, 3, nullptr, nullptr},  {8, 1.2, 4, "左手/补牙", "口腔/牙槽2/提示"},
        {9, 2.2, 4, nullptr, nullptr},  {10, 6.0, 5, "左手/拔牙", "口腔/托盘/好牙2"},
        {11, 1.2, 5, nullptr, nullptr}, {12, 1.2, 5, nullptr, "口腔/齿轮"},
        {13, 2.2, 5, nullptr, nullptr},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.count);
        Send();
        Seconds(row.wait);
        EXPECT_EQ(count(), row.count);
        EXPECT_EQ(Announced(), row.announced);
        if (row.hidden != nullptr) {
            EXPECT_FALSE(Active(row.hidden));
        }
        if (row.shown != nullptr) {
            EXPECT_TRUE(Active(row.shown));
        }
    }
    EXPECT_NEAR(At("口腔/托盘").x, DentalGamesFillTooth::kTrayOutX, 1e-3) << "the tray left";
    EXPECT_FALSE(log.Contains("结束动画"));
    Send();
    Seconds(2.1);
    EXPECT_TRUE(log.Contains("结束动画：牙医游戏"));
}

// Regression: the step diagram's flag outlives scenes, and one left set by a level left mid-announcement
// brought the drill up before the first diagram was over.
TEST_F(DentalGamesFillToothTest, AStaleStepFlagDoesNotBringTheDrillEarly) {
    engine.LoadSceneNow("牙医游戏");
    StepDiagram::stepdiagrambool = true;
    Frames(30);
    EXPECT_NEAR(At("左手").y, DentalGamesLeftHand::kDownY, 1e-3);
    Seconds(4);
    EXPECT_NEAR(At("左手").y, DentalGamesLeftHand::kUpY, 1e-3) << "the drill comes after the diagram";
}

TEST_F(DentalGamesFillToothTest, LevelindexIsRaisedToFiveAndNeverLowered) {
    const struct {
        int stored;
        int after;
    } cases[] = {{1, 5}, {4, 5}, {5, 5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        Restart();
        engine.store().SetInt("Levelindex", c.stored);
        log.Clear();
        Send(14);
        EXPECT_EQ(engine.store().GetInt("Levelindex"), c.after);
        EXPECT_EQ(log.Contains("第5关"), c.stored < 5);
    }
}

}  // namespace
