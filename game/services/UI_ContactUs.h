#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/host/Host.h"

/// The contact panel, on the panel's own object: an e-mail or a QQ message to the makers through the
/// host (the addresses are the host's own settings, never the game's text). Every answer gives the game
/// back the time scale it had when the panel opened.
class UI_ContactUs : public engine::Component {
public:
    std::shared_ptr<engine::HostObject> ajc;

    void SendEmail();
    void SendQQ();
    void Back();

protected:
    void OnEnable() override;
    void Start() override;

private:
    float _timeScaleFound = 1;
};
