// The software renderer's scaled and turned copies made over only the pixels that show, and its tinted
// blends done on the CPU: drawn on the same background, they give the pixels of SDL's own SDL_RenderCopyExF
// and SDL_RenderCopy, texel for texel.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "Engine/Assets/Texture2D.h"
#include "Engine/Render/Graphics.h"
#include "Engine/Render/TransformedCopy.h"
#include "Engine/Runtime/Runtime.h"

using namespace Engine;

namespace {
constexpr int kW = 320, kH = 180;

// Every texel its own colour, so a texel picked one off shows; partly transparent texels in a band.
Texture2D* Distinct(int w, int h) {
    std::vector<uint8_t> px;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            px.insert(px.end(), {static_cast<uint8_t>(x * 7), static_cast<uint8_t>(y * 5),
                                 static_cast<uint8_t>((x * 3 + y * 11) % 256),
                                 static_cast<uint8_t>(x % 5 == 0 ? 100 : 255)});
    return Texture2D::Create(w, h, std::move(px));
}

class TransformedCopyTest : public ::testing::Test {
protected:
    void SetUp() override {
        Runtime::ResetForTest();
        Runtime::Start({});
        ASSERT_TRUE(Graphics::InitHeadless(kW, kH));
        ASSERT_TRUE(Graphics::software());
        background_ = Graphics::TextureFor(Distinct(kW, kH));
        picture_ = Graphics::TextureFor(Distinct(37, 23));
        ASSERT_TRUE(background_ && picture_);
        int access = 0;
        SDL_QueryTexture(picture_, nullptr, &access, nullptr, nullptr);
        ASSERT_EQ(access, SDL_TEXTUREACCESS_STREAMING) << "the software renderer's copies are readable";
    }
    void TearDown() override { Runtime::ResetForTest(); }

    // The screen with the background copied on it, clipped to `clip`, the picture tinted.
    void Start(const SDL_Rect& clip, SDL_Color tint) const {
        SDL_Renderer* r = Graphics::renderer();
        Graphics::UseTarget(Graphics::screenTarget());
        SDL_RenderSetClipRect(r, nullptr);
        SDL_SetTextureBlendMode(background_, SDL_BLENDMODE_NONE);
        SDL_RenderCopy(r, background_, nullptr, nullptr);
        SDL_SetTextureBlendMode(background_, SDL_BLENDMODE_BLEND);
        SDL_RenderSetClipRect(r, &clip);
        SDL_SetTextureColorMod(picture_, tint.r, tint.g, tint.b);
        SDL_SetTextureAlphaMod(picture_, tint.a);
    }
    static std::vector<uint8_t> Screen() {
        SDL_RenderSetClipRect(Graphics::renderer(), nullptr);
        std::vector<uint8_t> rgba;
        EXPECT_TRUE(Graphics::ReadTargetPixels(0, 0, kW, kH, rgba));
        return rgba;
    }
    void Untint() const {
        SDL_SetTextureColorMod(picture_, 255, 255, 255);
        SDL_SetTextureAlphaMod(picture_, 255);
    }

