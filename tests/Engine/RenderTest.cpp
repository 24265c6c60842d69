// Drawing: sprites, nine-slice, masks, draw order, cameras and captures, probed pixel by pixel on the
// software renderer (headless) and, where the machine has one, a hardware renderer on an off-screen window.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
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
#include "Engine/Render/RenderTexture.h"
#include "Engine/Render/SpriteMask.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Engine/Runtime/Runtime.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/SceneSerializer.h"
#include "Engine/Scene/World.h"
#include "Engine/Text/TextMesh.h"

using namespace Engine;
namespace fs = std::filesystem;

namespace {
// Builds small scenes from painted textures, renders them and compares chosen pixels with colours
// worked out by hand. RenderTest bodies run once per backend: SetUp starts Graphics headless or on
// a shared hidden window, Frame renders and reads the screen back, and PixelIs judges a pixel.
// CameraTest starts no graphics and covers point conversion, visibility, camera lists, fallbacks
// and scene loading. Tests that loop over cases replace the active scene or switch the last object
// off, so that one case does not show in the next. Screen pixels count from the bottom left, while
// Paint describes textures from the top left.
constexpr int kW = 320, kH = 180;

// Channels run from 0 to 255 but are ints, so that differences can go negative before std::abs.
// Alpha is left out: transparent black and opaque black compare equal here.
struct Rgb {
    int r, g, b;
};
constexpr Rgb kBlack{0, 0, 0}, kRed{255, 0, 0}, kGreen{0, 255, 0}, kBlue{0, 0, 255}, kYellow{255, 255, 0},
    kWhite{255, 255, 255}, kMagenta{255, 0, 255};

std::string Describe(Rgb c) {
    return Str("(", c.r, ", ", c.g, ", ", c.b, ")");
}

// Rounds instead of truncating, because 128 / 255.0f * 255 may come out just under 128 and a cast
// would then give 127.
Rgb ToRgb(Color c) {
    return {static_cast<int>(std::lround(c.r * 255)), static_cast<int>(std::lround(c.g * 255)),
            static_cast<int>(std::lround(c.b * 255))};
}

::testing::AssertionResult Near(Rgb got, Rgb want, int tolerance) {
    // Each channel has to be within the tolerance by itself; a large error in one is not averaged
    // away by the others. A tolerance of 0 asks for equality.
    if (std::abs(got.r - want.r) <= tolerance && std::abs(got.g - want.g) <= tolerance &&
        std::abs(got.b - want.b) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got " << Describe(got) << ", want " << Describe(want);
}

// The colour at screen pixel (x, y), origin bottom left.
::testing::AssertionResult PixelIs(const PixelImage& image, int x, int y, Rgb want, int tolerance = 3) {
    // The result is kept in a variable so that the coordinates can be added to the failure text.
    // The default tolerance of 3 leaves room for rounding in blending.
    auto r = Near(ToRgb(image.At(x, y)), want, tolerance);
    if (!r) r << " at (" << x << ", " << y << ")";
    return r;
}

using Rgba = std::array<uint8_t, 4>;

// A texture painted by a function of (x from the left, y from the top).
Texture2D* Paint(int w, int h, const std::function<Rgba(int, int)>& at) {
    // Fills four bytes a pixel, row by row from the top, giving w * h * 4 bytes. With the loops
    // swapped the image would come out transposed.
    std::vector<uint8_t> px;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            for (uint8_t c : at(x, y))
                px.push_back(c);
    return Texture2D::Create(w, h, std::move(px));
}

Texture2D* Solid(int w, int h, Rgba c) {
    return Paint(w, h, [c](int, int) { return c; });
}

Sprite* Whole(Texture2D* t, Vector2 pivot = {0.5f, 0.5f}, float ppu = 100,
              std::array<float, 4> border = {0, 0, 0, 0}) {
    // The rect covers the full texture. The default of 100 pixels per unit matches the 100 screen
    // pixels a unit of AddCamera, so a 40x20 texture is drawn 40x20 pixels large unless scaled.
    return Sprite::Create(t, {0, 0, static_cast<float>(t->width()), static_cast<float>(t->height())}, pivot,
                          ppu, border);
}

// Quadrants as the image is seen: top left red, top right green, bottom left blue, bottom right yellow.
Texture2D* Quadrants(int side) {
    return Paint(side, side, [side](int x, int y) -> Rgba {
        // Expects an even side: for 20, columns 0..9 are left and 10..19 right. Four different
        // corners make mirrored, turned or upside-down output visible.
        bool right = x >= side / 2, bottom = y >= side / 2;
        if (!bottom) return right ? Rgba{0, 255, 0, 255} : Rgba{255, 0, 0, 255};
        return right ? Rgba{255, 255, 0, 255} : Rgba{0, 0, 255, 255};
    });
}

SpriteRenderer* AddSprite(const std::string& name, Sprite* sprite, Vector3 position,
                          GameObject* parent = nullptr) {
    GameObject* o = GameObject::Create(name);
    // Parented before the position is set, so the position is relative to the parent. A caller
    // that wants a given world z has to subtract the parent's.
    if (parent) o->transform()->SetParent(parent->transform(), false);
    o->transform()->SetLocalPosition(position);
    auto* r = o->AddComponent<SpriteRenderer>();
    r->sprite = sprite;
    return r;
}

// 100 pixels a world unit on the 320x180 screen; world (0, 0) lands on pixel (160, 90).
Camera* AddCamera(const std::string& name, Vector3 position = {0, 0, -10}, float depth = 0) {
    GameObject* o = GameObject::Create(name);
    o->transform()->SetLocalPosition(position);
    auto* c = o->AddComponent<Camera>();
    // Half the view height: 1.8 units over 180 pixels gives the 100 pixels a unit on which the
    // expected coordinates rest.
    c->orthographicSize = 0.9f;
    c->depth = depth;
    c->backgroundColor = Color::black();
    return c;
}

enum class Backend { Software, Hardware };

// The off-screen window of the hardware renderer, opened once: reopening it per test would load and
// unload the GL driver each time.
SDL_Window* OffscreenWindow(std::string& why) {
    // Static like the window, because the opening code runs once: a later test that finds no
    // window still has to report the reason.
    static std::string error;
    static SDL_Window* window = [] {
        // The override priority beats a driver chosen through the environment, so no visible
        // window is needed.
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
        SDL_Window* w = nullptr;
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
            error = Str("no off-screen video: ", SDL_GetError());
        else if (!(w = SDL_CreateWindow("render test", 0, 0, kW, kH, SDL_WINDOW_HIDDEN)))
            error = Str("no off-screen window: ", SDL_GetError());
        // Cleared whether or not the window opened, so that the "offscreen" choice does not stay
        // in force after this function.
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, nullptr, SDL_HINT_OVERRIDE);
        return w;
    }();
    why = error;
    return window;
}

// Each drawing test runs on both renderers: the hardware one masks with custom blending, the software
// one combines masks on the CPU, and both must give the same picture.
class RenderTest : public ::testing::TestWithParam<Backend> {
protected:
    void SetUp() override {
        Runtime::ResetForTest();
        Runtime::Start({});
        if (GetParam() == Backend::Software) {
            ASSERT_TRUE(Graphics::InitHeadless(kW, kH));
            return;
        }
        std::string why;
        SDL_Window* window = OffscreenWindow(why);
        if (!window) GTEST_SKIP() << why;
        if (!Graphics::InitWindow(window) || !Graphics::customBlendModes())
            GTEST_SKIP() << "no hardware renderer with custom blending here";
        ASSERT_EQ(Graphics::width(), kW);
        ASSERT_EQ(Graphics::height(), kH);
    }
    void TearDown() override { Runtime::ResetForTest(); }

