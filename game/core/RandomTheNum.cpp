/*
 * Shuffles in place, swapping each slot from the last down with a random slot at or before it.
 */
#include "game/core/RandomTheNum.h"

#include "engine/core/Engine.h"

#include <cassert>
#include <numeric>
#include <utility>

std::vector<int> RandomTheNum(int length) {
    if (length < 1) {
        return {};
    }
    std::vector<int> order(static_cast<size_t>(length));
    std::iota(order.begin(), order.end(), 0);
    engine::Engine* e = engine::Engine::Current();
    assert(e != nullptr && "RandomTheNum needs a running engine");
    // Slot 0 needs no draw: for length 3, m is 3, then 2.
    for (int m = length; m >= 2; --m) {
        const int j = e->random().Range(0, m);
        std::swap(order[static_cast<size_t>(m - 1)], order[static_cast<size_t>(j)]);
    }
    return order;
}
