#pragma once

// How the engine calls the components that listen on an object: frame calls, contacts, pointer and UI
// events and particle hits all go out through these, so they follow the one rule stated at
// CallEachListener.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"

#include <exception>
#include <string_view>
#include <utility>

namespace engine {

/// Whether `c` takes calls now: enabled, its object active in the hierarchy, and neither destroyed nor
/// marked for destruction (a doomed component reads as absent for the rest of its frame).
inline bool TakesCalls(const Component& c) {
    return c.isActiveAndEnabled() && !c.IsDestroying();
}

namespace listener_detail {
void ReportFailure(std::string_view what, std::string_view whose, std::string_view reason);
}  // namespace listener_detail

/// Runs `call`, one listener's call, and logs what it throws ("<what> of <whose()> failed: <reason>") so
/// that the calls after it still go out. `whose` is asked only after a failure; it may return "".
template <class Whose, class Call>
void CallGuarded(std::string_view what, Whose&& whose, Call&& call) {
    try {
        call();
    } catch (const std::exception& ex) {
        listener_detail::ReportFailure(what, whose(), ex.what());
    } catch (...) {
        listener_detail::ReportFailure(what, whose(), "an unknown exception");
    }
}

/// Calls `call(listener)` for each of `count` listeners of `object`; `at(i)` gives the i-th as a pair of
/// its component and its listener interface (nulls to skip it). The rule, for every engine dispatch:
///  - Who may hear is settled when the dispatch begins: a listener added by a handler waits for the
///    next one.
///  - Each listener is asked again just before its turn, so what an earlier handler did counts at once:
///    once `object` is deactivated, destroyed (at once or at the end of the frame) or `goOn()` turns
///    false, nothing more of it hears the call; a listener that is disabled or destroyed is skipped.
///    Inactive and doomed objects get no calls.
///  - A handler that throws is logged and the listeners after it are still called.
/// Handlers may do anything, `object` destroyed at once included. `at(i)` is read only while `object`
/// lives and `goOn()` holds, so it may look into state that a handler can take away with them.
template <class L, class At, class Call, class GoOn>
void CallEachListener(GameObject& object, size_t count, At&& at, std::string_view what, Call&& call,
                      GoOn&& goOn) {
    const Weak<GameObject> keep(object);
    for (size_t i = 0; i < count; ++i) {
        if (!keep || !object.activeInHierarchy() || object.IsDestroying() || !goOn()) {
            return;
        }
        const std::pair<Component*, L*> listener = at(i);
        if (listener.first == nullptr || listener.second == nullptr || !TakesCalls(*listener.first)) {
            continue;
        }
        CallGuarded(
            what, [&keep] { return keep ? std::string_view(keep->name()) : std::string_view("?"); },
            [&] { call(*listener.second); });
    }
}

/// Calls `call(listener)` on each component of `object` that is an `L`, in the object's order, under the
/// rule of CallEachListener.
template <class L, class Call, class GoOn>
void CallListeners(GameObject& object, std::string_view what, Call&& call, GoOn&& goOn) {
    CallEachListener<L>(
        object, object.components().size(),
        [&object](size_t i) -> std::pair<Component*, L*> {
            const auto& list = object.components();
            if (i >= list.size()) {
                return {nullptr, nullptr};
            }
            Component* c = list[i].get();
            return {c, dynamic_cast<L*>(c)};
        },
        what, std::forward<Call>(call), std::forward<GoOn>(goOn));
}

template <class L, class Call>
void CallListeners(GameObject& object, std::string_view what, Call&& call) {
    CallListeners<L>(object, what, std::forward<Call>(call), [] { return true; });
}

}  // namespace engine
