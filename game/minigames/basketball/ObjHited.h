#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/physics/ContactListener2D.h"
#include "game/core/MessageEntity.h"

namespace engine {
class SkeletonFigure;
}  // namespace engine

/// On an object with a figure that reacts to being hit: the first solid contact plays "Hit" once; the next
/// ball ("NextBall") makes it hittable again. Its handler goes with it, so a reload leaves none behind.
class ObjHited : public engine::Component, public engine::ContactListener2D {
public:
    bool isHit() const { return _isHit; }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;

private:
    void OnNextBall(const MessageEntity* msg);

    engine::Weak<engine::SkeletonFigure> _bone;
    bool _isHit = false;
};
