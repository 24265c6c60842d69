// A texture loaded from a file keeps its decoded pixels only until the graphics side holds its copy (made as
// it loads, while graphics run): after that nothing on the CPU holds them, every reader still gets the same
// pixels (read back from the file, or from the software renderer's copy for its sized copies), and Unload
// lets the copies go too. Textures made at run time keep theirs. Paths marked to decode on demand load with
// their size and no pixels.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "Engine/Assets/Resources.h"
#include "Engine/Assets/Sprite.h"
#include "Engine/Assets/Texture2D.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/Graphics.h"
#include "Engine/Render/RenderPass.h"
#include "Engine/Render/SizedCopies.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Engine/Runtime/Runtime.h"
#include "Engine/Scene/GameObject.h"

using namespace Engine;
namespace fs = std::filesystem;

namespace {
constexpr int kW = 24, kH = 16;

// Every texel its own colour, some of them see-through.
std::vector<uint8_t> Distinct() {
    std::vector<uint8_t> px;
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x)
            px.insert(px.end(), {static_cast<uint8_t>(x * 10), static_cast<uint8_t>(y * 15),
                                 static_cast<uint8_t>(200 - x * 3), static_cast<uint8_t>(x % 3 ? 255 : 128)});
    return px;
}

class TexturePixelsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Runtime::ResetForTest();
        Runtime::Start({});
        root_ = fs::temp_directory_path() / ("salon-texture-pixels-" + std::to_string(::getpid()));
        fs::create_directories(root_);
        Resources::SetRoot(root_);
        std::vector<uint8_t> px = Distinct();
        SDL_Surface* s =
            SDL_CreateRGBSurfaceWithFormatFrom(px.data(), kW, kH, 32, kW * 4, SDL_PIXELFORMAT_RGBA32);
        ASSERT_TRUE(s && IMG_SavePNG(s, (root_ / "Art.png").c_str()) == 0);
        SDL_FreeSurface(s);
        ASSERT_TRUE(Graphics::InitHeadless(160, 90));
        GameObject* o = GameObject::Create("Camera");
        o->transform()->SetLocalPosition({0, 0, -10});
        o->AddComponent<Camera>()->orthographicSize = 0.45f;  // 100 pixels a unit
    }
    void TearDown() override {
        Runtime::ResetForTest();
        std::error_code ec;
        fs::remove_all(root_, ec);
    }
    static SpriteRenderer* Show(Texture2D* t, float scale) {
        GameObject* o = GameObject::Create("Sprite");
        o->transform()->SetLocalScale({scale, scale, 1});
        auto* r = o->AddComponent<SpriteRenderer>();
        r->sprite = Sprite::Create(t, {0, 0, kW, kH}, {0.5f, 0.5f}, 100);
        return r;
    }
    // Two frames, so that a scaled sprite is drawn from its sized copy in the second.
    static PixelImage Frames() {
        RenderPass::RenderAll();
        SizedCopies::NextFrame();
        RenderPass::RenderAll();
        return Graphics::ReadPixels();
    }
    fs::path root_;
};

TEST_F(TexturePixelsTest, OnlyTexturesMadeAtRunTimeKeepTheirPixelsOnceDrawn) {
    Texture2D* file = Resources::Load<Texture2D>("Art");
    Texture2D* made = Texture2D::Create(kW, kH, Distinct());
    ASSERT_TRUE(file && made);
    EXPECT_TRUE(Graphics::Uploaded(file)) << "uploaded as it was loaded";
    EXPECT_FALSE(file->pixelsInMemory());
    Show(file, 1);
    Show(made, 1)->transform()->SetLocalPosition({0.5f, 0, 0});
    Frames();
    struct Case {
        const char* what;
        Texture2D* texture;
        bool keeps;
    };
    for (const Case& c : {Case{"loaded from a file", file, false}, Case{"made at run time", made, true}}) {
        SCOPED_TRACE(c.what);
        EXPECT_TRUE(Graphics::Uploaded(c.texture));
        EXPECT_EQ(c.texture->pixelsInMemory(), c.keeps);
        EXPECT_EQ(c.texture->pixels(), Distinct()) << "read back the same";
    }
}

TEST_F(TexturePixelsTest, SizedCopiesOfATextureWhosePixelsWentMatchThoseOfOneThatKeepsThem) {
    Texture2D* file = Resources::Load<Texture2D>("Art");
    ASSERT_TRUE(file);
    Show(file, 2.5f);
    const PixelImage fromFile = Frames();
    ASSERT_FALSE(file->pixelsInMemory());
    ASSERT_GT(SizedCopies::count(), 0u) << "the second frame drew from a sized copy";
    Runtime::ResetForTest();
    SetUp();
    Show(Texture2D::Create(kW, kH, Distinct()), 2.5f);
    EXPECT_EQ(Frames().rgba, fromFile.rgba);
}

TEST_F(TexturePixelsTest, AnUnloadedTextureHoldsNothingAndIsDrawnTheSameAgain) {
    Texture2D* file = Resources::Load<Texture2D>("Art");
    ASSERT_TRUE(file);
    Show(file, 2.5f);
    const PixelImage before = Frames();
    Graphics::Unload(file);
    EXPECT_FALSE(Graphics::Uploaded(file));
    EXPECT_FALSE(file->pixelsInMemory());
    EXPECT_EQ(SizedCopies::count(), 0u);
    EXPECT_EQ(Frames().rgba, before.rgba);
    EXPECT_TRUE(Graphics::Uploaded(file));
}

TEST_F(TexturePixelsTest, TexturesMarkedToDecodeOnDemandLoadWithTheirSizeOnly) {
    Texture2D::DecodeOnDemand([](const std::string& path) { return path == "Art"; });
    Texture2D* art = Resources::Load<Texture2D>("Art");
    ASSERT_TRUE(art);
    EXPECT_EQ(art->width(), kW);
    EXPECT_EQ(art->height(), kH);
    EXPECT_FALSE(art->pixelsInMemory());
    art->Prefetch();
    EXPECT_EQ(art->pixels(), Distinct());
    EXPECT_EQ(Texture2D::pixelBytesHeld(), Distinct().size());
    Graphics::Unload(art);
    EXPECT_EQ(Texture2D::pixelBytesHeld(), 0u);
}

}  // namespace
