#include "Engine/Render/TransformedCopy.h"

#include <algorithm>
#include <cmath>
#include <vector>
#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include "Engine/Core/Log.h"
#include "Engine/Render/Graphics.h"
#include "Engine/Render/SurfaceBlend.h"

// The turning walk below repeats SDL's double arithmetic step for step; a fused multiply-add would round
// differently. Baseline x86-64 and WebAssembly have none, and nothing here asks the compiler for one.

namespace Engine {
namespace {
constexpr int kMaxSide = 16384;

// Below this many pixels, reading the target back costs more than SDL's own modulating blend.
constexpr int kMinBlendPixels = 128 * 128;

// The kept streaming texture the copies are drawn through.
struct Scratch {
    SDL_Texture* texture = nullptr;
    int width = 0, height = 0;
    uint64_t generation = 0;
};

Scratch& Kept() {
    static Scratch s;
    return s;
}

// Texel `i` of `count` starting at `from`, scaled to `to`: SDL's nearest steps in 16.16 fixed point,
// starting half a step in.
inline int Step(int from, int count, int to, int i) {
    const uint64_t step = (static_cast<uint64_t>(count) << 16) / static_cast<uint64_t>(to);
    return from + static_cast<int>((step / 2 + step * static_cast<uint64_t>(i)) >> 16);
}

// The current target's size in pixels, with its viewport at the corner and no render scaling; false when
// SDL would place copies otherwise.
bool TargetBounds(SDL_Rect& bounds) {
    SDL_Renderer* r = Graphics::renderer();
    if (!r || !Graphics::software()) return false;
    float sx = 1, sy = 1;
    SDL_RenderGetScale(r, &sx, &sy);
    SDL_Rect viewport{};
    SDL_RenderGetViewport(r, &viewport);
    if (sx != 1.0f || sy != 1.0f || viewport.x != 0 || viewport.y != 0) return false;
    int w = 0, h = 0;
    if (SDL_Texture* target = SDL_GetRenderTarget(r))
        SDL_QueryTexture(target, nullptr, nullptr, &w, &h);
    else
        SDL_GetRendererOutputSize(r, &w, &h);
    bounds = {0, 0, w, h};
    return w > 0 && h > 0;
}

// Where `box` shows: inside the clip and the target.
SDL_Rect Shown(const SDL_Rect& box, const SDL_Rect& clip, const SDL_Rect& bounds) {
    SDL_Rect inClip{}, out{};
    if (!SDL_IntersectRect(&clip, &bounds, &inClip) || !SDL_IntersectRect(&box, &inClip, &out)) return {};
    return out;
}

// Locks a streaming texture for reading while it lives.
class Locked {
public:
    explicit Locked(SDL_Texture* t) : texture_(t) {
        void* pixels = nullptr;
        if (SDL_LockTexture(t, nullptr, &pixels, &pitch_) == 0) {
            texels = static_cast<const uint32_t*>(pixels);
            pitch_ /= 4;
        }
    }
    ~Locked() {
        if (texels) SDL_UnlockTexture(texture_);
    }
    Locked(const Locked&) = delete;
    Locked& operator=(const Locked&) = delete;
    const uint32_t* texels = nullptr;
    int pitch() const { return pitch_; }

private:
    SDL_Texture* texture_;
    int pitch_ = 0;
};
}  // namespace

bool TransformedCopy::Source(SDL_Texture* from) {
    Uint32 format = 0;
    int access = 0;
    SDL_BlendMode mode = SDL_BLENDMODE_NONE;
    SDL_ScaleMode scale = SDL_ScaleModeLinear;
    if (!from || SDL_QueryTexture(from, &format, &access, &texWidth_, &texHeight_) != 0 ||
        format != SDL_PIXELFORMAT_ARGB8888 || access != SDL_TEXTUREACCESS_STREAMING ||
        SDL_GetTextureBlendMode(from, &mode) != 0 || mode != SDL_BLENDMODE_BLEND ||
        SDL_GetTextureScaleMode(from, &scale) != 0 || scale != SDL_ScaleModeNearest)
        return false;
    from_ = from;
    return true;
}

bool TransformedCopy::PlanTurned(SDL_Texture* from, const SDL_Rect* src, const SDL_FRect& dst, double angle,
                                 SDL_RendererFlip flip, const SDL_Rect& clip) {
    at_ = {};
    turned_ = true;
    // SDL copies these without turning, or by its quarter-turn path.
    if (flip == SDL_FLIP_NONE && static_cast<int>(angle / 360) == angle / 360) return false;
    if (!std::isfinite(angle) || static_cast<int>(angle / 90) == angle / 90) return false;
    SDL_Rect bounds{};
    if (!TargetBounds(bounds) || !Source(from)) return false;
    src_ = {0, 0, texWidth_, texHeight_};
    if (src && !SDL_IntersectRect(src, &src_, &src_)) return false;
    if (!(dst.x > -1e7f && dst.x < 1e7f && dst.y > -1e7f && dst.y < 1e7f && dst.w >= 1 && dst.h >= 1 &&
          dst.w <= kMaxSide && dst.h <= kMaxSide))
        return false;
    // As SDL queues it: the rectangle cut to whole pixels, the centre of the unrounded one.
    const SDL_Rect whole{static_cast<int>(dst.x), static_cast<int>(dst.y), static_cast<int>(dst.w),
                         static_cast<int>(dst.h)};
    const float centerX = dst.w / 2.0f, centerY = dst.h / 2.0f;
    w_ = whole.w;
    h_ = whole.h;
    centerX_ = centerX;
    centerY_ = centerY;
    // SDL's box of the turned rectangle, through the pixel centres of its corners.
    const double radians = angle * (M_PI / 180.0);
    const double sine = std::sin(radians), cosine = std::cos(radians);
    double xs[4], ys[4];
    const double corners[4][2] = {{0.5, 0.5}, {w_ - 0.5, 0.5}, {0.5, h_ - 0.5}, {w_ - 0.5, h_ - 0.5}};
    for (int i = 0; i < 4; ++i) {
        const double sx = corners[i][0] - centerX_, sy = corners[i][1] - centerY_;
        xs[i] = cosine * sx - sine * sy;
        ys[i] = sine * sx + cosine * sy;
        xs[i] += centerX_;
        ys[i] += centerY_;
    }
    const int minX =
        static_cast<int>(std::floor(std::fmin(std::fmin(xs[0], xs[1]), std::fmin(xs[2], xs[3]))));
    const int maxX = static_cast<int>(std::ceil(std::fmax(std::fmax(xs[0], xs[1]), std::fmax(xs[2], xs[3]))));
    const int minY =
        static_cast<int>(std::floor(std::fmin(std::fmin(ys[0], ys[1]), std::fmin(ys[2], ys[3]))));
    const int maxY = static_cast<int>(std::ceil(std::fmax(std::fmax(ys[0], ys[1]), std::fmax(ys[2], ys[3]))));
    rectX_ = minX;
    rectY_ = minY;
    // Its turns are clockwise: the sine's sign is reversed.
    isin_ = static_cast<int>(-sine * 65536.0);
    icos_ = static_cast<int>(cosine * 65536.0);
    cx_ = static_cast<int>(centerX_ * 65536.0);
    cy_ = static_cast<int>(centerY_ * 65536.0);
    flipX_ = (flip & SDL_FLIP_HORIZONTAL) != 0;
    flipY_ = (flip & SDL_FLIP_VERTICAL) != 0;
    box_ = {whole.x + minX, whole.y + minY, maxX - minX, maxY - minY};
    at_ = Shown(box_, clip, bounds);
    return true;
}

bool TransformedCopy::PlanScaled(SDL_Texture* from, const SDL_Rect& src, const SDL_Rect& dst,
                                 const SDL_Rect& clip) {
    at_ = {};
    turned_ = false;
    SDL_Rect bounds{};
    if (!TargetBounds(bounds) || !Source(from)) return false;
    src_ = {0, 0, texWidth_, texHeight_};
    if (!SDL_IntersectRect(&src, &src_, &src_)) return false;
    if (dst.w < 1 || dst.h < 1 || dst.w > kMaxSide || dst.h > kMaxSide || !SDL_HasIntersection(&dst, &bounds))
        return false;
    // Same size: a plain blit; inside the target: SDL scales only what the clip lets through.
    if (src_.w == dst.w && src_.h == dst.h) return false;
    if (dst.x >= 0 && dst.y >= 0 && dst.x + dst.w <= bounds.w && dst.y + dst.h <= bounds.h) return false;
    dst_ = dst;
    w_ = dst.w;
    h_ = dst.h;
    at_ = Shown(dst, clip, bounds);
    return true;
}

void TransformedCopy::Write(uint32_t* out, int pitch) const {
    if (at_.w < 1 || at_.h < 1) return;
    const Locked source(from_);
    if (!source.texels) {
        for (int y = 0; y < at_.h; ++y)
            std::fill(out + static_cast<size_t>(y) * pitch, out + static_cast<size_t>(y) * pitch + at_.w, 0u);
        return;
    }
    const uint32_t* texels = source.texels;
    const size_t texPitch = static_cast<size_t>(source.pitch());
    if (!turned_) {
        static thread_local std::vector<int> columns;
        columns.resize(static_cast<size_t>(at_.w));
        for (int x = 0; x < at_.w; ++x)
            columns[x] = Step(src_.x, src_.w, w_, at_.x - dst_.x + x);
        for (int y = 0; y < at_.h; ++y) {
            const uint32_t* line =
                texels + static_cast<size_t>(Step(src_.y, src_.h, h_, at_.y - dst_.y + y)) * texPitch;
            uint32_t* row = out + static_cast<size_t>(y) * pitch;
            for (int x = 0; x < at_.w; ++x)
                row[x] = line[columns[x]];
        }
        return;
    }
    // SDL's walk: per row of its turned surface a start in 16.16 fixed point, then whole steps of the
    // turned unit vectors; texels outside the scaled picture stay clear.
    static thread_local std::vector<int> columns, rows;
    columns.resize(static_cast<size_t>(w_));
    rows.resize(static_cast<size_t>(h_));
    for (int i = 0; i < w_; ++i)
        columns[i] = Step(src_.x, src_.w, w_, i);
    for (int i = 0; i < h_; ++i)
        rows[i] = Step(src_.y, src_.h, h_, i);
    constexpr int kHalf = 1 << 15;
    const int firstColumn = at_.x - box_.x;
    for (int y = 0; y < at_.h; ++y) {
        const int surfaceY = at_.y - box_.y + y;
        const double srcX = (rectX_ + 0 + 0.5 - centerX_);
        const double srcY = (rectY_ + surfaceY + 0.5 - centerY_);
        int sdx = static_cast<int>((icos_ * srcX - isin_ * srcY) + cx_ - kHalf);
        int sdy = static_cast<int>((isin_ * srcX + icos_ * srcY) + cy_ - kHalf);
        sdx += icos_ * firstColumn;
        sdy += isin_ * firstColumn;
        uint32_t* row = out + static_cast<size_t>(y) * pitch;
        for (int x = 0; x < at_.w; ++x, sdx += icos_, sdy += isin_) {
            int dx = sdx >> 16, dy = sdy >> 16;
            if (static_cast<unsigned>(dx) < static_cast<unsigned>(w_) &&
                static_cast<unsigned>(dy) < static_cast<unsigned>(h_)) {
                if (flipX_) dx = w_ - 1 - dx;
                if (flipY_) dy = h_ - 1 - dy;
                row[x] = texels[static_cast<size_t>(rows[dy]) * texPitch + static_cast<size_t>(columns[dx])];
            } else {
                row[x] = 0;
            }
        }
    }
}

namespace {
// SDL's generic blitter for a tinted blend, `count` texels over the target's pixels: each channel times its
// modulation / 255, the colours times the alpha / 255 unless it is opaque (times 255 / 255 changes nothing,
// so it is done for every texel), then over the target with (255 - alpha) / 255, each step rounded down.
// x / 255 is (x + 1 + (x >> 8)) >> 8 for every product of two channels, so 16-bit lanes do it exactly.
void BlendRow(const uint32_t* in, uint32_t* row, int count, SDL_Color tint) {
    int x = 0;
#ifdef __SSE2__
    const __m128i zero = _mm_setzero_si128(), one = _mm_set1_epi16(1), full = _mm_set1_epi16(255);
    // Lanes in memory order: blue, green, red, alpha, for two pixels.
    const __m128i mod = _mm_setr_epi16(tint.b, tint.g, tint.r, tint.a, tint.b, tint.g, tint.r, tint.a);
    const __m128i colours = _mm_setr_epi16(-1, -1, -1, 0, -1, -1, -1, 0);
    const __m128i alphaFull = _mm_setr_epi16(0, 0, 0, 255, 0, 0, 0, 255);
    auto div255 = [one](__m128i v) {
        return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(v, one), _mm_srli_epi16(v, 8)), 8);
    };
    auto blend = [&](__m128i s, __m128i d) {
        s = div255(_mm_mullo_epi16(s, mod));
        const __m128i a = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s, 0xff), 0xff);
        s = div255(_mm_mullo_epi16(s, _mm_or_si128(_mm_and_si128(a, colours), alphaFull)));
        return _mm_add_epi16(s, div255(_mm_mullo_epi16(_mm_sub_epi16(full, a), d)));
    };
    for (; x + 4 <= count; x += 4) {
        const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + x));
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + x));
        const __m128i lo = blend(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero));
        const __m128i hi = blend(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(row + x), _mm_packus_epi16(lo, hi));
    }
