/*
 * Fits the rate-us popup to the screen's orientation, shows it with its voice line and handles the
 * two answers. Start fetches the activity object before Show, so it is in place when Like hands
 * the call to the host.
 */
#include "game/services/RateUsCanvas.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"
#include "game/audio/VoiceManager.h"
#include "game/services/HostBridge.h"

void RateUsCanvas::Start() {
    if (auto* scaler = gameObject().GetComponent<engine::CanvasScaler>()) {
        const engine::ScreenOrientation o = engine().screen().orientation();
        // Either landscape direction gives 1920 x 1080; every other orientation value falls to the
        // portrait 1080 x 1920.
        const bool landscape =
            o == engine::ScreenOrientation::LandscapeLeft || o == engine::ScreenOrientation::LandscapeRight;
        scaler->referenceResolution = landscape ? engine::Vec2{1920, 1080} : engine::Vec2{1080, 1920};
    }
    ajc = HostBridge::GetActivity();
    Show();
}

void RateUsCanvas::Show() {
    if (VoiceManager* voices = VoiceManager::Instance.Get()) {
        voices->PlayVoices({"可以给我们五个星星支持吗"});
    }
    // Each part is held weakly and may be gone, so one missing object does not keep the other from
    // showing.
    for (auto* obj : {_goRateUsPannel.Get(), _goMask.Get()}) {
        if (obj != nullptr) {
            obj->SetActive(true);
        }
    }
    engine::Log::Warning("RateUsCanvas-》Show");
}

void RateUsCanvas::Like() {
    HostBridge::Call(ajc, HostBridge::RateMe);
    engine().Destroy(gameObject());
}

void RateUsCanvas::DontLike() {
    engine().Destroy(gameObject());
}