    // Returns an image of its own, which a test can keep while it draws another frame.
    // Graphics::ReadPixels alone gives what was drawn last, without rendering again.
    static PixelImage Frame() {
        RenderPass::RenderAll();
        return Graphics::ReadPixels();
    }
};

// GoogleTest appends this to the test name, as in "/Software", and accepts letters, digits and
// underscores that are unique within the suite.
std::string BackendName(const ::testing::TestParamInfo<Backend>& info) {
    return info.param == Backend::Software ? "Software" : "Hardware";
}
INSTANTIATE_TEST_SUITE_P(Renderers, RenderTest, ::testing::Values(Backend::Software, Backend::Hardware),
                         BackendName);

// ---- Text on screen -------------------------------------------------------------------------------------

// Where the ink of a frame lies: the box of pixels that differ from the black background.
struct InkBox {
    // Starts inside out, with the minimum above and the maximum below any pixel, so the first ink
    // pixel sets both. A frame without ink leaves maxX at -1, which is what any() tests.
    int minX = 1 << 30, minY = 1 << 30, maxX = -1, maxY = -1;
    bool any() const { return maxX >= 0; }
};
InkBox Ink(const PixelImage& f) {
    InkBox b;
    for (int y = 0; y < f.height; ++y)
        for (int x = 0; x < f.width; ++x) {
            Color c = f.At(x, y);
            // Sums the three channels, so grey under a tenth of full brightness counts as
            // background and the faintest rim of smoothed glyphs does not widen the box.
            if (c.r + c.g + c.b < 0.3f) continue;
            b.minX = std::min(b.minX, x), b.maxX = std::max(b.maxX, x);
            // Both ends are inclusive: a single ink pixel gives a minimum equal to the maximum.
            b.minY = std::min(b.minY, y), b.maxY = std::max(b.maxY, y);
        }
    return b;
}

TEST_P(RenderTest, TextInSeveralScriptsDrawsWhereItsAnchorSays) {
    struct Case {
        const char* text;
        TextAnchor anchor;
        Vector3 at;  // world; 100 pixels a unit, (0, 0) on pixel (160, 90)
    };
    const Case cases[] = {
        {"Salon", TextAnchor::UpperLeft, {-1.2f, 0.6f, 0}},   // ink right of x 40, below y 150
        {"مرحبا", TextAnchor::LowerRight, {1.2f, -0.6f, 0}},  // ink left of x 280, above y 30
        {"こんにちは", TextAnchor::MiddleCenter, {0, 0, 0}},  // ink around (160, 90)
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Removes the label and camera of the previous case, whose ink would otherwise join the
        // box.
        World::Get().ReplaceActiveScene("Text", -1);
        AddCamera("Main");
        GameObject* o = GameObject::Create("Label");
        o->transform()->SetLocalPosition(c.at);
        auto* t = o->AddComponent<TextMesh>();
        t->text = c.text;
        t->fontSize = 40;
        t->characterSize = 0.1f;  // 40 px of font -> 0.4 world units a line -> 40 screen pixels
        t->anchor = c.anchor;
        t->color = Color::white();
        InkBox b = Ink(Frame());
        ASSERT_TRUE(b.any()) << "nothing drawn";
        // The anchor's own pixel, with y upwards: (-1.2, 0.6) becomes (40, 150).
        int px = static_cast<int>(std::lround(160 + c.at.x * 100)),
            py = static_cast<int>(std::lround(90 + c.at.y * 100));
        // Holds as long as the anchors are numbered row by row from the upper left, three to a
        // row: 4 gives column 1, row 1, the middle.
        int column = static_cast<int>(c.anchor) % 3, row = static_cast<int>(c.anchor) / 3;
        if (column == 0) {
            // One-sided, because the space beside the first glyph may push the ink inwards; the 2
            // pixels allow for smoothed edges.
            EXPECT_GE(b.minX, px - 2);
        }
        if (column == 2) {
            EXPECT_LE(b.maxX, px + 2);
        }
        if (column == 1) {
            // Wider tolerance than at the edges: the middle of the ink need not be the middle of
            // the laid-out line, since glyphs do not fill their line evenly.
            EXPECT_NEAR((b.minX + b.maxX) / 2.0, px, 8);
        }
        if (row == 0) {
            // An upper anchor has the text hanging below it, and with y upwards that caps the
            // highest ink row.
            EXPECT_LE(b.maxY, py + 2);
        }
        if (row == 2) {
            EXPECT_GE(b.minY, py - 2);
        }
        if (row == 1) {
            EXPECT_NEAR((b.minY + b.maxY) / 2.0, py, 10);
        }
        EXPECT_GT(b.maxX - b.minX, 40) << "a word of several glyphs";
        EXPECT_LT(b.maxY - b.minY, 60) << "one line";
    }
}

// ---- Sprites ----------------------------------------------------------------------------------------------

TEST_P(RenderTest, SpriteEdgesFollowPivotPixelsPerUnitScaleAndFlip) {
    struct Case {
        const char* what;
        Vector2 pivot;
        float ppu;
        Vector3 position;
        Vector3 scale;
        bool flipX;
        int left, bottom, right, top;  // expected screen pixels of the 40x20 sprite
    };
    // The pivot lands on the position and the rest follows from it. For "top-right pivot, moved"
    // the pivot is at (210, 60), so 40x20 pixels to the left and down give 170..210 x 40..60.
    // "scaled" is 80x10 pixels around (100, 110). A flip mirrors around the pivot: with a left
    // pivot, 160..200 becomes 120..160.
    const Case cases[] = {
        {"centre pivot", {0.5f, 0.5f}, 100, {0, 0, 0}, {1, 1, 1}, false, 140, 80, 180, 100},
        {"bottom-left pivot", {0, 0}, 100, {0, 0, 0}, {1, 1, 1}, false, 160, 90, 200, 110},
        {"top-right pivot, moved", {1, 1}, 100, {0.5f, -0.3f, 0}, {1, 1, 1}, false, 170, 40, 210, 60},
        {"off-centre pivot", {0.25f, 0.75f}, 100, {0, 0, 0}, {1, 1, 1}, false, 150, 75, 190, 95},
        {"50 pixels per unit", {0.5f, 0.5f}, 50, {0, 0, 0}, {1, 1, 1}, false, 120, 70, 200, 110},
        {"scaled", {0.5f, 0.5f}, 100, {-0.6f, 0.2f, 0}, {2, 0.5f, 1}, false, 60, 105, 140, 115},
        {"flipped around a left pivot", {0, 0.5f}, 100, {0, 0, 0}, {1, 1, 1}, true, 120, 80, 160, 100},
    };
    AddCamera("Camera");
    Texture2D* red = Solid(40, 20, {255, 0, 0, 255});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SpriteRenderer* r = AddSprite("Sprite", Whole(red, c.pivot, c.ppu), c.position);
        r->transform()->SetLocalScale(c.scale);
        r->flipX = c.flipX;
        PixelImage f = Frame();
        int cx = (c.left + c.right) / 2, cy = (c.bottom + c.top) / 2;
        // The far edge is exclusive, so +2 and -3 both name the third pixel counted from an edge.
        // That margin keeps smoothed edge pixels out of the checks.
        EXPECT_TRUE(PixelIs(f, c.left + 2, cy, kRed));
        EXPECT_TRUE(PixelIs(f, c.left - 3, cy, kBlack));
        EXPECT_TRUE(PixelIs(f, c.right - 3, cy, kRed));
        EXPECT_TRUE(PixelIs(f, c.right + 2, cy, kBlack));
        EXPECT_TRUE(PixelIs(f, cx, c.bottom + 2, kRed));
        EXPECT_TRUE(PixelIs(f, cx, c.bottom - 3, kBlack));
        EXPECT_TRUE(PixelIs(f, cx, c.top - 3, kRed));
        EXPECT_TRUE(PixelIs(f, cx, c.top + 2, kBlack));
        // The camera and earlier sprites stay in the scene, so this one is switched off or its red
        // would show in the next case.
        r->gameObject()->SetActive(false);
    }
}

