#pragma once

#include "engine/physics/Collider2D.h"

namespace engine {

/// A circle around the offset. Under a non-uniform scale its radius follows the larger axis.
class CircleCollider2D : public Collider2D {
public:
    CircleCollider2D() = default;
    explicit CircleCollider2D(float radius) : radius_(radius) {}

    /// In the object's local units, before its scale.
    float radius() const { return radius_; }
    void SetRadius(float radius);

protected:
    void AppendShapes(ShapeSink& sink) const override;

private:
    float radius_ = 0.5f;
};

}  // namespace engine
