/*
 * Drives coroutines through a list of entries, each holding a stack of coroutine handles with the
 * running child on top. Start runs a routine up to its first real wait; Tick then checks each wait
 * once per call and resumes those that are over. Step does the resuming and Arm records what to
 * wait for next. Ending is split in two: Finish marks an entry and corrects the owner's count,
 * while the coroutine frames are destroyed only when no Step is running, at the latest in Tick's
 * sweep.
 */
#include "engine/core/RoutineRunner.h"

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

#include <algorithm>

namespace engine {
namespace {
// Waits end when this much of their time is left, so that 30 frames of 1/60 s make 0.5 s.
constexpr double kTimeEpsilon = 1e-6;

// Rethrowing is how the message is got out of an exception_ptr; the pointer must not be null.
std::string Describe(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& ex) {
        return ex.what();
    } catch (...) {
        return "unknown error";
    }
}
}  // namespace

RoutineRunner::~RoutineRunner() {
    for (auto& e : entries_) {
        DestroyStack(*e);
    }
}

void RoutineRunner::DestroyStack(Entry& e) {
    // Innermost first, since a child may hold references to locals in its parent's frame.
    for (auto it = e.stack.rbegin(); it != e.stack.rend(); ++it) {
        it->destroy();
    }
    e.stack.clear();
}

RoutineId RoutineRunner::Start(Component& owner, Routine routine) {
    Routine::Handle h = routine.Release();
    if (!h) {
        return 0;
    }
    // Release has already given up ownership, so a refused routine must be destroyed here by hand.
    if (!owner.gameObject().activeInHierarchy() || !owner.IsAlive()) {
        Log::Warning("routine not started: {} is inactive", owner.name());
        h.destroy();
        return 0;
    }
    auto entry = std::make_unique<Entry>();
    entry->id = nextId_++;
    entry->owner = Weak<Component>(owner);
    entry->ownerRaw = &owner;
    entry->stack.push_back(h);
    // The entry lives on the heap, so this reference stays valid when a nested Start makes
    // entries_ grow.
    Entry& e = *entry;
    entries_.push_back(std::move(entry));
    // Counted before the first step, because Finish takes it off again even if the routine ends at
    // once.
    ++owner.routineCount_;
    RoutineId id = e.id;
    if (!Step(e)) {
        Finish(e);
        // Inside another routine's step the frames are left for Tick to destroy.
        if (running_ == 0) {
            DestroyStack(e);
        }
        return 0;
    }
    return id;
}

bool RoutineRunner::Step(Entry& e) {
    ++running_;
    bool pending = false;
    while (!e.stopped && !e.stack.empty()) {
        Routine::Handle h = e.stack.back();
        h.resume();
        auto& p = h.promise();
        // An exception in a child ends the whole stack; it is not passed on to the parent.
        if (p.error) {
            Component* owner = e.owner.Get();
            Log::Error("routine of {} failed: {}", owner != nullptr ? owner->name() : "?", Describe(p.error));
            break;
        }
        // The routine may have stopped itself during resume. Stop left its frames alone because
        // running_ was above 0.
        if (e.stopped) {
            break;
        }
        if (h.done()) {
            h.destroy();
            e.stack.pop_back();
            continue;  // the parent goes on in the same frame
        }
        if (p.wait.kind == RoutineWait::Kind::Child) {
            // The exchange empties the promise's handle, so the stack alone owns the child.
            e.stack.push_back(std::exchange(p.child, {}));
            continue;  // a child's first step runs at once
        }
        Arm(e);
        pending = true;
        break;
    }
    --running_;
    return pending;
}

// Copies the kind and turns a duration into an absolute time: 0.5 s armed at time 2.0 wakes at
// 2.5. An Until condition stays in the promise, where Ready reads it.
void RoutineRunner::Arm(Entry& e) {
    const RoutineWait& w = e.stack.back().promise().wait;
    e.startFrame = time_.frameCount;
    e.kind = w.kind;
    switch (w.kind) {
        case RoutineWait::Kind::Scaled:
            e.wakeAt = time_.time + w.seconds;
            break;
        case RoutineWait::Kind::Unscaled:
            e.wakeAt = time_.unscaledTime + w.seconds;
            break;
        default:
            e.wakeAt = 0;
            break;
    }
}

bool RoutineRunner::Ready(Entry& e) const {
    // A wait never ends in the frame that armed it, so even a wait of 0 seconds takes until the
    // next frame.
    if (time_.frameCount <= e.startFrame) {
        return false;
    }
    switch (e.kind) {
        case RoutineWait::Kind::Scaled:
            return time_.time + kTimeEpsilon >= e.wakeAt;
        case RoutineWait::Kind::Unscaled:
            return time_.unscaledTime + kTimeEpsilon >= e.wakeAt;
        case RoutineWait::Kind::Until: {
            const RoutineWait& w = e.stack.back().promise().wait;
            return !w.condition || w.condition();
        }
        default:
            return true;
    }
}

void RoutineRunner::Tick() {
    // The count is fixed up front so that routines started during this pass wait, and indexing
    // survives a reallocation of entries_.
    const size_t count = entries_.size();
    for (size_t i = 0; i < count; ++i) {
        Entry& e = *entries_[i];
        if (e.stopped) {
            continue;
        }
        if (e.kind == RoutineWait::Kind::Until && e.owner.Get() == nullptr) {
            Finish(e);  // its condition may read the dead owner
            continue;
        }
        bool ready = false;
        try {
            ready = Ready(e);
        } catch (const std::exception& ex) {
            Component* owner = e.owner.Get();
            Log::Error("routine of {} failed: {}", owner != nullptr ? owner->name() : "?", ex.what());
            Finish(e);
            continue;
        }
        if (!ready) {
            continue;
        }
        // Other waits of a dead owner's routine simply run out, and the routine is then ended
        // without being resumed.
        if (e.owner.Get() == nullptr) {
            Finish(e);
        } else if (!Step(e)) {
            Finish(e);
        }
    }
    if (!anyFinished_) {
        return;
    }
    anyFinished_ = false;
    // Drop finished and stopped routines, keeping the start order of the rest.
    std::erase_if(entries_, [](const std::unique_ptr<Entry>& e) {
        if (e->stopped) {
            DestroyStack(*e);
            return true;
        }
        return false;
    });
}

void RoutineRunner::Stop(RoutineId id) {
    for (auto& e : entries_) {
        if (e->id == id && !e->stopped) {
            Finish(*e);
            // Destroying a frame while some Step is running could destroy the very coroutine that
            // called Stop.
            if (running_ == 0) {
                DestroyStack(*e);
            }
        }
    }
}

void RoutineRunner::StopAll(Component& owner) {
    for (auto& e : entries_) {
        if (e->ownerRaw == &owner && !e->stopped) {
            Finish(*e);
            if (running_ == 0) {
                DestroyStack(*e);
            }
        }
    }
}

void RoutineRunner::Finish(Entry& e) {
    if (e.stopped) {
        return;
    }
    e.stopped = true;
    anyFinished_ = true;
    // A dead owner has no count left to correct.
    if (Component* c = e.owner.Get()) {
        --c->routineCount_;
    }
}

size_t RoutineRunner::pendingCount() const {
    return static_cast<size_t>(std::count_if(entries_.begin(), entries_.end(),
                                             [](const auto& e) { return !e->stopped && !e->stack.empty(); }));
}

}  // namespace engine
