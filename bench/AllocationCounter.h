#pragma once
// Counts the heap allocations of a benchmark binary, so a benchmark can show that its steady state makes
// none. It replaces the global operator new and delete: include it in exactly one file of a binary.

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace bench {

inline std::atomic<bool> gCountAllocations{false};
inline std::atomic<long> gAllocations{0};
/// Told of every counted allocation when set, so that a benchmark can name where they come from.
inline void (*gOnAllocation)(std::size_t size) = nullptr;

/// Counts the allocations made between construction and Report(), reported per iteration as `counter`.
class AllocationWindow {
public:
    explicit AllocationWindow(const char* counter = "allocs/iter") : counter_(counter) {
        gAllocations = 0;
        gCountAllocations = true;
    }
    void Report(benchmark::State& state) {
        gCountAllocations = false;
        state.counters[counter_] =
            benchmark::Counter(static_cast<double>(gAllocations.load()), benchmark::Counter::kAvgIterations);
    }

private:
    const char* counter_;
};

inline void* CountedAlloc(std::size_t size) noexcept {
    if (gCountAllocations.load(std::memory_order_relaxed)) {
        gAllocations.fetch_add(1, std::memory_order_relaxed);
        if (auto* told = gOnAllocation) {
            told(size);
        }
    }
    return std::malloc(size == 0 ? 1 : size);
}

}  // namespace bench

// Kept out of line: inlined, GCC pairs the malloc inside new with the delete at the call site and warns of
// a mismatch.
[[gnu::noinline]] void* operator new(std::size_t size) {
    if (void* p = bench::CountedAlloc(size)) {
        return p;
    }
    throw std::bad_alloc();
}
[[gnu::noinline]] void* operator new[](std::size_t size) {
    return operator new(size);
}
[[gnu::noinline]] void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return bench::CountedAlloc(size);
}
[[gnu::noinline]] void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return bench::CountedAlloc(size);
}
[[gnu::noinline]] void operator delete(void* p) noexcept {
    std::free(p);
}
[[gnu::noinline]] void operator delete[](void* p) noexcept {
    std::free(p);
}
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
[[gnu::noinline]] void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
