#pragma once

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/host/Host.h"

/// The one-time hint overlay before the first store page: it shows, plays its voice line and then jumps
/// to the store page of `packageName`, when the player presses anywhere or after kJumpDelay seconds,
/// whichever comes first. It jumps once per showing: the timed jump after a press opens nothing more.
class DownTipsForOnce : public engine::Component {
public:
    /// Seconds of game time before the overlay jumps by itself.
    static constexpr float kJumpDelay = 4;

    std::string packageName;
    std::shared_ptr<engine::HostObject> ajc;

    /// Hides the overlay and asks the host for the store page of `packageName`; once per showing.
    void Jump();

protected:
    void Start() override;
    void OnEnable() override;
    void Update() override;

private:
    void ScheduleJump();

    bool _jumped = false;
    bool _started = false;
};
