/*
 * Checks the frame time statistics: times go in through Add, the first few are dropped as
 * settling, and Summarise and Describe report on the rest. Times are added in seconds and reported
 * in milliseconds.
 */
#include "engine/app/FrameTimes.h"

#include <gtest/gtest.h>

namespace {

using engine::FrameTimes;

TEST(FrameTimesTest, SumsUpTheFramesAfterSettling) {
    struct Case {
        const char* what;
        std::size_t settle;
        std::vector<double> ms;
        std::size_t frames;
        // Each is the time of a real frame, never an average of two: for 1, 2, 3, 4 the median is
        // 2, not 2.5.
        double median, p95, worst;
    };
    const Case cases[] = {
        {"nothing after settling", 2, {50, 40}, 0, 0, 0, 0},
        {"one frame", 0, {3}, 1, 3, 3, 3},
        // The slow loading frames are left out.
        {"settling left out", 2, {90, 80, 2, 4, 3}, 3, 3, 4, 4},
        {"an even count takes the lower middle", 0, {4, 1, 3, 2}, 4, 2, 4, 4},
        // Nearest rank: of 20 frames the 19th is the 95th percentile, the one spike is not.
        {"one spike in twenty",
         0,
         {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 2, 30},
         20,
         1,
         2,
         30},
    };
    for (const Case& c : cases) {
        FrameTimes times(c.settle);
        for (const double ms : c.ms) {
            times.Add(ms / 1e3, 10);
        }
        const FrameTimes::Summary s = times.Summarise();
        EXPECT_EQ(s.frames, c.frames) << c.what;
        EXPECT_DOUBLE_EQ(s.medianMs, c.median) << c.what;
        // The trip from milliseconds to seconds and back may round, so the comparison allows a few
        // last digits.
        EXPECT_DOUBLE_EQ(s.p95Ms, c.p95) << c.what;
        EXPECT_DOUBLE_EQ(s.worstMs, c.worst) << c.what;
    }
}

TEST(FrameTimesTest, DescribesItselfInOneLine) {
    FrameTimes times(1);
    EXPECT_EQ(times.Describe(), "frame times: no frames after the first 1 to count");
    // This frame is the one that settles; its half second must not show up as the worst.
    times.Add(0.5, 1, 1);
    times.Add(0.002, 40, 3);
    times.Add(0.004, 60, 5);
    // Of 2 ms and 4 ms the lower middle is 2 ms, so the draw counts are that frame's 40 and 3.
    EXPECT_EQ(
        times.Describe(),
        "frame times: 2 frames, median 2.00 ms, 95th 4.00 ms, worst 4.00 ms; a median frame makes 40 draw "
        "calls, 3 of them scaled or turned");
}

}  // namespace
