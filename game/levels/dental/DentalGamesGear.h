#pragma once

#include <array>

#include "engine/core/Handle.h"
#include "engine/physics/PointerListener2D.h"
#include "game/levels/dental/Common_Item.h"

/// The gear that screws the two set teeth down. While dragged it always points at the pointer; each
/// clockwise step of the drag moves both teeth down into their sockets (local x and y from 0.3 towards 0)
/// by the turn's size times the frame time, and fills the progress bar. A tooth within 0.05 of home is
/// seated: it snaps to (0, 0), sends "OnAddToothFill" once and takes no further part. Turning back, or too
/// fast, moves nothing. The gear's own state machine stays `disable`.
class DentalGamesGear : public Common_Item, public engine::PointerListener2D {
public:
    /// The local x of a tooth from which it counts as seated.
    static constexpr float kSeatedX = 0.05f;

    /// Editor-set: the two good teeth, first and second.
    std::array<engine::Weak<engine::GameObject>, 2> niceteeth;

    /// The gear's turn as its drag measures it: the z component of its local rotation quaternion, the
    /// sine of half its angle about z (so it grows anticlockwise across -180..180 degrees).
    static float TurnOf(engine::Quat rotation) { return rotation.z; }
    /// The change of turn that counts as a clockwise step: below 0, and above -1.8 (which drops the
    /// jump across +-180 degrees).
    static bool IsClockwiseStep(float delta) { return -1.8f < delta && delta < 0; }
    /// The angle in degrees about z (-180..180) at which the gear points at `towards` from `from`.
    static float PointingAngle(engine::Vec2 from, engine::Vec2 towards);

protected:
    void OnEnable() override;
    void OnMouseDown() override;
    void OnMouseDrag() override;

private:
    /// Moves one set tooth down by a clockwise step of `delta`.
    void ScrewDown(engine::GameObject& tooth, float delta);
};
