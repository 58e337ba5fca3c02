#pragma once

#include "engine/core/Component.h"
#include "engine/physics/PointerListener2D.h"

/// The entrance's start target (an object with a collider): a press on it goes to level selection, once
/// the menus are shown and unless the pointer is over a UI control.
class StartButton : public engine::Component, public engine::PointerListener2D {
public:
    /// Taps are accepted.
    bool ismouse = false;

    /// Accept taps from now on.
    void CreateRole() { ismouse = true; }

    void OnMouseDown() override;
};
