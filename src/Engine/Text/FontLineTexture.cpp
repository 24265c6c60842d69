/*
 * Packs rendered text lines into one texture and builds the quads that draw them. Upload stacks
 * the lines downwards in columns, notes their places in bands_ and copies the pixels; Place then
 * positions the bands in the text box, and AddQuad turns each into corners and texture
 * coordinates. Those coordinates depend on bands and texture size agreeing, so Upload settles
 * both. A line of width 0 keeps its index but gets no quad.
 */
#include "Engine/Text/FontLineTexture.h"

#include <algorithm>
#include <cstring>

#include "Engine/Assets/Texture2D.h"

namespace Engine {
namespace {
constexpr int kPadding = 1;       // transparent pixels around each band, so filtering never bleeds
constexpr int kMaxHeight = 4096;  // lines go on in a new column beyond this

constexpr int kStep = 16;  // sizes are rounded up to this, so a slightly wider text still fits

int RoundedUp(int n) {
    return (n + kStep - 1) / kStep * kStep;
}
// Growth takes the larger of the need and one and a half times the old size: from 64, a need of 70
// gives 96 and a need of 120 gives 128.
int Grown(int current, int needed) {
    if (needed <= current) return current;
    return RoundedUp(std::max(needed, current + current / 2));
}
}  // namespace

void FontLineTexture::Upload(const std::vector<LineImage>& lines) {
    bands_.assign(lines.size(), Band{});
    int x = kPadding, y = kPadding, column = 0, needW = 0, needH = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
        const LineImage& line = lines[i];
        if (line.width == 0) continue;
        if (y + line.height + kPadding > kMaxHeight && column > 0) {
            x += column + kPadding;
            y = kPadding;
            column = 0;
        }
        bands_[i] = {x, y, line.width, line.height, line.ascent};
        y += line.height + kPadding;
        column = std::max(column, line.width);
        needW = std::max(needW, x + column + kPadding);
        needH = std::max(needH, y);
    }
    if (needW == 0) return;  // nothing to draw; the old texture is simply not used

    int w = texture_ ? Grown(texture_->width(), needW) : RoundedUp(needW);
    int h = texture_ ? Grown(texture_->height(), needH) : RoundedUp(needH);
    std::vector<uint8_t> pixels(static_cast<size_t>(w) * h * 4, 0);
    for (size_t i = 0; i < lines.size(); ++i) {
        const Band& b = bands_[i];
        for (int row = 0; row < b.height && b.width > 0; ++row)
            std::memcpy(&pixels[(static_cast<size_t>(b.y + row) * w + b.x) * 4],
                        &lines[i].rgba[static_cast<size_t>(row) * b.width * 4],
                        static_cast<size_t>(b.width) * 4);
    }
    if (texture_ && texture_->width() == w && texture_->height() == h)
        texture_->SetPixels(std::move(pixels));
    else
        texture_ = Texture2D::Create(w, h, std::move(pixels));
}

void FontLineTexture::AddQuad(DrawItem& item, size_t i, Vector2 topLeft, float unitsPerPixel,
                              const Affine2D& toWorld, Color color) const {
    if (!texture_ || i >= bands_.size() || bands_[i].width == 0) return;
    const Band& b = bands_[i];
    float w = b.width * unitsPerPixel, h = b.height * unitsPerPixel;
    Vector2 corners[4] = {toWorld.Apply({topLeft.x, topLeft.y - h}),
                          toWorld.Apply({topLeft.x + w, topLeft.y - h}),
                          toWorld.Apply({topLeft.x + w, topLeft.y}), toWorld.Apply(topLeft)};
    float tw = static_cast<float>(texture_->width()), th = static_cast<float>(texture_->height());
    float u0 = b.x / tw, u1 = (b.x + b.width) / tw, v0 = b.y / th, v1 = (b.y + b.height) / th;
    // Local y points up while texture rows run down, so the bottom corners, listed first, take v1.
    Vector2 uvs[4] = {{u0, v1}, {u1, v1}, {u1, v0}, {u0, v0}};
    item.AddQuad(corners, uvs, color);
}

DrawItem FontLineTexture::Place(const Transform& transform, int sortingOrder, float alpha, const Placement& p,
                                const std::vector<float>& baselines) const {
    DrawItem item;
    item.texture = texture_;
    item.sortingOrder = sortingOrder;
    item.z = transform.position().z;
    size_t n = std::min(bands_.size(), baselines.size());
    item.vertices.reserve(n * 4);
    item.indices.reserve(n * 6);
    // The local origin is the anchor point: anchor 5 gives column 2 and row 1, so the box spans
    // -boxWidth to 0 across and is centred vertically.
    int column = p.anchor % 3, row = p.anchor / 3;
    float left = column == 0 ? 0 : column == 1 ? -p.boxWidth / 2 : -p.boxWidth;
    float top = row == 0 ? 0 : row == 1 ? p.boxHeight / 2 : p.boxHeight;
    Affine2D toWorld = transform.localToWorld();
    Color tint{1, 1, 1, alpha};  // the colour is in the pixels; only the alpha fades
    for (size_t i = 0; i < n; ++i) {
        // free is negative when a line is wider than the box; a centred line then sticks out
        // equally on both sides.
        float k = p.unitsPerPixel, free = p.boxWidth - bands_[i].width * k;
        float x = left + (p.alignment == 1 ? free / 2 : p.alignment == 2 ? free : 0.0f);
        // Puts the band's baseline row on the wanted baseline: with ascent 20, k 0.5 and baseline
        // 12, the quad starts 2 units below the box's top.
        AddQuad(item, i, {x, top - baselines[i] + bands_[i].ascent * k}, k, toWorld, tint);
    }
    return item;
}

}  // namespace Engine
