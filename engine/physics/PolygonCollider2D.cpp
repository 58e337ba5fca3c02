/*
 * Cuts an outline into convex pieces that Box2D accepts. The constructors and SetPoints run
 * Decompose at once, which stores the pieces end to end in one array with their sizes in another;
 * AppendShapes later walks the two in step and adds the offset. Only SetPoints reports a shape
 * change. An outline without usable area leaves no pieces, so nothing is handed to the sink.
 */
#include "engine/physics/PolygonCollider2D.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace engine {
namespace {

constexpr size_t kMaxConvexPoints = 8;  // Box2D's limit per polygon

// Twice the signed area of triangle o, a, b: positive when b lies left of the line from o to a.
// For (0,0), (1,0), (0,1) it is 1; with the last two swapped, -1.
float Cross(Vec2 o, Vec2 a, Vec2 b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// Shoelace sum, positive for a counter-clockwise outline. The default unit square gives 1.
float SignedArea(const std::vector<Vec2>& p) {
    float twice = 0;
    for (size_t i = 0; i < p.size(); ++i) {
        const Vec2 a = p[i];
        const Vec2 b = p[(i + 1) % p.size()];
        twice += a.x * b.y - b.x * a.y;
    }
    return twice * 0.5f;
}

bool IsConvexCcw(const std::vector<Vec2>& p) {
    for (size_t i = 0; i < p.size(); ++i) {
        if (Cross(p[i], p[(i + 1) % p.size()], p[(i + 2) % p.size()]) < 0) {
            return false;
        }
    }
    return true;
}

// Needs a counter-clockwise triangle. Points on an edge count as inside, so they also stop a
// corner from being cut.
bool InTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
    return Cross(a, b, p) >= 0 && Cross(b, c, p) >= 0 && Cross(c, a, p) >= 0;
}

}  // namespace

PolygonCollider2D::PolygonCollider2D()
    : PolygonCollider2D({{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}}) {}

PolygonCollider2D::PolygonCollider2D(std::vector<Vec2> points) : points_(std::move(points)) {
    Decompose();
}

void PolygonCollider2D::SetPoints(std::vector<Vec2> points) {
    points_ = std::move(points);
    Decompose();
    ShapeChanged();
}

void PolygonCollider2D::Decompose() {
    pieces_.clear();
    pieceSizes_.clear();
    std::vector<Vec2> p;
    // Repeated neighbours would make zero-length edges. The loop after this one also drops a
    // closing point that repeats the first.
    for (Vec2 v : points_) {
        if (p.empty() || !(p.back() == v)) {
            p.push_back(v);
        }
    }
    while (p.size() > 1 && p.front() == p.back()) {
        p.pop_back();
    }
    if (p.size() < 3) {
        return;
    }
    const float area = SignedArea(p);
    if (std::fabs(area) < 1e-9f) {
        return;
    }
    // The corner tests below read a positive cross product as convex, which holds only for
    // counter-clockwise order.
    if (area < 0) {
        std::reverse(p.begin(), p.end());
    }
    if (p.size() <= kMaxConvexPoints && IsConvexCcw(p)) {
        pieces_ = p;
        pieceSizes_.push_back(static_cast<int>(p.size()));
        return;
    }
    // Ear clipping: cut off one convex corner that holds no other point, until a triangle is left.
    std::vector<size_t> ring(p.size());
    for (size_t i = 0; i < ring.size(); ++i) {
        ring[i] = i;
    }
    // Slivers are left out, so a cut corner need not yield a piece.
    auto emit = [this](Vec2 a, Vec2 b, Vec2 c) {
        if (Cross(a, b, c) > 1e-9f) {
            pieces_.insert(pieces_.end(), {a, b, c});
            pieceSizes_.push_back(3);
        }
    };
    // Each pass removes one corner, so 9 points take 6 cuts plus the final triangle, at most 7
    // pieces.
    while (ring.size() > 3) {
        bool cut = false;
        for (size_t i = 0; i < ring.size(); ++i) {
            const size_t ia = ring[(i + ring.size() - 1) % ring.size()];
            const size_t ib = ring[i];
            const size_t ic = ring[(i + 1) % ring.size()];
            if (Cross(p[ia], p[ib], p[ic]) <= 0) {
                continue;  // a reflex (or flat) corner
            }
            bool empty = true;
            for (size_t j : ring) {
                if (j != ia && j != ib && j != ic && InTriangle(p[j], p[ia], p[ib], p[ic])) {
                    empty = false;
                    break;
                }
            }
            if (empty) {
                emit(p[ia], p[ib], p[ic]);
                ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(i));
                cut = true;
                break;
            }
        }
        if (!cut) {
            return;  // the outline crosses itself; keep the pieces found so far
        }
    }
    emit(p[ring[0]], p[ring[1]], p[ring[2]]);
}

void PolygonCollider2D::AppendShapes(ShapeSink& sink) const {
    const Vec2 o = offset();
    std::array<Vec2, kMaxConvexPoints> piece;
    size_t at = 0;
    for (int n : pieceSizes_) {
        for (int i = 0; i < n; ++i) {
            // The buffer holds 8 points, enough because Decompose emits triangles or one outline
            // within that limit. It is overwritten for each piece.
            piece[static_cast<size_t>(i)] = pieces_[at + static_cast<size_t>(i)] + o;
        }
        at += static_cast<size_t>(n);
        sink.AddPolygon(std::span<const Vec2>(piece.data(), static_cast<size_t>(n)));
    }
}

}  // namespace engine
