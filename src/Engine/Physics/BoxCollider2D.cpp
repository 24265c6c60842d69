/*
 * Moves the box's four local corners through the transform and hands them on as one convex,
 * counter-clockwise piece.
 */
#include "Engine/Physics/BoxCollider2D.h"

#include <algorithm>

#include "Engine/Physics/ShapeSet.h"
#include "Engine/Scene/Transform.h"

namespace Engine {

void BoxCollider2D::AddShapes(ShapeSet& out) const {
    // Clamping to zero keeps a negative side from swapping the corners and turning their order:
    // size (4, -2) gives half sizes (2, 0).
    Vector2 h{std::max(size.x, 0.0f) * 0.5f, std::max(size.y, 0.0f) * 0.5f};
    Affine2D m = transform()->localToWorld();
    const Vector2 local[4] = {
        {offset.x - h.x, offset.y - h.y},
        {offset.x + h.x, offset.y - h.y},
        {offset.x + h.x, offset.y + h.y},
        {offset.x - h.x, offset.y + h.y},
    };
    b2Vec2 world[4];
    for (int i = 0; i < 4; ++i)
        world[i] = ShapeSet::ToB2(m.Apply(local[i]));
    // A mirroring transform turns the corners clockwise.
    if (m.a * m.d - m.b * m.c < 0) std::reverse(world, world + 4);
    out.AddConvex(world, 4);
}

}  // namespace Engine
