#include "Engine/Render/SurfaceBlend.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace Engine::SurfaceBlend {
namespace {
// v / 255 rounded down, exact for every v up to 255 * 255 (no sum below passes 16 bits).
inline uint32_t Div255(uint32_t v) {
    return (v + 1 + (v >> 8)) >> 8;
}

// One ARGB pixel under the premultiplied colour: `keep` is 255 - alpha.
inline uint32_t BlendPixel(uint32_t p, uint32_t keep, const uint32_t (&add)[4]) {
    uint32_t out = 0;
    for (int k = 0; k < 4; ++k)
        out |= (Div255(((p >> (8 * k)) & 255) * keep) + add[k]) << (8 * k);
    return out;
}
}  // namespace

void BlendFill(SDL_Surface* target, const SDL_Rect& rect, SDL_Color color) {
    if (!target || rect.w < 1 || rect.h < 1) return;
    const uint32_t a = color.a, keep = 255 - a;
    // Channels as ARGB8888 lays them out from the low byte: blue, green, red, alpha.
    const uint32_t add[4] = {color.b * a / 255, color.g * a / 255, color.r * a / 255, a};
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128(), one = _mm_set1_epi16(1);
    const __m128i keep16 = _mm_set1_epi16(static_cast<short>(keep));
    const __m128i add16 =
        _mm_setr_epi16(static_cast<short>(add[0]), static_cast<short>(add[1]), static_cast<short>(add[2]),
                       static_cast<short>(add[3]), static_cast<short>(add[0]), static_cast<short>(add[1]),
                       static_cast<short>(add[2]), static_cast<short>(add[3]));
    auto blend8 = [&](__m128i half) {  // two pixels, a channel a 16-bit lane
        const __m128i v = _mm_mullo_epi16(half, keep16);
        const __m128i q = _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(v, one), _mm_srli_epi16(v, 8)), 8);
        return _mm_add_epi16(q, add16);
    };
#endif
    for (int y = 0; y < rect.h; ++y) {
        uint32_t* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(target->pixels) +
                                                    (rect.y + y) * target->pitch) +
                        rect.x;
        int x = 0;
#if defined(__SSE2__)
        for (; x + 4 <= rect.w; x += 4) {
            const __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + x));
            const __m128i lo = blend8(_mm_unpacklo_epi8(p, zero)), hi = blend8(_mm_unpackhi_epi8(p, zero));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(row + x), _mm_packus_epi16(lo, hi));
        }
#endif
        for (; x < rect.w; ++x)
            row[x] = BlendPixel(row[x], keep, add);
    }
}

