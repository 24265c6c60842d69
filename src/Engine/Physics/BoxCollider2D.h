#pragma once
// A rectangle of `size` around `offset`. Under rotation, skew or scale it becomes the matching
// parallelogram in world space.
#include "Engine/Physics/Collider2D.h"

namespace Engine {

class BoxCollider2D final : public Collider2D {
    COMPONENT_TYPE(BoxCollider2D)
public:
    Vector2 size{1, 1};  // negative extents count as zero: no shape

    void Bind(Fields& f) override {
        Collider2D::Bind(f);
        f("size", size);
    }
    void AddShapes(ShapeSet& out) const override;
};

}  // namespace Engine
