#pragma once

#include "game/levels/dental/MoveItemBase.h"

/// The rinsing cup of the tooth-brushing level, step 4: dragged to the mouth (the collider tagged
/// "Mouthwash") it makes the mouth rinse, takes the stains away and goes; released anywhere else it
/// springs home. It has no slot points.
class BrushTeethMouthWash : public MoveItemBase {
public:
    /// Seconds from the cup reaching the mouth to the rinsing sound.
    static constexpr float kRinseSoundDelay = 0.3f;
    /// Height of the click mark above the tool's origin, world units.
    static constexpr float kHintHeight = 2.0f;

protected:
    void OnEnable() override;
    void OnMouseDown() override;
    void OnMouseUp() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnTriggerExit2D(engine::Collider2D& other) override;

private:
    bool used_ = false;  // the cup reached the mouth; its destroy takes effect at the end of the frame
};
