#include "Engine/Render/Occlusion.h"

#include <algorithm>
#include <cmath>

#include "Engine/Render/GeometryBatch.h"
#include "Engine/Render/Graphics.h"

namespace Engine {
namespace {
// Pieces of r outside c (up to four), appended to out.
void Subtract(const SDL_Rect& r, const SDL_Rect& c, SDL_Rect (&out)[4], int& n) {
    n = 0;
    const int r2 = r.x + r.w, b2 = r.y + r.h, c2 = c.x + c.w, cb2 = c.y + c.h;
    const int top = std::max(r.y, c.y), bottom = std::min(b2, cb2);
    if (c.y > r.y) out[n++] = {r.x, r.y, r.w, c.y - r.y};
    if (cb2 < b2) out[n++] = {r.x, cb2, r.w, b2 - cb2};
    if (c.x > r.x) out[n++] = {r.x, top, c.x - r.x, bottom - top};
    if (c2 < r2) out[n++] = {c2, top, r2 - c2, bottom - top};
}

// The pixels an item can touch: its world box on the target, widened by a pixel for SDL's rounding.
SDL_Rect PixelBox(const Bounds2D& b, const Affine2D& toPixels) {
    Bounds2D p;
    for (Vector2 corner : {b.min, b.max, Vector2{b.min.x, b.max.y}, Vector2{b.max.x, b.min.y}})
        p.Add(toPixels.Apply(corner));
    if (p.empty() || !std::isfinite(p.min.x) || !std::isfinite(p.min.y) || !std::isfinite(p.max.x) ||
        !std::isfinite(p.max.y) || std::fabs(p.min.x) > 1e8f || std::fabs(p.min.y) > 1e8f ||
        std::fabs(p.max.x) > 1e8f || std::fabs(p.max.y) > 1e8f)
        return {-(1 << 29), -(1 << 29), 1 << 30, 1 << 30};  // anywhere
    const int x0 = static_cast<int>(std::floor(p.min.x)) - 1, y0 = static_cast<int>(std::floor(p.min.y)) - 1;
    const int x1 = static_cast<int>(std::ceil(p.max.x)) + 1, y1 = static_cast<int>(std::ceil(p.max.y)) + 1;
    return {x0, y0, x1 - x0, y1 - y0};
}
}  // namespace

bool Occlusion::Covered(const SDL_Rect& r, size_t from, int& budget) const {
    for (size_t i = from; i < cover_.size(); ++i) {
        if (--budget < 0) return false;  // too fragmented to tell: drawn
        const SDL_Rect& c = cover_[i];
        if (!SDL_HasIntersection(&r, &c)) continue;
        SDL_Rect pieces[4];
        int n = 0;
        Subtract(r, c, pieces, n);
        for (int k = 0; k < n; ++k)
            if (!Covered(pieces[k], i + 1, budget)) return false;
        return true;
    }
    return false;
}

void Occlusion::Find(const std::vector<DrawItem>& items, const std::vector<Bounds2D>& bounds,
                     const std::vector<int>& order, const Affine2D& toPixels, const SDL_Rect& clip) {
    hidden_.assign(order.size(), 0);
    cover_.clear();
    clipCovered_ = false;
    if (!Graphics::software() || SDL_RectEmpty(&clip)) return;
    // From the last drawn back: whatever lies under the cover met so far is hidden.
    for (size_t k = order.size(); k-- > 0;) {
        const int i = order[k];
        if (!cover_.empty()) {
            SDL_Rect r;
            const SDL_Rect box = PixelBox(bounds[i], toPixels);
            int budget = 256;
            if (!SDL_IntersectRect(&box, &clip, &r) || Covered(r, 0, budget)) {
                hidden_[k] = 1;
                continue;
            }
        }
        if (cover_.size() >= kMaxCover || items[i].mask != SpriteMaskInteraction::None) continue;
        GeometryBatch::OpaqueCover(items[i], toPixels, quads_, scratch_);
        for (const SDL_Rect& q : quads_) {
            SDL_Rect c;
            if (cover_.size() < kMaxCover && SDL_IntersectRect(&q, &clip, &c)) cover_.push_back(c);
        }
    }
    int budget = 256;
    clipCovered_ = !cover_.empty() && Covered(clip, 0, budget);
}

}  // namespace Engine
