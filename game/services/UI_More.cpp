/*
 * Passes the package name to the host and then sets the time scale, so a holder must write
 * resumeTimeScale before it calls GoToApp or Back.
 */
#include "game/services/UI_More.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/services/HostBridge.h"

void UI_More::Start() {
    ajc = HostBridge::GetActivity();
}

void UI_More::GoToApp(const std::string& packageName) {
    engine::Log::Info("---------马上玩点击--------  {}", packageName);
    if (!ajc) {
        // Tapped before this opener's first frame.
        ajc = HostBridge::GetActivity();
    }
    HostBridge::Call(ajc, HostBridge::RateUs, packageName);
    engine().SetTimeScale(resumeTimeScale);
}

void UI_More::Back() {
    engine().SetTimeScale(resumeTimeScale);
}
