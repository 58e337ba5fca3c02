#pragma once

#include <vector>

/// 0 to length - 1 in a uniformly random order (the engine's generator); empty for a length below 1.
std::vector<int> RandomTheNum(int length);
