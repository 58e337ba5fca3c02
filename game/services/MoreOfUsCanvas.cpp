/*
 * Turns a request to open an app into either the hint overlay or a direct call to the host. The
 * choice rests on a stored flag, so it carries over from one run to the next. On the first request
 * the overlay receives the package name and makes the jump itself; later requests hide the overlay
 * and call the host from here.
 */
#include "game/services/MoreOfUsCanvas.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/KeyValueStore.h"
#include "engine/core/Log.h"
#include "game/core/MessageCenter.h"
#include "game/services/DownTipsForOnce.h"
#include "game/services/HostBridge.h"

void MoreOfUsCanvas::Awake() {
    MessageCenter::AddMsgListener(MsgKeys::MoreOfUsCanvas_OpenApp,
                                  DelMessageDelivery::Bind<&MoreOfUsCanvas::OnOpenApp>(this));
}

void MoreOfUsCanvas::OnDestroy() {
    MessageCenter::RemoveMsgListener(MsgKeys::MoreOfUsCanvas_OpenApp,
                                     DelMessageDelivery::Bind<&MoreOfUsCanvas::OnOpenApp>(this));
}

void MoreOfUsCanvas::Start() {
    ajc = HostBridge::GetActivity();
}

void MoreOfUsCanvas::OnOpenApp(const MessageEntity* msg) {
    // A request without a package string ends here, before the flag is touched, so it does not use
    // up the first showing.
    const std::string* package = msg != nullptr ? msg->Get<std::string>(0) : nullptr;
    if (package == nullptr) {
        return;
    }
    engine::KeyValueStore& store = engine().store();
    std::string first = store.GetString(kFirstOpenKey, "YES");
    // Compared in upper case, so a stored "yes" also counts; toupper needs the unsigned char, as a
    // negative char value would be undefined behaviour.
    std::transform(first.begin(), first.end(), first.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    engine::GameObject* overlay = _goShowOnce.Get();
    if (first == "YES") {
        engine::Log::Warning("MoreOfUsCanvas_OpenApp首次展示");
        store.SetString(kFirstOpenKey, "NO");
        if (overlay != nullptr) {
            if (auto* tips = overlay->GetComponent<DownTipsForOnce>()) {
                // Set before the overlay is shown, because its Jump reads packageName when the
                // press or the timer comes.
                tips->packageName = *package;
            }
            overlay->SetActive(true);
        }
        return;
    }
    engine::Log::Warning("MoreOfUsCanvas_OpenApp不是首次展示,正式跳转{}", *package);
    if (overlay != nullptr) {
        overlay->SetActive(false);
    }
    if (!ajc) {
        ajc = HostBridge::GetActivity();
    }
    HostBridge::Call(ajc, HostBridge::RateUs, *package);
}
