#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/host/Host.h"

/// The like-us panel, on the panel's own object: a yes opens this app's store page through the host.
/// Either answer gives the game back the time scale it had when the panel opened.
class UI_LikeUs : public engine::Component {
public:
    std::shared_ptr<engine::HostObject> ajc;

    void LikeUs();
    void DontLikeUs();

protected:
    void OnEnable() override;
    void Start() override;

private:
    float _timeScaleFound = 1;
};
