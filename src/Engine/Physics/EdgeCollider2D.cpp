#include "Engine/Physics/EdgeCollider2D.h"

#include <cmath>

#include "Engine/Core/Log.h"
#include "Engine/Physics/ShapeSet.h"
#include "Engine/Scene/GameObject.h"

namespace Engine {
namespace {
bool Finite(Vector2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}
}  // namespace

bool EdgeCollider2D::SetPoints(const std::vector<Vector2>& points) {
    if (&points != &points_) points_.assign(points.begin(), points.end());  // keeps the capacity
    size_t dropped = std::erase_if(points_, [](Vector2 v) { return !Finite(v); });
    // Once per collider: a trail fed bad positions would otherwise flood the log every frame.
    if (dropped > 0)
        WarnOnce("non-finite",
                 Str("EdgeCollider2D on '", gameObject() ? gameObject()->path() : std::string("?"),
                     "': dropped ", dropped, " non-finite point(s)"));
    return points_.size() >= 2;
}

void EdgeCollider2D::AddShapes(ShapeSet& out) const {
    Affine2D m = transform()->localToWorld();
    constexpr float kMin2 = kMinSegmentLength * kMinSegmentLength;
    bool started = false;
    b2Vec2 last(0, 0);
    for (Vector2 p : points_) {
        Vector2 w = m.Apply(offset + p);
        if (!Finite(w)) continue;
        b2Vec2 v = ShapeSet::ToB2(w);
        if (!started) {
            last = v;
            started = true;
            continue;
        }
        // Merging into the previous kept point, rather than skipping short segments, leaves no gaps
        // when many tiny steps add up.
        if ((v - last).LengthSquared() < kMin2) continue;
        out.AddSegment(last, v);
        last = v;
    }
}

}  // namespace Engine
