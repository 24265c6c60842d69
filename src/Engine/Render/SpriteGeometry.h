#pragma once
// The triangles of a sprite in world space, shared by sprite renderers and masks.
#include <vector>

#include "Engine/Assets/Sprite.h"
#include "Engine/Render/Renderer.h"
#include "Engine/Scene/Transform.h"

namespace Engine {

// An axis-aligned box in world units; empty until a point is added.
struct Bounds2D {
    Vector2 min{1, 1}, max{-1, -1};
    bool empty() const { return !(min.x <= max.x && min.y <= max.y); }
    void Add(Vector2 p);
    bool Overlaps(const Bounds2D& o) const;
    static Bounds2D Of(const std::vector<DrawVertex>& vertices);
};

struct SpriteShape {
    bool flipX = false, flipY = false;
    bool sliced = false;
    Vector2 size;  // world units before the transform, when sliced
};

// Appends the sprite's quad (nine when sliced: corners keep their size, edges and centre stretch) with
// the pivot at the local origin; flips mirror around the pivot.
void AppendSprite(DrawItem& item, const Sprite& sprite, const SpriteShape& shape,
                  const Affine2D& localToWorld, Color color);

}  // namespace Engine
