/*
 * Both overloads start one coroutine per action, which waits, checks the owner if there is one,
 * then runs the action; CancelAll stops them all.
 */
#include "game/core/WaitToDoSomething.h"

#include <exception>
#include <utility>

#include "engine/core/Log.h"

void WaitToDoSomething::WaitForTimeToDo(float time, std::function<void()> del) {
    if (!del) {
        return;
    }
    StartRoutine(WaitThenDo(time, std::move(del), nullptr, false));
}

void WaitToDoSomething::WaitForTimeToDo(float time, const engine::Object& owner, std::function<void()> del) {
    if (!del) {
        return;
    }
    StartRoutine(WaitThenDo(time, std::move(del), engine::Weak<const engine::Object>(owner), true));
}

void WaitToDoSomething::CancelAll() {
    engine::Log::Info("取消全部延时动作（{}个）", routineCount());
    StopAllRoutines();
}

// Parameters are taken by value because the coroutine still needs them after the scheduling call
// has returned.
engine::Routine WaitToDoSomething::WaitThenDo(float time, std::function<void()> del,
                                              engine::Weak<const engine::Object> owner, bool bound) {
    // `{}` writes a float in its shortest round-trip form: 0.5 -> "0.5", 2 -> "2".
    engine::Log::Info("等待{}秒", time);
    co_await engine::WaitForSeconds(time);
    // An empty handle alone cannot tell a destroyed owner from none given, so `bound` marks
    // actions that have one.
    if (bound && !owner) {
        engine::Log::Debug("跳过延时动作（等待{}秒）：它的对象已销毁", time);
        co_return;
    }
    engine::Log::Info("执行延时动作");
    try {
        del();
    } catch (const std::exception& ex) {
        engine::Log::Error("延时动作出错（等待{}秒）：{}", time, ex.what());
    } catch (...) {
        engine::Log::Error("延时动作出错（等待{}秒）：未知异常", time);
    }
}
