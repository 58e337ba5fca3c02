#pragma once

#include "engine/physics/Collider2D.h"

#include <vector>

namespace engine {

/// A simple polygon (its outline must not cross itself), convex or not, of any number of points.
/// A convex outline of up to 8 points is one shape; any other is cut into triangles.
class PolygonCollider2D : public Collider2D {
public:
    PolygonCollider2D();
    explicit PolygonCollider2D(std::vector<Vec2> points);

    /// The outline in the object's local units, before the offset and the object's scale; either winding.
    const std::vector<Vec2>& points() const { return points_; }
    void SetPoints(std::vector<Vec2> points);

protected:
    void AppendShapes(ShapeSink& sink) const override;

private:
    void Decompose();

    std::vector<Vec2> points_;
    std::vector<Vec2> pieces_;     // convex pieces, one after another
    std::vector<int> pieceSizes_;  // points in each piece
};

}  // namespace engine
