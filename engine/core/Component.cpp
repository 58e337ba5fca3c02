/*
 * Turns a component's own requests into engine work: enabling goes through the engine's wake and
 * live handling, routines go to its runner. Methods callable by name are kept here in a list.
 */
#include "engine/core/Component.h"

#include "engine/core/Engine.h"

namespace engine {

Component::~Component() {
    MarkDead();
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) {
        return;
    }
    // Stored before the engine is called, because WakeComponent reads it to decide on OnEnable.
    enabled_ = enabled;
    Engine& e = engine();
    if (enabled) {
        if (owner_->activeInHierarchy()) {
            if (e.building()) {
                e.pendingWake_.emplace_back(owner_);  // wakes with the rest of the tree
            } else {
                e.WakeComponent(*this);
            }
        }
    } else {
        e.SetLive(*this, false);
    }
}

RoutineId Component::StartRoutine(Routine routine) {
    return engine().routines().Start(*this, std::move(routine));
}

void Component::StopRoutine(RoutineId id) {
    engine().routines().Stop(id);
}

void Component::StopAllRoutines() {
    engine().routines().StopAll(*this);
}

void Component::RegisterMethod(std::string method, std::function<void(std::string_view)> fn) {
    methods_.emplace_back(std::move(method), std::move(fn));
}

// Wrapped to the one stored signature; the argument is dropped.
void Component::RegisterMethod(std::string method, std::function<void()> fn) {
    methods_.emplace_back(std::move(method), [f = std::move(fn)](std::string_view) { f(); });
}

// The earliest registration of a name wins; false means that nothing was called.
bool Component::CallMethod(std::string_view method, std::string_view argument) {
    for (auto& [name, fn] : methods_) {
        if (name == method) {
            fn(argument);
            return true;
        }
    }
    return false;
}

}  // namespace engine
