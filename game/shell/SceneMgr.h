#pragma once

#include "game/core/Singleton.h"

#include <optional>
#include <string>

/// Scene navigator: every ordinary scene change goes through the loading screen. It remembers the target,
/// opens "SceneLoading", turns the screen back to landscape and cancels pending deferred actions.
class SceneMgr : public SingletonNormal<SceneMgr> {
public:
    /// The scene the loading screen opens next; null until the first `LoadNextScene`.
    std::optional<std::string> SceneName;

    /// Goes to `sceneName` through the loading screen. Returns at once; the change happens at the end of
    /// the frame.
    void LoadNextScene(std::string sceneName);
};
