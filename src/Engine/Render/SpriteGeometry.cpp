/*
 * Turns a sprite into textured quads in world space and measures the box around vertices.
 * AppendSprite lists the cell edges of each axis twice, in local units and in texture pixels, then
 * transforms each cell that has an area and appends it with DrawItem::AddQuad. A plain sprite is a
 * grid of one cell, a sliced one of three by three.
 */
#include "Engine/Render/SpriteGeometry.h"

#include <algorithm>

namespace Engine {

void Bounds2D::Add(Vector2 p) {
    // The first point replaces the inverted default corners; merging (5, 5) into them would give a
    // box from 1 to 5.
    if (empty()) {
        min = max = p;
        return;
    }
    min = {std::min(min.x, p.x), std::min(min.y, p.y)};
    max = {std::max(max.x, p.x), std::max(max.y, p.y)};
}

bool Bounds2D::Overlaps(const Bounds2D& o) const {
    // Written so that NaN corners never overlap anything.
    return min.x <= o.max.x && o.min.x <= max.x && min.y <= o.max.y && o.min.y <= max.y;
}

// Without vertices the result is the default, empty box.
Bounds2D Bounds2D::Of(const std::vector<DrawVertex>& vertices) {
    Bounds2D b;
    for (const DrawVertex& v : vertices)
        b.Add(v.position);
    return b;
}

namespace {
// Splits [0, total] into the border cells of one axis; borders that do not fit shrink in proportion.
int Cells(float start, float total, float lowBorder, float highBorder, float (&at)[4]) {
    // Borders of 6 and 6 in a total of 8 are scaled by 8/12 to 4 and 4, which leaves the middle
    // cell no width. Testing the sum against 0 avoids a division by zero.
    float fit = lowBorder + highBorder > total && lowBorder + highBorder > 0
                    ? total / (lowBorder + highBorder)
                    : 1.0f;
    at[0] = start;
    at[1] = start + lowBorder * fit;
    at[2] = start + total - highBorder * fit;
    at[3] = start + total;
    // The number of cells, one less than the number of edges.
    return 3;
}
}  // namespace

void AppendSprite(DrawItem& item, const Sprite& sprite, const SpriteShape& shape,
                  const Affine2D& localToWorld, Color color) {
    const Texture2D* texture = sprite.texture();
    if (!texture || texture->width() < 1 || texture->height() < 1) return;
    const Rect& r = sprite.rect();
    const float ppu = sprite.pixelsPerUnit();
    const Vector2 pivot = sprite.pivot();
    const float tw = static_cast<float>(texture->width()), th = static_cast<float>(texture->height());

    // Positions (local units, pivot at 0) and texture pixels (from the bottom left) of the cell edges.
    float xs[4], ys[4], px[4], py[4];
    int nx = 1, ny = 1;
    if (shape.sliced) {
        const auto& b = sprite.border();  // left, bottom, right, top
        // Borders are stored in texture pixels, so dividing by ppu gives local units.
        nx = Cells(-pivot.x * shape.size.x, shape.size.x, b[0] / ppu, b[2] / ppu, xs);
        ny = Cells(-pivot.y * shape.size.y, shape.size.y, b[1] / ppu, b[3] / ppu, ys);
        // These edges use the full borders even where Cells shrank the positions, so a squeezed
        // corner still shows its whole part of the texture.
        px[0] = r.x, px[1] = r.x + b[0], px[2] = r.x + r.width - b[2], px[3] = r.x + r.width;
        py[0] = r.y, py[1] = r.y + b[1], py[2] = r.y + r.height - b[3], py[3] = r.y + r.height;
    } else {
        Vector2 size = sprite.size();
        // A pivot of 0.5 and a width of 2 give edges at -1 and 1.
        xs[0] = -pivot.x * size.x, xs[1] = xs[0] + size.x;
        ys[0] = -pivot.y * size.y, ys[1] = ys[0] + size.y;
        px[0] = r.x, px[1] = r.x + r.width;
        py[0] = r.y, py[1] = r.y + r.height;
    }
    // Only positions are negated, not texture coordinates, and that is what mirrors the picture
    // around the pivot. A single flip also reverses the winding of the triangles.
    const float fx = shape.flipX ? -1.0f : 1.0f, fy = shape.flipY ? -1.0f : 1.0f;
    for (int j = 0; j < ny; ++j) {
        if (ys[j + 1] - ys[j] <= 0) continue;  // a border of zero size
        for (int i = 0; i < nx; ++i) {
            // This also drops the centre when the shrunk borders use up the whole size.
            if (xs[i + 1] - xs[i] <= 0) continue;
            const Vector2 corners[4] = {localToWorld.Apply({xs[i] * fx, ys[j] * fy}),
                                        localToWorld.Apply({xs[i + 1] * fx, ys[j] * fy}),
                                        localToWorld.Apply({xs[i + 1] * fx, ys[j + 1] * fy}),
                                        localToWorld.Apply({xs[i] * fx, ys[j + 1] * fy})};
            // Texture v counts from the top.
            const float u0 = px[i] / tw, u1 = px[i + 1] / tw, v0 = 1 - py[j] / th, v1 = 1 - py[j + 1] / th;
            const Vector2 uvs[4] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
            item.AddQuad(corners, uvs, color);
        }
    }
}

}  // namespace Engine