#endif
    const uint32_t mr = tint.r, mg = tint.g, mb = tint.b, ma = tint.a;
    for (; x < count; ++x) {
        const uint32_t s = in[x], d = row[x];
        uint32_t sr = ((s >> 16) & 0xff) * mr / 255, sg = ((s >> 8) & 0xff) * mg / 255,
                 sb = (s & 0xff) * mb / 255, sa = (s >> 24) * ma / 255;
        if (sa < 255) {
            sr = sr * sa / 255;
            sg = sg * sa / 255;
            sb = sb * sa / 255;
        }
        const uint32_t keep = 255 - sa;
        const uint32_t dr = sr + keep * ((d >> 16) & 0xff) / 255, dg = sg + keep * ((d >> 8) & 0xff) / 255,
                       db = sb + keep * (d & 0xff) / 255, da = sa + keep * (d >> 24) / 255;
        row[x] = (da << 24) | (dr << 16) | (dg << 8) | db;
    }
}

// The kept streaming texture, at least w x h; null (said once) when it cannot be made.
SDL_Texture* ScratchFor(int width, int height) {
    SDL_Renderer* r = Graphics::renderer();
    Scratch& s = Kept();
    if (s.generation != Graphics::generation()) s = {nullptr, 0, 0, Graphics::generation()};
    if (!s.texture || s.width < width || s.height < height) {
        if (s.texture) SDL_DestroyTexture(s.texture);
        const int w = std::max(width, s.width), h = std::max(height, s.height);
        s.texture = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, w, h);
        s.width = s.texture ? w : 0;
        s.height = s.texture ? h : 0;
        if (!s.texture)
            Debug::WarnOnce("transformed copy|scratch",
                            Str("cannot make a ", w, "x", h, " texture for scaled and turned copies: ",
                                SDL_GetError(), "; SDL draws them"));
    }
    return s.texture;
}
}  // namespace

