#pragma once
// A circle of `radius` around `offset`. Non-uniform scale keeps it round, using the larger |scale|.
#include "Engine/Physics/Collider2D.h"

namespace Engine {

class CircleCollider2D final : public Collider2D {
    COMPONENT_TYPE(CircleCollider2D)
public:
    float radius = 0.5f;  // zero or negative: no shape

    void Bind(Fields& f) override {
        Collider2D::Bind(f);
        f("radius", radius);
    }
    void AddShapes(ShapeSet& out) const override;
};

}  // namespace Engine
