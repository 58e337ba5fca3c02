#pragma once

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/tween/TweenHandle.h"
#include "game/levels/dental/MoveItemBase.h"

/// A good tooth on the tray. Dragged within 0.5 of its socket it is set in: it locks, settles just above
/// the socket (local (0.3, 0.3)) and sends "OnAddToothFill". Released anywhere else it springs back to the
/// tray (x -7.4). While held, a click hint marks the socket.
class DentalGamesNiceTeeth : public MoveItemBase {
public:
    /// Distance from the socket within which the tooth is set in, world units.
    static constexpr float kSetDistance = 0.5f;
    /// World x of the tray at rest, the tooth's home.
    static constexpr float kTrayX = -7.4f;
    /// Where a set tooth waits, in its socket's space, for the gear to screw it down.
    static constexpr engine::Vec3 kSetLocal{0.3f, 0.3f, 0};
    static constexpr float kSetSeconds = 0.5f;

    /// Editor-set: the socket the tooth goes into.
    engine::Weak<engine::GameObject> _teethpoint;
    /// The last tween.
    engine::TweenHandle tweener;

protected:
    void OnEnable() override;
    void OnMouseDown() override;
    void OnMouseDrag() override;
    void OnMouseUp() override;
    void OnMouseUpAsButton() override;
};
