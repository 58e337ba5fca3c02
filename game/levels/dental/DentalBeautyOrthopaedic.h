#pragma once

#include <array>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/physics/ContactListener2D.h"
#include "engine/physics/PointerListener2D.h"
#include "engine/tween/TweenHandle.h"

/// A set of braces on the tray ("矫正器1" to "矫正器3"). Dragged onto the mouth (a collider tagged "Mouse")
/// it goes on the teeth: of the three variants of upper and lower braces drawn there only this set's
/// pair shows, playing its look, and it sends "OnGearManager" (the gear comes) and then "OnOrthopaedic"
/// with its name (the gear turns this pair); its own holder on the tray goes with it. Released anywhere
/// else it goes back to its place on the tray.
class DentalBeautyOrthopaedic : public engine::Component,
                                public engine::PointerListener2D,
                                public engine::ContactListener2D {
public:
    /// From where the set stood when it first showed (the tray out of view) to its place on the tray once
    /// the tray has slid in.
    static constexpr engine::Vec3 kTrayShift{10.0f, 0, 0};
    static constexpr float kBackSeconds = 0.5f;
    /// The look the braces play on the teeth, and the two sets that differ from it: "矫正器2" on the upper
    /// braces, "矫正器3" on the lower.
    static constexpr const char* kLook = "TeethStrawberryBefore";
    static constexpr const char* kSunLook = "TeethSunBefore";
    static constexpr const char* kStarLook = "TeethStarBefore";

    /// Editor-set: the upper and the lower braces drawn on the teeth (figures), each among the three
    /// variants under its own parent.
    std::array<engine::Weak<engine::GameObject>, 2> _orthopaedic;
    /// The braces can be dragged.
    bool _brokenwhether = true;
    /// Its world position before its first frame.
    engine::Vec3 _selfpoint;
    /// The last move.
    engine::TweenHandle _tween;

protected:
    void OnEnable() override;
    void OnMouseDown() override;
    void OnMouseDrag() override;
    void OnMouseUp() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;

private:
    void PutOn();

    bool placed_ = false;
};
