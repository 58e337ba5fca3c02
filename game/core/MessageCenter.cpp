#include "game/core/MessageCenter.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

// One key's handlers. A dispatch walks the list in place instead of copying it, so a list is never changed
// while a dispatch holds it: changes made meanwhile go to a fresh copy that replaces it in the registry.
struct HandlerList {
    std::vector<DelMessageDelivery> handlers;
    int refs = 0;  // the registry entry plus every dispatch walking the list
};

// Shared handle on a HandlerList, empty when default-made. A plain counter: the bus runs on the main thread
// only, and an atomic one would cost every dispatch.
class ListRef {
public:
    ListRef() = default;
    explicit ListRef(std::unique_ptr<HandlerList> list) : list_(list.release()) { ++list_->refs; }
    ListRef(const ListRef& other) noexcept : list_(other.list_) {
        if (list_ != nullptr) {
            ++list_->refs;
        }
    }
    ListRef(ListRef&& other) noexcept : list_(std::exchange(other.list_, nullptr)) {}
    ListRef& operator=(ListRef other) noexcept {
        std::swap(list_, other.list_);
        return *this;
    }
    ~ListRef() {
        if (list_ != nullptr && --list_->refs == 0) {
            delete list_;
        }
    }

    explicit operator bool() const { return list_ != nullptr; }
    HandlerList* operator->() const { return list_; }

    // The list, ready to change: copied first if a running dispatch is walking it.
    std::vector<DelMessageDelivery>& Writable() {
        if (list_->refs > 1) {
            *this = ListRef(std::make_unique<HandlerList>(HandlerList{list_->handlers}));
        }
        return list_->handlers;
    }

private:
    HandlerList* list_ = nullptr;
};

// Key → handler list. Open addressing with linear probing over a power-of-two table whose slots keep their
// key's hash, so a lookup hashes once inline, masks, and compares strings only on a hash match. (With
// std::unordered_map the lookup alone, an out-of-line hash and a modulo per bucket step, cost about as much
// as calling ten handlers.) Keys leave only all at once (Clear), so the table needs no tombstones.
class Registry {
public:
    // The key's list, or nullptr if the key was never added.
    ListRef* Find(std::string_view key) { return Find(key, Hash(key)); }

    ListRef& FindOrAdd(std::string_view key) {
        const std::size_t hash = Hash(key);
        if (ListRef* found = Find(key, hash)) {
            return *found;
        }
        if ((count_ + 1) * 2 > slots_.size()) {
            Grow();
        }
        Slot& slot = FreeSlot(hash);
        slot = Slot{hash, std::string(key), ListRef(std::make_unique<HandlerList>())};
        ++count_;
        return slot.list;
    }

    void Clear() {
        slots_.clear();
        count_ = 0;
    }

private:
    struct Slot {
        std::size_t hash = 0;
        std::string key;
        ListRef list;  // empty marks a free slot
    };

    // Keys are short (most under 32 bytes): mix them a word at a time, inline.
    static std::size_t Hash(std::string_view key) {
        constexpr std::uint64_t kMul = 0x9E3779B97F4A7C15ull;
        const char* p = key.data();
        std::size_t n = key.size();
        std::uint64_t h = n * kMul;
        auto mix = [&h](std::uint64_t w) {
            h = (h ^ w) * kMul;
            h ^= h >> 29;
        };
        if (n >= 8) {
            for (; n > 8; p += 8, n -= 8) {
                mix(Load(p));
            }
            mix(Load(p + n - 8));  // the last eight bytes, overlapping the previous word
        } else {
            std::uint64_t w = 0;
            for (std::size_t i = 0; i < n; ++i) {
                w |= std::uint64_t(static_cast<unsigned char>(p[i])) << (8 * i);
            }
            mix(w);
        }
        h = (h ^ (h >> 32)) * 0xD6E8FEB86659FD93ull;  // the table indexes by the low bits: stir them
        return static_cast<std::size_t>(h ^ (h >> 32));
    }
    static std::uint64_t Load(const char* p) {
        std::uint64_t w;
        std::memcpy(&w, p, sizeof w);
        return w;
    }
    std::size_t Mask() const { return slots_.size() - 1; }

    ListRef* Find(std::string_view key, std::size_t hash) {
        if (slots_.empty()) {
            return nullptr;
        }
        for (std::size_t i = hash & Mask();; i = (i + 1) & Mask()) {
            Slot& slot = slots_[i];
            if (!slot.list) {
                return nullptr;
            }
            if (slot.hash == hash && slot.key == key) {
                return &slot.list;
            }
        }
    }

    Slot& FreeSlot(std::size_t hash) {
        std::size_t i = hash & Mask();
        while (slots_[i].list) {
            i = (i + 1) & Mask();
        }
        return slots_[i];
    }

    // Doubles the table (at least 16 slots), keeping it at most half full.
    void Grow() {
        std::vector<Slot> old =
            std::exchange(slots_, std::vector<Slot>(std::max<std::size_t>(16, slots_.size() * 2)));
        for (Slot& slot : old) {
            if (slot.list) {
                FreeSlot(slot.hash) = std::move(slot);
            }
        }
    }

    std::vector<Slot> slots_;
    std::size_t count_ = 0;
};

Registry& DicMessage() {
    static Registry dicMessage;
    return dicMessage;
}

}  // namespace

void MessageCenter::AddMsgListener(MsgKey messageType, DelMessageDelivery handler) {
    DicMessage().FindOrAdd(messageType.Text()).Writable().push_back(handler);
}

void MessageCenter::RemoveMsgListener(MsgKey messageType, DelMessageDelivery handler) {
    ListRef* list = DicMessage().Find(messageType.Text());
    if (list == nullptr) {
        return;
    }
    const std::vector<DelMessageDelivery>& current = (*list)->handlers;
    auto last = std::find(current.rbegin(), current.rend(), handler);
    if (last == current.rend()) {
        return;
    }
    // Position, not iterator: Writable() may swap in a copy.
    const auto index = static_cast<std::ptrdiff_t>(current.size()) - 1 - (last - current.rbegin());
    std::vector<DelMessageDelivery>& handlers = list->Writable();
    handlers.erase(handlers.begin() + index);
}

void MessageCenter::DispatchMessage(MsgKey messageType, const MessageEntity* msgEntity) {
    const std::string_view key = messageType.Text();
    if (key.empty()) {
        return;
    }
    const ListRef* list = DicMessage().Find(key);
    if (list == nullptr || (*list)->handlers.empty()) {
        return;
    }
    // Holding the list pins it: whatever the handlers change in the registry, this walk sees the list as it
    // was now. The handle is released on every way out, a throwing handler included.
    const ListRef taken = *list;
    for (const DelMessageDelivery& handler : taken->handlers) {
        handler(msgEntity);
    }
}

void MessageCenter::ClearMsgListener() {
    DicMessage().Clear();
}
