/*
 * Adds the circle as one round world-space piece, or adds nothing when its radius or center is
 * unusable.
 */
#include "Engine/Physics/CircleCollider2D.h"

#include <cmath>

#include "Engine/Physics/ShapeSet.h"
#include "Engine/Scene/Transform.h"

namespace Engine {

void CircleCollider2D::AddShapes(ShapeSet& out) const {
    Vector3 s = transform()->lossyScale();
    float r = radius * std::max(std::fabs(s.x), std::fabs(s.y));
    // Written as a negation so that a NaN radius is refused too.
    if (!(r > 0) || !std::isfinite(r)) return;
    Vector2 center = transform()->localToWorld().Apply(offset);
    if (!std::isfinite(center.x) || !std::isfinite(center.y)) return;
    out.AddCircle(ShapeSet::ToB2(center), r);
}

}  // namespace Engine
