/*
 * Turns a press into a SceneMgr request and a click sound; until CreateRole sets ismouse, presses
 * are dropped.
 */
#include "game/shell/StartButton.h"

#include "engine/core/Engine.h"
#include "game/audio/AudioManager.h"
#include "game/shell/SceneMgr.h"

void StartButton::OnMouseDown() {
    if (!ismouse || engine().input().IsPointerOverUI()) {
        return;
    }
    SceneMgr::Instance().LoadNextScene("关卡选择");
    AudioManager::Instance().PlayEffect("点击音效3");
}
