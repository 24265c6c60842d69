// The direct drawing into the headless image against SDL's software renderer doing the same on a copy of
// the same pixels: every channel value under every alpha, bit for bit, and nothing outside the rectangle.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "Engine/Render/SurfaceBlend.h"

using namespace Engine;

namespace {
using SurfacePtr = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

// 256 x 256 pixels: x runs through every red and (reversed) green, y through every alpha, blue mixes both.
SurfacePtr EveryChannel() {
    SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, 256, 256, 32, SDL_PIXELFORMAT_ARGB8888), SDL_FreeSurface);
    for (int y = 0; y < 256; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch);
        for (uint32_t x = 0; x < 256; ++x)
            row[x] = (uint32_t(y) << 24) | (x << 16) | ((255 - x) << 8) | ((x * 37 + uint32_t(y)) & 255);
    }
    return s;
}

SurfacePtr Copy(const SDL_Surface* s) {
    SurfacePtr c(SDL_CreateRGBSurfaceWithFormat(0, s->w, s->h, 32, SDL_PIXELFORMAT_ARGB8888),
                 SDL_FreeSurface);
    std::memcpy(c->pixels, s->pixels, static_cast<size_t>(s->pitch) * s->h);
    return c;
}

// Texels of every kind of alpha: clear, opaque and partly transparent, colours all over.
std::vector<uint32_t> Texels(int w, int h) {
    std::vector<uint32_t> t(static_cast<size_t>(w) * h);
    uint32_t seed = 12345;
    for (uint32_t& v : t) {
        seed = seed * 1664525u + 1013904223u;
        const uint32_t kind = (seed >> 28) % 4;
        const uint32_t alpha = kind == 0 ? 0 : kind == 1 ? 255 : (seed >> 20) & 255;
        v = (alpha << 24) | (seed & 0xffffff);
    }
    return t;
}

// The first pixel where the two differ, -1 when none.
int FirstDifference(const SDL_Surface* a, const SDL_Surface* b) {
    const auto* pa = static_cast<const uint32_t*>(a->pixels);
    const auto* pb = static_cast<const uint32_t*>(b->pixels);
    for (int i = 0; i < a->w * a->h; ++i)
        if (pa[i] != pb[i]) return i;
    return -1;
}

TEST(SurfaceBlendTest, BlendFillGivesSdlsPixelsForEveryAlpha) {
    const SurfacePtr start = EveryChannel();
    // The whole image, and a rectangle whose edges fall between groups of four pixels.
    const SDL_Rect rects[] = {{0, 0, 256, 256}, {3, 5, 250, 200}, {1, 0, 1, 256}};
    const SDL_Color colours[] = {{0, 0, 0, 0}, {255, 255, 255, 0}, {17, 130, 250, 0}, {255, 0, 128, 0}};
    for (const SDL_Rect& rect : rects)
        for (SDL_Color colour : colours)
            for (int a = 0; a < 256; ++a) {
                colour.a = static_cast<Uint8>(a);
                SurfacePtr bySdl = Copy(start.get()), byUs = Copy(start.get());
                SDL_Renderer* r = SDL_CreateSoftwareRenderer(bySdl.get());
                ASSERT_NE(r, nullptr) << SDL_GetError();
                SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
                SDL_SetRenderDrawColor(r, colour.r, colour.g, colour.b, colour.a);
                SDL_RenderFillRect(r, &rect);
                SDL_RenderFlush(r);
                SDL_DestroyRenderer(r);
                SurfaceBlend::BlendFill(byUs.get(), rect, colour);
                const int at = FirstDifference(bySdl.get(), byUs.get());
                ASSERT_EQ(at, -1) << "colour " << int(colour.r) << "," << int(colour.g) << ","
                                  << int(colour.b) << " alpha " << a << " rect " << rect.x << "," << rect.y
                                  << " " << rect.w << "x" << rect.h << ": pixel " << at % 256 << ","
                                  << at / 256 << " is " << std::hex
                                  << static_cast<const uint32_t*>(byUs->pixels)[at] << ", SDL "
                                  << static_cast<const uint32_t*>(bySdl->pixels)[at];
            }
}

