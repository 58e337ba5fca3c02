#pragma once

#include "engine/core/CallListeners.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

using ListenerId = int;

/// Callbacks of a control's event (a button's click, a toggle's value change), removed by the id that
/// adding them returned. Listeners may be added and removed while the list is being invoked, by
/// themselves too. An invocation follows the rule of CallEachListener: it calls the listeners there when it
/// began that are still there at their turn, and one that throws is logged while the others still run.
/// These are functions, not components: they have no object of their own to be deactivated, and the
/// control decides whether its event happens at all (a button that is not interactable never clicks).
template <class... Args>
class Listeners {
public:
    using Fn = std::function<void(Args...)>;

    ListenerId Add(Fn fn) {
        ListenerId id = next_++;
        entries_.push_back(std::make_unique<Entry>(Entry{id, std::move(fn), false}));
        return id;
    }
    /// False if no listener has that id.
    bool Remove(ListenerId id) {
        for (auto& e : entries_) {
            if (e->id == id && !e->removed) {
                Drop(*e);
                return true;
            }
        }
        return false;
    }
    void RemoveAll() {
        if (depth_ == 0) {
            entries_.clear();
            return;
        }
        for (auto& e : entries_) {
            e->removed = true;
        }
        dropped_ = true;
    }
    size_t count() const {
        return static_cast<size_t>(
            std::count_if(entries_.begin(), entries_.end(), [](const auto& e) { return !e->removed; }));
    }
    bool empty() const { return count() == 0; }

    void Invoke(Args... args) {
        ++depth_;
        const size_t n = entries_.size();
        for (size_t i = 0; i < n; ++i) {
            Entry* e = entries_[i].get();  // entries live on the heap: adding during the call moves none
            if (e->removed) {
                continue;
            }
            CallGuarded(
                "UI listener", [] { return std::string_view(); }, [&] { e->fn(args...); });
        }
        if (--depth_ == 0 && dropped_) {
            dropped_ = false;
            std::erase_if(entries_, [](const auto& e) { return e->removed; });
        }
    }

private:
    struct Entry {
        ListenerId id;
        Fn fn;
        bool removed;
    };
    void Drop(Entry& e) {
        e.removed = true;
        if (depth_ > 0) {
            dropped_ = true;  // erased once the outermost invocation ends; `fn` may be running now
        } else {
            std::erase_if(entries_, [](const auto& p) { return p->removed; });
        }
    }

    std::vector<std::unique_ptr<Entry>> entries_;
    int depth_ = 0;
    bool dropped_ = false;
    ListenerId next_ = 1;
};

}  // namespace engine
