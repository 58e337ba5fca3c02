#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/host/Host.h"

class MessageEntity;

/// The store jump of the more-games panel: on "MoreOfUsCanvas_OpenApp" (Value[0] = package) the very first
/// time in the app's life it shows the one-time hint overlay, which jumps itself; every later time it asks
/// the host for the store page at once. The first time is remembered in the store as "FirstOpenMore".
class MoreOfUsCanvas : public engine::Component {
public:
    static constexpr const char* kFirstOpenKey = "FirstOpenMore";

    /// The hint overlay, carrying a DownTipsForOnce.
    engine::Weak<engine::GameObject> _goShowOnce;
    std::shared_ptr<engine::HostObject> ajc;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void OnOpenApp(const MessageEntity* msg);
};
