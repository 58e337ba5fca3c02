#pragma once

#include "engine/core/Component.h"

/// On a dropped item: it goes 2 s after its first frame.
class DropItemCtrl : public engine::Component {
public:
    static constexpr float kLifetime = 2;

protected:
    void Start() override;
};