namespace {
// A texel over a target pixel as SDL's MMX blend of per-pixel alpha gives it: no channel's sum passes
// 254, so red and blue share one multiplication in lanes of 16 bits.
inline uint32_t Over(uint32_t texel, uint32_t below) {
    const uint32_t a = texel >> 24;
    if (a == 0) return below;
    if (a == 255) return texel;
    const uint32_t keep = 255 - a;
    const uint32_t rb =
        ((((texel & 0xff00ffu) * a) >> 8) & 0xff00ffu) + ((((below & 0xff00ffu) * keep) >> 8) & 0xff00ffu);
    const uint32_t g = ((((texel >> 8) & 255) * a) >> 8) + ((((below >> 8) & 255) * keep) >> 8);
    const uint32_t alpha = ((a * 255) >> 8) + (((below >> 24) * keep) >> 8);
    return (alpha << 24) | (g << 8) | rb;
}

#if defined(__SSE2__)
// Over for four texels and pixels at once, the same arithmetic in lanes of 16 bits.
inline __m128i Over4(__m128i texels, __m128i below) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i alphas = _mm_and_si128(texels, _mm_set1_epi32(static_cast<int>(0xff000000u)));
    const __m128i clear = _mm_cmpeq_epi32(alphas, zero);
    const __m128i opaque = _mm_cmpeq_epi32(alphas, _mm_set1_epi32(static_cast<int>(0xff000000u)));
    if (_mm_movemask_epi8(clear) == 0xffff) return below;
    if (_mm_movemask_epi8(opaque) == 0xffff) return texels;
    const __m128i ff = _mm_set1_epi16(255);
    // The texel's alpha lane is multiplied by 255, its colour lanes by its alpha.
    const __m128i alphaLane = _mm_setr_epi16(0, 0, 0, 255, 0, 0, 0, 255);
    auto half = [&](__m128i t, __m128i b) {
        const __m128i a = _mm_shufflehi_epi16(_mm_shufflelo_epi16(t, 0xff), 0xff);
        const __m128i mine = _mm_srli_epi16(_mm_mullo_epi16(t, _mm_or_si128(a, alphaLane)), 8);
        const __m128i kept = _mm_srli_epi16(_mm_mullo_epi16(b, _mm_xor_si128(a, ff)), 8);
        return _mm_add_epi16(mine, kept);
    };
    const __m128i lo = half(_mm_unpacklo_epi8(texels, zero), _mm_unpacklo_epi8(below, zero));
    const __m128i hi = half(_mm_unpackhi_epi8(texels, zero), _mm_unpackhi_epi8(below, zero));
    const __m128i blended = _mm_packus_epi16(lo, hi);
    const __m128i chosen = _mm_or_si128(_mm_and_si128(opaque, texels), _mm_andnot_si128(opaque, blended));
    return _mm_or_si128(_mm_and_si128(clear, below), _mm_andnot_si128(clear, chosen));
}
#endif

// (sx, sy) turned about the centre, as SDL sizes its turned surface.
void Turn(double sx, double sy, double sine, double cosine, const SDL_FPoint& c, double& dx, double& dy) {
    sx -= c.x;
    sy -= c.y;
    dx = cosine * sx - sine * sy + c.x;
    dy = sine * sx + cosine * sy + c.y;
}
}  // namespace

