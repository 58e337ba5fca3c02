/*
 * Collects the time and draw counts of each frame after a settling period and sums them up as one
 * log line. Add is called once per frame; Describe calls Summarise, which works on copies and
 * leaves the samples untouched.
 */
#include "engine/app/FrameTimes.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// The value below which a fraction `q` of the sorted values lie (nearest rank).
template <typename T>
T Quantile(std::vector<T> values, double q) {
    // Ten values give index 4 for q 0.5 and index 9 for 0.95. Skipping the subtraction at q 0
    // keeps the unsigned rank from wrapping.
    const std::size_t rank =
        static_cast<std::size_t>(std::ceil(q * static_cast<double>(values.size()))) - (q > 0 ? 1 : 0);
    // An empty vector would wrap here; Summarise returns before that.
    const std::size_t at = std::min(rank, values.size() - 1);
    std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(at), values.end());
    return values[at];
}

}  // namespace

void FrameTimes::Add(double seconds, int drawCalls, int scaledCopies) {
    // With settle_ at 3, the fourth call is the first one kept.
    if (seen_++ < settle_) {
        return;
    }
    seconds_.push_back(seconds);
    drawCalls_.push_back(drawCalls);
    scaledCopies_.push_back(scaledCopies);
}

FrameTimes::Summary FrameTimes::Summarise() const {
    Summary s;
    if (seconds_.empty()) {
        return s;
    }
    s.frames = seconds_.size();
    s.medianMs = Quantile(seconds_, 0.5) * 1e3;
    s.p95Ms = Quantile(seconds_, 0.95) * 1e3;
    // Each figure is ranked separately, so they may come from different frames.
    s.worstMs = *std::max_element(seconds_.begin(), seconds_.end()) * 1e3;
    s.medianDrawCalls = Quantile(drawCalls_, 0.5);
    s.medianScaledCopies = Quantile(scaledCopies_, 0.5);
    return s;
}

std::string FrameTimes::Describe() const {
    const Summary s = Summarise();
    if (s.frames == 0) {
        return fmt::format("frame times: no frames after the first {} to count", settle_);
    }
    return fmt::format(
        "frame times: {} frames, median {:.2f} ms, 95th {:.2f} ms, worst {:.2f} ms; a median "
        "frame makes {} draw calls, {} of them scaled or turned",
        s.frames, s.medianMs, s.p95Ms, s.worstMs, s.medianDrawCalls, s.medianScaledCopies);
}

}  // namespace engine
