#include "Engine/Render/SpriteRenderer.h"

#include <cmath>

#include "Engine/Core/Log.h"
#include "Engine/Scene/GameObject.h"

namespace Engine {

void SpriteRenderer::Bind(Fields& f) {
    f("sprite", sprite);
    f("color", color);
    f("flipX", flipX);
    f("flipY", flipY);
    f("drawMode", drawMode);
    f("size", size);
    f("sortingOrder", sortingOrder);
    f("maskInteraction", maskInteraction);
}

bool SpriteRenderer::Shape(SpriteShape& shape) const {
    if (!sprite) return false;
    shape.flipX = flipX;
    shape.flipY = flipY;
    shape.sliced = drawMode == SpriteDrawMode::Sliced;
    if (!shape.sliced) return true;
    if (!(std::isfinite(size.x) && std::isfinite(size.y) && size.x > 0 && size.y > 0)) {
        WarnOnce("size", Str("SpriteRenderer on '", gameObject()->path(), "': sliced size ", size.x, "x",
                             size.y, " must be > 0; nothing drawn"));
        return false;
    }
    shape.size = size;
    return true;
}

void SpriteRenderer::Submit(std::vector<DrawItem>& out) {
    SpriteShape shape;
    if (!Shape(shape)) return;
    DrawItem& item = out.emplace_back();
    item.texture = sprite->texture();
    item.sortingOrder = sortingOrder;
    item.z = transform()->position().z;
    item.mask = maskInteraction;
    AppendSprite(item, *sprite, shape, transform()->localToWorld(), color);
    if (item.indices.empty()) out.pop_back();
}

Bounds2D SpriteRenderer::bounds() const {
    SpriteShape shape;
    if (!Shape(shape)) return {};
    // Only the vertex positions matter here, so the sorting and mask fields stay at their
    // defaults.
    DrawItem item;
    AppendSprite(item, *sprite, shape, transform()->localToWorld(), color);
    return Bounds2D::Of(item.vertices);
}

}  // namespace Engine