bool TurnedBlend(SDL_Surface* target, const uint32_t* texels, int pitch, int w, int h, const SDL_FRect& dst,
                 double angle, SDL_RendererFlip flip, const SDL_Rect& clip) {
    if (!target || !texels || w < 1 || h < 1) return false;
    const int quarter = static_cast<int>(angle / 90);
    if (quarter == angle / 90) return false;  // SDL copies those rows straight
    // The whole pixels SDL takes of the rectangle, and the centre it turns about.
    const SDL_Rect at{static_cast<int>(dst.x), static_cast<int>(dst.y), static_cast<int>(dst.w),
                      static_cast<int>(dst.h)};
    if (at.w != w || at.h != h) return false;  // SDL would scale first
    const SDL_FPoint centre{dst.w / 2.0f, dst.h / 2.0f};
    // The turned box, from the corner texels' centres.
    const double radians = angle * (M_PI / 180.0);
    const double sine = std::sin(radians), cosine = std::cos(radians);
    double xs[4], ys[4];
    Turn(0.5, 0.5, sine, cosine, centre, xs[0], ys[0]);
    Turn(w - 0.5, 0.5, sine, cosine, centre, xs[1], ys[1]);
    Turn(0.5, h - 0.5, sine, cosine, centre, xs[2], ys[2]);
    Turn(w - 0.5, h - 0.5, sine, cosine, centre, xs[3], ys[3]);
    const int minX = static_cast<int>(std::floor(std::min(std::min(xs[0], xs[1]), std::min(xs[2], xs[3]))));
    const int maxX = static_cast<int>(std::ceil(std::max(std::max(xs[0], xs[1]), std::max(xs[2], xs[3]))));
    const int minY = static_cast<int>(std::floor(std::min(std::min(ys[0], ys[1]), std::min(ys[2], ys[3]))));
    const int maxY = static_cast<int>(std::ceil(std::max(std::max(ys[0], ys[1]), std::max(ys[2], ys[3]))));
    // Fixed-point steps through the texture along a row of the box (SDL turns the other way round).
    const int isin = static_cast<int>(-sine * 65536.0), icos = static_cast<int>(cosine * 65536.0);
    const int cx = static_cast<int>(centre.x * 65536.0), cy = static_cast<int>(centre.y * 65536.0);
    constexpr int kHalf = 1 << 15;
    const SDL_Rect box{at.x + minX, at.y + minY, maxX - minX, maxY - minY};
    SDL_Rect shown{};
    if (!SDL_IntersectRect(&box, &clip, &shown)) return true;  // nothing shows
    const bool flipX = (flip & SDL_FLIP_HORIZONTAL) != 0, flipY = (flip & SDL_FLIP_VERTICAL) != 0;
    for (int ty = shown.y; ty < shown.y + shown.h; ++ty) {
        const int y = ty - box.y;
        const double sxd = minX + 0 + 0.5 - centre.x;
        const double syd = minY + y + 0.5 - centre.y;
        const int x0 = shown.x - box.x;
        int sdx = static_cast<int>((icos * sxd - isin * syd) + cx - kHalf) + x0 * icos;
        int sdy = static_cast<int>((isin * sxd + icos * syd) + cy - kHalf) + x0 * isin;
        uint32_t* row =
            reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(target->pixels) + ty * target->pitch) + shown.x;
        // Mirrored, the texture is read from its far side: the step and the start turn round.
        const int mx = flipX ? w - 1 : 0, sx = flipX ? -1 : 1, my = flipY ? h - 1 : 0, sy = flipY ? -1 : 1;
        // The steps that land inside the texture form one run along the row (both coordinates change
        // linearly): found from an estimate, then settled step by step on SDL's own test. Outside it SDL's
        // turned surface is clear, which leaves the target as it is.
        auto inside = [&](int i) {
            const int dx = (sdx + i * icos) >> 16, dy = (sdy + i * isin) >> 16;
            return static_cast<unsigned>(dx) < static_cast<unsigned>(w) &&
                   static_cast<unsigned>(dy) < static_cast<unsigned>(h);
        };
        double from = 0, to = shown.w;
        auto narrow = [&](double start, double step, double limit) {  // 0 <= start + i * step < limit
            if (step == 0) {
                if (start < 0 || start >= limit) to = -1;
                return;
            }
            const double a = (0 - start) / step, b = (limit - start) / step;
            from = std::max(from, std::min(a, b));
            to = std::min(to, std::max(a, b));
        };
        narrow(sdx, icos, static_cast<double>(w) * 65536);
        narrow(sdy, isin, static_cast<double>(h) * 65536);
        if (to < from) continue;
        int lo = std::clamp(static_cast<int>(std::floor(from)), 0, shown.w);
        int hi = std::clamp(static_cast<int>(std::ceil(to)), lo, shown.w);
        while (lo < hi && !inside(lo))
            ++lo;
        while (hi > lo && !inside(hi - 1))
            --hi;
        while (lo > 0 && inside(lo - 1))
            --lo;
        while (hi < shown.w && inside(hi))
            ++hi;
        if (lo >= hi) continue;
        const uint32_t* base = texels + static_cast<size_t>(my) * pitch + mx;
        const int rowStep = sy * pitch;
        auto sample = [&](int i) {
            return base[((sdy + i * isin) >> 16) * rowStep + sx * ((sdx + i * icos) >> 16)];
        };
        int i = lo;
#if defined(__SSE2__)
        for (; i + 4 <= hi; i += 4) {
            const uint32_t t0 = sample(i), t1 = sample(i + 1), t2 = sample(i + 2), t3 = sample(i + 3);
            if ((t0 | t1 | t2 | t3) >> 24 == 0) continue;  // all clear
            const __m128i t = _mm_setr_epi32(static_cast<int>(t0), static_cast<int>(t1), static_cast<int>(t2),
                                             static_cast<int>(t3));
            __m128i* at = reinterpret_cast<__m128i*>(row + i);
            _mm_storeu_si128(at, Over4(t, _mm_loadu_si128(at)));
        }
#endif
        for (; i < hi; ++i)
            row[i] = Over(sample(i), row[i]);
    }
    return true;
}

}  // namespace Engine::SurfaceBlend