    SDL_Texture* background_ = nullptr;
    SDL_Texture* picture_ = nullptr;
};

int Differing(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
    int n = 0;
    for (size_t i = 0; i + 3 < a.size() && i + 3 < b.size(); i += 4)
        n += a[i] != b[i] || a[i + 1] != b[i + 1] || a[i + 2] != b[i + 2] || a[i + 3] != b[i + 3];
    return n + static_cast<int>(a.size() != b.size());
}

TEST_F(TransformedCopyTest, TurnedCopiesHaveSdlsPixels) {
    struct Case {
        const char* what;
        SDL_Rect src;  // w 0: the whole texture
        SDL_FRect dst;
        double angle;
        SDL_RendererFlip flip;
        SDL_Rect clip;
        SDL_Color tint;
    };
    const SDL_Rect all{0, 0, kW, kH};
    const SDL_Color white{255, 255, 255, 255};
    const Case cases[] = {
        {"grown, 40 degrees", {}, {60, 30, 150, 90}, 40, SDL_FLIP_NONE, all, white},
        {"shrunk, -35 degrees, fractions of a pixel",
         {},
         {100.4f, 50.7f, 21.3f, 13.9f},
         -35,
         SDL_FLIP_NONE,
         all,
         white},
        {"a part of the texture, 12 degrees",
         {5, 3, 20, 15},
         {90, 40, 120, 80},
         12,
         SDL_FLIP_NONE,
         all,
         white},
        {"mirrored, 70 degrees", {}, {80, 20, 140, 100}, 70, SDL_FLIP_HORIZONTAL, all, white},
        {"mirrored top to bottom, -20 degrees", {}, {80, 20, 140, 100}, -20, SDL_FLIP_VERTICAL, all, white},
        {"tinted and half transparent",
         {},
         {70, 10, 160, 150},
         25.5,
         SDL_FLIP_NONE,
         all,
         {128, 255, 64, 150}},
        {"larger than the screen, past every edge",
         {},
         {-200, -150, 700, 480},
         -50,
         SDL_FLIP_NONE,
         all,
         white},
        {"clipped to a window", {}, {-60, -40, 420, 260}, 33, SDL_FLIP_NONE, {100, 50, 90, 70}, white},
        {"clip outside the picture", {}, {10, 10, 30, 30}, 20, SDL_FLIP_NONE, {250, 120, 40, 40}, white},
    };
    SDL_Renderer* r = Graphics::renderer();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const SDL_Rect* src = c.src.w > 0 ? &c.src : nullptr;
        Start(c.clip, c.tint);
        SDL_RenderCopyExF(r, picture_, src, &c.dst, c.angle, nullptr, c.flip);
        const std::vector<uint8_t> sdl = Screen();
        Untint();

        Start(c.clip, white);
        Untint();
        TransformedCopy copy;
        ASSERT_TRUE(copy.PlanTurned(picture_, src, c.dst, c.angle, c.flip, c.clip));
        ASSERT_TRUE(copy.Draw(c.tint));
        const std::vector<uint8_t> ours = Screen();
        EXPECT_EQ(Differing(sdl, ours), 0);
        SDL_Rect inside{};
        EXPECT_TRUE(SDL_RectEmpty(&copy.at()) ||
                    SDL_IntersectRect(&copy.at(), &c.clip, &inside) && SDL_RectEquals(&inside, &copy.at()))
            << "only pixels inside the clip are made";
    }
}

TEST_F(TransformedCopyTest, UprightCopiesPastTheEdgeHaveSdlsPixels) {
    struct Case {
        const char* what;
        SDL_Rect src, dst, clip;
        SDL_Color tint;
    };
    const SDL_Rect all{0, 0, kW, kH};
    const SDL_Color white{255, 255, 255, 255};
    const Case cases[] = {
        {"grown past the left and top", {0, 0, 37, 23}, {-40, -30, 200, 130}, all, white},
        {"grown past every edge", {0, 0, 37, 23}, {-100, -70, 530, 330}, all, white},
        {"shrunk past the right", {0, 0, 37, 23}, {300, 40, 30, 11}, all, white},
        {"a part, tinted, clipped",
         {4, 2, 30, 17},
         {-10, 20, 400, 150},
         {50, 30, 120, 90},
         {200, 90, 255, 170}},
    };
    SDL_Renderer* r = Graphics::renderer();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Start(c.clip, c.tint);
        SDL_RenderCopy(r, picture_, &c.src, &c.dst);
        const std::vector<uint8_t> sdl = Screen();
        Untint();

        Start(c.clip, white);
        Untint();
        TransformedCopy copy;
        ASSERT_TRUE(copy.PlanScaled(picture_, c.src, c.dst, c.clip));
        ASSERT_TRUE(copy.Draw(c.tint));
        EXPECT_EQ(Differing(sdl, Screen()), 0);
    }
}

TEST_F(TransformedCopyTest, TintedBlendsHaveSdlsPixels) {
    struct Case {
        const char* what;
        SDL_Rect src, dst, clip;
        SDL_Color tint;
    };
    const SDL_Rect all{0, 0, kW, kH};
    const Case cases[] = {
        {"fading, over the whole screen", {0, 0, kW, kH}, {0, 0, kW, kH}, all, {255, 255, 255, 77}},
        {"coloured, half transparent, past the edges",
         {10, 5, 300, 170},
         {-40, 30, 300, 170},
         all,
         {200, 40, 255, 128}},
        {"coloured and opaque, clipped",
         {0, 0, 250, 150},
         {20, 10, 250, 150},
         {30, 20, 200, 120},
         {90, 255, 10, 255}},
        {"nearly gone", {0, 0, kW, kH}, {0, 0, kW, kH}, all, {255, 255, 255, 1}},
    };
    SDL_Renderer* r = Graphics::renderer();
    // The screen's own background, drawn over itself with a tint.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Start(c.clip, {255, 255, 255, 255});
        SDL_SetTextureColorMod(background_, c.tint.r, c.tint.g, c.tint.b);
        SDL_SetTextureAlphaMod(background_, c.tint.a);
        SDL_RenderCopy(r, background_, &c.src, &c.dst);
        SDL_SetTextureColorMod(background_, 255, 255, 255);
        SDL_SetTextureAlphaMod(background_, 255);
        const std::vector<uint8_t> sdl = Screen();

        Start(c.clip, {255, 255, 255, 255});
        ASSERT_TRUE(TransformedCopy::BlendTinted(background_, c.src, c.dst, c.tint, c.clip));
        EXPECT_EQ(Differing(sdl, Screen()), 0);
    }
    const SDL_Rect small{0, 0, 20, 20};
    EXPECT_FALSE(TransformedCopy::BlendTinted(background_, small, small, {255, 255, 255, 100}, all))
        << "small pictures are left to SDL";
    EXPECT_FALSE(TransformedCopy::BlendTinted(background_, all, all, {255, 255, 255, 255}, all))
        << "untinted, SDL blends with another blitter";
}