TEST_P(RenderTest, RotationAndFlipsTurnTheImage) {
    struct Case {
        const char* what;
        float angle;
        bool flipX, flipY;
        Vector3 scale;
        // What the four quadrants on screen should show, after flip, scale and rotation.
        Rgb topLeft, topRight, bottomLeft, bottomRight;
    };
    // The flip acts in the sprite's own space, before the rotation. In the last case flipX puts
    // red at the top right, and the counter-clockwise quarter turn carries it to the top left.
    // Turning first and flipping afterwards would put yellow there.
    const Case cases[] = {
        {"as drawn", 0, false, false, {1, 1, 1}, kRed, kGreen, kBlue, kYellow},
        {"quarter turn counter-clockwise", 90, false, false, {1, 1, 1}, kGreen, kYellow, kRed, kBlue},
        {"half turn", 180, false, false, {1, 1, 1}, kYellow, kBlue, kGreen, kRed},
        {"flipX", 0, true, false, {1, 1, 1}, kGreen, kRed, kYellow, kBlue},
        {"flipY", 0, false, true, {1, 1, 1}, kBlue, kYellow, kRed, kGreen},
        {"both flips", 0, true, true, {1, 1, 1}, kYellow, kBlue, kGreen, kRed},
        {"negative x scale", 0, false, false, {-1, 1, 1}, kGreen, kRed, kYellow, kBlue},
        {"flipX, then a quarter turn", 90, true, false, {1, 1, 1}, kRed, kBlue, kGreen, kYellow},
    };
    AddCamera("Camera");
    // 20 pixels at 20 a unit: 100x100 on screen, centred on (160, 90).
    SpriteRenderer* r = AddSprite("Sprite", Whole(Quadrants(20), {0.5f, 0.5f}, 20), {0, 0, 0});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // One sprite serves all the cases, so angle, scale and both flips are set each time, even
        // to their defaults.
        r->transform()->SetLocalAngle(c.angle);
        r->transform()->SetLocalScale(c.scale);
        r->flipX = c.flipX;
        r->flipY = c.flipY;
        PixelImage f = Frame();
        // The centres of the four 50x50 quadrants, 25 pixels from the middle in each direction and
        // far from the colour borders.
        EXPECT_TRUE(PixelIs(f, 135, 115, c.topLeft));
        EXPECT_TRUE(PixelIs(f, 185, 115, c.topRight));
        EXPECT_TRUE(PixelIs(f, 135, 65, c.bottomLeft));
        EXPECT_TRUE(PixelIs(f, 185, 65, c.bottomRight));
    }
}

TEST_P(RenderTest, SpriteRectCountsRowsFromTheBottom) {
    AddCamera("Camera");
    // Top half green, bottom half red, as the image is seen.
    Texture2D* atlas = Paint(20, 40, [](int, int y) {
        return y < 20 ? Rgba{0, 255, 0, 255} : Rgba{255, 0, 0, 255};
    });
    struct Case {
        Rect rect;
        Rgb expected;
    };
    // Paint counts rows from the top but a sprite rect counts from the bottom, so y 0 selects
    // painted rows 20..39, the red ones. Two probes, near top and bottom, would catch a rect that
    // straddles both colours.
    for (const Case& c : {Case{{0, 0, 20, 20}, kRed}, Case{{0, 20, 20, 20}, kGreen}}) {
        SCOPED_TRACE(Str("rect y ", c.rect.y));
        SpriteRenderer* r = AddSprite("Sprite", Sprite::Create(atlas, c.rect, {0.5f, 0.5f}, 20), {0, 0, 0});
        PixelImage f = Frame();
        EXPECT_TRUE(PixelIs(f, 160, 130, c.expected));  // near the top of the 100x100 sprite
        EXPECT_TRUE(PixelIs(f, 160, 50, c.expected));   // near its bottom
        r->gameObject()->SetActive(false);
    }
}

TEST_P(RenderTest, TintMultipliesTheTextureAndItsAlphaBlends) {
    struct Case {
        const char* what;
        Rgba texel;
        Color tint;
        Rgb expected;  // over the black background
    };
    // Worked out per channel over black: grey 128 times 0.5 gives 64, and white at half alpha
    // gives 128. In the last case both alphas multiply to 0.25, so white ends at 64.
    const Case cases[] = {
        {"white tinted red", {255, 255, 255, 255}, {1, 0, 0, 1}, kRed},
        {"grey tinted half red", {128, 128, 128, 255}, {0.5f, 1, 1, 1}, {64, 128, 128}},
        {"half transparent tint", {255, 255, 255, 255}, {0, 0, 1, 0.5f}, {0, 0, 128}},
        {"half transparent texel and tint", {255, 255, 255, 128}, {1, 1, 1, 0.5f}, {64, 64, 64}},
    };
    AddCamera("Camera");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SpriteRenderer* r = AddSprite("Sprite", Whole(Solid(20, 20, c.texel)), {0, 0, 0});
        r->color = c.tint;
        // Allows 4 steps, since two multiplications and a blend may each round.
        EXPECT_TRUE(PixelIs(Frame(), 160, 90, c.expected, 4));
        r->gameObject()->SetActive(false);
    }
}

TEST_P(RenderTest, NineSliceKeepsCornersAtTheirPixelSizeWhenStretched) {
    // 12x12, border 4: red corners, green edges, blue centre.
    auto cell = [](int x, int y) -> Rgba {
        // Texels 0..3 and 8..11 belong to the borders, 4..7 to the middle. Being a border texel in
        // both directions makes a corner.
        bool edgeX = x < 4 || x >= 8, edgeY = y < 4 || y >= 8;
        if (edgeX && edgeY) return {255, 0, 0, 255};
        if (edgeX || edgeY) return {0, 255, 0, 255};
        return {0, 0, 255, 255};
    };
    Texture2D* panel = Paint(12, 12, cell);
    struct Case {
        const char* what;
        SpriteDrawMode mode;
        // Decides how large the border is on screen. Four texels are 4 pixels at 100 per unit, so
        // the corner spans x 110..114 and a probe at 116 is past it. At 50 per unit it spans
        // 110..118 and 116 is still red. Simple mode stretches the corner to a third of the panel,
        // about 33x20 pixels.
        float ppu;
        int x, y;
        Rgb expected;
    };
    // The panel is 100x60 pixels, from (110, 60) to (210, 120).
    const Case cases[] = {
        {"bottom-left corner", SpriteDrawMode::Sliced, 100, 112, 62, kRed},
        {"bottom edge just past the corner", SpriteDrawMode::Sliced, 100, 116, 62, kGreen},
        {"left edge", SpriteDrawMode::Sliced, 100, 112, 90, kGreen},
        {"centre", SpriteDrawMode::Sliced, 100, 160, 90, kBlue},
        {"top-right corner", SpriteDrawMode::Sliced, 100, 208, 118, kRed},
        {"top edge near the right corner", SpriteDrawMode::Sliced, 100, 203, 118, kGreen},
        {"corners twice as big at half the pixels per unit", SpriteDrawMode::Sliced, 50, 116, 62, kRed},
        {"simple mode stretches the corner instead", SpriteDrawMode::Simple, 100, 116, 62, kRed},
        {"simple mode, stretched edge", SpriteDrawMode::Simple, 100, 160, 62, kGreen},
    };
    // Smoothing blends across a stretched cell's first texel on hardware, so a probe names the colour
    // that dominates there.
    auto dominant = [](Color c) {
        // Red has to beat both others; otherwise the larger of green and blue wins, and a tie
        // between those two counts as blue.
        if (c.r > c.g && c.r > c.b) return "red";
        return c.g > c.b ? "green" : "blue";
    };
    // Fits the pure red, green and blue of this table; a mixed colour would be named after its
    // first non-zero channel.
    auto name = [](Rgb c) { return c.r ? "red" : c.g ? "green" : "blue"; };
    AddCamera("Camera");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SpriteRenderer* r = AddSprite("Panel", Whole(panel, {0.5f, 0.5f}, c.ppu, {4, 4, 4, 4}), {0, 0, 0});
        r->drawMode = c.mode;
        // The world size of a sliced panel, 100x60 pixels. The simple sprite is 12x12 pixels by
        // itself and needs the scale below to get there.
        r->size = {1.0f, 0.6f};
        // Simple mode reaches the same 100x60 by scaling.
        if (c.mode == SpriteDrawMode::Simple) r->transform()->SetLocalScale({100.0f / 12, 60.0f / 12, 1});
        PixelImage f = Frame();
        EXPECT_STREQ(dominant(f.At(c.x, c.y)), name(c.expected)) << Describe(ToRgb(f.At(c.x, c.y)));
        EXPECT_TRUE(PixelIs(f, 107, 90, kBlack)) << "the panel ends at its size";
        r->gameObject()->SetActive(false);
    }
}

