#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/physics/ContactListener2D.h"

namespace engine {
class SpriteRenderer;
}

/// On a handler object that wipes stains by touching them (a 2D trigger contact with objects tagged
/// "Stain"): each stain touched is hidden and counted off; once none is left, the overlay `sr` fades in
/// over a second and "FINISH_STEP" is sent with Key "Lv3TuNiuYou".
class HandlerCollider : public engine::Component, public engine::ContactListener2D {
public:
    static constexpr const char* kStepKey = "Lv3TuNiuYou";

    /// Editor-set: stains still to wipe.
    int stainCount = 0;
    /// Editor-set: the overlay that fades in when every stain is gone.
    engine::Weak<engine::SpriteRenderer> sr;
    /// Hide the overlay once its fade-in is complete.
    bool hiddenOnOver = true;
    /// Every stain is gone; the overlay is fading in.
    bool brushOver = false;

protected:
    void Start() override;
    void Update() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
};
