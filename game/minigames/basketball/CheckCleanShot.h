#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/physics/ContactListener2D.h"

/// On the rim's trigger: a ball that touches the rim can no longer make a clean shot through this basket
/// (the second clean-shot zone, `_cleanShotGo`, hides), and the first touch clangs.
class CheckCleanShot : public engine::Component, public engine::ContactListener2D {
public:
    engine::Weak<engine::GameObject> _cleanShotGo;  // editor-set: the object that holds a clean-shot zone

    bool isPlayAE() const { return _isPlayAE; }

protected:
    void OnTriggerEnter2D(engine::Collider2D& other) override;

private:
    bool _isPlayAE = false;
};