TEST_P(RenderTest, AtOneTexelAPixelEveryTexelShowsOnce) {
    // Red counts columns, green counts rows from the top, in steps of 10.
    Texture2D* ramp = Paint(24, 24, [](int x, int y) {
        // The largest value is 23 * 10 = 230, so nothing wraps around in a byte. Neighbouring
        // texels differ by 10, far more than the tolerance of 1 used below, so a skipped, doubled
        // or blended texel shows.
        return Rgba{uint8_t(x * 10), uint8_t(y * 10), 0, 255};
    });
    AddCamera("Camera");
    for (SpriteDrawMode mode : {SpriteDrawMode::Simple, SpriteDrawMode::Sliced}) {
        SCOPED_TRACE(mode == SpriteDrawMode::Simple ? "simple" : "sliced into 8-texel cells");
        World::Get().ReplaceActiveScene("Ramp", -1);
        AddCamera("Camera");
        SpriteRenderer* r = AddSprite("Ramp", Whole(ramp, {0.5f, 0.5f}, 100, {8, 8, 8, 8}), {0, 0, 0});
        r->drawMode = mode;
        // 24 pixels for 24 texels. In sliced mode the three 8-texel cells keep the same one-to-one
        // scale, so both modes must give the same picture.
        r->size = {0.24f, 0.24f};
        PixelImage f = Frame();  // 148..172 x 78..102
        for (int i = 0; i < 24; ++i) {
            // Row y 90 is painted row 101 - 90 = 11, hence the green of 110; column x 160 is texel
            // 12, hence the red of 120 in the next check. Rows run downwards in the texture and
            // upwards on screen, which is why i is subtracted there.
            EXPECT_TRUE(PixelIs(f, 148 + i, 90, {i * 10, 110, 0}, 1)) << "column " << i;
            EXPECT_TRUE(PixelIs(f, 160, 101 - i, {120, i * 10, 0}, 1)) << "row " << i;
        }
    }
}

TEST_P(RenderTest, NineSliceCellsMeetWithoutGapsAtAnyPosition) {
    AddCamera("Camera");
    Texture2D* panel = Paint(12, 12, [](int x, int y) {
        // Blue is 200 in the whole panel and 0 in the background, so a pixel without blue is a gap
        // whatever cell it should belong to.
        return Rgba{uint8_t(x < 4 ? 255 : 0), uint8_t(y < 4 ? 255 : 0), 200, 255};
    });
    // Fractions of a pixel, from 0.13 to 0.77, so that the seams between cells fall at different
    // places within a pixel.
    for (float shift : {0.0f, 0.0013f, 0.0037f, 0.0051f, 0.0077f}) {
        SCOPED_TRACE(Str("shifted by ", shift));
        World::Get().ReplaceActiveScene("Seams", -1);
        AddCamera("Camera");
        SpriteRenderer* r =
            AddSprite("Panel", Whole(panel, {0.5f, 0.5f}, 100, {4, 4, 4, 4}), {shift, shift, 0});
        r->drawMode = SpriteDrawMode::Sliced;
        r->size = {1.013f + shift, 0.617f + shift};  // 110..211 x 59..121 or so
        PixelImage f = Frame();
        int gaps = 0;
        // Scans across the middle and along the bottom row of cells, and the next loop does the
        // same vertically, so the lines cross the seams in both directions. The ends stay inside
        // the panel, whose outer edge may be partly covered.
        for (int x = 112; x < 209; ++x)
            gaps += ToRgb(f.At(x, 90)).b == 0 || ToRgb(f.At(x, 61)).b == 0;
        for (int y = 61; y < 119; ++y)
            gaps += ToRgb(f.At(160, y)).b == 0 || ToRgb(f.At(112, y)).b == 0;
        EXPECT_EQ(gaps, 0) << "background shows between cells";
    }
}

TEST_P(RenderTest, ChangedTexturePixelsAreUploadedAgain) {
    AddCamera("Camera");
    Texture2D* t = Solid(8, 8, {255, 0, 0, 255});
    AddSprite("Sprite", Whole(t), {0, 0, 0});
    // This first frame is needed: it makes the renderer take a copy of the red pixels. Without it
    // the white ones would be a first upload and the test would prove nothing.
    EXPECT_TRUE(PixelIs(Frame(), 160, 90, kRed));
    t->SetPixels(std::vector<uint8_t>(8 * 8 * 4, 255));
    EXPECT_TRUE(PixelIs(Frame(), 160, 90, kWhite));
}

// ---- Draw order and visibility
// ------------------------------------------------------------------------------

TEST_P(RenderTest, SortingOrderBeatsDepthWhichBeatsHierarchyOrder) {
    struct Case {
        const char* what;
        int orderA;
        float zA;
        int orderB;
        float zB;
        bool aFirstInHierarchy;
        bool bChildOfA;
        Rgb top;  // A is red, B green
    };
    // Smaller z is nearer, as the camera looks along +z from -10. In "sorting order beats z" A
    // lies at z 3 behind B at -2, yet its order of 1 against 0 puts it on top.
    const Case cases[] = {
        {"all equal: the later one on top", 0, 0, 0, 0, true, false, kGreen},
        {"all equal, other way round", 0, 0, 0, 0, false, false, kRed},
        {"a child after its parent", 0, 0, 0, 0, true, true, kGreen},
        {"nearer z beats hierarchy", 0, -1, 0, 0, true, false, kRed},
        {"farther z goes below even when later", 0, 0, 0, 2, true, false, kRed},
        {"sorting order beats z", 1, 3, 0, -2, true, false, kRed},
        {"lower sorting order below even when later", -1, 0, 0, 0, false, false, kGreen},
    };
    Sprite* red = Whole(Solid(20, 20, {255, 0, 0, 255}));
    Sprite* green = Whole(Solid(20, 20, {0, 255, 0, 255}));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        World::Get().ReplaceActiveScene("Order", -1);
        AddCamera("Camera");
        SpriteRenderer *a = nullptr, *b = nullptr;
        // Creation order is the hierarchy order here, so the two branches swap which object comes
        // first.
        if (c.aFirstInHierarchy) {
            a = AddSprite("A", red, {0, 0, c.zA});
            // A child's position is relative to its parent, so A's z is subtracted to give B the
            // world z of the table.
            b = AddSprite("B", green, {0, 0, c.bChildOfA ? c.zB - c.zA : c.zB},
                          c.bChildOfA ? a->gameObject() : nullptr);
        } else {
            b = AddSprite("B", green, {0, 0, c.zB});
            a = AddSprite("A", red, {0, 0, c.zA});
        }
        a->sortingOrder = c.orderA;
        // Set after both objects exist, so it cannot disturb the hierarchy order under test.
        b->sortingOrder = c.orderB;
        EXPECT_TRUE(PixelIs(Frame(), 160, 90, c.top));
    }
}

TEST_P(RenderTest, OnlyActiveEnabledRenderersBetweenTheClipPlanesDraw) {
    struct Case {
        const char* what;
        float z;  // the camera sits at -10; near 0.3, far 1000
        bool enabled, active, parentActive;
        bool drawn;
    };
    // With the camera at -10 the planes lie at z -9.7 and 990. The pairs -9.6 and -9.8, and 985
    // and 995, stand on either side of them.
    const Case cases[] = {
        {"in front", 0, true, true, true, true},
        {"just past the near plane", -9.6f, true, true, true, true},
        {"closer than the near plane", -9.8f, true, true, true, false},
        {"behind the camera", -11, true, true, true, false},
        {"just inside the far plane", 985, true, true, true, true},
        {"beyond the far plane", 995, true, true, true, false},
        {"renderer disabled", 0, false, true, true, false},
        {"object inactive", 0, true, false, true, false},
        {"parent inactive", 0, true, true, false, false},
    };
    Sprite* red = Whole(Solid(20, 20, {255, 0, 0, 255}));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        World::Get().ReplaceActiveScene("Visibility", -1);
        AddCamera("Camera");
        GameObject* parent = GameObject::Create("Parent");
        SpriteRenderer* r = AddSprite("Sprite", red, {0, 0, c.z}, parent);
        r->SetEnabled(c.enabled);
        r->gameObject()->SetActive(c.active);
        // In the last case the sprite's own object stays active; an inactive parent alone has to
        // hide it.
        parent->SetActive(c.parentActive);
        EXPECT_TRUE(PixelIs(Frame(), 160, 90, c.drawn ? kRed : kBlack));
    }
}

// ---- Masks
// -------------------------------------------------------------------------------------------------

