#pragma once

#include "engine/core/Handle.h"
#include "game/levels/dental/MoveItemBase.h"

namespace engine {
class SkeletonFigure;
}

/// The filler. Taken from the hand at the first press, it smooths ("抹平") while held; held over a cavity to
/// fill (a collider tagged "Filltooth") it fades the cavity's layers, 0.5 alpha a second each. The layers
/// are the cavity's own pictures: untagged children with a sprite renderer (a click hint, or another tool's
/// spot placed under the cavity, is not a layer). Each layer that fades out sends "OnAddToothFill";
/// the cavity then goes and takes no more contacts, so each layer sends once whatever the frame rate.
class DentalGamesFillers : public MoveItemBase {
public:
    static constexpr float kFillSpeed = 0.5f;

    /// The figure of the child "补牙器" ("Fill", "Static"), taken at set-up.
    engine::Weak<engine::SkeletonFigure> _fillersDB;
    /// Still in the hand.
    bool _parentbool = true;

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
    void Play(const char* animation);

    bool smoothing_ = false;  // "抹平" plays for this tool
};
