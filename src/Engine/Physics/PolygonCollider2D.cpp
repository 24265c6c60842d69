/*
 * Turns the outline into world-space convex pieces in two stages: the cut works on local points
 * and is cached, while offset and transform are applied afresh on each AddShapes call, so moving
 * the object causes no new cut.
 */
#include "Engine/Physics/PolygonCollider2D.h"

#include <algorithm>

#include "Engine/Core/Log.h"
#include "Engine/Physics/ConvexPieces.h"
#include "Engine/Physics/ShapeSet.h"
#include "Engine/Scene/GameObject.h"

namespace Engine {

void PolygonCollider2D::Split() const {
    splitFrom_ = points;
    // Needed beside the comparison in AddShapes: an empty `points` equals the initial empty
    // splitFrom_, so without the flag it would never be cut or reported.
    split_ = true;
    ConvexSplit cut = SplitIntoConvexPieces(points);
    pieces_ = std::move(cut.pieces);
    if (!cut.problem.empty())
        Debug::LogWarning(Str("PolygonCollider2D on '",
                              gameObject() ? gameObject()->path() : std::string("?"), "': ", cut.problem));
}

void PolygonCollider2D::AddShapes(ShapeSet& out) const {
    if (!split_ || splitFrom_ != points) Split();
    Affine2D m = transform()->localToWorld();
    bool mirrored = m.a * m.d - m.b * m.c < 0;
    b2Vec2 world[b2_maxPolygonVertices];
    for (const auto& piece : pieces_) {
        int n = static_cast<int>(piece.size());
        for (int i = 0; i < n; ++i)
            world[i] = ShapeSet::ToB2(m.Apply(offset + piece[i]));
        // A negative determinant, as scale (-1, 1) gives, turns counter-clockwise corners
        // clockwise, and AddConvex would refuse the piece for its negative area.
        if (mirrored) std::reverse(world, world + n);
        out.AddConvex(world, n);
    }
}

}  // namespace Engine
