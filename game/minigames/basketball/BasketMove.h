#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

/// Moves a basket to and fro from where it was placed: sideways, or up and down, forever.
class BasketMove : public engine::Component {
public:
    /// x goes to the placed x plus a random -1.5 to -0.8 and back, over a random 4 to 7 s each way.
    void MoveHorizontal();
    /// Stays still when a first draw in -0.8..0.8 falls within 0.3 of 0; otherwise y goes to the placed y
    /// plus a second draw from that range and back, over a random 3 to 5 s each way.
    void MoveVertical();
    /// Kills the basket's tweens: it stops where it is.
    void StopMove();

    engine::Vec2 originPos() const { return _originPos; }

private:
    engine::Vec2 _originPos;
};
