#pragma once
// Splits a polygon outline into convex pieces small enough for Box2D (at most b2_maxPolygonVertices
// corners each), so concave and many-cornered polygon colliders can be tested piece by piece.
#include <string>
#include <vector>

#include "Engine/Core/Math.h"

namespace Engine {

struct ConvexSplit {
    std::vector<std::vector<Vector2>> pieces;  // counter-clockwise
    std::string problem;                       // why the outline was refused or simplified; empty when fine
};

// Repeated and collinear corners are dropped first. A simple outline is cut into triangles (one piece when
// it is already convex and small); an outline that crosses itself falls back to its convex hull.
ConvexSplit SplitIntoConvexPieces(const std::vector<Vector2>& outline);

}  // namespace Engine
