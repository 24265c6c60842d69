#pragma once
// A closed outline through local points (plus `offset`), concave allowed. It is cut into convex pieces
// once per change of the points; the transform then places the pieces.
#include <vector>

#include "Engine/Physics/Collider2D.h"

namespace Engine {

class PolygonCollider2D final : public Collider2D {
    COMPONENT_TYPE(PolygonCollider2D)
public:
    std::vector<Vector2> points{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};

    void Bind(Fields& f) override {
        Collider2D::Bind(f);
        f("points", points);
    }
    void AddShapes(ShapeSet& out) const override;

private:
    void Split() const;
    // Cut of `splitFrom_`; refreshed when `points` differs from it.
    mutable std::vector<Vector2> splitFrom_;
    mutable std::vector<std::vector<Vector2>> pieces_;
    mutable bool split_ = false;
};

}  // namespace Engine