// With a camera from AddCamera: a 40x40 mask at the centre (140..180 x 70..110) whose left half is solid and
// right half nearly transparent (alpha 100, under the cut-off), over a 100x100 red square.
class MaskScene {
public:
    // Probe points for this layout: the solid half covers x 140..160 and the faint half 160..180.
    // At 125 the pixel is beside the mask but still on the red square, which covers 110..210.
    static constexpr int kSolidX = 150, kFaintX = 170, kBesideX = 125, kY = 90;
    explicit MaskScene(SpriteMaskInteraction interaction) {
        square = AddSprite("Square", Whole(Solid(20, 20, {255, 0, 0, 255}), {0.5f, 0.5f}, 20), {0, 0, 0});
        square->maskInteraction = interaction;
        GameObject* m = GameObject::Create("Mask");
        mask = m->AddComponent<SpriteMask>();
        // The texture is white everywhere and differs in alpha alone, so a result that varies
        // between the halves comes from the alpha. Alpha 100 of 255 is about 0.39.
        mask->sprite = Whole(Paint(40, 40, [](int x, int) {
            return Rgba{255, 255, 255, uint8_t(x < 20 ? 255 : 100)};
        }));
    }
    // Plain pointers to components that live in the world. They end with the scene, not with this
    // object, so a MaskScene may go out of scope before the frame is drawn but must not be used
    // after the scene is replaced.
    SpriteRenderer* square;
    SpriteMask* mask;
};

TEST_P(RenderTest, MaskShowsRenderersOnlyWhereItsAlphaPassesTheCutoff) {
    struct Case {
        SpriteMaskInteraction interaction;
        // Expected colours at the probe points; "above" is (160, 130), on the square but over the
        // mask's top edge at 110.
        Rgb solid, faint, beside, above;
    };
    const Case cases[] = {
        {SpriteMaskInteraction::None, kRed, kRed, kRed, kRed},
        {SpriteMaskInteraction::VisibleInsideMask, kRed, kBlack, kBlack, kBlack},
        {SpriteMaskInteraction::VisibleOutsideMask, kBlack, kRed, kRed, kRed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Str("interaction ", static_cast<int>(c.interaction)));
        World::Get().ReplaceActiveScene("Mask", -1);
        AddCamera("Camera");
        MaskScene scene(c.interaction);
        PixelImage f = Frame();
        EXPECT_TRUE(PixelIs(f, MaskScene::kSolidX, MaskScene::kY, c.solid));
        EXPECT_TRUE(PixelIs(f, MaskScene::kFaintX, MaskScene::kY, c.faint));
        EXPECT_TRUE(PixelIs(f, MaskScene::kBesideX, MaskScene::kY, c.beside));
        EXPECT_TRUE(PixelIs(f, 160, 130, c.above));
        // The solid half ends at the mask's middle, in both directions.
        EXPECT_TRUE(PixelIs(f, 158, MaskScene::kY, c.solid));
        // With 158 on the other side, this places the cut between the halves to within a few
        // pixels of x 160.
        EXPECT_TRUE(PixelIs(f, 162, MaskScene::kY, c.faint));
    }
}

TEST_P(RenderTest, MaskIsNotDrawnAndStopsMaskingWhenSwitchedOff) {
    AddCamera("Camera");
    MaskScene scene(SpriteMaskInteraction::VisibleInsideMask);
    // The mask's texture is opaque white at this probe, so it would be seen if the mask were drawn
    // like a sprite.
    scene.square->gameObject()->SetActive(false);
    EXPECT_TRUE(PixelIs(Frame(), MaskScene::kSolidX, MaskScene::kY, kBlack)) << "a mask alone draws nothing";
    scene.square->gameObject()->SetActive(true);
    // With no mask left, the masked area is empty rather than the whole screen, so the square
    // vanishes here and comes back once it asks for the outside.
    scene.mask->SetEnabled(false);
    EXPECT_TRUE(PixelIs(Frame(), MaskScene::kSolidX, MaskScene::kY, kBlack)) << "no mask: nothing inside one";
    scene.square->maskInteraction = SpriteMaskInteraction::VisibleOutsideMask;
    EXPECT_TRUE(PixelIs(Frame(), MaskScene::kSolidX, MaskScene::kY, kRed))
        << "no mask: everything outside one";
}

TEST_P(RenderTest, SeveralMasksShowTheirUnion) {
    AddCamera("Camera");
    MaskScene scene(SpriteMaskInteraction::VisibleInsideMask);
    GameObject* second = GameObject::Create("Second mask");
    second->transform()->SetLocalPosition({0, 0.35f, 0});  // 40x40 around (160, 125)
    // Opaque black, while the first mask is white: alpha decides and the colour does not matter.
    second->AddComponent<SpriteMask>()->sprite = Whole(Solid(40, 40, {0, 0, 0, 255}));
    PixelImage f = Frame();
    EXPECT_TRUE(PixelIs(f, MaskScene::kSolidX, MaskScene::kY, kRed));
    // The first mask ends at y 110, so this point is covered by the second alone, as the probe
    // above is by the first alone. Intersecting the masks would leave both black.
    EXPECT_TRUE(PixelIs(f, 175, 130, kRed)) << "inside the second mask";
    EXPECT_TRUE(PixelIs(f, 125, 130, kBlack)) << "beside both";
}

TEST_P(RenderTest, MaskMovedOrResizedBetweenFramesMasksAtItsNewPlace) {
    // The software renderer keeps its mask buffers from frame to frame: a larger box, then a smaller one
    // elsewhere, then the first again must each mask where the mask now is.
    AddCamera("Camera");
    MaskScene scene(SpriteMaskInteraction::VisibleInsideMask);
    struct Step {
        float x, scale;  // the mask's place (world units) and size
    };
    const Step steps[] = {{0, 2}, {0.3f, 0.5f}, {-0.25f, 1}, {0, 2}};
    for (const Step& s : steps) {
        SCOPED_TRACE(Str("mask at ", s.x, " scaled ", s.scale));
        scene.mask->transform()->SetLocalPosition({s.x, 0, 0});
        scene.mask->transform()->SetLocalScale({s.scale, s.scale, 1});
        PixelImage f = Frame();
        // The mask's solid half spans 20 * scale pixels left of its centre, its faint half as many right.
        const int centre = 160 + static_cast<int>(std::lround(s.x * 100));
        const int quarter = static_cast<int>(10 * s.scale);
        EXPECT_TRUE(PixelIs(f, centre - quarter, MaskScene::kY, kRed)) << "inside the solid half";
        EXPECT_TRUE(PixelIs(f, centre + quarter, MaskScene::kY, kBlack)) << "the faint half";
        EXPECT_TRUE(PixelIs(f, centre - 3 * quarter, MaskScene::kY, kBlack)) << "beside the mask";
        EXPECT_TRUE(PixelIs(f, centre - quarter, MaskScene::kY - 3 * quarter, kBlack)) << "above it";
    }
}

TEST_P(RenderTest, MaskedRendererKeepsItsPlaceInTheOrderAndItsColours) {
    // Green below, half-transparent red masked in the middle, a small blue square on top at the mask's left
    // edge.
    auto build = [](SpriteMaskInteraction interaction) {
        // Run twice with different interactions, so the scene is replaced first. The returned
        // image does not depend on the scene, which lets the two results be compared afterwards.
        World::Get().ReplaceActiveScene("Masked order", -1);
        AddCamera("Camera");
        MaskScene scene(interaction);
        // Half red over green gives (128, 128, 0). Blending the square twice would leave about 191
        // red, so a masked path that draws it again would be caught.
        scene.square->color = {1, 1, 1, 0.5f};
        scene.square->sortingOrder = 1;
        SpriteRenderer* below =
            AddSprite("Below", Whole(Solid(10, 10, {0, 255, 0, 255}), {0.5f, 0.5f}, 5), {0, 0, 0});
        below->sortingOrder = 0;
        SpriteRenderer* above = AddSprite("Above", Whole(Solid(10, 10, {0, 0, 255, 255})), {-0.2f, 0, 0});
        above->sortingOrder = 2;  // 140 +- 5
        return Frame();
    };
    PixelImage plain = build(SpriteMaskInteraction::None);
    PixelImage masked = build(SpriteMaskInteraction::VisibleInsideMask);
    const Rgb halfRed{128, 128, 0};
    EXPECT_TRUE(PixelIs(plain, MaskScene::kSolidX, MaskScene::kY, halfRed));
    // Compared with the unmasked frame and not just with the computed colour, and with a tighter
    // tolerance, so that masking must not shift the colour.
    EXPECT_TRUE(PixelIs(masked, MaskScene::kSolidX, MaskScene::kY,
                        ToRgb(plain.At(MaskScene::kSolidX, MaskScene::kY)), 2))
        << "a masked renderer blends as an unmasked one does";
    EXPECT_TRUE(PixelIs(masked, MaskScene::kFaintX, MaskScene::kY, kGreen))
        << "outside the mask: what lies below";
    // The blue square spans x 135..145 and the mask starts at 140, so this probe is inside the
    // mask and the next one outside it.
    EXPECT_TRUE(PixelIs(masked, 142, MaskScene::kY, kBlue)) << "what comes later stays on top";
    EXPECT_TRUE(PixelIs(masked, 137, MaskScene::kY, kBlue));
}

