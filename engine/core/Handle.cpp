#include "engine/core/Handle.h"

#include <cassert>
#include <cstddef>
#include <cstdint>
#include <new>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#endif

namespace engine {
namespace {

// A free slot holds the next free one.
struct FreeSlot {
    FreeSlot* next;
};
constexpr std::size_t kSlotBytes = sizeof(LifeToken) > sizeof(FreeSlot) ? sizeof(LifeToken)
                                                                        : sizeof(FreeSlot);
constexpr std::size_t kSlotAlign = alignof(LifeToken) > alignof(FreeSlot) ? alignof(LifeToken)
                                                                          : alignof(FreeSlot);

// Blocks are aligned to their size, so that a token finds its block, and through it its pool, from its
// own address.
constexpr std::size_t kBlockBytes = 16 * 1024;

struct TokenPool;
struct BlockHeader {
    TokenPool* pool;
};
constexpr std::size_t kFirstSlot = (sizeof(BlockHeader) + kSlotAlign - 1) / kSlotAlign * kSlotAlign;
constexpr std::size_t kSlots = (kBlockBytes - kFirstSlot) / kSlotBytes;

// Under the address sanitizer a slot that holds no token is off limits, as freed memory would be: a
// token read after it was given back is reported rather than read.
void Seal([[maybe_unused]] void* slot) {
#if defined(__SANITIZE_ADDRESS__)
    ASAN_POISON_MEMORY_REGION(slot, kSlotBytes);
#endif
}
void Unseal([[maybe_unused]] void* slot) {
#if defined(__SANITIZE_ADDRESS__)
    ASAN_UNPOISON_MEMORY_REGION(slot, kSlotBytes);
#endif
}

// The tokens of one thread. Tokens given back are handed out again first; then the newest block's unused
// slots, in address order. The pool outlives its thread while tokens are held (by a static handle, say)
// and goes with the last of them.
struct TokenPool {
    std::vector<std::byte*> blocks;
    FreeSlot* free = nullptr;
    std::byte* unused = nullptr;  // the newest block's first never used slot
    std::byte* blockEnd = nullptr;
    std::size_t held = 0;
    bool orphaned = false;  // its thread has ended

    TokenPool() = default;
    TokenPool(const TokenPool&) = delete;
    TokenPool& operator=(const TokenPool&) = delete;
    ~TokenPool() {
        for (std::byte* b : blocks) {
#if defined(__SANITIZE_ADDRESS__)
            ASAN_UNPOISON_MEMORY_REGION(b, kBlockBytes);
#endif
            ::operator delete (b, std::align_val_t{kBlockBytes});
        }
    }

    LifeToken* Make() {
        void* at = nullptr;
        if (free != nullptr) {
            Unseal(free);
            at = free;
            free = free->next;
        } else {
            if (unused + kSlotBytes > blockEnd) {
                Grow();
            }
            at = unused;
            unused += kSlotBytes;
            Unseal(at);
        }
        ++held;
        return ::new (at) LifeToken{};
    }

    void Give(LifeToken* token) {
        token->~LifeToken();
        free = ::new (static_cast<void*>(token)) FreeSlot{free};
        Seal(free);
        if (--held == 0 && orphaned) {
            delete this;
        }
    }

    void Grow() {
        blocks.reserve(blocks.size() + 1);
        auto* b = static_cast<std::byte*>(::operator new (kBlockBytes, std::align_val_t{kBlockBytes}));
        blocks.push_back(b);
        ::new (static_cast<void*>(b)) BlockHeader{this};
        unused = b + kFirstSlot;
        blockEnd = unused + kSlots * kSlotBytes;
#if defined(__SANITIZE_ADDRESS__)
        ASAN_POISON_MEMORY_REGION(unused, kSlots * kSlotBytes);
#endif
    }
};

// Lets go of the thread's pool when the thread ends: it goes at once if no token is held, else with the
// last one.
struct PoolOwner {
    TokenPool* pool = nullptr;

    PoolOwner() = default;
    PoolOwner(const PoolOwner&) = delete;
    PoolOwner& operator=(const PoolOwner&) = delete;
    ~PoolOwner();
};

thread_local TokenPool* t_pool = nullptr;  // plain, so that it is readable even while the thread ends
thread_local bool t_ended = false;
thread_local PoolOwner t_owner;

PoolOwner::~PoolOwner() {
    t_pool = nullptr;
    t_ended = true;
    if (pool == nullptr) {
        return;
    }
    pool->orphaned = true;
    if (pool->held == 0) {
        delete pool;
    }
}

TokenPool& CurrentPool() {
    if (t_pool == nullptr) {
        if (t_ended) {
            // An object made while the thread's storage is torn down (in a static destructor): a pool of
            // its own, which goes with its tokens.
            auto* pool = new TokenPool;
            pool->orphaned = true;
            return *pool;
        }
        t_pool = new TokenPool;
        t_owner.pool = t_pool;
    }
    return *t_pool;
}

}  // namespace

LifeToken* LifeToken::Make() {
    return CurrentPool().Make();
}

void LifeToken::Free(LifeToken* token) {
    const auto block = reinterpret_cast<std::uintptr_t>(token) & ~(std::uintptr_t{kBlockBytes} - 1);
    TokenPool* pool = reinterpret_cast<BlockHeader*>(block)->pool;
    assert((pool == t_pool || pool->orphaned) && "a handle is used on the thread of its object");
    pool->Give(token);
}

}  // namespace engine
