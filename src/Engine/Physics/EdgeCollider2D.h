#pragma once
// An open chain of segments through local points (plus `offset`). Instrument trails replace the points
// every frame, so repeated or nearly equal points are expected: they are merged, and fewer than two
// distinct points make no shape at all.
#include <vector>

#include "Engine/Physics/Collider2D.h"

namespace Engine {

class EdgeCollider2D final : public Collider2D {
    COMPONENT_TYPE(EdgeCollider2D)
public:
    // Points closer than this in world space count as one.
    static constexpr float kMinSegmentLength = 1e-4f;

    void Bind(Fields& f) override {
        Collider2D::Bind(f);
        f("points", points_);
    }

    const std::vector<Vector2>& points() const { return points_; }
    int pointCount() const { return static_cast<int>(points_.size()); }
    // Replaces the points (local space). Non-finite points are dropped with a warning. Answers whether
    // at least two points remain; fewer are kept too, as an edge that touches nothing.
    bool SetPoints(const std::vector<Vector2>& points);
    void AddShapes(ShapeSet& out) const override;

private:
    std::vector<Vector2> points_{{-0.5f, 0.0f}, {0.5f, 0.0f}};
};

}  // namespace Engine
