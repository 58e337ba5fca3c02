#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/host/Host.h"

/// The rate-us popup that the popup timer spawns: it asks for five stars and hands a yes to the host's
/// store page of this app. Either answer removes the popup.
class RateUsCanvas : public engine::Component {
public:
    engine::Weak<engine::GameObject> _goMask;
    engine::Weak<engine::GameObject> _goRateUsPannel;
    std::shared_ptr<engine::HostObject> ajc;

    void Show();
    /// This app's store page (the desktop host keeps it behind the parental gate); the popup goes.
    void Like();
    void DontLike();

protected:
    void Start() override;
};
