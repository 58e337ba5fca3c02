#pragma once

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/tween/TweenHandle.h"
#include "game/levels/dental/MoveItemBase.h"

namespace engine {
class SkeletonFigure;
}

/// The anaesthetic needle. Taken from the hand at the first press; dragged onto an anaesthetic spot (a
/// collider tagged "Toothwater") it sticks there, tilted 25 degrees more, and injects while the finger is
/// down (anywhere), 0.5 of a shot a second: the spot's picture and the "Inject" pose follow. Lifting the
/// finger pauses; the progress is reset only by a release while the needle is free. A full shot removes
/// the spot's click hint (its own, or that of the hole holding it), springs the needle home, locked, and
/// sends "OnAddToothFill" once; the spot takes no more contacts. The next press frees it again.
class DentalGamesNeedle : public MoveItemBase {
public:
    static constexpr float kInjectSpeed = 0.5f;
    /// Where the needle's origin sits from the spot's while it injects, and its extra tilt, degrees.
    static constexpr engine::Vec3 kInjectOffset{1.1f, 1.9f, 0};
    static constexpr float kInjectTilt = 25;

    /// The figure of the child "麻醉针" ("Inject", shown frozen at the progress), taken at set-up.
    engine::Weak<engine::SkeletonFigure> _needleDB;
    /// Progress of the shot, 0 to 1.
    float _timeDB = 0;
    /// Still in the hand.
    bool _parentbool = true;
    /// Editor-set: a hint picture faded in while a shot is given.
    engine::Weak<engine::GameObject> _toothstishi;
    /// The injection pose: the local Euler angles at set-up, plus 25 degrees about z.
    engine::Vec3 _vector3;

protected:
    void OnEnable() override;
    void Start() override;
    void OnMouseDown() override;
    void OnMouseUp() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnTriggerStay2D(engine::Collider2D& other) override;

private:
    void FadeHint(float alpha);

    engine::TweenHandle hintFade_;
};
