#pragma once

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

/// Destroys its own object after a number of seconds of game time. The countdown belongs to the doomed
/// object itself, so it still happens when whoever asked for it (a cannon, a level) is gone first.
class NinjaDestroyAfter : public engine::Component {
public:
    explicit NinjaDestroyAfter(float seconds) : seconds_(seconds) {}

    /// Puts the countdown on `obj`: it is destroyed `seconds` of scaled time from now.
    static void On(engine::GameObject& obj, float seconds);

protected:
    void Awake() override;

private:
    engine::Routine CountDown();

    float seconds_;
};
