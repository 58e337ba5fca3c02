#pragma once

#include "engine/core/Component.h"
#include "engine/physics/ContactListener2D.h"

/// On a trigger of the basket: the net swishes when a ball first passes through it.
class GoalAudioEffect : public engine::Component, public engine::ContactListener2D {
public:
    bool isPlay() const { return _isPlay; }

protected:
    void OnTriggerEnter2D(engine::Collider2D& other) override;

private:
    bool _isPlay = false;
};
