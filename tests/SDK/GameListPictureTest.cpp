// Pictures of the game list with the five reference games, rendered headless in both orientations and in
// Japanese and Arabic, at the narrowest and widest screen shapes; with SALON_SCREENSHOT_DIR set they are also
// written there.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ostream>
#include <string>

#include "Engine/Render/SpriteRenderer.h"
#include "Support/GameListFixture.h"

namespace {
using namespace SdkTesting;
using Mirt::SDK::UI::GameTopListItem;

struct PictureCase {
    const char* file;
    bool portrait;
    int language;
    const char* failing = nullptr;  // an icon that never arrives
    int width = 0, height = 0;      // 0: 720 x 1280 or 1280 x 720
};

void PrintTo(const PictureCase& c, std::ostream* os) {
    *os << c.file;
}

class GameListPictureTest : public GameListFixture, public testing::WithParamInterface<PictureCase> {
protected:
    Engine::Color PixelAt(const Engine::PixelImage& image, Vector3 world) const {
        const Vector2 p = Pixel(world);
        return image.At(static_cast<int>(p.x), static_cast<int>(p.y));
    }
};

TEST_P(GameListPictureTest, ShowsTheGamesWithIconsAndMarkers) {
    const PictureCase& c = GetParam();
    UseGameTopRules(FiveGames());
    if (c.failing) service.SetFailure(std::string("/img/") + c.failing, RefService::Failure{.status = 404});
    ASSERT_NO_FATAL_FAILURE(StartList(c.portrait, true, c.language, c.width, c.height));
    ASSERT_NO_FATAL_FAILURE(Open());
    ASSERT_EQ(list->ml_items.size(), 5u);
    auto failing = [&c](const GameTopListItem* item) { return c.failing && item->GetUrlIcon() == c.failing; };
    ASSERT_TRUE(StepUntil([&] {
        for (GameTopListItem* item : list->ml_items)
            if (!item->IsLoadingTexture() && !(failing(item) && item->iconFailures() > 0)) return false;
        return true;
    }));
    Step(1.0f / 60);
    const Engine::PixelImage image = Engine::Graphics::ReadPixels();
    if (const char* out = std::getenv("SALON_SCREENSHOT_DIR")) {
        EXPECT_TRUE(Engine::Graphics::SavePNG((fs::path(out) / c.file).string()));
    }

    auto near = [](Engine::Color a, Engine::Color b) {
        return std::abs(a.r - b.r) < 0.03f && std::abs(a.g - b.g) < 0.03f && std::abs(a.b - b.b) < 0.03f;
    };
    for (GameTopListItem* item : list->ml_items) {
        SCOPED_TRACE(item->mh_textTitle->text);
        // The white card right of the icon above the title, and the install button's green left of its
        // caption.
        const Vector3 at = item->transform()->position();
        const float right = item->mh_spRenBg->size.x * 0.35f;
        EXPECT_TRUE(near(PixelAt(image, {at.x + right, at.y - 0.03f, at.z}), Engine::Color{1, 1, 1}));
        const Vector3 button = item->mh_spRenButInstall->transform()->position();
        const Engine::Color green =
            PixelAt(image, {button.x - item->mh_spRenButInstall->size.x * 0.42f, button.y, button.z});
        EXPECT_GT(green.g, green.r + 0.2f);
        EXPECT_GT(green.g, green.b + 0.2f);
        // A missing icon leaves the plain tile in its place.
        const Vector3 icon = item->mh_spRenIcon->transform()->position();
        const Engine::Color tile = item->mh_spRenIconBlankTile->color;
        EXPECT_EQ(near(PixelAt(image, icon), tile), failing(item));
    }
}

INSTANTIATE_TEST_SUITE_P(Pictures, GameListPictureTest,
                         testing::Values(PictureCase{"gamelist-portrait.png", true, 10},
                                         PictureCase{"gamelist-landscape.png", false, 10},
                                         PictureCase{"gamelist-japanese.png", true, 22},
                                         PictureCase{"gamelist-arabic.png", false, 1},
                                         PictureCase{"gamelist-blank-tiles.png", true, 10,
                                                     "game_snail_mail.png"},
                                         PictureCase{"gamelist-4x3.png", false, 10, nullptr, 1024, 768},
                                         PictureCase{"gamelist-19.5x9.png", false, 10, nullptr, 1560, 720},
                                         PictureCase{"gamelist-9x19.5.png", true, 10, nullptr, 720, 1560}),
                         [](const auto& info) {
                             std::string name = info.param.file;
                             std::string out;
                             for (char ch : name.substr(0, name.find('.')))
                                 if (ch != '-') out += ch;
                             return out;
                         });

}  // namespace
