#pragma once

#include <functional>

#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "game/core/Singleton.h"

/// The shared runner of deferred actions: "run this after so many seconds of game time". Lives for the whole
/// run in the kept-across-loads scene, so pending actions survive direct scene loads; scene changes through
/// the navigator, replays and a few level changes drop them all with CancelAll.
/// Reach it through `WaitToDoSomething::Instance()`. Main thread only.
class WaitToDoSomething : public SingletonMono<WaitToDoSomething> {
public:
    /// Runs `del` once after `time` seconds of scaled game time (none passes while the time scale is 0), in
    /// the first frame at which that much has passed; returns at once. A null `del` is ignored. Actions
    /// that fall due in the same frame run in the order they were scheduled. An exception from `del` is
    /// logged and ends that action only.
    ///
    /// The action outlives the scene that scheduled it. An action that touches scene objects must not
    /// use this form: use the one bound to an owner below.
    void WaitForTimeToDo(float time, std::function<void()> del);

    /// As above, but the action is skipped (with a debug line) if `owner` was destroyed by the time it falls
    /// due. Game code whose action captures a scene object (`this` included) passes that object, or the
    /// component that scheduled it, as `owner`: a direct scene load destroys them while the action waits.
    void WaitForTimeToDo(float time, const engine::Object& owner, std::function<void()> del);

    /// Drops every pending action at once (stops all routines of this runner). Safe from inside an action.
    void CancelAll();

private:
    engine::Routine WaitThenDo(float time, std::function<void()> del,
                               engine::Weak<const engine::Object> owner, bool bound);
};
