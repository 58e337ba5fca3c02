/*
 * Reads the time scale at each enabling, not once in Start, so a reopened panel gives back the
 * value of its latest opening. Both send methods call the host before they write it.
 */
#include "game/services/UI_ContactUs.h"

#include "engine/core/Engine.h"
#include "game/services/HostBridge.h"

void UI_ContactUs::OnEnable() {
    _timeScaleFound = engine().time().timeScale;
}

void UI_ContactUs::Start() {
    ajc = HostBridge::GetActivity();
}

void UI_ContactUs::SendEmail() {
    HostBridge::Call(ajc, HostBridge::SendEmail);
    engine().SetTimeScale(_timeScaleFound);
}

void UI_ContactUs::SendQQ() {
    HostBridge::Call(ajc, HostBridge::SendQQMsg);
    engine().SetTimeScale(_timeScaleFound);
}

void UI_ContactUs::Back() {
    engine().SetTimeScale(_timeScaleFound);
}
