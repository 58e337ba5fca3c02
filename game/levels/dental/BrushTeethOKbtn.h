#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/PointerListener2D.h"

/// The OK button that ends step 1 of the tooth-brushing level: a scene object with a circle collider,
/// a child of the tube's object. Released over itself it works once: it announces "Step2", tells the
/// stage switch ("OnToothPasteManager") and hides the tube, its parent.
class BrushTeethOKbtn : public engine::Component, public engine::PointerListener2D {
public:
    /// World units added to each axis of the scale while pressed, and the seconds to get there.
    static constexpr float kPressGrowth = 0.2f;
    static constexpr float kPressSeconds = 0.1f;

protected:
    void Start() override;
    void OnMouseDown() override;
    void OnMouseUp() override;
    void OnMouseUpAsButton() override;

private:
    engine::Vec3 restScale_{1, 1, 1};
    bool used_ = false;
};
