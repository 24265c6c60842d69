#pragma once
// Base of every component that draws (SpriteRenderer, TextMesh, TextBlock, ParticleSystem). Each frame the
// render pass walks the loaded scenes in hierarchy order and asks every enabled renderer on an active
// object for its world-space triangles; the pass sorts them by sorting order, then farther z first, then
// hierarchy order, and draws them for every camera that sees them.
#include <cstdint>
#include <vector>

#include "Engine/Core/Math.h"
#include "Engine/Scene/Component.h"

namespace Engine {

class Texture2D;

enum class SpriteMaskInteraction { None = 0, VisibleInsideMask = 1, VisibleOutsideMask = 2 };

// One vertex: world position (x, y), colour, texture coordinates (u, v from the texture's top left).
struct DrawVertex {
    Vector2 position;
    Color color;
    Vector2 uv;
};

// Triangles of one texture (null: untextured) with one sort key.
struct DrawItem {
    const Texture2D* texture = nullptr;
    std::vector<DrawVertex> vertices;
    std::vector<int> indices;  // triangles, three indices each
    int sortingOrder = 0;
    float z = 0;
    uint64_t hierarchyOrder = 0;  // set by the render pass
    SpriteMaskInteraction mask = SpriteMaskInteraction::None;
    // Appends a quad from four corners (bottom left, bottom right, top right, top left) and their uvs.
    void AddQuad(const Vector2 (&corners)[4], const Vector2 (&uvs)[4], Color color);
};

class Renderer : public Behaviour {
public:
    int sortingOrder = 0;
    // Adds this renderer's triangles, in world space, to `out`.
    virtual void Submit(std::vector<DrawItem>& out) = 0;
};

}  // namespace Engine