// ---- Cameras
// -------------------------------------------------------------------------------------------------

TEST_P(RenderTest, CamerasDrawInDepthOrderEachInItsViewport) {
    struct Case {
        CameraClearFlags overlayClear;
        Rgb overlayBackground, underOverlaySprite;
    };
    const Case cases[] = {
        {CameraClearFlags::Depth, {0, 0, 128}, kRed},  // keeps what the first camera drew
        {CameraClearFlags::SolidColor, kWhite, kWhite},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Str("overlay clear ", static_cast<int>(c.overlayClear)));
        World::Get().ReplaceActiveScene("Cameras", -1);
        // Enabled first but drawn last: bottom-right quarter of the screen, looking at x = 10, 50 pixels a
        // unit.
        Camera* overlay = AddCamera("Overlay", {10, 0, -10}, 1);
        // The viewport covers pixels 160..320 x 0..90, so its centre (240, 45) shows world (10,
        // 0).
        overlay->rect = {0.5f, 0, 0.5f, 0.5f};
        overlay->clearFlags = c.overlayClear;
        overlay->backgroundColor = Color::white();
        Camera* main = AddCamera("Main", {0, 0, -10}, 0);
        // A dark blue, so that the main camera's background can be told from the overlay's white
        // and from an undrawn black.
        main->backgroundColor = {0, 0, 128 / 255.0f, 1};
        AddSprite("Red", Whole(Solid(40, 40, {255, 0, 0, 255})), {0, 0, 0});     // 140..180 x 70..110
        AddSprite("Green", Whole(Solid(40, 40, {0, 255, 0, 255})), {10, 0, 0});  // 230..250 x 35..55
        PixelImage f = Frame();
        EXPECT_TRUE(PixelIs(f, 240, 45, kGreen)) << "the overlay's view";
        // At 50 pixels a unit the green sprite starts at x 230. At the main camera's 100 it would
        // start at 220 and cover this pixel.
        EXPECT_TRUE(PixelIs(f, 226, 45, c.overlayBackground)) << "the overlay draws at its own scale";
        EXPECT_TRUE(PixelIs(f, 300, 80, c.overlayBackground));
        // This point lies in both the red sprite and the overlay's viewport. A depth clear leaves
        // the red there, while a solid clear paints it white.
        EXPECT_TRUE(PixelIs(f, 170, 80, c.underOverlaySprite))
            << "the main camera's sprite inside the overlay";
        // Above y 90 the overlay has no say, so its clear must not reach here even when it is
        // solid.
        EXPECT_TRUE(PixelIs(f, 170, 100, kRed)) << "outside the overlay";
        EXPECT_TRUE(PixelIs(f, 300, 150, {0, 0, 128}));
    }
}

TEST_P(RenderTest, WorldToScreenPointLandsOnTheDrawnPixel) {
    Camera* c = AddCamera("Camera", {0.7f, -0.2f, -10});
    c->transform()->SetLocalAngle(30);
    c->orthographicSize = 1.2f;
    Vector3 at{1.1f, 0.3f, 0};
    // The view is 2.4 units high, which makes 75 pixels a unit, and 0.08 units come to 6 pixels.
    AddSprite("Dot", Whole(Solid(8, 8, {255, 0, 255, 255})), at);  // 6 pixels across
    Vector3 s = c->WorldToScreenPoint(at);
    // The z of a screen point is the distance along the view, from -10 to 0.
    EXPECT_NEAR(s.z, 10, 1e-4);
    PixelImage f = Frame();
    // Pixel i covers the range from i to i + 1, so dropping the fraction picks the pixel that
    // contains the point. The next probe, 8 pixels aside, is clear of the dot even though it
    // appears turned.
    EXPECT_TRUE(PixelIs(f, static_cast<int>(s.x), static_cast<int>(s.y), kMagenta));
    EXPECT_TRUE(PixelIs(f, static_cast<int>(s.x) + 8, static_cast<int>(s.y), kBlack));
}

TEST_P(RenderTest, CaptureMatchesTheScreenAtTheSamePoints) {
    Camera* main = AddCamera("Main");
    main->backgroundColor = {0.2f, 0.4f, 0.6f, 1};
    SpriteRenderer* q = AddSprite("Quadrants", Whole(Quadrants(20), {0.5f, 0.5f}, 20), {0.3f, -0.1f, 0});
    // The slanted edges and four colours make a shifted, mirrored or upside-down capture differ at
    // some sampled points.
    q->transform()->SetLocalAngle(20);
    MaskScene masked(SpriteMaskInteraction::VisibleInsideMask);
    masked.square->transform()->SetLocalPosition({-0.5f, 0.2f, 0});
    masked.square->sortingOrder = 3;

    RenderTexture photo(kW, kH);
    Camera* capture = AddCamera("Capture");
    capture->backgroundColor = main->backgroundColor;
    // A camera with a target is left out of the screen frame, so "screen" comes from the main
    // camera alone and the two pictures are made independently.
    capture->targetTexture = &photo;
    PixelImage screen = Frame();
    capture->Render();
    Texture2D* shot = photo.ReadPixels();
    ASSERT_NE(shot, nullptr);
    ASSERT_EQ(shot->width(), kW);
    ASSERT_EQ(shot->height(), kH);
    // Samples every tenth pixel from 5 in both directions, 32 x 18 points, over the background,
    // the turned sprite and the masked square.
    for (int y = 5; y < kH; y += 10)
        for (int x = 5; x < kW; x += 10)
            ASSERT_TRUE(Near(ToRgb(shot->GetPixel(x, y)), ToRgb(screen.At(x, y)), 2))
                << "at (" << x << ", " << y << ")";
}

// Repeated captures can keep one texture: its pixels and the copy the renderer draws both follow.
TEST_P(RenderTest, CaptureIntoAKeptTextureReplacesItsPixelsAndWhatIsDrawn) {
    AddCamera("Main");
    RenderTexture photo(kW, kH);
    Camera* capture = AddCamera("Capture", {50, 0, -10});  // sees nothing but its background
    capture->targetTexture = &photo;
    capture->backgroundColor = {1, 0, 0, 1};
    capture->Render();
    Texture2D* kept = photo.ReadPixels();
    ASSERT_NE(kept, nullptr);
    // 320x180 texels at 100 per unit fill the view exactly, so the frame shows the kept texture.
    AddSprite("Photo", Whole(kept), {0, 0, 0});  // covers the main camera's view
    ASSERT_TRUE(PixelIs(Frame(), 160, 90, kRed)) << "the renderer now holds a red copy";

    capture->backgroundColor = {0, 0, 1, 1};
    capture->Render();
    // Read after the render but before the copy, so a rise of the version can come from
    // ReadPixelsInto alone.
    const uint64_t version = kept->version();
    ASSERT_TRUE(photo.ReadPixelsInto(*kept));
    EXPECT_GT(kept->version(), version);
    EXPECT_TRUE(Near(ToRgb(kept->GetPixel(10, 10)), kBlue, 1));
    EXPECT_TRUE(PixelIs(Frame(), 160, 90, kBlue)) << "the drawn copy follows the new pixels";

    // Half the width: the copy has to be refused with a message that names the function, and the
    // blue pixels and their version must stay as they are.
    RenderTexture narrower(kW / 2, kH);
    testing::internal::CaptureStderr();
    EXPECT_FALSE(narrower.ReadPixelsInto(*kept));
    EXPECT_NE(testing::internal::GetCapturedStderr().find("ReadPixelsInto"), std::string::npos);
    EXPECT_EQ(kept->version(), version + 1) << "a texture of another size keeps its pixels";
    EXPECT_TRUE(Near(ToRgb(kept->GetPixel(10, 10)), kBlue, 1));
}

