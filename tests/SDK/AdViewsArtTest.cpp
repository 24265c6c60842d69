// The ad views' art as the built Resources hold it: the game-top bar's backgrounds (which are also the mask
// that opens the bar) and the view store's ad textures named by the SDK's view template.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "Engine/Assets/Resources.h"
#include "Engine/Assets/Sprite.h"
#include "Engine/Assets/Texture2D.h"
#include "Engine/Runtime/Runtime.h"
#include "Engine/Scene/GameObject.h"
#include "SDK/Views/ViewResources.h"
#include "Support/ViewsReset.h"

namespace {
using Engine::Resources;
using Engine::Sprite;
using Engine::Texture2D;

struct BarCase {
    const char* path;
    float size;  // world units, width and height
};

void PrintTo(const BarCase& c, std::ostream* os) {
    *os << c.path;
}

class GameTopBackgroundTest : public ::testing::TestWithParam<BarCase> {
protected:
    void SetUp() override { Resources::SetRoot(SALON_RESOURCES_DIR); }
};

TEST_P(GameTopBackgroundTest, StandsOnTheBottomEdgeAsOneSolidShape) {
    const BarCase& c = GetParam();
    Sprite* bg = Resources::Load<Sprite>(c.path);
    ASSERT_NE(bg, nullptr);
    // The tap area is the sprite's size and sits half its width up: the sprite is square.
    EXPECT_NEAR(bg->size().x, c.size, 1.0f / 540);
    EXPECT_EQ(bg->size().x, bg->size().y);
    EXPECT_EQ(bg->pivot(), (Engine::Vector2{0.5f, 0.0f}))
        << "placed by its bottom centre on the screen's edge";

    // The mask shows the bar where the alpha is above one half: no hole where the icon and the title go,
    // the whole bottom row on the edge, rounded corners open at the top.
    const Texture2D* t = bg->texture();
    const int w = t->width(), h = t->height();
    int holes = 0;
    for (int y = 0; y < h * 3 / 4; ++y)
        for (int x = 0; x < w; ++x)
            if (t->GetPixel(x, y).a <= 0.5f) ++holes;
    for (int y = 0; y < h; ++y)
        if (t->GetPixel(w / 2, y).a <= 0.5f) ++holes;
    EXPECT_EQ(holes, 0);
    EXPECT_EQ(t->GetPixel(0, 0).a, 1.0f);
    EXPECT_EQ(t->GetPixel(w - 1, 0).a, 1.0f);
    EXPECT_EQ(t->GetPixel(0, h - 1).a, 0.0f);
    EXPECT_EQ(t->GetPixel(w - 1, h - 1).a, 0.0f);
}

INSTANTIATE_TEST_SUITE_P(Orientations, GameTopBackgroundTest,
                         ::testing::Values(BarCase{"Mirt/Views/GameTop/bgPortrait", 0.34f},
                                           BarCase{"Mirt/Views/GameTop/bgLandscape", 0.60f}));

TEST(ViewStoreAdTexturesTest, TheTemplateNamesEveryAdTexture) {
    SdkTesting::ResetViews();
    Resources::SetRoot(SALON_RESOURCES_DIR);
    Engine::GameObject* views = Resources::LoadTemplate("Mirt/mirtViews");
    ASSERT_NE(views, nullptr);
    auto* store = views->GetComponent<Mirt::SDK::UI::ViewResources>();
    ASSERT_NE(store, nullptr);
    const std::pair<const char*, Texture2D*> textures[] = {
        {"bannerInstall", store->bannerInstall()}, {"vuviZaz", store->vuviZaz()},
        {"interStar", store->interStar()},         {"interInstallPortrait", store->interInstallPortrait()},
        {"gameTopBg", store->gameTopBg()},         {"gameTopFon", store->gameTopFon()},
    };
    for (const auto& [name, texture] : textures) {
        SCOPED_TRACE(name);
        ASSERT_NE(texture, nullptr) << "loaded from the template's path";
        EXPECT_GT(texture->width(), 0);
        EXPECT_LE(texture->width(), 512);
        EXPECT_LE(texture->height(), 512);
    }
    Engine::Runtime::ResetForTest();
}

}  // namespace
