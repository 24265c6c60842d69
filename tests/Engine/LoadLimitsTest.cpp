// Files that would exhaust the stack or the memory are refused with a clear error before the work starts:
// scenes nested too deep, images that declare too many pixels.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>
#include <zlib.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Engine/Assets/ImageHeader.h"
#include "Engine/Assets/Resources.h"
#include "Engine/Assets/Texture2D.h"
#include "Engine/Runtime/Runtime.h"
#include "Engine/Scene/SceneSerializer.h"

using namespace Engine;
namespace fs = std::filesystem;

namespace {

class LoadLimitsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Runtime::ResetForTest();
        Runtime::Start({});
    }
    void TearDown() override { Runtime::ResetForTest(); }
};

// One object at each level, `depth` levels in all.
std::string Nested(int depth) {
    std::string node;
    for (int i = 0; i < depth; ++i)
        node += R"({"name": "L", "children": [)";
    node.pop_back();  // the innermost node has an empty list of children
    node += "[]}";
    for (int i = 1; i < depth; ++i)
        node += "]}";
    return node;
}

TEST_F(LoadLimitsTest, DeepNestingIsALoadErrorNotACrash) {
    struct Case {
        int depth;
        bool loads;
    };
    for (const Case& c : {Case{64, true}, Case{65, false}, Case{10000, false}}) {
        SCOPED_TRACE(c.depth);
        const std::string node = Nested(c.depth);
        const LoadResult scene = SceneSerializer::LoadScene(R"({"objects": [)" + node + "]}", "deep.scene");
        const LoadResult prefab = SceneSerializer::LoadTemplate(node, "deep.prefab");
        for (const LoadResult* r : {&scene, &prefab}) {
            EXPECT_EQ(r->ok(), c.loads) << r->error;
            if (c.loads) continue;
            EXPECT_TRUE(r->roots.empty());
            EXPECT_NE(r->error.find("objects nested deeper than 64 levels"), std::string::npos) << r->error;
        }
        if (!c.loads) {
            EXPECT_EQ(scene.error.rfind("deep.scene: /objects/0/children/0/", 0), 0u) << scene.error;
        }
    }
}

std::uint32_t Big32(const std::uint8_t* p) {
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}
void PutBig32(std::uint8_t* p, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        p[i] = static_cast<std::uint8_t>(v >> (24 - 8 * i));
}

// A real 2x2 PNG as SDL_image writes it.
std::vector<std::uint8_t> SmallPng() {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 2, 2, 32, SDL_PIXELFORMAT_RGBA32);
    EXPECT_NE(s, nullptr);
    if (!s) return {};
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 10, 200, 30, 255));
    std::vector<std::uint8_t> bytes(4096);
    SDL_RWops* rw = SDL_RWFromMem(bytes.data(), static_cast<int>(bytes.size()));
    EXPECT_EQ(IMG_SavePNG_RW(s, rw, 0), 0) << IMG_GetError();
    bytes.resize(static_cast<size_t>(SDL_RWtell(rw)));
    SDL_RWclose(rw);
    SDL_FreeSurface(s);
    return bytes;
}

// The same PNG with its header declaring another size, the header's checksum made right again, so that
// only the size is wrong.
std::vector<std::uint8_t> Declaring(std::vector<std::uint8_t> png, std::uint32_t w, std::uint32_t h) {
    EXPECT_EQ(std::string(png.begin() + 12, png.begin() + 16), "IHDR");
    PutBig32(&png[16], w);
    PutBig32(&png[20], h);
    const std::uint32_t length = Big32(&png[8]);
    PutBig32(&png[16 + length], static_cast<std::uint32_t>(crc32(0, &png[12], 4 + length)));
    return png;
}

TEST_F(LoadLimitsTest, ImagesDeclaringTooManyPixelsAreRefusedBeforeDecoding) {
    const std::vector<std::uint8_t> small = SmallPng();
    ASSERT_FALSE(small.empty());
    const fs::path root = fs::temp_directory_path() / ("salon-limits-" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root / "Art");
    const fs::path previousRoot = Resources::root();
    Resources::SetRoot(root);
    struct Case {
        const char* what;
        std::uint32_t width, height;
        bool loads;
    };
    const Case cases[] = {
        {"a normal image", 2, 2, true},
        {"30000 x 30000", 30000, 30000, false},
        {"wider than a side", 8193, 2, false},
        {"more pixels than allowed", 4097, 4096, false},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<std::uint8_t> bytes = c.loads ? small : Declaring(small, c.width, c.height);
        const std::string name = "Art/image" + std::to_string(n++);
        std::ofstream(root / (name + ".png"), std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        const std::string size = std::to_string(c.width) + "x" + std::to_string(c.height);

        // Downloaded bytes and a resource file take the same path.
        testing::internal::CaptureStderr();
        Texture2D* downloaded = Texture2D::FromEncoded(bytes, "download");
        Texture2D* file = Resources::Load<Texture2D>(name);
        const std::string log = testing::internal::GetCapturedStderr();
        for (Texture2D* t : {downloaded, file}) {
            EXPECT_EQ(t != nullptr, c.loads) << log;
            if (t) {
                EXPECT_EQ(t->GetPixel(1, 1), (Color{10 / 255.0f, 200 / 255.0f, 30 / 255.0f, 1}));
            }
        }
        if (!c.loads) {
            EXPECT_NE(log.find("image download refused: it declares " + size), std::string::npos) << log;
            EXPECT_NE(log.find("image " + (root / name).string() + ".png refused"), std::string::npos) << log;
        }
    }
    Resources::SetRoot(previousRoot);
    fs::remove_all(root);
}

TEST_F(LoadLimitsTest, DeclaredSizesOfPngAndJpegHeaders) {
    const std::vector<std::uint8_t> png = Declaring(SmallPng(), 640, 480);
    // Start of image, an APP0 segment, then a baseline frame header: length 17, precision 8, 300 high,
    // 500 wide.
    const std::vector<std::uint8_t> jpeg = {0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x04, 'J',  'F',  0xFF, 0xFF,
                                            0xC0, 0x00, 0x11, 0x08, 0x01, 0x2C, 0x01, 0xF4, 0x03};
    const std::vector<std::uint8_t> gif = {'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0};
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
        bool known;
        int width, height;
    };
    const Case cases[] = {
        {"png", png, true, 640, 480},
        {"png cut short", std::vector<std::uint8_t>(png.begin(), png.begin() + 20), false, 0, 0},
        {"jpeg", jpeg, true, 500, 300},
        {"jpeg cut short", std::vector<std::uint8_t>(jpeg.begin(), jpeg.begin() + 12), false, 0, 0},
        {"neither", gif, false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto size = DeclaredImageSize(c.bytes.data(), c.bytes.size());
        ASSERT_EQ(size.has_value(), c.known);
        if (!size) continue;
        EXPECT_EQ(size->width, c.width);
        EXPECT_EQ(size->height, c.height);
    }
}

}  // namespace
