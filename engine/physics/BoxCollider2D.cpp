/*
 * Turns a size and an offset into the four corners of a rectangle and asks for a rebuild when the
 * size really changes.
 */
#include "engine/physics/BoxCollider2D.h"

#include <array>
#include <cmath>

namespace engine {

void BoxCollider2D::SetSize(Vec2 size) {
    size = {std::fabs(size.x), std::fabs(size.y)};
    if (size_ == size) {
        return;
    }
    size_ = size;
    ShapeChanged();
}

void BoxCollider2D::AppendShapes(ShapeSink& sink) const {
    // Size {2, 1} at offset {3, 0} gives x from 2 to 4 and y from -0.5 to 0.5.
    const Vec2 h = size_ * 0.5f;
    const Vec2 o = offset();
    const std::array<Vec2, 4> corners{Vec2{o.x - h.x, o.y - h.y}, Vec2{o.x + h.x, o.y - h.y},
                                      Vec2{o.x + h.x, o.y + h.y}, Vec2{o.x - h.x, o.y + h.y}};
    sink.AddPolygon(corners);
}

}  // namespace engine
