#include "Engine/Render/MaskedDraw.h"

#include <algorithm>
#include <cmath>

#include "Engine/Core/Log.h"
#include "Engine/Render/Graphics.h"
#include "Engine/Render/SpriteGeometry.h"

namespace Engine {
namespace {
SDL_Renderer* R() {
    return Graphics::renderer();
}

// The CPU combination's buffers: resizing within their capacity keeps their memory.
struct Buffers {
    std::vector<uint32_t> mask, layer, screen;
};
Buffers& Kept() {
    static Buffers b;
    return b;
}

// The current target's pixels in the drawing format, one 32-bit ARGB value a pixel. A buffer that must grow
// takes the exact size, and lets the old one go first: resize would double it, and hold both for a moment.
bool ReadArgb(const SDL_Rect& rect, std::vector<uint32_t>& out) {
    const size_t pixels = static_cast<size_t>(rect.w) * rect.h;
    if (out.capacity() < pixels) {
        std::vector<uint32_t>().swap(out);
        out.reserve(pixels);
    }
    out.resize(pixels);
    if (SDL_RenderReadPixels(R(), &rect, SDL_PIXELFORMAT_ARGB8888, out.data(), rect.w * 4) == 0) return true;
    Debug::LogError(Str("masks: cannot read pixels back: ", SDL_GetError()));
    return false;
}

// Multiplies the target's colour and alpha by the source's alpha and adds nothing of the source:
// where the mask's alpha is 0 the layer is wiped, where it is full the layer stays.
SDL_BlendMode KeepInside() {
    return SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ZERO, SDL_BLENDFACTOR_SRC_ALPHA, SDL_BLENDOPERATION_ADD,
                                      SDL_BLENDFACTOR_ZERO, SDL_BLENDFACTOR_SRC_ALPHA,
                                      SDL_BLENDOPERATION_ADD);
}
SDL_BlendMode KeepOutside() {
    return SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ZERO, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA,
                                      SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ZERO,
                                      SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
}
// A layer drawn onto a transparent target holds colours already multiplied by their alpha.
SDL_BlendMode Premultiplied() {
    return SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA,
                                      SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ONE,
                                      SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
}

// A premultiplied layer pixel over a target pixel, channel by channel.
uint32_t Over(uint32_t layer, uint32_t below) {
    // Most of a layer is empty or opaque: the sums below give `below` or `layer` there.
    if (layer == 0) return below;
    if ((layer >> 24) == 255) return layer;
    // Half-transparent red 0x80800000 over opaque blue 0xFF0000FF: keep is 127, blue becomes (255
    // * 127 + 127) / 255 = 127, red stays 128 and alpha is 128 + 127 = 255, giving 0xFF80007F.
    const uint32_t keep = 255 - (layer >> 24);
    uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        uint32_t v = ((layer >> shift) & 255) + (((below >> shift) & 255) * keep + 127) / 255;
        out |= std::min<uint32_t>(v, 255) << shift;
    }
    return out;
}
}  // namespace

MaskedDraw::MaskedDraw(GeometryBatch& batch, SDL_Texture* target, int width, int height, SDL_Rect viewport,
                       const Affine2D& toPixels, const std::vector<DrawItem>& masks,
                       const std::vector<int>& visibleMasks)
    : batch_(batch),
      target_(target),
      width_(width),
      height_(height),
      viewport_(viewport),
      toPixels_(toPixels),
      masks_(masks),
      visibleMasks_(visibleMasks),
      mask_(Kept().mask),
      layer_(Kept().layer),
      screen_(Kept().screen) {}

void MaskedDraw::UseTarget(SDL_Texture* target, const SDL_Rect& clip) {
    Graphics::UseTarget(target);
    SDL_RenderSetClipRect(R(), &clip);
}

void MaskedDraw::Draw(const std::vector<DrawItem>& items, const int* run, size_t count, bool inside) {
    if (visibleMasks_.empty()) {
        // No mask: nothing is inside one, everything outside.
        if (!inside) batch_.Draw(items, run, count, toPixels_, false);
        return;
    }
    if (Graphics::customBlendModes())
        OnGpu(items, run, count, inside);
    else
        OnCpu(items, run, count, inside);
    // Both paths switch targets and clips and may return early, so the camera's target is restored
    // here for the runs that follow.
    UseTarget(target_, viewport_);
}

void MaskedDraw::DrawMasks(const SDL_Rect& area) {
    Graphics::Fill(area.x, area.y, area.w, area.h, Color::clear());
    batch_.Draw(masks_, visibleMasks_.data(), visibleMasks_.size(), toPixels_, true);
}

