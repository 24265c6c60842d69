// The software renderer's copies kept at the drawn size: once a scaled, mirrored or turned sprite is
// drawn from one (its second frame), the picture is the one SDL's own scaled copy gave on the first; a
// tint that holds still is baked into the copy.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "Engine/Assets/Resources.h"
#include "Engine/Assets/Sprite.h"
#include "Engine/Assets/Texture2D.h"
#include "Engine/Core/Log.h"
#include "Engine/Platform/Screen.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/Graphics.h"
#include "Engine/Render/RenderPass.h"
#include "Engine/Render/SizedCopies.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Engine/Runtime/Runtime.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/World.h"

using namespace Engine;

namespace {
// The camera below shows 1.8 units over 180 rows, 100 pixels a unit, so a sprite is drawn at 100 /
// ppu of its texel size: 30 texels at 150 a unit become 20 pixels.
constexpr int kW = 320, kH = 180;

// Every texel its own colour, so a texel picked one off shows; `alpha` for every texel.
Texture2D* Distinct(int w, int h, uint8_t alpha = 255) {
    // Multiplying by 7 wraps past column 36 (37 * 7 = 259, stored as 3), but 7 is odd, so red does
    // not repeat within 256 columns, nor green within 256 rows.
    std::vector<uint8_t> px;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            px.insert(px.end(), {static_cast<uint8_t>(x * 7), static_cast<uint8_t>(y * 7),
                                 static_cast<uint8_t>((x * 3 + y * 5) % 256), alpha});
    return Texture2D::Create(w, h, std::move(px));
}

class SizedCopyTest : public ::testing::Test {
protected:
    void SetUp() override {
        Runtime::ResetForTest();
        Runtime::Start({});
        ASSERT_TRUE(Graphics::InitHeadless(kW, kH));
        GameObject* o = GameObject::Create("Camera");
        o->transform()->SetLocalPosition({0, 0, -10});
        auto* camera = o->AddComponent<Camera>();
        camera->orthographicSize = 0.9f;  // 100 pixels a unit; world (0, 0) on pixel (160, 90)
        camera->backgroundColor = Color::black();
    }
    void TearDown() override { Runtime::ResetForTest(); }
    static PixelImage Frame() {
        RenderPass::RenderAll();
        return Graphics::ReadPixels();
    }
    static SpriteRenderer* Add(Texture2D* t, float ppu, Vector3 at) {
        GameObject* o = GameObject::Create("Sprite");
        o->transform()->SetLocalPosition(at);
        auto* r = o->AddComponent<SpriteRenderer>();
        r->sprite = Sprite::Create(t, {0, 0, static_cast<float>(t->width()), static_cast<float>(t->height())},
                                   {0.5f, 0.5f}, ppu);
        return r;
    }
};

// Pixels of `b` that differ from `a` by more than `tolerance` in a channel.
int Differing(const PixelImage& a, const PixelImage& b, int tolerance) {
    // Both pictures must have the same size, as the index runs over `a` alone. Bytes are widened
    // to int before subtracting, so a negative difference does not wrap.
    int n = 0;
    for (size_t i = 0; i < a.rgba.size(); i += 4)
        for (size_t k = 0; k < 4; ++k)
            if (std::abs(a.rgba[i + k] - b.rgba[i + k]) > tolerance) {
                ++n;
                // A pixel counts once, however many of its channels differ.
                break;
            }
    return n;
}

TEST_F(SizedCopyTest, ScaledMirroredTurnedAndClippedSpritesKeepTheirPixels) {
    struct Case {
        const char* what;
        int side;
        uint8_t alpha;
        float ppu;
        Vector3 at;
        float angle;
        bool flipX, flipY;
        Color tint;
        int tolerance;  // SDL rounds same-size blending a little differently from scaled blending
    };
    const Color white = Color::white();
    const Case cases[] = {
        {"shrunk to two thirds", 30, 255, 150, {0, 0, 0}, 0, false, false, white, 0},
        {"grown by half", 20, 255, 66.7f, {0.3f, -0.1f, 0}, 0, false, false, white, 0},
        {"mirrored at its own size", 24, 255, 100, {0, 0, 0}, 0, true, false, white, 0},
        {"grown and flipped upside down", 16, 255, 40, {0, 0, 0}, 0, false, true, white, 0},
        {"shrunk past the left edge", 40, 255, 70, {-1.55f, 0.2f, 0}, 0, false, false, white, 0},
        {"shrunk past the bottom, mirrored", 40, 255, 70, {0.4f, -0.85f, 0}, 0, true, true, white, 0},
        {"tinted", 30, 255, 150, {0, 0, 0}, 0, false, false, {0.5f, 1, 0.25f, 1}, 0},
        {"turned and shrunk", 30, 255, 150, {0, 0, 0}, 30, false, false, white, 0},
        {"turned and tinted", 30, 255, 150, {0, 0, 0}, 30, false, false, {0.5f, 1, 0.25f, 1}, 0},
        {"mirrored, grown and tinted", 16, 255, 40, {0, 0, 0}, 0, true, false, {0.3f, 0.6f, 0.9f, 1}, 0},
        {"translucent, turned and tinted", 30, 128, 150, {0, 0, 0}, 30, false, false, {1, 0.5f, 0.5f, 1}, 3},
        {"translucent and shrunk", 30, 128, 150, {0, 0, 0}, 0, false, false, white, 3},
        {"half transparent tint", 30, 255, 150, {0, 0, 0}, 0, false, false, {1, 1, 1, 0.5f}, 3},
    };
    // Something below, so that blending shows.
    Add(Distinct(16, 9), 5, {0, 0, 1})->sortingOrder = -1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SpriteRenderer* r = Add(Distinct(c.side, c.side, c.alpha), c.ppu, c.at);
        r->transform()->SetLocalAngle(c.angle);
        r->flipX = c.flipX;
        r->flipY = c.flipY;
        r->color = c.tint;
        SizedCopies::Clear();
        const PixelImage first = Frame();
        Frame();
        const PixelImage later = Frame();
        EXPECT_EQ(SizedCopies::count(), 2u) << "the sprite and what lies below drawn from copies";
        EXPECT_EQ(Differing(first, later, c.tolerance), 0);
        r->gameObject()->SetActive(false);
        Frame();
    }
}

