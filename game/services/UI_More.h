#pragma once

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/host/Host.h"

/// Opens a promoted app's store page through the host. The panels, popups and the exit dialog that list
/// promoted apps each hold one.
class UI_More : public engine::Component {
public:
    std::shared_ptr<engine::HostObject> ajc;

    /// The time scale GoToApp and Back leave the game at. 1, unless the dialog holding this opener found
    /// the game paused when it opened: then that pause is kept, so a paused game does not run on under
    /// its pause panel.
    float resumeTimeScale = 1;

    /// Asks the host for the store page of `packageName` (the desktop host keeps it behind the parental
    /// gate), then sets the time scale to resumeTimeScale.
    void GoToApp(const std::string& packageName);
    /// Sets the time scale to resumeTimeScale.
    void Back();

protected:
    void Start() override;
};
