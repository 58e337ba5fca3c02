/*
 * Splits loading between a routine that starts the background load and an Update that decides when
 * the new scene may activate. They share _async, which stays empty when there is no target or the
 * load cannot start, and Update then does nothing.
 */
#include "game/shell/SceneLoadingCtrl.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/shell/SceneMgr.h"

void SceneLoadingCtrl::Start() {
    StartRoutine(Loading());
    if (engine::SkeletonFigure* bone = _bone.Get()) {
        bone->gameObject().SetActive(true);
    }
}

engine::Routine SceneLoadingCtrl::Loading() {
    gameObject().SetAsLastSibling();
    const std::optional<std::string>& target = SceneMgr::Instance().SceneName;
    if (!target || target->empty()) {
        co_return;
    }
    _async = engine().LoadSceneAsync(*target);
    if (!_async) {
        co_return;
    }
    // Holds the finished load back until Update releases it.
    _async->allowSceneActivation = false;
    if (engine::SkeletonFigure* bone = _bone.Get()) {
        bone->Play("Jump", -1);
    }
    co_await engine::WaitUntil([this] { return _async->isDone(); });
}

void SceneLoadingCtrl::Update() {
    if (!_async || _async->progress() < 0.9f) {
        return;
    }
    // Frames count only from 0.9 progress on: 100 updates raise the counter to 100, and the next
    // one activates.
    if (_curProgress >= kHoldFrames) {
        _async->allowSceneActivation = true;
        if (engine::SkeletonFigure* bone = _bone.Get()) {
            bone->gameObject().SetActive(false);
        }
    } else {
        ++_curProgress;
    }
}
