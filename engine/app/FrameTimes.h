#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace engine {

/// Collects how long each windowed frame took to make and show (stepping the engine, drawing, presenting;
/// the wait for the next frame left out) and sums them up as `--frame-stats` prints them. The first
/// `settle` frames are left out: they load the scene's art and text, or lead up to what is timed.
class FrameTimes {
public:
    explicit FrameTimes(std::size_t settle) : settle_(settle) {}

    /// One frame: its time in seconds, the draw calls it made and how many of those were not one to one.
    void Add(double seconds, int drawCalls, int scaledCopies = 0);

    struct Summary {
        std::size_t frames = 0;  // counted, after settling
        double medianMs = 0;
        double p95Ms = 0;
        double worstMs = 0;
        int medianDrawCalls = 0;
        int medianScaledCopies = 0;
    };
    /// The frames after settling; all zero when there are none.
    Summary Summarise() const;
    /// The summary as one log line: "frame times: 540 frames, median 3.10 ms, 95th 4.20 ms, ...".
    std::string Describe() const;

private:
    std::size_t settle_;
    std::size_t seen_ = 0;
    std::vector<double> seconds_;
    std::vector<int> drawCalls_;
    std::vector<int> scaledCopies_;
};

}  // namespace engine
