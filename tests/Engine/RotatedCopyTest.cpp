// The software renderer's turned copies kept while a picture holds still: drawn from the kept copy, the
// frame has the pixels of a fresh rotation, and a picture that turns, moves or changes gets a new one.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/Assets/Sprite.h"
#include "Engine/Assets/Texture2D.h"
#include "Engine/Core/Log.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/Graphics.h"
#include "Engine/Render/RenderPass.h"
#include "Engine/Render/RotatedCopies.h"
#include "Engine/Render/SizedCopies.h"
#include "Engine/Render/SpriteMask.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Engine/Runtime/Runtime.h"
#include "Engine/Scene/GameObject.h"

using namespace Engine;

namespace {
constexpr int kW = 320, kH = 180;

// Every texel its own colour, so a texel picked one off shows; a soft edge of partly transparent texels
// when `edge`.
Texture2D* Distinct(int w, int h, uint8_t alpha, bool edge) {
    std::vector<uint8_t> px;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const bool rim = edge && (x == 0 || y == 0 || x == w - 1 || y == h - 1);
            px.insert(px.end(), {static_cast<uint8_t>(x * 7), static_cast<uint8_t>(y * 7),
                                 static_cast<uint8_t>((x * 3 + y * 5) % 256), rim ? uint8_t(90) : alpha});
        }
    return Texture2D::Create(w, h, std::move(px));
}

class RotatedCopyTest : public ::testing::Test {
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
        // Something below, so that blending shows.
        Add(Distinct(16, 9, 255, false), 5, {0, 0, 1})->sortingOrder = -1;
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

// Pixels that differ in any channel.
int Differing(const PixelImage& a, const PixelImage& b) {
    int n = 0;
    for (size_t i = 0; i + 3 < a.rgba.size() && i + 3 < b.rgba.size(); i += 4)
        n += a.rgba[i] != b.rgba[i] || a.rgba[i + 1] != b.rgba[i + 1] || a.rgba[i + 2] != b.rgba[i + 2] ||
             a.rgba[i + 3] != b.rgba[i + 3];
    return n;
}

TEST_F(RotatedCopyTest, AKeptCopyGivesTheFreshRotationsPixels) {
    struct Case {
        const char* what;
        int side;
        uint8_t alpha;
        bool edge;
        float ppu, angle;
        Vector3 at;
        bool flipX;
        Color tint;
        bool masked;  // shown inside a turned mask, as the photo is in its frame
    };
    const Color white = Color::white();
    const Case cases[] = {
        {"opaque, shrunk, 40 degrees", 30, 255, false, 150, 40, {0, 0, 0}, false, white, false},
        {"soft edge, grown, -35 degrees", 20, 255, true, 40, -35, {0.2f, 0.1f, 0}, false, white, false},
        {"translucent, 12 degrees", 24, 128, true, 100, 12, {0, 0, 0}, false, white, false},
        {"mirrored, 70 degrees", 24, 255, true, 80, 70, {0, 0, 0}, true, white, false},
        {"tinted and half transparent",
         30,
         255,
         true,
         150,
         25,
         {0, 0, 0},
         false,
         {0.5f, 1, 0.25f, 0.6f},
         false},
        {"past the right edge", 40, 255, true, 30, 33, {1.5f, 0.3f, 0}, false, white, false},
        {"past the top, at a fraction of a pixel",
         30,
         255,
         true,
         45,
         -50,
         {0.013f, 0.8f, 0},
         false,
         white,
         false},
        {"inside a turned mask", 40, 255, true, 30, 40, {0.1f, 0, 0}, false, white, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SpriteRenderer* r = Add(Distinct(c.side, c.side, c.alpha, c.edge), c.ppu, c.at);
        r->transform()->SetLocalAngle(c.angle);
        r->flipX = c.flipX;
        r->color = c.tint;
        GameObject* maskObject = nullptr;
        if (c.masked) {
            r->maskInteraction = SpriteMaskInteraction::VisibleInsideMask;
            maskObject = GameObject::Create("Mask");
            maskObject->transform()->SetLocalAngle(-20);
            maskObject->AddComponent<SpriteMask>()->sprite =
                Sprite::Create(Distinct(50, 40, 255, true), {0, 0, 50, 40}, {0.5f, 0.5f}, 60);
        }
        SizedCopies::Clear();
        RotatedCopies::Clear();
        Frame();                           // the sized copies are made from here on
        const PixelImage fresh = Frame();  // turned afresh
        ASSERT_EQ(RotatedCopies::count(), 0u);
        Frame();  // kept from here on
        const PixelImage kept = Frame();
        EXPECT_EQ(RotatedCopies::count(), c.masked ? 2u : 1u) << "the picture (and the mask) kept";
        EXPECT_EQ(Differing(fresh, kept), 0);
        r->gameObject()->SetActive(false);
        if (maskObject) maskObject->SetActive(false);
        Frame();
        Frame();
        EXPECT_EQ(RotatedCopies::count(), 0u) << "a copy not drawn goes";
    }
}

TEST_F(RotatedCopyTest, ATurnMoveOrNewPixelsMakeANewCopy) {
    Texture2D* t = Distinct(30, 30, 255, true);
    SpriteRenderer* r = Add(t, 150, {0, 0, 0});
    r->transform()->SetLocalAngle(30);
    struct Change {
        const char* what;
        void (*apply)(SpriteRenderer*, Texture2D*);
    };
    const Change changes[] = {
        {"turned half round", [](SpriteRenderer* s, Texture2D*) { s->transform()->SetLocalAngle(210); }},
        {"moved by a pixel",
         [](SpriteRenderer* s, Texture2D*) {
             s->transform()->SetLocalPosition({0.01f, 0, 0});
         }},
        {"new pixels",
         [](SpriteRenderer*, Texture2D* tex) {
             std::vector<uint8_t> px(30 * 30 * 4, 255);
             px[0] = 0;
             tex->SetPixels(std::move(px));
         }},
    };
    for (const Change& c : changes) {
        SCOPED_TRACE(c.what);
        for (int i = 0; i < 4; ++i)
            Frame();
        const PixelImage before = Frame();
        ASSERT_EQ(RotatedCopies::count(), 1u);
        c.apply(r, t);
        const PixelImage changed = Frame();
        EXPECT_GT(Differing(before, changed), 0) << "the change shows at once, not the kept copy";
        const PixelImage fresh = Frame();
        Frame();
        const PixelImage kept = Frame();
        EXPECT_EQ(Differing(fresh, kept), 0);
        EXPECT_EQ(RotatedCopies::count(), 1u) << "the new copy in place of the old one";
    }
    Graphics::ForgetTextures();
    EXPECT_EQ(RotatedCopies::count(), 0u) << "forgotten with the textures";
}

}  // namespace