TEST_F(TransformedCopyTest, BlendedFillsHaveSdlsPixels) {
    struct Case {
        const char* what;
        SDL_Rect dst, clip;
        SDL_Color color;
    };
    const SDL_Rect all{0, 0, kW, kH};
    const Case cases[] = {
        {"a fade half way, over the screen", all, all, {0, 0, 0, 128}},
        {"coloured, past the edges", {-30, -20, 300, 190}, all, {250, 120, 7, 77}},
        {"nearly opaque, clipped", all, {40, 30, 200, 120}, {10, 200, 90, 254}},
        {"opaque", all, all, {33, 66, 99, 255}},
    };
    SDL_Renderer* r = Graphics::renderer();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Start(c.clip, {255, 255, 255, 255});
        SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(r, c.color.r, c.color.g, c.color.b, c.color.a);
        SDL_RenderFillRect(r, &c.dst);
        const std::vector<uint8_t> sdl = Screen();

        Start(c.clip, {255, 255, 255, 255});
        ASSERT_TRUE(TransformedCopy::BlendFill(c.color, c.dst, c.clip));
        EXPECT_EQ(Differing(sdl, Screen()), 0);
    }
    EXPECT_FALSE(TransformedCopy::BlendFill({0, 0, 0, 100}, {0, 0, 20, 20}, all))
        << "small rectangles are left to SDL";
}

TEST_F(TransformedCopyTest, LeavesToSdlWhatItDoesAnotherWay) {
    const SDL_Rect all{0, 0, kW, kH};
    TransformedCopy copy;
    EXPECT_FALSE(copy.PlanTurned(picture_, nullptr, {10, 10, 50, 50}, 90, SDL_FLIP_NONE, all))
        << "quarter turns take SDL's own path";
    EXPECT_FALSE(copy.PlanTurned(picture_, nullptr, {10, 10, 50, 50}, 360, SDL_FLIP_NONE, all))
        << "a whole turn is a plain copy";
    EXPECT_FALSE(copy.PlanTurned(picture_, nullptr, {10, 10, 50, 50}, 0, SDL_FLIP_VERTICAL, all))
        << "mirrored upright: SDL's quarter-turn path";
    EXPECT_FALSE(copy.PlanScaled(picture_, {0, 0, 37, 23}, {10, 10, 100, 60}, all))
        << "inside the target SDL scales only what shows";
    EXPECT_FALSE(copy.PlanScaled(picture_, {0, 0, 37, 23}, {-5, 0, 37, 23}, all)) << "same size: a blit";
    SDL_SetTextureBlendMode(picture_, SDL_BLENDMODE_NONE);
    EXPECT_FALSE(copy.PlanTurned(picture_, nullptr, {10, 10, 50, 50}, 30, SDL_FLIP_NONE, all))
        << "SDL turns unblended textures with a mask of its own";
    SDL_SetTextureBlendMode(picture_, SDL_BLENDMODE_BLEND);
    SDL_Texture* fixed =
        SDL_CreateTexture(Graphics::renderer(), SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 8, 8);
    ASSERT_TRUE(fixed);
    SDL_SetTextureBlendMode(fixed, SDL_BLENDMODE_BLEND);
    EXPECT_FALSE(copy.PlanTurned(fixed, nullptr, {10, 10, 50, 50}, 30, SDL_FLIP_NONE, all))
        << "texels that cannot be read";
    SDL_DestroyTexture(fixed);
}

}  // namespace