TEST_P(RenderTest, CameraWithATargetDrawsOnlyWhenAskedAndOnlyThere) {
    AddCamera("Main");
    RenderTexture target(64, 32);
    // Depth 5 puts it above the main camera, so its magenta would cover the probe if it did draw
    // to the screen.
    Camera* c = AddCamera("Into texture", {0, 0, -10}, 5);
    c->backgroundColor = {1, 0, 1, 1};
    c->targetTexture = &target;
    EXPECT_TRUE(PixelIs(Frame(), 160, 90, kBlack)) << "the screen frame leaves it out";
    // Read before the first Render, to see what a fresh target holds.
    Texture2D* before = target.ReadPixels();
    ASSERT_NE(before, nullptr);
    EXPECT_EQ(before->GetPixel(10, 10).a, 0.0f) << "a new target starts transparent";
    c->Render();
    Texture2D* after = target.ReadPixels();
    ASSERT_NE(after, nullptr);
    EXPECT_TRUE(Near(ToRgb(after->GetPixel(10, 10)), kMagenta, 1));
    // Reads the screen directly instead of through Frame, which would draw it anew and hide a
    // Render that had spilled onto it.
    EXPECT_TRUE(PixelIs(Graphics::ReadPixels(), 160, 90, kBlack)) << "Render leaves the screen alone";
    // The captured texture draws like any other.
    AddSprite("Photo", Whole(after), {0, 0, 0});
    // The 64x32 photo covers 128..192 x 74..106, so the probe is inside it.
    EXPECT_TRUE(PixelIs(Frame(), 160, 90, kMagenta));
}

// ---- Screenshots
// ---------------------------------------------------------------------------------------------

TEST_P(RenderTest, ScreenshotIsAPngOfTheFrameInANewFolder) {
    AddCamera("Camera");
    SpriteRenderer* q = AddSprite("Quadrants", Whole(Quadrants(20), {0.5f, 0.5f}, 20), {0, 0, 0});
    q->transform()->SetLocalAngle(10);
    PixelImage f = Frame();
    // The process id keeps test runs side by side apart. Both backends may use the same name in
    // one process, so leftovers are removed first.
    fs::path dir = fs::temp_directory_path() / Str("salon-render-", ::getpid());
    fs::remove_all(dir);
    // Neither folder exists at this point, so SavePNG has to create both levels.
    fs::path file = dir / "shots" / "frame.png";
    ASSERT_TRUE(Graphics::SavePNG(file.string()));
    std::ifstream in(file, std::ios::binary);
    // The extra parentheses around the first argument keep this from being parsed as a function
    // declaration.
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    Texture2D* png = Texture2D::FromEncoded(bytes, file.string());
    ASSERT_NE(png, nullptr);
    ASSERT_EQ(png->width(), kW);
    // One point in each quadrant and one on the background. PNG is lossless, so the tolerance is
    // 0, and rows stored upside down would swap the colours.
    for (auto [x, y] : {std::pair{135, 115}, {185, 115}, {135, 65}, {185, 65}, {10, 10}})
        EXPECT_TRUE(Near(ToRgb(png->GetPixel(x, y)), ToRgb(f.At(x, y)), 0))
            << "at (" << x << ", " << y << ")";
    // A folder where the file should be cannot be written over.
    EXPECT_FALSE(Graphics::SavePNG((dir / "shots").string()));
    fs::remove_all(dir);
}

// ---- Without drawing
// ---------------------------------------------------------------------------------------

class CameraTest : public ::testing::Test {
protected:
    void SetUp() override {
        Runtime::ResetForTest();
        Runtime::Start({});
        Screen::SetSize(kW, kH);
    }
    void TearDown() override { Runtime::ResetForTest(); }
};

TEST_F(CameraTest, ScreenAndWorldPointsConvertBothWays) {
    struct Case {
        const char* what;
        Vector3 position;
        float angle, size;
        Rect rect;
    };
    const Case cases[] = {
        {"full screen", {0, 0, -10}, 0, 1, {0, 0, 1, 1}},
        {"moved and zoomed", {3, -2, -5}, 0, 2.5f, {0, 0, 1, 1}},
        {"viewport", {1, 1, -10}, 0, 1, {0.25f, 0.5f, 0.5f, 0.5f}},
        {"turned", {-1, 0.5f, -10}, 45, 0.8f, {0, 0, 1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        World::Reset();
        Camera* cam = AddCamera("Camera", c.position);
        cam->transform()->SetLocalAngle(c.angle);
        cam->orthographicSize = c.size;
        cam->rect = c.rect;
        // For the "viewport" case this is 80, 90, 160, 90, in pixels from the bottom left.
        Rect px = cam->pixelRect();
        EXPECT_FLOAT_EQ(px.width, c.rect.width * kW);
        EXPECT_FLOAT_EQ(px.height, c.rect.height * kH);
        EXPECT_FLOAT_EQ(cam->aspect(), px.width / px.height);
        // The viewport's centre is the camera's position; its bottom-left corner is half a view away.
        Vector3 centre = cam->ScreenToWorldPoint({px.x + px.width / 2, px.y + px.height / 2, 10});
        EXPECT_NEAR(centre.x, c.position.x, 1e-4);
        EXPECT_NEAR(centre.y, c.position.y, 1e-4);
        // The third coordinate given to ScreenToWorldPoint is the distance in front of the camera,
        // so 10 lands 10 beyond its z.
        EXPECT_NEAR(centre.z, c.position.z + 10, 1e-4);
        Vector3 corner = cam->ScreenToWorldPoint({px.x, px.y, 0});
        // The corner offset (-hw, -hh) turned by the camera's angle. In the "viewport" case hw is
        // 160 / 90, about 1.78, and hh is 1, so the corner is at (-0.78, 0).
        float hw = c.size * cam->aspect(), hh = c.size, r = c.angle * Mathf::Deg2Rad;
        EXPECT_NEAR(corner.x, c.position.x - hw * std::cos(r) + hh * std::sin(r), 1e-4);
        EXPECT_NEAR(corner.y, c.position.y - hw * std::sin(r) - hh * std::cos(r), 1e-4);
        // Some of these points lie outside the smaller viewport, so the conversion has to go on
        // past its edges and must not clamp.
        for (Vector3 p :
             {Vector3{0, 0, 1}, Vector3{17, 150, 3}, Vector3{319, 1, 20}, Vector3{100.5f, 80.25f, 0.5f}}) {
            Vector3 back = cam->WorldToScreenPoint(cam->ScreenToWorldPoint(p));
            EXPECT_NEAR(back.x, p.x, 1e-2);
            EXPECT_NEAR(back.y, p.y, 1e-2);
            EXPECT_NEAR(back.z, p.z, 1e-4);
        }
    }
}

TEST_F(CameraTest, SeesWhatIsInsideTheViewBetweenTheClipPlanes) {
    Camera* cam = AddCamera("Camera");  // sees x in +-1.6, y in +-0.9, z from -9.7 to 990
    struct Case {
        Vector3 world;
        bool seen;
    };
    // Each unseen point breaks a single limit, at the right, the bottom, the near plane or the far
    // plane, so a failure names the check that is wrong.
    for (const Case& c :
         {Case{{0, 0, 0}, true}, Case{{1.55f, 0.85f, 0}, true}, Case{{1.65f, 0, 0}, false},
          Case{{0, -0.95f, 0}, false}, Case{{0, 0, -9.8f}, false}, Case{{0, 0, 995}, false}}) {
        EXPECT_EQ(cam->Sees(c.world), c.seen) << c.world.x << ", " << c.world.y << ", " << c.world.z;
    }
}

TEST_F(CameraTest, CamerasListInDepthOrderAndMainPrefersTheTag) {
    Camera* high = AddCamera("High", {0, 0, -10}, 2);
    Camera* low = AddCamera("Low", {0, 0, -10}, -1);
    Camera* tie = AddCamera("Tie", {0, 0, -10}, 2);
    Camera* off = AddCamera("Off", {0, 0, -10}, 0);
    off->SetEnabled(false);
    AddCamera("Inactive", {0, 0, -10}, 1)->gameObject()->SetActive(false);
    // Cameras of equal depth keep the order in which they were added, "high" before "tie"; the
    // disabled one and the one on an inactive object are missing.
    EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{low, high, tie}));
    // No camera has the tag yet, so the first of the list is taken. Once "tie" has it, the tag
    // outweighs depth, but only while its object is active.
    EXPECT_EQ(Camera::main(), low);
    tie->gameObject()->SetTag("MainCamera");
    EXPECT_EQ(Camera::main(), tie);
    tie->gameObject()->SetActive(false);
    EXPECT_EQ(Camera::main(), low);
    World::Reset();
    EXPECT_TRUE(Camera::allCameras().empty()) << "unloaded cameras leave the list";
    EXPECT_EQ(Camera::main(), nullptr);
}