TEST_F(SizedCopyTest, CopiesFollowNewPixelsAndGoWhenNotDrawn) {
    Texture2D* t = Distinct(30, 30);
    SpriteRenderer* r = Add(t, 150, {0, 0, 0});
    Frame();
    Frame();
    ASSERT_EQ(SizedCopies::count(), 1u);
    std::vector<uint8_t> white(30 * 30 * 4, 255);
    white[0] = 0;  // not one colour, which would be drawn as a fill without a copy
    t->SetPixels(std::move(white));
    auto whiteAt = [](const PixelImage& f) {
        const Color c = f.At(160, 90);
        return c.r + c.g + c.b == 3.0f;
    };
    EXPECT_TRUE(whiteAt(Frame())) << "the new pixels show at once";
    Frame();
    EXPECT_TRUE(whiteAt(Frame())) << "and from their own copy";

    r->gameObject()->SetActive(false);
    for (int i = 0; i < 40; ++i)
        Frame();
    EXPECT_EQ(SizedCopies::count(), 0u) << "copies not drawn for a while are dropped";

    r->gameObject()->SetActive(true);
    Frame();
    Frame();
    ASSERT_EQ(SizedCopies::count(), 1u);
    Graphics::ForgetTextures();
    EXPECT_EQ(SizedCopies::count(), 0u) << "forgotten with the textures";
}

// The copies' cap is 4 screens (230,400 pixels here).
TEST_F(SizedCopyTest, APictureWhoseWholeCopyDoesNotFitKeepsThePartThatShows) {
    struct Case {
        const char* what;
        uint8_t alpha;
        int tolerance;
    };
    const Case cases[] = {{"opaque", 255, 0}, {"translucent", 128, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // 600x400 pixels, past every edge of the 320x180 screen.
        SpriteRenderer* r = Add(Distinct(60, 40, c.alpha), 10, {0.3f, 0.2f, 0});
        SizedCopies::Clear();
        const PixelImage first = Frame();
        Frame();
        const PixelImage later = Frame();
        EXPECT_EQ(SizedCopies::count(), 1u);
        EXPECT_EQ(SizedCopies::pixels(), static_cast<size_t>(kW) * kH) << "only what shows is held";
        EXPECT_EQ(Differing(first, later, c.tolerance), 0);
        r->gameObject()->SetActive(false);
    }
}

TEST_F(SizedCopyTest, ANewCopyTakesTheRoomOfCopiesNoLongerDrawn) {
    // Four translucent (so none hides another) 300x160 copies: 192,000 pixels.
    std::vector<SpriteRenderer*> first;
    for (int i = 0; i < 4; ++i)
        first.push_back(Add(Distinct(15, 8, 128), 5, {0, 0, 0}));
    Frame();
    Frame();
    ASSERT_EQ(SizedCopies::count(), 4u);
    for (SpriteRenderer* r : first)
        r->gameObject()->SetActive(false);
    // 300x180 more would pass the cap.
    Add(Distinct(15, 9), 5, {0, 0, 0});
    for (int i = 0; i < 3; ++i)
        Frame();
    EXPECT_EQ(SizedCopies::count(), 1u) << "the copies not drawn gave way";
    EXPECT_EQ(SizedCopies::pixels(), 300u * 180u);
}

}  // namespace
