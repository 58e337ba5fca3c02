#include "game/shell/SceneMgr.h"

#include "engine/core/Log.h"
#include "game/core/WaitToDoSomething.h"

void SceneMgr::LoadNextScene(std::string sceneName) {
    engine::Engine* e = engine::Engine::Current();
    if (e == nullptr) {
        return;
    }
    engine::Log::Info("加载场景 {}", sceneName);
    SceneName = std::move(sceneName);
    e->LoadScene("SceneLoading");
    // The portrait mini-games turn the screen; every trip through the loading screen turns it back.
    if (e->screen().orientation() != engine::ScreenOrientation::LandscapeLeft) {
        e->screen().SetOrientation(engine::ScreenOrientation::LandscapeLeft);
    }
    SingletonMono<WaitToDoSomething>::Instance().CancelAll();
}
