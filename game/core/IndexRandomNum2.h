#pragma once

#include <vector>

/// Random orderings of small integer ranges.
class IndexRandomNum2 {
public:
    /// The integers minValue to maxValue - 1, each once, in a uniformly random order. When maxValue is
    /// below minValue the result holds |maxValue - minValue| zeros.
    static std::vector<int> GetIndexRandomNum(int minValue, int maxValue);
    /// Five different integers from 0 to x - 1, in the order drawn. Needs x of at least 5 (every caller
    /// passes 5, for a random order of 0 to 4); for a smaller x no such draw exists and the result is
    /// empty.
    static std::vector<int> GetRandom(int x);
};