void MaskedDraw::OnGpu(const std::vector<DrawItem>& items, const int* run, size_t count, bool inside) {
    SDL_Texture* layer = Graphics::WorkTarget(0, width_, height_);
    SDL_Texture* masks = Graphics::WorkTarget(1, width_, height_);
    if (!layer || !masks) return;
    if (!masksDrawn_) {
        UseTarget(masks, viewport_);
        DrawMasks(viewport_);
        masksDrawn_ = true;
    }
    UseTarget(layer, viewport_);
    Graphics::Fill(viewport_.x, viewport_.y, viewport_.w, viewport_.h, Color::clear());
    batch_.Draw(items, run, count, toPixels_, false);
    SDL_SetTextureBlendMode(masks, inside ? KeepInside() : KeepOutside());
    SDL_RenderCopy(R(), masks, &viewport_, &viewport_);
    UseTarget(target_, viewport_);
    SDL_SetTextureBlendMode(layer, Premultiplied());
    SDL_RenderCopy(R(), layer, &viewport_, &viewport_);
}

void MaskedDraw::OnCpu(const std::vector<DrawItem>& items, const int* run, size_t count, bool inside) {
    if (!masksDrawn_) {
        // Set before the work, so a failure isn't retried for every run. The region is then left
        // empty: inside runs draw nothing, and outside runs get the whole viewport as one strip.
        masksDrawn_ = true;
        region_ = MaskRegion();
        SDL_Texture* masks = region_.w > 0 ? Graphics::WorkTarget(1, width_, height_) : nullptr;
        if (masks) {
            UseTarget(masks, region_);
            DrawMasks(region_);
        }
        if (!masks || !ReadArgb(region_, mask_)) region_ = {};
    }
    if (!inside) {
        // Outside the box no mask covers anything: the run as it is, clipped to each strip around it.
        for (const SDL_Rect& strip : StripsAroundRegion()) {
            UseTarget(target_, strip);
            batch_.Draw(items, run, count, toPixels_, false);
        }
    }
    if (region_.w < 1 || region_.h < 1) return;
    SDL_Texture* layer = Graphics::WorkTarget(0, width_, height_);
    SDL_Texture* stream = Graphics::WorkStream(region_.w, region_.h);
    if (!layer || !stream) return;
    UseTarget(layer, region_);
    Graphics::Fill(region_.x, region_.y, region_.w, region_.h, Color::clear());
    batch_.Draw(items, run, count, toPixels_, false);
    if (!ReadArgb(region_, layer_)) return;
    UseTarget(target_, region_);
    if (!ReadArgb(region_, screen_)) return;
    // A pixel counts as covered from alpha 128 up; comparing that with `inside` picks the covered
    // pixels in one mode and the uncovered ones in the other.
    for (size_t i = 0; i < screen_.size(); ++i)
        if (((mask_[i] >> 24) >= 128) == inside) screen_[i] = Over(layer_[i], screen_[i]);
    const SDL_Rect source{0, 0, region_.w, region_.h};
    SDL_UpdateTexture(stream, &source, screen_.data(), region_.w * 4);
    SDL_RenderCopy(R(), stream, &source, &region_);
}

SDL_Rect MaskedDraw::MaskRegion() const {
    Bounds2D px;
    for (int i : visibleMasks_)
        for (const DrawVertex& v : masks_[i].vertices)
            px.Add(toPixels_.Apply(v.position));
    if (px.empty() || !std::isfinite(px.min.x + px.min.y + px.max.x + px.max.y)) return {};
    // Rounding outward keeps partly covered edge pixels: 10.3 to 20.2 becomes 10 to 21, 11 pixels
    // wide. The clamp keeps huge coordinates within what an int can hold.
    auto whole = [](float v) { return static_cast<int>(std::clamp(v, -1e7f, 1e7f)); };
    const int x0 = whole(std::floor(px.min.x)), y0 = whole(std::floor(px.min.y));
    const int x1 = whole(std::ceil(px.max.x)), y1 = whole(std::ceil(px.max.y));
    SDL_Rect box{x0, y0, x1 - x0, y1 - y0}, out{};
    return SDL_IntersectRect(&box, &viewport_, &out) ? out : SDL_Rect{};
}

std::vector<SDL_Rect> MaskedDraw::StripsAroundRegion() const {
    const SDL_Rect& v = viewport_;
    const SDL_Rect& m = region_;
    if (m.w < 1 || m.h < 1) return {v};
    // The strips and the region tile the viewport without overlap, so no pixel is blended twice.
    // Viewport 100 x 80 at the origin, region 30 x 40 at (20, 10): above is 100 x 10, below 100 x
    // 30, left 20 x 40 and right 50 x 40.
    std::vector<SDL_Rect> strips = {
        {v.x, v.y, v.w, m.y - v.y},                      // above
        {v.x, m.y + m.h, v.w, v.y + v.h - (m.y + m.h)},  // below
        {v.x, m.y, m.x - v.x, m.h},                      // left
        {m.x + m.w, m.y, v.x + v.w - (m.x + m.w), m.h},  // right
    };
    std::erase_if(strips, [](const SDL_Rect& r) { return r.w < 1 || r.h < 1; });
    return strips;
}

}  // namespace Engine