bool TransformedCopy::Draw(SDL_Color tint) const {
    if (at_.w < 1 || at_.h < 1) return true;  // nothing shows
    SDL_Renderer* r = Graphics::renderer();
    SDL_Texture* scratch = ScratchFor(at_.w, at_.h);
    if (!scratch) return false;
    const SDL_Rect part{0, 0, at_.w, at_.h};
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(scratch, &part, &pixels, &pitch) != 0) return false;
    Write(static_cast<uint32_t*>(pixels), pitch / 4);
    SDL_UnlockTexture(scratch);
    SDL_SetTextureBlendMode(scratch, SDL_BLENDMODE_BLEND);
    SDL_SetTextureColorMod(scratch, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(scratch, tint.a);
    SDL_RenderCopy(r, scratch, &part, &at_);
    return true;
}

namespace {
// The target's pixels at `at` read back into the kept texture, changed there by `blend(pixels, pitch)`
// (false when it could not), then copied back unblended. False, with nothing drawn, when any step fails.
template <typename Blend>
bool BlendOnTarget(const SDL_Rect& at, Blend blend) {
    SDL_Renderer* r = Graphics::renderer();
    SDL_Texture* scratch = ScratchFor(at.w, at.h);
    if (!scratch) return false;
    const SDL_Rect part{0, 0, at.w, at.h};
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(scratch, &part, &pixels, &pitch) != 0) return false;
    const bool ok = SDL_RenderReadPixels(r, &at, SDL_PIXELFORMAT_ARGB8888, pixels, pitch) == 0 &&
                    blend(static_cast<uint8_t*>(pixels), pitch);
    SDL_UnlockTexture(scratch);
    if (!ok) return false;  // nothing drawn yet: SDL draws it
    SDL_SetTextureBlendMode(scratch, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(scratch, 255, 255, 255);
    SDL_SetTextureAlphaMod(scratch, 255);
    SDL_RenderCopy(r, scratch, &part, &at);
    return true;
}
}  // namespace

