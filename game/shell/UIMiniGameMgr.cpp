/*
 * Gives each mini-game button one shared click sequence: sound, analytics page, scene change.
 */
#include "game/shell/UIMiniGameMgr.h"

#include "game/audio/AudioManager.h"
#include "game/services/UI_Umeng.h"
#include "game/shell/SceneMgr.h"

#include <string>

namespace {

void Bind(engine::Button* button, std::string scene) {
    // An unset button is passed over, so the others still get bound.
    if (button == nullptr) {
        return;
    }
    // The handler owns its copy of the name, because it runs long after Bind has returned.
    button->onClick.Add([scene = std::move(scene)] {
        AudioManager::Instance().PlayEffect("按钮");
        UI_Umeng::Instance().PageBegin(scene);
        SceneMgr::Instance().LoadNextScene(scene);
    });
}

}  // namespace

void UIMiniGameMgr::Start() {
    Bind(_btnGame1.Get(), "忍者小游戏");
    Bind(_btnGame2.Get(), "投篮游戏");
    Bind(_btnGame3.Get(), "ShotGame");
}
