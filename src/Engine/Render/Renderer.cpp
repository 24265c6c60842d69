/*
 * Builds a quad from four vertices and two triangles sharing the diagonal from corner 0 to corner
 * 2.
 */
#include "Engine/Render/Renderer.h"

namespace Engine {

void DrawItem::AddQuad(const Vector2 (&corners)[4], const Vector2 (&uvs)[4], Color color) {
    // Taken before the pushes: a second quad gets indices 4, 5, 6, 4, 6, 7.
    int base = static_cast<int>(vertices.size());
    for (int i = 0; i < 4; ++i)
        vertices.push_back({corners[i], color, uvs[i]});
    for (int i : {0, 1, 2, 0, 2, 3})
        indices.push_back(base + i);
}

}  // namespace Engine