TEST(SurfaceBlendTest, TurnedBlendGivesSdlsPixels) {
    struct Case {
        int w, h;
        SDL_FRect dst;
        double angle;
        SDL_RendererFlip flip;
        SDL_Rect clip;
    };
    const SDL_Rect all{0, 0, 256, 256};
    const Case cases[] = {
        {60, 156, {100.3f, 40.7f, 60.9f, 156.2f}, 3.0, SDL_FLIP_NONE, all},  // a strand leaning a little
        {60, 156, {100.3f, 40.7f, 60.0f, 156.0f}, -12.5, SDL_FLIP_HORIZONTAL, all},
        {17, 9, {10.5f, 200.25f, 17.5f, 9.99f}, 45.0, SDL_FLIP_VERTICAL, all},
        {72, 72, {-30.6f, -20.2f, 72.4f, 72.4f}, 135.5, SDL_FLIP_NONE, all},      // off the top left corner
        {200, 120, {150.0f, 180.0f, 200.0f, 120.0f}, 200.0, SDL_FLIP_NONE, all},  // off the bottom right
        {88, 88, {60.0f, 60.0f, 88.0f, 88.0f}, 89.9, SDL_FLIP_NONE, {70, 50, 61, 77}},  // inside a clip
        {30, 86, {120.2f, 90.8f, 30.0f, 86.0f}, -300.0, SDL_FLIP_NONE, {0, 100, 256, 40}},
        {5, 300, {100.0f, -20.0f, 5.0f, 300.0f}, 0.17, SDL_FLIP_NONE, all},  // thin and long, hardly turned
    };
    std::vector<Case> all_cases(std::begin(cases), std::end(cases));
    // And many more drawn at random (a fixed seed): sizes, places off every edge, angles, mirrorings, clips.
    uint32_t seed = 7;
    auto next = [&seed](int n) {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<int>((seed >> 8) % static_cast<uint32_t>(n));
    };
    for (int k = 0; k < 300; ++k) {
        const int w = 1 + next(120), h = 1 + next(120);
        const float x = static_cast<float>(next(400) - 100) + static_cast<float>(next(100)) / 100;
        const float y = static_cast<float>(next(400) - 100) + static_cast<float>(next(100)) / 100;
        const double angle = (next(72000) - 36000) / 100.0 + 0.005;
        const SDL_Rect clip = next(2) ? all : SDL_Rect{next(128), next(128), 1 + next(128), 1 + next(128)};
        all_cases.push_back({w,
                             h,
                             {x, y, static_cast<float>(w) + next(100) / 100.0f, static_cast<float>(h)},
                             angle,
                             static_cast<SDL_RendererFlip>(next(4)),
                             clip});
    }
    const SurfacePtr start = EveryChannel();
    for (const Case& c : all_cases) {
        const std::vector<uint32_t> texels = Texels(c.w, c.h);
        SurfacePtr bySdl = Copy(start.get()), byUs = Copy(start.get());
        SDL_Renderer* r = SDL_CreateSoftwareRenderer(bySdl.get());
        ASSERT_NE(r, nullptr) << SDL_GetError();
        SDL_Texture* t = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, c.w, c.h);
        ASSERT_NE(t, nullptr) << SDL_GetError();
        SDL_UpdateTexture(t, nullptr, texels.data(), c.w * 4);
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(t, SDL_ScaleModeNearest);
        SDL_RenderSetClipRect(r, &c.clip);
        SDL_RenderCopyExF(r, t, nullptr, &c.dst, c.angle, nullptr, c.flip);
        SDL_RenderFlush(r);
        SDL_DestroyTexture(t);
        SDL_DestroyRenderer(r);
        ASSERT_TRUE(SurfaceBlend::TurnedBlend(byUs.get(), texels.data(), c.w, c.w, c.h, c.dst, c.angle,
                                              c.flip, c.clip));
        const int at = FirstDifference(bySdl.get(), byUs.get());
        EXPECT_EQ(at, -1) << c.w << "x" << c.h << " at " << c.dst.x << "," << c.dst.y << " turned " << c.angle
                          << ": pixel " << at % 256 << "," << at / 256;
    }
    // The named cases all show on the image: something was drawn.
    for (const Case& c : cases) {
        const std::vector<uint32_t> texels = Texels(c.w, c.h);
        SurfacePtr byUs = Copy(start.get());
        SurfaceBlend::TurnedBlend(byUs.get(), texels.data(), c.w, c.w, c.h, c.dst, c.angle, c.flip, c.clip);
        EXPECT_NE(FirstDifference(start.get(), byUs.get()), -1) << c.w << "x" << c.h << " turned " << c.angle;
    }
}

// What SDL does another way is left to it: a texture drawn at another size, a quarter turn.
TEST(SurfaceBlendTest, TurnedBlendDeclinesWhatSdlDrawsAnotherWay) {
    const SurfacePtr target = EveryChannel();
    const std::vector<uint32_t> texels = Texels(40, 20);
    const SDL_Rect all{0, 0, 256, 256};
    EXPECT_FALSE(SurfaceBlend::TurnedBlend(target.get(), texels.data(), 40, 40, 20, {10, 10, 41, 20}, 30,
                                           SDL_FLIP_NONE, all));
    for (double angle : {0.0, 90.0, -180.0, 270.0, 360.0})
        EXPECT_FALSE(SurfaceBlend::TurnedBlend(target.get(), texels.data(), 40, 40, 20, {10, 10, 40, 20},
                                               angle, SDL_FLIP_HORIZONTAL, all));
    EXPECT_EQ(FirstDifference(target.get(), EveryChannel().get()), -1);
}

}  // namespace
