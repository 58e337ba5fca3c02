#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/physics/ContactListener2D.h"
#include "engine/physics/PointerListener2D.h"
#include "engine/tween/TweenHandle.h"

namespace engine {
class SkeletonFigure;
}

/// The tweezers of the tooth-brushing level, step 2 (a grandchild of the mouth). Dragged by the handle,
/// their tip 1.5 units left of the finger, onto the food remains (tagged "Dregs"): they pick them, park
/// over the trash can and drop them in, and 2 s later "Step3" is announced. After that announcement the
/// mouth closes for brushing. A release elsewhere sends them home; they pick the remains on the way too.
///
/// Two colliders: the box (the whole tweezers) while they lie, the circle at the tip while held.
class BrushTeethTweezers : public engine::Component,
                           public engine::PointerListener2D,
                           public engine::ContactListener2D {
public:
    /// World units from the finger to the tip while dragged.
    static constexpr float kHoldOffsetX = 1.5f;
    static constexpr float kMoveSeconds = 0.5f;
    static constexpr float kTrashSoundDelay = 1.5f;
    static constexpr float kStepDelay = 2.0f;
    /// Height of the click mark above the tool's origin, world units.
    static constexpr float kHintHeight = 2.0f;

    /// Editor-set: offset from the picked remains to where the tweezers park (over the trash can).
    engine::Vec3 x{0, 0, 0};
    /// Editor-set: the trash can, inactive until the remains are picked.
    engine::Weak<engine::GameObject> _Trash;
    /// The tweezers can still be used.
    bool _whether = true;
    /// Home position, taken before the first frame.
    engine::Vec3 _selfpoint;
    engine::TweenHandle _tween;
    /// The figure of the child "镊子菜渣" ("Close", "Open").
    engine::Weak<engine::SkeletonFigure> _tweezersDB;
    /// Waiting for the "Step3" announcement to end.
    bool _stepdiagram = false;

protected:
    void Start() override;
    void OnEnable() override;
    void Update() override;
    void OnMouseDown() override;
    void OnMouseDrag() override;
    void OnMouseUp() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;

private:
    void Hold(bool held);
};
