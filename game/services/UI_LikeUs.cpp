/*
 * OnEnable takes the time scale at each opening; LikeUs calls the host before writing it back,
 * DontLikeUs only writes it back.
 */
#include "game/services/UI_LikeUs.h"

#include "engine/core/Engine.h"
#include "game/services/HostBridge.h"

void UI_LikeUs::OnEnable() {
    _timeScaleFound = engine().time().timeScale;
}

void UI_LikeUs::Start() {
    ajc = HostBridge::GetActivity();
}

void UI_LikeUs::LikeUs() {
    HostBridge::Call(ajc, HostBridge::RateMe);
    engine().SetTimeScale(_timeScaleFound);
}

void UI_LikeUs::DontLikeUs() {
    engine().SetTimeScale(_timeScaleFound);
}
