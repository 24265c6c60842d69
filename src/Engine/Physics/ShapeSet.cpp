/*
 * Stores collider geometry as a flat list of pieces, each holding a bounding box, a kind and an
 * index into the pool for that kind. The Add methods fill pool and list together, and shape()
 * follows the index back to the Box2D object. Contains and Overlap reject by box before they run
 * the exact Box2D test, while RayCast uses the box to choose how long a ray to send. Piece numbers
 * stay valid until Clear, which empties the list and the pools together.
 */
#include "Engine/Physics/ShapeSet.h"

#include <cmath>

namespace Engine {
namespace {
// Built by a lambda because b2Transform's default constructor leaves its members unset, and a
// const object cannot be filled in afterwards.
const b2Transform kIdentity = [] {
    b2Transform t;
    t.SetIdentity();
    return t;
}();

// Edges shorter than this (world units) make normals meaningless.
constexpr float kMinEdge = 1e-6f;
}  // namespace

// Vectors keep their capacity when cleared, so a set that is refilled again and again soon stops
// allocating.
void ShapeSet::Clear() {
    pieces_.clear();
    polygons_.clear();
    circles_.clear();
    segments_.clear();
}

bool ShapeSet::AddConvex(const b2Vec2* corners, int count) {
    if (count < 3 || count > b2_maxPolygonVertices) return false;
    // Filled by hand: b2PolygonShape::Set welds close corners, which collapses thin strands into nothing.
    b2PolygonShape poly;
    poly.m_radius = 0.0f;
    poly.m_count = count;
    b2Vec2 sum(0, 0);
    float twiceArea = 0;
    b2AABB box{corners[0], corners[0]};
    for (int i = 0; i < count; ++i) {
        b2Vec2 a = corners[i], b = corners[(i + 1) % count];
        b2Vec2 edge = b - a;
        float length = edge.Length();
        if (!(length > kMinEdge)) return false;  // also refuses NaN
        poly.m_vertices[i] = a;
        // The edge turned a quarter clockwise, which points outward for counter-clockwise corners:
        // a bottom edge along (1, 0) gets the normal (0, -1).
        poly.m_normals[i] = b2Vec2(edge.y / length, -edge.x / length);
        sum += a;
        twiceArea += b2Cross(a, b);
        box.lowerBound = b2Min(box.lowerBound, a);
        box.upperBound = b2Max(box.upperBound, a);
    }
    // Positive only for counter-clockwise corners: the unit square sums to 2, and the same square
    // listed clockwise to -2, which is refused. Nothing has been stored yet, so a refusal leaves
    // the set as it was.
    if (!(twiceArea > kMinEdge * kMinEdge)) return false;
    poly.m_centroid = (1.0f / static_cast<float>(count)) * sum;
    pieces_.push_back({box, Kind::Polygon, static_cast<uint32_t>(polygons_.size())});
    polygons_.push_back(poly);
    return true;
}

void ShapeSet::AddCircle(b2Vec2 center, float radius) {
    b2CircleShape circle;
    circle.m_p = center;
    circle.m_radius = radius;
    b2Vec2 r(radius, radius);
    pieces_.push_back({{center - r, center + r}, Kind::Circle, static_cast<uint32_t>(circles_.size())});
    circles_.push_back(circle);
}

void ShapeSet::AddSegment(b2Vec2 a, b2Vec2 b) {
    b2EdgeShape edge;
    // Two-sided, so that a ray hits the segment from either side.
    edge.SetTwoSided(a, b);
    edge.m_radius = 0.0f;
    pieces_.push_back({{b2Min(a, b), b2Max(a, b)}, Kind::Segment, static_cast<uint32_t>(segments_.size())});
    segments_.push_back(edge);
}

// The reference points into a pool vector, so a later Add call or Clear may invalidate it.
const b2Shape& ShapeSet::shape(size_t i) const {
    const Piece& p = pieces_[i];
    switch (p.kind) {
        case Kind::Polygon:
            return polygons_[p.index];
        case Kind::Circle:
            return circles_[p.index];
        case Kind::Segment:
            break;
    }
    return segments_[p.index];
}

// An empty range leaves `box` untouched, so callers must check the answer before they read it.
bool ShapeSet::BoxOf(size_t begin, size_t end, b2AABB& box) const {
    if (begin >= end) return false;
    box = pieces_[begin].box;
    for (size_t i = begin + 1; i < end; ++i)
        box.Combine(pieces_[i].box);
    return true;
}

bool ShapeSet::Contains(size_t i, b2Vec2 p) const {
    const b2AABB& box = pieces_[i].box;
    if (p.x < box.lowerBound.x || p.x > box.upperBound.x || p.y < box.lowerBound.y || p.y > box.upperBound.y)
        return false;
    return shape(i).TestPoint(kIdentity, p);  // segments have no inside
}

bool ShapeSet::Overlap(const ShapeSet& a, size_t i, const ShapeSet& b, size_t j) {
    if (!b2TestOverlap(a.pieces_[i].box, b.pieces_[j].box)) return false;
    return b2TestOverlap(&a.shape(i), 0, &b.shape(j), 0, kIdentity, kIdentity);
}

bool ShapeSet::RayCast(size_t i, b2Vec2 origin, b2Vec2 direction, float maxDistance, float& distance,
                       b2Vec2& normal) const {
    // A finite segment that just reaches past the piece keeps the fraction precise for unbounded rays.
    const b2AABB& box = pieces_[i].box;
    // Distance per axis to the farther side of the box. From (0, 0) to a box spanning x 4..6 and y
    // -1..1 this is (6, 1), length about 6.08, so reach is 7.08; a hit at x = 4 has fraction
    // 0.565, and multiplying by reach gives back 4.
    b2Vec2 far(std::max(std::fabs(box.lowerBound.x - origin.x), std::fabs(box.upperBound.x - origin.x)),
               std::max(std::fabs(box.lowerBound.y - origin.y), std::fabs(box.upperBound.y - origin.y)));
    float reach = std::min(maxDistance, far.Length() + 1.0f);
    // Written as a negation so that a NaN distance is refused along with zero and negative ones.
    if (!(reach > 0)) return false;
    b2RayCastInput input;
    input.p1 = origin;
    input.p2 = origin + reach * direction;
    input.maxFraction = 1.0f;
    b2RayCastOutput output;
    if (!shape(i).RayCast(&output, input, kIdentity, 0)) return false;
    distance = output.fraction * reach;
    normal = output.normal;
    return true;
}

}  // namespace Engine
