#pragma once

#include <cstdint>
#include <random>

namespace engine {

/// The game's one source of randomness; seeded by the run (`--seed`) so headless runs repeat exactly.
class Random {
public:
    explicit Random(std::uint64_t seed = 1) : gen_(seed) {}
    void Seed(std::uint64_t seed) { gen_.seed(seed); }
    /// Integer in [min, maxExclusive); min when the range is empty.
    int Range(int min, int maxExclusive) {
        if (maxExclusive <= min) {
            return min;
        }
        return std::uniform_int_distribution<int>(min, maxExclusive - 1)(gen_);
    }
    /// Float in [min, max].
    float Range(float min, float max) {
        if (max <= min) {
            return min;
        }
        return std::uniform_real_distribution<float>(min, max)(gen_);
    }
    /// Float in [0, 1].
    float Value() { return Range(0.0f, 1.0f); }
    std::mt19937_64& generator() { return gen_; }

private:
    std::mt19937_64 gen_;
};

}  // namespace engine
