#pragma once

#include "engine/physics/Collider2D.h"

namespace engine {

/// A rectangle centred on the offset, axis-aligned in its object's local space.
class BoxCollider2D : public Collider2D {
public:
    BoxCollider2D() = default;
    explicit BoxCollider2D(Vec2 size) : size_(size) {}

    /// Width and height in the object's local units, before its scale.
    Vec2 size() const { return size_; }
    void SetSize(Vec2 size);

protected:
    void AppendShapes(ShapeSink& sink) const override;

private:
    Vec2 size_{1, 1};
};

}  // namespace engine
