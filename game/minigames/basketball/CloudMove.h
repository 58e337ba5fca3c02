#pragma once

#include "engine/core/Component.h"

/// A cloud drifting left across the sky: after `DelayTime` it glides to x -13 in `Duration` seconds, then
/// comes back in from x 12 at a random height (y 4 to 8.5) with a random 18 to 29 s pass, for ever.
class CloudMove : public engine::Component {
public:
    static constexpr float kLeaveX = -13;
    static constexpr float kEnterX = 12;

    // Editor-set, seconds.
    float DelayTime = 0;
    float Duration = 20;

protected:
    void Start() override;

private:
    engine::Routine Pass();
    void Arrive();
};
