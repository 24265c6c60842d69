#pragma once
// Collider shapes as world-space Box2D pieces (convex polygons, circles, segments) with their boxes.
// Vertices are placed in world space up front, so every Box2D call uses the identity transform, and
// every piece has a zero skin radius so that touching means touching.
#include <box2d/box2d.h>

#include <cstdint>
#include <vector>

#include "Engine/Core/Math.h"

namespace Engine {

class ShapeSet {
public:
    enum class Kind : uint8_t { Polygon, Circle, Segment };
    struct Piece {
        b2AABB box;
        Kind kind;
        uint32_t index;  // into the pool of its kind
    };

    void Clear();
    // A convex polygon with 3 to b2_maxPolygonVertices corners in counter-clockwise order. Slivers with a
    // vanishing edge or area are refused (answers false).
    bool AddConvex(const b2Vec2* corners, int count);
    void AddCircle(b2Vec2 center, float radius);
    void AddSegment(b2Vec2 a, b2Vec2 b);

    size_t size() const { return pieces_.size(); }
    const Piece& piece(size_t i) const { return pieces_[i]; }
    const b2Shape& shape(size_t i) const;
    // The box around pieces [begin, end); false when the range is empty.
    bool BoxOf(size_t begin, size_t end, b2AABB& box) const;

    bool Contains(size_t i, b2Vec2 p) const;
    static bool Overlap(const ShapeSet& a, size_t i, const ShapeSet& b, size_t j);
    // Where a ray from `origin` along the unit vector `direction` first enters piece i, within `maxDistance`.
    bool RayCast(size_t i, b2Vec2 origin, b2Vec2 direction, float maxDistance, float& distance,
                 b2Vec2& normal) const;

    static b2Vec2 ToB2(Vector2 v) { return {v.x, v.y}; }

private:
    std::vector<Piece> pieces_;
    std::vector<b2PolygonShape> polygons_;
    std::vector<b2CircleShape> circles_;
    std::vector<b2EdgeShape> segments_;
};

}  // namespace Engine