TEST_F(CameraTest, UnusableSettingsFallBackWithAWarning) {
    Camera* cam = AddCamera("Camera");
    cam->orthographicSize = 0;
    ::testing::internal::CaptureStderr();
    // The top right corner of the screen, whose height above the camera is the half-height in use.
    // A size of 0 would put it at 0.
    Vector3 w = cam->ScreenToWorldPoint({kW, kH, 0});
    std::string log = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("orthographicSize"), std::string::npos) << log;
    EXPECT_NEAR(w.y, 1, 1e-4) << "a size of 1";

    cam->orthographicSize = 1;
    cam->rect = {0.5f, 0.5f, 2, -3};  // runs off the screen, negative height
    // A width of 2 from the middle would run from pixel 160 to 800; the part on the screen is 160
    // wide. The negative height becomes 0 instead of a turned-over rect.
    Rect px = cam->pixelRect();
    EXPECT_FLOAT_EQ(px.x, kW / 2.0f);
    EXPECT_FLOAT_EQ(px.width, kW / 2.0f) << "clipped to the screen";
    EXPECT_FLOAT_EQ(px.height, 0);

    ::testing::internal::CaptureStderr();
    cam->Render();  // no target texture
    log = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("target texture"), std::string::npos) << log;

    // Sizes are clamped to 1..16384 in each direction, whether or not a renderer has been started.
    RenderTexture tooBig(-4, 20000);
    EXPECT_EQ(tooBig.width(), 1);
    EXPECT_EQ(tooBig.height(), 16384);
    EXPECT_EQ(tooBig.ReadPixels(), nullptr) << "no graphics started";
    EXPECT_TRUE(Graphics::ReadPixels().empty());
    EXPECT_FALSE(Graphics::SavePNG((fs::temp_directory_path() / "salon-never.png").string()));
    // A width of 0 is refused, so the calls around it still run without graphics.
    EXPECT_FALSE(Graphics::InitHeadless(0, 10));
    RenderPass::RenderAll();  // nothing to draw on: no effect
}

TEST_F(CameraTest, SlicedSpriteWithoutASizeDrawsNothing) {
    Texture2D* t = Solid(12, 12, {255, 255, 255, 255});
    SpriteRenderer* r = AddSprite("Panel", Whole(t, {0.5f, 0.5f}, 100, {4, 4, 4, 4}), {0, 0, 0});
    r->drawMode = SpriteDrawMode::Sliced;
    r->size = {0, 1};
    // Submit fills this list without a renderer, which lets the geometry be checked directly.
    std::vector<DrawItem> items;
    ::testing::internal::CaptureStderr();
    r->Submit(items);
    std::string log = ::testing::internal::GetCapturedStderr();
    EXPECT_TRUE(items.empty());
    EXPECT_NE(log.find("sliced size"), std::string::npos) << log;
    // The borders are 4 texels at 100 per unit, 0.04 each, and together exceed the width of 0.06.
    // The height of 0.5 has room for them, so just the columns change.
    r->size = {0.06f, 0.5f};  // narrower than both borders: they shrink to fit
    r->Submit(items);
    // An assertion that stops the test, because items[0] is read below.
    ASSERT_EQ(items.size(), 1u);
    Bounds2D b = r->bounds();
    EXPECT_NEAR(b.max.x - b.min.x, 0.06f, 1e-5);
    EXPECT_NEAR(b.max.y - b.min.y, 0.5f, 1e-5);
    // Two columns and three rows remain, with two triangles of three indices to a cell: 36.
    EXPECT_EQ(items[0].indices.size(), 6u * 6) << "the zero-width middle column is left out";
    // Both 0.04-wide borders shrink to 0.03 so that they meet in the middle.
    EXPECT_NEAR(items[0].vertices[0].position.x, -0.03f, 1e-5);
    EXPECT_NEAR(items[0].vertices[1].position.x, 0, 1e-5);
}

TEST_F(CameraTest, SceneFilesSetTheDrawingFields) {
    Runtime::RegisterEngineComponents();
    fs::path root = fs::temp_directory_path() / Str("salon-render-resources-", ::getpid());
    fs::create_directories(root / "Art");
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 8, 4, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(s, nullptr);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 10, 20, 30, 255));
    ASSERT_EQ(IMG_SavePNG(s, (root / "Art" / "Panel.png").string().c_str()), 0);
    SDL_FreeSurface(s);
    std::ofstream(root / "Art" / "Panel.sprite") << R"({"pixelsPerUnit": 40, "border": [1, 1, 1, 1]})";
    const fs::path previousRoot = Resources::root();
    Resources::SetRoot(root);

    const std::string text = R"({"objects": [
      {"name": "Camera", "position": [0, 0, -10], "components": [{"type": "Camera", "orthographicSize": 3,
        "depth": 2, "clearFlags": 1, "backgroundColor": "#FF000080", "nearClipPlane": 1, "farClipPlane": 50,
        "rect": [0.1, 0.2, 0.5, 0.6]}]},
      {"name": "Panel", "components": [{"type": "SpriteRenderer", "sprite": "Art/Panel", "color": [1, 0.5, 0, 1],
        "flipX": true, "flipY": true, "drawMode": 1, "size": [2, 1], "sortingOrder": -4, "maskInteraction": 2}]},
      {"name": "Mask", "components": [{"type": "SpriteMask", "sprite": "Art/Panel"}]}]})";
    LoadResult loaded = SceneSerializer::LoadScene(text, "Render.scene");
    ASSERT_TRUE(loaded.ok()) << loaded.error;
    World::Get().AddRoots(World::Get().activeScene(), std::move(loaded.roots));

    Camera* cam = GameObject::Find("Camera")->GetComponent<Camera>();
    EXPECT_EQ(cam->orthographicSize, 3);
    EXPECT_EQ(cam->depth, 2);
    EXPECT_EQ(cam->clearFlags, CameraClearFlags::Depth);
    EXPECT_NEAR(cam->backgroundColor.a, 128 / 255.0f, 1e-6);
    EXPECT_EQ(cam->nearClipPlane, 1);
    EXPECT_EQ(cam->farClipPlane, 50);
    EXPECT_EQ(cam->rect, (Rect{0.1f, 0.2f, 0.5f, 0.6f}));
    auto* r = GameObject::Find("Panel")->GetComponent<SpriteRenderer>();
    ASSERT_NE(r->sprite, nullptr);
    EXPECT_EQ(r->sprite->pixelsPerUnit(), 40);
    EXPECT_EQ(r->sprite->texture()->GetPixel(0, 0), (Color{10 / 255.0f, 20 / 255.0f, 30 / 255.0f, 1}));
    EXPECT_EQ(r->color, (Color{1, 0.5f, 0, 1}));
    EXPECT_TRUE(r->flipX && r->flipY);
    EXPECT_EQ(r->drawMode, SpriteDrawMode::Sliced);
    EXPECT_EQ(r->size, (Vector2{2, 1}));
    EXPECT_EQ(r->sortingOrder, -4);
    EXPECT_EQ(r->maskInteraction, SpriteMaskInteraction::VisibleOutsideMask);
    EXPECT_EQ(GameObject::Find("Mask")->GetComponent<SpriteMask>()->sprite, r->sprite);
    // The dump writes the same values back.
    Json dump = SceneSerializer::Dump();
    Json camera = dump["scenes"][0]["objects"][0]["components"][0];
    EXPECT_EQ(camera["rect"], Json::parse("[0.1, 0.2, 0.5, 0.6]"));
    EXPECT_EQ(dump["scenes"][0]["objects"][1]["components"][0]["sprite"], "Art/Panel");
    World::Reset();
    Resources::Clear();
    Resources::SetRoot(previousRoot);
    fs::remove_all(root);
}

}  // namespace
