#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/physics/ContactListener2D.h"
#include "engine/physics/PointerListener2D.h"
#include "engine/tween/TweenHandle.h"

/// A broken tooth piece on the tray. Dragged within 0.5 of its gap it snaps in at once, 0.15 above the gap,
/// and sends "OnBrokenTeethManager"; released anywhere else it goes back to its place on the tray. A set
/// piece under the laser sinks 0.1 world units per second of contact; at 0.05 above the gap it is bonded
/// and sends "OnBrokenTeethManager" once more, and never again.
///
/// Colliders: the circle (loose, for the finger) and the box (set, for the laser's light).
class DentalBeautyBrokenTeeth : public engine::Component,
                                public engine::PointerListener2D,
                                public engine::ContactListener2D {
public:
    /// Distance from the gap within which a held piece snaps in, world units.
    static constexpr float kSnapDistance = 0.5f;
    /// Where a piece lands in its gap's space when it snaps in.
    static constexpr engine::Vec3 kSetLocal{0, 0.15f, 0};
    /// Local height above the gap at which a sinking piece is bonded.
    static constexpr float kBondedY = 0.05f;
    /// World units per second a piece sinks under the laser.
    static constexpr float kSinkSpeed = 0.1f;
    /// From where the piece stood at the scene's start (the tray out of view) to its place on the tray
    /// once the tray has slid in.
    static constexpr engine::Vec3 kTrayShift{9.4f, 0, 0};
    static constexpr float kBackSeconds = 0.3f;
    /// Sorting order of a set piece; the piece named kBehindName draws one lower.
    static constexpr int kSetOrder = 13;
    static constexpr const char* kBehindName = "烂牙3";

    /// Editor-set: the gap this piece belongs in.
    engine::Weak<engine::GameObject> _brokenpoint;
    /// The piece is still loose (can be dragged).
    bool _brokenwhether = true;
    /// Its world position before its first frame.
    engine::Vec3 _selfpoint;
    /// The last move.
    engine::TweenHandle _tween;

    /// Whether the laser has bonded it.
    bool bonded() const { return _bonded; }

protected:
    void OnEnable() override;
    void Start() override;
    void OnMouseDown() override;
    void OnMouseDrag() override;
    void OnMouseUp() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnTriggerStay2D(engine::Collider2D& other) override;

private:
    void SetIn(engine::GameObject& gap);

    // A piece whose sinking stopped exactly at kBondedY would otherwise count as bonded on every step.
    bool _bonded = false;
};
