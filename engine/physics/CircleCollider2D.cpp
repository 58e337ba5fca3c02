/*
 * Hands over a circle at the offset and asks for a rebuild when the radius, taken without its
 * sign, changes.
 */
#include "engine/physics/CircleCollider2D.h"

#include <cmath>

namespace engine {

void CircleCollider2D::SetRadius(float radius) {
    radius = std::fabs(radius);
    if (radius_ == radius) {
        return;
    }
    radius_ = radius;
    ShapeChanged();
}

void CircleCollider2D::AppendShapes(ShapeSink& sink) const {
    sink.AddCircle(offset(), radius_);
}

}  // namespace engine
