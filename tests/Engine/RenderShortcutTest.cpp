// The software renderer's shortcuts, each against the picture it stands for: what opaque rectangles drawn
// later hide is skipped, a one-colour sprite is a blended fill, and a quad whose edges stray less than half
// a pixel from the rows and columns is copied as the upright rectangle. Whether something was drawn from a
// kept copy at its size shows which path it took (SizedCopies::count()).
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <string>
#include <vector>

#include "Engine/Assets/Sprite.h"
#include "Engine/Assets/Texture2D.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/Graphics.h"
#include "Engine/Render/RenderPass.h"
#include "Engine/Render/SizedCopies.h"
#include "Engine/Render/SpriteMask.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Engine/Runtime/Runtime.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/World.h"

using namespace Engine;

namespace {
constexpr int kW = 320, kH = 180;

// Every texel its own colour; `alpha` for every texel.
Texture2D* Distinct(int w, int h, uint8_t alpha = 255) {
    std::vector<uint8_t> px;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            px.insert(px.end(), {static_cast<uint8_t>(x * 7), static_cast<uint8_t>(y * 7),
                                 static_cast<uint8_t>((x * 3 + y * 5) % 256), alpha});
    return Texture2D::Create(w, h, std::move(px));
}

// One colour; `oddRow` adds a last row of another colour (which the sprites below leave out).
Texture2D* Plain(int w, int h, std::array<uint8_t, 4> rgba, bool oddRow = false) {
    std::vector<uint8_t> px;
    for (int y = 0; y < h + (oddRow ? 1 : 0); ++y)
        for (int x = 0; x < w; ++x)
            if (y < h)
                px.insert(px.end(), rgba.begin(), rgba.end());
            else
                px.insert(px.end(), {1, 2, 3, 255});
    return Texture2D::Create(w, h + (oddRow ? 1 : 0), std::move(px));
}

int Differing(const PixelImage& a, const PixelImage& b) {
    int n = 0;
    for (size_t i = 0; i < a.rgba.size(); i += 4)
        n += a.rgba[i] != b.rgba[i] || a.rgba[i + 1] != b.rgba[i + 1] || a.rgba[i + 2] != b.rgba[i + 2];
    return n;
}

class RenderShortcutTest : public ::testing::Test {
protected:
    void SetUp() override {
        Runtime::ResetForTest();
        Runtime::Start({});
        ASSERT_TRUE(Graphics::InitHeadless(kW, kH));
        NewScene();
    }
    void TearDown() override { Runtime::ResetForTest(); }
    // An empty scene with a camera: 100 pixels a unit, world (0, 0) on pixel (160, 90).
    static void NewScene() {
        World::Get().ReplaceActiveScene("Shortcuts", -1);
        SizedCopies::Clear();
        GameObject* o = GameObject::Create("Camera");
        o->transform()->SetLocalPosition({0, 0, -10});
        auto* camera = o->AddComponent<Camera>();
        camera->orthographicSize = 0.9f;
        camera->backgroundColor = Color::black();
    }
    static PixelImage Frame() {
        RenderPass::RenderAll();
        return Graphics::ReadPixels();
    }
    // Three frames, so that copies at the drawn size are made and used.
    static PixelImage Settled() {
        Frame();
        Frame();
        return Frame();
    }
    static SpriteRenderer* Add(Texture2D* t, float ppu, Vector3 at, int order, Rect rect = {}) {
        GameObject* o = GameObject::Create("Sprite");
        o->transform()->SetLocalPosition(at);
        auto* r = o->AddComponent<SpriteRenderer>();
        if (rect.width == 0) rect = {0, 0, static_cast<float>(t->width()), static_cast<float>(t->height())};
        r->sprite = Sprite::Create(t, rect, {0.5f, 0.5f}, ppu);
        r->sortingOrder = order;
        return r;
    }
};

TEST_F(RenderShortcutTest, WhatOpaqueRectanglesDrawnLaterHideIsNotDrawn) {
    enum Cover { Wall, TwoHalves, HalfOnly, Translucent, SeeThroughTexels, Turned, Masked, Below };
    struct Case {
        const char* what;
        Cover cover;
        bool hidden;
    };
    const Case cases[] = {
        {"a wall over the whole view", Wall, true},
        {"two halves that meet", TwoHalves, true},
        {"half of it covered", HalfOnly, false},
        {"a half transparent tint", Translucent, false},
        {"texels that are not all opaque", SeeThroughTexels, false},
        {"a turned wall", Turned, false},
        {"a wall shown only inside a mask", Masked, false},
        {"a wall drawn first", Below, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        NewScene();
        // The probe is drawn scaled, from a copy at its size once it shows two frames running.
        Add(Distinct(30, 30), 150, {0.3f, 0.1f, 0}, 0);
        Texture2D* wall = Distinct(kW, kH);
        const int order = c.cover == Below ? -1 : 1;
        if (c.cover == TwoHalves) {
            Add(wall, 100, {-0.8f, 0, 0}, order, {0, 0, 160, 180});
            Add(wall, 100, {0.8f, 0, 0}, order, {160, 0, 160, 180});
        } else if (c.cover == HalfOnly) {
            Add(wall, 100, {-0.8f + 0.3f, 0, 0}, order, {0, 0, 160, 180});
        } else if (c.cover == SeeThroughTexels) {
            Add(Distinct(kW, kH, 254), 100, {0, 0, 0}, order);
        } else {
            SpriteRenderer* w = Add(wall, 100, {0, 0, 0}, order);
            if (c.cover == Translucent) w->color = {1, 1, 1, 0.5f};
            if (c.cover == Turned) {
                w->transform()->SetLocalAngle(90);
                w->transform()->SetLocalScale({2, 2, 1});
            }
            if (c.cover == Masked) {
                w->maskInteraction = SpriteMaskInteraction::VisibleInsideMask;
                auto* mask = GameObject::Create("Mask")->AddComponent<SpriteMask>();
                mask->sprite =
                    Sprite::Create(Plain(kW, kH, {255, 255, 255, 255}), {0, 0, kW, kH}, {0.5f, 0.5f});
            }
        }
        const PixelImage f = Settled();
        EXPECT_EQ(SizedCopies::count(), c.hidden ? 0u : 1u) << "the probe drawn";
        // Where the wall shows, it shows as it is, whatever was under it.
        if (c.cover == Wall || c.cover == TwoHalves)
            for (int x : {10, 159, 160, 190, 310})
                for (int y : {5, 90, 100, 175}) {
                    const Color got = f.At(x, y), want = wall->GetPixel(x, y);
                    ASSERT_EQ(got.r, want.r) << x << ", " << y;
                    ASSERT_EQ(got.g, want.g) << x << ", " << y;
                    ASSERT_EQ(got.b, want.b) << x << ", " << y;
                }
    }
}

TEST_F(RenderShortcutTest, WhatOneCameraCannotShowStillDrawsInAnother) {
    Add(Distinct(30, 30), 150, {0.3f, 0.1f, 0}, 0);
    SpriteRenderer* wall = Add(Distinct(kW, kH), 100, {0, 0, 0.5f}, 1);
    // A second camera over the first whose far plane leaves the wall out.
    GameObject* o = GameObject::Create("Near");
    o->transform()->SetLocalPosition({0, 0, -10});
    auto* near = o->AddComponent<Camera>();
    near->orthographicSize = 0.9f;
    near->depth = 1;
    near->farClipPlane = 10.2f;
    near->clearFlags = CameraClearFlags::Depth;
    const PixelImage covered = Settled();
    wall->gameObject()->SetActive(false);
    const PixelImage bare = Settled();
    for (auto [x, y] : {std::pair{190, 100}, {182, 92}, {198, 108}}) {
        EXPECT_EQ(covered.At(x, y).r, bare.At(x, y).r) << x << ", " << y;
        EXPECT_EQ(covered.At(x, y).g, bare.At(x, y).g) << x << ", " << y;
    }
}

TEST_F(RenderShortcutTest, OneColourSpritesFillAsTheirTintedCopiesWouldDraw) {
    struct Case {
        const char* what;
        std::array<uint8_t, 4> texel;
        Color tint;
    };
    const Case cases[] = {
        {"a black fade half way", {255, 255, 255, 255}, {0, 0, 0, 0.5f}},
        {"a coloured fade", {200, 180, 90, 255}, {0.7f, 0.2f, 1, 0.3f}},
        {"opaque and untinted", {10, 200, 30, 255}, Color::white()},
        {"half transparent texels under a tint", {250, 100, 20, 140}, {1, 0.5f, 0.5f, 0.8f}},
        {"half transparent texels untinted", {250, 100, 20, 140}, Color::white()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The same square stretched over a picture: one colour (filled), and the same texels with an extra
        // row of another colour that the sprite leaves out (copied).
        std::vector<PixelImage> frames;
        for (bool oddRow : {false, true}) {
            NewScene();
            Add(Distinct(64, 36), 20, {0, 0, 0}, 0);
            Add(Plain(64, 64, c.texel, oddRow), 64 / 1.9f, {0.05f, 0, 0}, 1, {0, oddRow ? 1.0f : 0, 64, 64})
                ->color = c.tint;
            frames.push_back(Frame());
            frames.push_back(Settled());
        }
        // Against SDL's own modulating copy (the reference's first frame, before a copy at its size is kept).
        EXPECT_EQ(Differing(frames[2], frames[0]), 0) << "first frame";
        EXPECT_EQ(Differing(frames[2], frames[1]), 0) << "later frames";
    }
}

TEST_F(RenderShortcutTest, QuadsLeaningByLessThanHalfAPixelAreCopiedUpright) {
    struct Case {
        const char* what;
        float stretch;  // the parent's x scale over its y scale, which skews a turned child
        bool copied;    // from a copy at its size (an upright or rotating copy), not as triangles
    };
    const Case cases[] = {
        {"upright", 1, true},
        {"skewed by 0.17 degrees", 1.003f, true},
        {"skewed by 2 degrees", 1.035f, false},
    };
    PixelImage straight;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        NewScene();
        // Turned one way, stretched, turned back: upright, but skewed by the stretch.
        GameObject* turn = GameObject::Create("Turn");
        turn->transform()->SetLocalAngle(-45);
        GameObject* pivot = GameObject::Create("Pivot");
        pivot->transform()->SetParent(turn->transform(), false);
        pivot->transform()->SetLocalScale({c.stretch, 1, 1});
        SpriteRenderer* strand =
            Add(Plain(20, 100, {200, 40, 40, 255}, true), 80, {0, 0, 0}, 0, {0, 1, 20, 100});
        strand->transform()->SetParent(pivot->transform(), false);
        strand->transform()->SetLocalAngle(45);
        const PixelImage f = Settled();
        EXPECT_EQ(SizedCopies::count(), c.copied ? 1u : 0u);
        for (auto [x, y] : {std::pair{160, 90}, {155, 140}, {165, 40}}) {
            const Color got = f.At(x, y);
            EXPECT_NEAR(got.r * 255, 200, 0.5) << x << ", " << y;
            EXPECT_NEAR(got.g * 255, 40, 0.5) << x << ", " << y;
        }
        if (c.stretch == 1)
            straight = f;
        else if (c.copied)
            EXPECT_LT(Differing(f, straight), 2 * (125 + 25)) << "at most the pixels along its edges differ";
    }
}

}  // namespace
