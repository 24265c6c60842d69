#include "Engine/Render/GeometryBatch.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "Engine/Assets/Texture2D.h"
#include "Engine/Core/Log.h"
#include "Engine/Render/Graphics.h"
#include "Engine/Render/RotatedCopies.h"
#include "Engine/Render/SizedCopies.h"
#include "Engine/Render/SurfaceBlend.h"
#include "Engine/Render/TransformedCopy.h"

namespace Engine {
namespace {
constexpr float kMaxLean = 0.5f;  // pixels an edge may stray from its row or column over its length

Uint8 Channel(float v) {
    return static_cast<Uint8>(std::lround(Mathf::Clamp01(std::isfinite(v) ? v : 0) * 255));
}

// Whole triangles over existing vertices; anything else is skipped, said once.
bool WellFormed(const DrawItem& item) {
    const int n = static_cast<int>(item.vertices.size());
    bool ok = item.indices.size() % 3 == 0 &&
              std::all_of(item.indices.begin(), item.indices.end(), [n](int i) { return i >= 0 && i < n; });
    if (!ok)
        Debug::WarnOnce(
            "render pass|indices outside vertices",
            "render pass: a renderer gave triangles with indices outside its vertices; not drawn");
    return ok;
}

bool SameColor(const SDL_Color& a, const SDL_Color& b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

// Blending with alpha 0 leaves the target as it was.
bool Invisible(const DrawItem& item) {
    return std::all_of(item.vertices.begin(), item.vertices.end(),
                       [](const DrawVertex& v) { return Channel(v.color.a) == 0; });
}

// One copy with the quad's colour; opaque texels under full alpha need no blending, which gives the
// same pixels through SDL's plain row copy.
void CopyTinted(SDL_Texture* texture, const SDL_Rect* source, const SDL_Rect& target, SDL_Color color,
                bool opaque, SDL_RendererFlip flip) {
    const bool plain = opaque && color.a == 255;
    SDL_SetTextureColorMod(texture, color.r, color.g, color.b);
    SDL_SetTextureAlphaMod(texture, color.a);
    if (plain) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    if (flip == SDL_FLIP_NONE)
        SDL_RenderCopy(Graphics::renderer(), texture, source, &target);
    else
        SDL_RenderCopyEx(Graphics::renderer(), texture, source, &target, 0, nullptr, flip);
    if (plain) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
}

bool White(const SDL_Color& c) {
    return c.r == 255 && c.g == 255 && c.b == 255 && c.a == 255;
}

// A copy at the drawn size with the tint baked in when there is one (a tint that holds still), else the
// plain one, tinted at drawing.
SizedCopy Sized(const Texture2D& source, const SDL_Rect& src, int w, int h, SDL_RendererFlip flip,
                bool opaqueOnly, SDL_Color tint, const SDL_Rect* part = nullptr) {
    if (!White(tint)) {
        const SizedCopy baked = SizedCopies::Get(source, src, w, h, flip, opaqueOnly, tint, part);
        if (baked.texture) return baked;
    }
    return SizedCopies::Get(source, src, w, h, flip, opaqueOnly, {255, 255, 255, 255}, part);
}

// What is left of the tint to apply at drawing a sized copy.
SDL_Color LeftToTint(const SizedCopy& sized, SDL_Color tint) {
    return White(sized.baked) ? tint : SDL_Color{255, 255, 255, 255};
}

// Every edge of the quad runs along a pixel row or column (up to float noise).
bool Upright(const std::vector<SDL_Vertex>& v, const int (&q)[4]) {
    for (int e = 0; e < 4; ++e) {
        const SDL_FPoint& p = v[q[e]].position;
        const SDL_FPoint& n = v[q[(e + 1) % 4]].position;
        if (std::fabs(p.x - n.x) > 1e-3f && std::fabs(p.y - n.y) > 1e-3f) return false;
    }
    return true;
}

// Whether SDL's software renderer may copy an upright quad as a rectangle: it reads the texture
// rectangle from two opposite corners, so u must not change along a vertical edge nor v along a
// horizontal one (a quarter-turned sprite is upright too, with its texture turned).
bool CopiesAsRectangle(const std::vector<SDL_Vertex>& v, const int (&q)[4]) {
    for (int e = 0; e < 4; ++e) {
        const SDL_Vertex& p = v[q[e]];
        const SDL_Vertex& n = v[q[(e + 1) % 4]];
        if (p.position.x == n.position.x && p.tex_coord.x != n.tex_coord.x) return false;
        if (p.position.y == n.position.y && p.tex_coord.y != n.tex_coord.y) return false;
    }
    return true;
}
// How an upright one-colour quad on whole pixels is copied: the texture rectangle read at its top-left and
// bottom-right corners, mirrored where it runs backwards.
struct UprightCopy {
    SDL_Rect src{}, dst{};
    int flip = SDL_FLIP_NONE;
    SDL_Color color{};
    bool shows = false;  // false: nothing to draw (empty, transparent)
};

// Null when the corners differ in colour (drawn as triangles instead).
std::optional<UprightCopy> PlanUpright(const SDL_Vertex* const (&corner)[4], const Texture2D& source) {
    for (const SDL_Vertex* v : corner)
        if (!SameColor(v->color, corner[0]->color)) return std::nullopt;
    const SDL_Vertex *topLeft = corner[0], *bottomRight = corner[0];
    for (const SDL_Vertex* v : corner) {
        if (v->position.x <= topLeft->position.x && v->position.y <= topLeft->position.y) topLeft = v;
        if (v->position.x >= bottomRight->position.x && v->position.y >= bottomRight->position.y)
            bottomRight = v;
    }
    UprightCopy plan;
    const float tw = static_cast<float>(source.width()), th = static_cast<float>(source.height());
    SDL_Rect& src = plan.src;
    src = {static_cast<int>(topLeft->tex_coord.x * tw), static_cast<int>(topLeft->tex_coord.y * th), 0, 0};
    src.w = static_cast<int>(bottomRight->tex_coord.x * tw - static_cast<float>(src.x));
    src.h = static_cast<int>(bottomRight->tex_coord.y * th - static_cast<float>(src.y));
    plan.dst = {static_cast<int>(topLeft->position.x), static_cast<int>(topLeft->position.y),
                static_cast<int>(bottomRight->position.x - topLeft->position.x),
                static_cast<int>(bottomRight->position.y - topLeft->position.y)};
    plan.color = corner[0]->color;
    plan.shows = src.w != 0 && src.h != 0 && plan.dst.w >= 1 && plan.dst.h >= 1 && plan.color.a != 0;
    if (src.w < 0) {
        plan.flip |= SDL_FLIP_HORIZONTAL;
        src.w = -src.w;
        src.x -= src.w;
    }
    if (src.h < 0) {
        plan.flip |= SDL_FLIP_VERTICAL;
        src.h = -src.h;
        src.y -= src.h;
    }
    return plan;
}
}  // namespace

void GeometryBatch::Draw(const std::vector<DrawItem>& items, const int* order, size_t count,
                         const Affine2D& toPixels, bool asMasks) {
    software_ = Graphics::software();
    asMasks_ = asMasks;
    if (software_) {
        onScreen_ = SDL_GetRenderTarget(Graphics::renderer()) == Graphics::screenTarget();
        SDL_RenderGetClipRect(Graphics::renderer(), &clip_);
        if (SDL_RectEmpty(&clip_)) {
            int w = 0, h = 0;
            SDL_GetRendererOutputSize(Graphics::renderer(), &w, &h);
            SDL_Texture* target = SDL_GetRenderTarget(Graphics::renderer());
            if (target) SDL_QueryTexture(target, nullptr, nullptr, &w, &h);
            clip_ = {0, 0, w, h};
        }
    }
    for (size_t k = 0; k < count; ++k) {
        const DrawItem& item = items[order[k]];
        if (!WellFormed(item)) continue;
        if (software_ && Invisible(item)) continue;
        SDL_Texture* texture = nullptr;
        if (item.texture) {
            texture = asMasks ? Graphics::MaskTextureFor(item.texture) : Graphics::TextureFor(item.texture);
            if (!texture) continue;  // could not be uploaded; said so once
        }
        if (texture != texture_) {
            Flush();
            texture_ = texture;
        }
        Add(item, texture, toPixels);
    }
    Flush();
}

namespace {
// The software renderer truncates u * width to a texel: a hair's nudge keeps s / width on texel s.
Vector2 Nudge(const DrawItem& item, bool software) {
    if (!software || !item.texture) return {0, 0};
    return {1e-3f / static_cast<float>(item.texture->width()),
            1e-3f / static_cast<float>(item.texture->height())};
}

SDL_Vertex ToTarget(const DrawVertex& v, const Affine2D& toPixels, Vector2 nudge) {
    Vector2 p = toPixels.Apply(v.position);
    // SDL refuses a whole call when one texture coordinate leaves 0..1.
    return {{p.x, p.y},
            {Channel(v.color.r), Channel(v.color.g), Channel(v.color.b), Channel(v.color.a)},
            {Mathf::Clamp01(v.uv.x + nudge.x), Mathf::Clamp01(v.uv.y + nudge.y)}};
}

// Quads as DrawItem::AddQuad lays them out: a b c, a c d.
bool QuadAt(const std::vector<int>& ix, size_t i) {
    return i + 6 <= ix.size() && ix[i + 3] == ix[i] && ix[i + 4] == ix[i + 2];
}

// Upright quads go onto whole pixels: SDL cuts positions to whole pixels, edge and width apart, which
// opens one-pixel gaps between neighbouring quads (nine-slice cells); whole pixels from here on close them.
// Each edge strays less than half a pixel from its row or column, rows and columns taking turns (a strand
// under a turned parent with uneven scale, a hair off upright): moved onto them, each pair of corners to
// the line between them, so the quad is the upright rectangle centred on it.
bool StraightenLean(std::vector<SDL_Vertex>& v, const int (&q)[4]) {
    bool across[4];  // the edge runs along a row (else a column)
    for (int e = 0; e < 4; ++e) {
        const SDL_FPoint& p = v[q[e]].position;
        const SDL_FPoint& n = v[q[(e + 1) % 4]].position;
        const float dx = std::fabs(p.x - n.x), dy = std::fabs(p.y - n.y);
        if (!(std::min(dx, dy) < kMaxLean)) return false;  // also refuses NaN
        across[e] = dy < dx;
    }
    if (across[0] != across[2] || across[1] != across[3] || across[0] == across[1]) return false;
    for (int e = 0; e < 4; ++e) {
        SDL_FPoint& p = v[q[e]].position;
        SDL_FPoint& n = v[q[(e + 1) % 4]].position;
        if (across[e])
            p.y = n.y = (p.y + n.y) / 2;
        else
            p.x = n.x = (p.x + n.x) / 2;
    }
    return true;
}

bool ToWholePixels(std::vector<SDL_Vertex>& v, const int (&q)[4]) {
    if (!Upright(v, q) && !StraightenLean(v, q)) return false;
    for (int i : q)
        v[i].position = {std::round(v[i].position.x), std::round(v[i].position.y)};
    return true;
}
}  // namespace

void GeometryBatch::Add(const DrawItem& item, SDL_Texture* texture, const Affine2D& toPixels) {
    const Vector2 nudge = Nudge(item, software_);
    const int base = static_cast<int>(vertices_.size());
    for (const DrawVertex& v : item.vertices)
        vertices_.push_back(ToTarget(v, toPixels, nudge));
    const std::vector<int>& ix = item.indices;
    for (size_t i = 0; i < ix.size();) {
        if (software_ && item.texture && QuadAt(ix, i)) {
            AddQuad(base + ix[i], base + ix[i + 1], base + ix[i + 2], base + ix[i + 5], texture,
                    *item.texture);
            i += 6;
        } else {
            indices_.insert(indices_.end(), {base + ix[i], base + ix[i + 1], base + ix[i + 2]});
            i += 3;
        }
    }
}

void GeometryBatch::OpaqueCover(const DrawItem& item, const Affine2D& toPixels, std::vector<SDL_Rect>& out,
                                std::vector<SDL_Vertex>& scratch) {
    out.clear();
    if (!Graphics::software() || !item.texture || item.indices.empty() || item.indices.size() % 3 != 0)
        return;
    if (!Graphics::TextureFor(item.texture) || !Graphics::TextureOpaque(item.texture)) return;
    const int n = static_cast<int>(item.vertices.size());
    for (int i : item.indices)
        if (i < 0 || i >= n) return;
    const Vector2 nudge = Nudge(item, true);
    scratch.clear();
    for (const DrawVertex& v : item.vertices)
        scratch.push_back(ToTarget(v, toPixels, nudge));
    const std::vector<int>& ix = item.indices;
    // Stepping as Add does, so that the quads (and the corners they share) are the ones drawn.
    for (size_t i = 0; i < ix.size();) {
        if (!QuadAt(ix, i)) {
            i += 3;  // a lone triangle
            continue;
        }
        const int q[4] = {ix[i], ix[i + 1], ix[i + 2], ix[i + 5]};
        i += 6;
        if (!ToWholePixels(scratch, q) || !CopiesAsRectangle(scratch, q)) continue;
        const SDL_Vertex* corner[4] = {&scratch[q[0]], &scratch[q[1]], &scratch[q[2]], &scratch[q[3]]};
        const std::optional<UprightCopy> plan = PlanUpright(corner, *item.texture);
        if (plan && plan->shows && plan->color.a == 255) out.push_back(plan->dst);
    }
}

void GeometryBatch::AddQuad(int a, int b, int c, int d, SDL_Texture* texture, const Texture2D& source) {
    const int q[4] = {a, b, c, d};
    if (ToWholePixels(vertices_, q)) {
        if (CopiesAsRectangle(vertices_, q)) {
            if (CopyUpright(q, texture, source)) return;
            // Split along the top-left to bottom-right diagonal on screen, where SDL recognises the rectangle
            // and copies it texel for texel (its triangle fill squeezes the last texel out).
            const SDL_FPoint& pa = vertices_[a].position;
            const SDL_FPoint& pc = vertices_[c].position;
            if ((pa.x - pc.x) * (pa.y - pc.y) > 0)
                indices_.insert(indices_.end(), {a, b, c, a, c, d});
            else
                indices_.insert(indices_.end(), {b, c, d, b, d, a});
            return;
        }
    }
    if (CopyTurned(q, texture, source)) return;
    // Along the diagonal SDL does not take for a rectangle: two triangles.
    const SDL_FPoint& pa = vertices_[a].position;
    const SDL_FPoint& pc = vertices_[c].position;
    if ((pa.x - pc.x) * (pa.y - pc.y) > 0)
        indices_.insert(indices_.end(), {b, c, d, b, d, a});
    else
        indices_.insert(indices_.end(), {a, b, c, a, c, d});
}

// An upright rectangle with one colour as one copy, the same one SDL makes of such a quad, but from a
// copy already at the drawn size when the size differs; nothing where it cannot show.
bool GeometryBatch::CopyUpright(const int (&q)[4], SDL_Texture* texture, const Texture2D& source) {
    if (asMasks_) return false;  // the sized copies hold the colours, not the masks' cut-out
    const SDL_Vertex* corner[4] = {&vertices_[q[0]], &vertices_[q[1]], &vertices_[q[2]], &vertices_[q[3]]};
    const std::optional<UprightCopy> plan = PlanUpright(corner, source);
    if (!plan) return false;
    const SDL_Rect &src = plan->src, &dst = plan->dst;
    if (!plan->shows || !SDL_HasIntersection(&dst, &clip_)) return true;  // nothing shows
    const int flip = plan->flip;
    SubmitIndices();  // what came before stays below
    const SDL_Color color = plan->color;
    // One colour (a fade's square stretched over the screen): a blended fill, which SDL computes as its
    // modulating copy does (texel * tint / 255, then premultiplied), without reading a texel per pixel.
    // Untinted partly transparent texels would take SDL's plain blend, which rounds differently.
    Color32 texel;
    if (Graphics::TextureUniform(&source, texel) && (!White(color) || texel.a == 255)) {
        const SDL_Color fill{
            static_cast<Uint8>(texel.r * color.r / 255), static_cast<Uint8>(texel.g * color.g / 255),
            static_cast<Uint8>(texel.b * color.b / 255), static_cast<Uint8>(texel.a * color.a / 255)};
        // On the headless image, the same fill four pixels at a time rather than SDL's pixel by pixel.
        if (SDL_Surface* screen = onScreen_ ? Graphics::screenSurface() : nullptr) {
            const SDL_Rect whole{0, 0, screen->w, screen->h};
            SDL_Rect inClip{}, shown{};
            if (SDL_IntersectRect(&dst, &clip_, &inClip) && SDL_IntersectRect(&inClip, &whole, &shown))
                SurfaceBlend::BlendFill(screen, shown, fill);
            return true;
        }
        // Over a large part of the screen, four pixels at a time on the CPU with SDL's steps.
        if (TransformedCopy::BlendFill(fill, dst, clip_)) return true;
        SDL_Renderer* renderer = Graphics::renderer();
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(renderer, fill.r, fill.g, fill.b, fill.a);
        SDL_RenderFillRect(renderer, &dst);
        return true;
    }
    // Upright at its own size; a large blended one with a tint that changes (a fading flash) is blended the
    // way SDL would, on the CPU, rather than through SDL's generic per-pixel blitter.
    auto copy = [this](SDL_Texture* t, const SDL_Rect* from, const SDL_Rect& to, SDL_Color tint,
                       bool opaque) {
        const SDL_Rect whole{0, 0, to.w, to.h};
        if (!(opaque && tint.a == 255) &&
            TransformedCopy::BlendTinted(t, from ? *from : whole, to, tint, clip_))
            return;
        CopyTinted(t, from, to, tint, opaque, SDL_FLIP_NONE);
    };
    if (flip == SDL_FLIP_NONE && src.w == dst.w && src.h == dst.h) {
        copy(texture, &src, dst, color, Graphics::TextureOpaque(&source));
        return true;
    }
    // Off the screen (layers that start transparent) only opaque ones: SDL's same-size blending rounds
    // a little differently from its scaled one, which the layers' alpha would carry further.
    const SizedCopy sized =
        Sized(source, src, dst.w, dst.h, static_cast<SDL_RendererFlip>(flip), !onScreen_, color);
    if (sized.texture) {
        copy(sized.texture, nullptr, dst, LeftToTint(sized, color), sized.opaque);
        return true;
    }
    // Larger than the clip (a wall wider than the screen) with no whole copy (yet, or no room for one):
    // the part that shows, while it holds still, rather than SDL's scaled copy through a temporary
    // surface of the whole size.
    SDL_Rect shown{};
    SDL_IntersectRect(&dst, &clip_, &shown);
    if (shown.w < dst.w || shown.h < dst.h) {
        const SDL_Rect part{shown.x - dst.x, shown.y - dst.y, shown.w, shown.h};
        const SizedCopy held =
            Sized(source, src, dst.w, dst.h, static_cast<SDL_RendererFlip>(flip), !onScreen_, color, &part);
        if (held.texture) {
            copy(held.texture, nullptr, shown, LeftToTint(held, color), held.opaque);
            return true;
        }
    }
    // Past the target's edge SDL would scale the whole picture first: only the part that shows, the same
    // texels.
    TransformedCopy scaled;
    if (flip == SDL_FLIP_NONE && scaled.PlanScaled(texture, src, dst, clip_) && scaled.Draw(color))
        return true;
    CopyTinted(texture, &src, dst, color, false, static_cast<SDL_RendererFlip>(flip));
    return true;
}

// A rectangle at any angle whose texture runs along its edges, drawn with SDL's rotating copy.
bool GeometryBatch::CopyTurned(const int (&q)[4], SDL_Texture* texture, const Texture2D& source) {
    const SDL_Vertex &a = vertices_[q[0]], &b = vertices_[q[1]], &c = vertices_[q[2]], &d = vertices_[q[3]];
    if (!SameColor(a.color, b.color) || !SameColor(a.color, c.color) || !SameColor(a.color, d.color))
        return false;
    auto sub = [](SDL_FPoint p, SDL_FPoint o) { return SDL_FPoint{p.x - o.x, p.y - o.y}; };
    // A frame with x to the right and y downwards on screen: from d along d-c and d-a, or mirrored.
    const float cross = sub(c.position, d.position).x * sub(a.position, d.position).y -
                        sub(c.position, d.position).y * sub(a.position, d.position).x;
    const SDL_Vertex& o = cross > 0 ? d : c;
    const SDL_Vertex& x = cross > 0 ? c : d;
    const SDL_Vertex& y = cross > 0 ? a : b;
    const SDL_Vertex& far = cross > 0 ? b : a;
    const SDL_FPoint ex = sub(x.position, o.position), ey = sub(y.position, o.position);
    const float w = std::hypot(ex.x, ex.y), h = std::hypot(ey.x, ey.y);
    if (!(w >= 1 && h >= 1 && w < 65536 && h < 65536)) return false;  // also refuses NaN
    const SDL_FPoint opposite{o.position.x + ex.x + ey.x, o.position.y + ex.y + ey.y};
    if (std::fabs(ex.x * ey.x + ex.y * ey.y) > 1e-3f * w * h ||
        std::hypot(opposite.x - far.position.x, opposite.y - far.position.y) > 0.05f)
        return false;  // not a rectangle (skewed by a turned parent with uneven scale)
    if (std::fabs(y.tex_coord.x - o.tex_coord.x) > 1e-6f || std::fabs(x.tex_coord.y - o.tex_coord.y) > 1e-6f)
        return false;  // the texture is turned against the rectangle
    const float tw = static_cast<float>(source.width()), th = static_cast<float>(source.height());
    const float u0 = o.tex_coord.x, u1 = x.tex_coord.x, v0 = o.tex_coord.y, v1 = y.tex_coord.y;
    SDL_Rect src{static_cast<int>(std::min(u0, u1) * tw), static_cast<int>(std::min(v0, v1) * th),
                 static_cast<int>(std::lround(std::fabs(u1 - u0) * tw)),
                 static_cast<int>(std::lround(std::fabs(v1 - v0) * th))};
    if (src.w < 1 || src.h < 1) return false;
    const int flip = (u1 < u0 ? SDL_FLIP_HORIZONTAL : 0) | (v1 < v0 ? SDL_FLIP_VERTICAL : 0);
    const SDL_FRect dst{o.position.x + (ex.x + ey.x - w) / 2, o.position.y + (ex.y + ey.y - h) / 2, w, h};
    const double angle = std::atan2(ex.y, ex.x) * 180.0 / Mathf::PI;  // clockwise on screen, as SDL turns
    SubmitIndices();                                                  // what came before stays below
    // SDL scales the texture rectangle to the whole pixels of the size first, then turns that; a copy
    // already at that size spares it the step.
    const SizedCopy sized = asMasks_ ? SizedCopy{}
                                     : Sized(source, src, static_cast<int>(w), static_cast<int>(h),
                                             SDL_FLIP_NONE, false, a.color);
    SDL_Texture* from = sized.texture ? sized.texture : texture;
    const SDL_Color tint = sized.texture ? LeftToTint(sized, a.color) : a.color;
    // A picture that holds still is turned once and kept (its tint applies at each drawing).
    TurnedPicture picture{
        &source,    asMasks_, sized.texture != nullptr, src, static_cast<int>(w), static_cast<int>(h),
        0xffffffffu};
    if (sized.texture)
        picture.baked = (uint32_t{sized.baked.r} << 24) | (uint32_t{sized.baked.g} << 16) |
                        (uint32_t{sized.baked.b} << 8) | sized.baked.a;
    if (RotatedCopies::Draw(picture, from, sized.texture ? nullptr : &src, dst, angle,
                            static_cast<SDL_RendererFlip>(flip), tint, clip_))
        return true;
    // On the headless image, an untinted sized copy turned straight onto it, as SDL turns and blends it
    // but without its turned surface made and freed for every drawing.
    if (sized.texture && White(tint) && onScreen_ && TurnDirect(sized.texture, dst, angle, flip)) return true;
    // While it grows or turns: only the pixels inside the clip, as SDL would turn them.
    TransformedCopy turned;
    if (turned.PlanTurned(from, sized.texture ? nullptr : &src, dst, angle,
                          static_cast<SDL_RendererFlip>(flip), clip_) &&
        turned.Draw(tint))
        return true;
    SDL_SetTextureColorMod(from, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(from, tint.a);
    SDL_RenderCopyExF(Graphics::renderer(), from, sized.texture ? nullptr : &src, &dst, angle, nullptr,
                      static_cast<SDL_RendererFlip>(flip));
    SDL_SetTextureColorMod(from, 255, 255, 255);
    SDL_SetTextureAlphaMod(from, 255);
    return true;
}

bool GeometryBatch::TurnDirect(SDL_Texture* texture, const SDL_FRect& dst, double angle, int flip) {
    SDL_Surface* screen = Graphics::screenSurface();
    if (!screen) return false;
    SDL_Rect viewport{}, clip{};
    SDL_RenderGetViewport(Graphics::renderer(), &viewport);
    const SDL_Rect whole{0, 0, screen->w, screen->h};
    if (viewport.x != 0 || viewport.y != 0 || !SDL_IntersectRect(&clip_, &whole, &clip)) return false;
    int w = 0, h = 0;
    void* texels = nullptr;
    int pitch = 0;
    if (SDL_QueryTexture(texture, nullptr, nullptr, &w, &h) != 0 ||
        SDL_LockTexture(texture, nullptr, &texels, &pitch) != 0)
        return false;
    const bool drawn = SurfaceBlend::TurnedBlend(screen, static_cast<const uint32_t*>(texels), pitch / 4, w,
                                                 h, dst, angle, static_cast<SDL_RendererFlip>(flip), clip);
    SDL_UnlockTexture(texture);
    return drawn;
}

void GeometryBatch::SubmitIndices() {
    if (!indices_.empty())
        SDL_RenderGeometry(Graphics::renderer(), texture_, vertices_.data(),
                           static_cast<int>(vertices_.size()), indices_.data(),
                           static_cast<int>(indices_.size()));
    indices_.clear();
}

void GeometryBatch::Flush() {
    SubmitIndices();
    vertices_.clear();
}

}  // namespace Engine
