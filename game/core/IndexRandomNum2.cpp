/*
 * Produces random orders in two ways: GetIndexRandomNum shuffles a whole range with a generator
 * made for that call, while GetRandom draws five numbers from the engine's generator until they
 * all differ.
 */
#include "game/core/IndexRandomNum2.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

#include <cassert>
#include <cstdint>
#include <cstdlib>
#include <random>

namespace {

/// A general-purpose generator for one shuffle. Seeded from the engine's generator, so that a headless
/// run with a fixed seed repeats its shuffles too.
std::mt19937 GeneralPurposeGenerator() {
    if (engine::Engine* e = engine::Engine::Current()) {
        return std::mt19937(static_cast<std::uint32_t>(e->random().generator()()));
    }
    return std::mt19937(std::random_device{}());
}

}  // namespace

std::vector<int> IndexRandomNum2::GetIndexRandomNum(int minValue, int maxValue) {
    // Widened to 64 bits so that the difference of two far-apart ints cannot overflow.
    const std::int64_t lo = minValue;
    const std::int64_t hi = maxValue;
    const auto n = static_cast<size_t>(std::llabs(hi - lo));
    std::vector<int> source(n, 0);
    // From 3 to 6 the source is 3, 4, 5; equal bounds give an empty result.
    if (hi >= lo) {
        for (size_t i = 0; i < n; ++i) {
            source[i] = static_cast<int>(lo + static_cast<std::int64_t>(i));
        }
    }
    std::vector<int> result(n, 0);
    std::mt19937 random = GeneralPurposeGenerator();
    size_t m = n;  // values still in the source
    for (size_t i = 0; i < n; ++i) {
        const size_t j = std::uniform_int_distribution<size_t>(0, m - 1)(random);
        result[i] = source[j];
        // The last unused value fills the gap, so no value is drawn twice. From 0, 1, 2 with j =
        // 0, the result takes 0, the source becomes 2, 1 and m drops to 2.
        source[j] = source[m - 1];
        --m;
    }
    return result;
}

std::vector<int> IndexRandomNum2::GetRandom(int x) {
    constexpr int kCount = 5;
    if (x < kCount) {
        engine::Log::Error("IndexRandomNum2::GetRandom({}): five different numbers below {} do not exist", x,
                           x);
        return {};
    }
    engine::Engine* e = engine::Engine::Current();
    assert(e != nullptr && "IndexRandomNum2::GetRandom needs a running engine");
    std::vector<int> drawn(kCount);
    // Redraws all five on any repeat. For x = 5 only 120 of the 3125 possible draws have no
    // repeat, so many rounds are normal; a larger x needs fewer.
    while (true) {
        for (int& v : drawn) {
            v = e->random().Range(0, x);
        }
        bool distinct = true;
        for (size_t i = 0; i < drawn.size() && distinct; ++i) {
            for (size_t k = i + 1; k < drawn.size(); ++k) {
                if (drawn[i] == drawn[k]) {
                    distinct = false;
                    break;
                }
            }
        }
        if (distinct) {
            return drawn;
        }
    }
}
