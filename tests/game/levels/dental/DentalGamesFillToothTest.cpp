#include "game/levels/dental/DentalGamesFillTooth.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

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

}  // namespace
