#pragma once

#include "engine/core/Handle.h"
#include "game/levels/dental/MoveItemBase.h"

namespace engine {
class ParticleSystem;
class SkeletonFigure;
}  // namespace engine

/// The drill. Taken from the hand at the first press, it whirs ("激光") and spins while held; held over a
/// cavity (a collider tagged "Toothholes") it drills, raising the cavity picture's alpha by 0.5 a second.
/// At 1 the cavity is done: the drill springs home locked and sends "OnAddToothFill", once; the cavity
/// takes no more contacts. The next press frees the drill again.
class DentalGamesDrillers : public MoveItemBase {
public:
    /// Alpha the cavity gains per second of drilling.
    static constexpr float kDrillSpeed = 0.5f;

    /// The figure of the child "钻牙器" ("Rotate", "Drill", "Static"), taken at set-up.
    engine::Weak<engine::SkeletonFigure> _drillersDB;
    /// Still in the hand.
    bool _parentbool = true;
    /// Editor-set: the drilling debris.
    engine::Weak<engine::ParticleSystem> texiao;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void OnMouseDown() override;
    void OnMouseUp() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnTriggerExit2D(engine::Collider2D& other) override;
    void OnTriggerStay2D(engine::Collider2D& other) override;

private:
    /// What a release does; also run when a cavity is done while the finger is still down.
    void Release();
    void Play(const char* animation);

    bool held_ = false;  // pressed and not yet released
};
