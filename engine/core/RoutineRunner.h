#pragma once

#include "engine/core/Handle.h"
#include "engine/core/Routine.h"

#include <memory>
#include <vector>

namespace engine {

class Component;
struct Time;

/// Runs the timed routines of every component, once a frame, in the order they were started.
class RoutineRunner {
public:
    explicit RoutineRunner(const Time& time) : time_(time) {}
    ~RoutineRunner();
    RoutineRunner(const RoutineRunner&) = delete;
    RoutineRunner& operator=(const RoutineRunner&) = delete;

    /// Runs the first step at once; returns 0 if the routine ended within it.
    RoutineId Start(Component& owner, Routine routine);
    void Stop(RoutineId id);
    void StopAll(Component& owner);
    /// Resumes every routine whose wait is over. Routines started meanwhile wait for the next frame.
    void Tick();
    size_t pendingCount() const;

private:
    struct Entry {
        RoutineId id = 0;
        Weak<Component> owner;
        Component* ownerRaw = nullptr;       // for StopAll by identity after the owner began dying
        std::vector<Routine::Handle> stack;  // innermost last
        // The innermost wait, copied out of the coroutine so a frame's check touches only this entry.
        RoutineWait::Kind kind = RoutineWait::Kind::None;
        double wakeAt = 0;
        long long startFrame = 0;
        bool stopped = false;
    };

    // Resumes the innermost coroutine until it waits on something other than a child; false once done.
    bool Step(Entry& e);
    void Arm(Entry& e);
    // Marks a routine over (once) and keeps its owner's count of running routines.
    void Finish(Entry& e);
    bool Ready(Entry& e) const;
    static void DestroyStack(Entry& e);

    const Time& time_;
    std::vector<std::unique_ptr<Entry>> entries_;
    RoutineId nextId_ = 1;
    int running_ = 0;  // nesting depth of Step calls; removal is deferred while > 0
    bool anyFinished_ = false;
};

}  // namespace engine