bool TransformedCopy::BlendTinted(SDL_Texture* from, const SDL_Rect& src, const SDL_Rect& dst, SDL_Color tint,
                                  const SDL_Rect& clip) {
    // Untinted, SDL blends with another blitter that rounds differently.
    if (tint.r == 255 && tint.g == 255 && tint.b == 255 && tint.a == 255) return false;
    SDL_Rect bounds{};
    TransformedCopy source;
    if (!TargetBounds(bounds) || !source.Source(from)) return false;
    if (src.w != dst.w || src.h != dst.h || src.x < 0 || src.y < 0 || src.x + src.w > source.texWidth_ ||
        src.y + src.h > source.texHeight_)
        return false;
    const SDL_Rect at = Shown(dst, clip, bounds);
    if (at.w < 1 || at.h < 1) return true;  // nothing shows
    if (at.w * at.h < kMinBlendPixels) return false;
    const Locked texels(from);
    if (!texels.texels) return false;
    return BlendOnTarget(at, [&](uint8_t* pixels, int pitch) {
        for (int y = 0; y < at.h; ++y) {
            const uint32_t* in = texels.texels +
                                 static_cast<size_t>(src.y + at.y - dst.y + y) * texels.pitch() +
                                 (src.x + at.x - dst.x);
            BlendRow(in, reinterpret_cast<uint32_t*>(pixels + static_cast<size_t>(y) * pitch), at.w, tint);
        }
        return true;
    });
}

bool TransformedCopy::BlendFill(SDL_Color color, const SDL_Rect& dst, const SDL_Rect& clip) {
    SDL_Rect bounds{};
    if (!TargetBounds(bounds)) return false;
    const SDL_Rect at = Shown(dst, clip, bounds);
    if (at.w < 1 || at.h < 1) return true;  // nothing shows
    if (at.w * at.h < kMinBlendPixels) return false;
    // The read-back pixels take the same fill the headless image does (SDL's blended fill, four pixels at a
    // time).
    return BlendOnTarget(at, [&](uint8_t* pixels, int pitch) {
        SDL_Surface* read =
            SDL_CreateRGBSurfaceWithFormatFrom(pixels, at.w, at.h, 32, pitch, SDL_PIXELFORMAT_ARGB8888);
        if (!read) return false;
        SurfaceBlend::BlendFill(read, {0, 0, at.w, at.h}, color);
        SDL_FreeSurface(read);
        return true;
    });
}

void TransformedCopy::Clear() {
    Scratch& s = Kept();
    if (s.texture && s.generation == Graphics::generation()) SDL_DestroyTexture(s.texture);
    s = {};
}

}  // namespace Engine
