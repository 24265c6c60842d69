/*
 * Builds a mask's shape as a plain white sprite, neither flipped nor sliced, and measures its box
 * from those same triangles.
 */
#include "Engine/Render/SpriteMask.h"

#include "Engine/Scene/GameObject.h"

namespace Engine {

void SpriteMask::SubmitMask(std::vector<DrawItem>& out) const {
    if (!sprite) return;
    DrawItem& item = out.emplace_back();
    item.texture = sprite->texture();
    item.z = transform()->position().z;
    AppendSprite(item, *sprite, {}, transform()->localToWorld(), Color::white());
    // AppendSprite adds nothing without a usable texture, and such an item is withdrawn.
    if (item.indices.empty()) out.pop_back();
}

Bounds2D SpriteMask::bounds() const {
    std::vector<DrawItem> items;
    SubmitMask(items);
    return items.empty() ? Bounds2D{} : Bounds2D::Of(items[0].vertices);
}

}  // namespace Engine
