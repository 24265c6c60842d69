// Pictures of the menu with the game-top bar open, rendered headless against the reference service at the
// screen shapes a child's device has, in both orientations and in Japanese and Arabic; with
// SALON_SCREENSHOT_DIR set they are also written there. The bar covers no button of the game that is
// drawn, and its title and icon stay inside the bar.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <ostream>
#include <string>

#include "Contents/Meny/C_Meny.h"
#include "Engine/Physics/Collider2D.h"
#include "Engine/Physics/Physics2D.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Engine/Scene/Scene.h"
#include "Engine/Scene/SceneManager.h"
#include "Engine/Text/TextMesh.h"
#include "SDK/Views/Locales.h"
#include "SDK/Views/Screens/AdUnits/ViewGameTop.h"
#include "Support/ScreensFixture.h"

namespace {
using namespace SdkTesting;
using namespace Mirt::SDK::UI;

struct PictureCase {
    const char* file;
    int width, height, language;
};

void PrintTo(const PictureCase& c, std::ostream* os) {
    *os << c.file;
}

// A rectangle of screen pixels.
struct Rect {
    float left, bottom, right, top;
    bool Overlaps(const Rect& o) const {
        return left < o.right && o.left < right && bottom < o.top && o.bottom < top;
    }
};

Rect OnScreen(const Engine::Camera* camera, Engine::Vector3 min, Engine::Vector3 max) {
    const Engine::Vector3 a = camera->WorldToScreenPoint(min), b = camera->WorldToScreenPoint(max);
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

// Drawn: its own renderer is on, has a picture and is not see-through.
bool Drawn(const Engine::GameObject* object) {
    const auto* renderer = object->GetComponent<Engine::SpriteRenderer>();
    return renderer && renderer->enabled() && renderer->sprite && renderer->color.a > 0.05f;
}

class GameTopPictureTest : public ScreensFixture, public testing::WithParamInterface<PictureCase> {};

TEST_P(GameTopPictureTest, ShowsTheMenuWithTheBarOpen) {
    const PictureCase& c = GetParam();
    IViewGameTop::mi_this = nullptr;
    IViewGameTopPause::mi_bar = nullptr;
    IViewGameList::mi_this = nullptr;
    ASSERT_NO_FATAL_FAILURE(Start(c.width, c.height, true));
    ASSERT_EQ(Locales::This()->SetLanguageActive(c.language), c.language);
    MirtViews::This()->SetLanguage();
    ASSERT_TRUE(StepUntil([] { return C_Meny::mc_this && IViewGameTop::mi_this; }));
    auto* bar = dynamic_cast<ViewGameTop*>(IViewGameTop::mi_this);
    ASSERT_NE(bar, nullptr);
    ASSERT_TRUE(StepUntil(
        [bar] { return bar->gameObject()->activeInHierarchy() && bar->mh_coll2DRedirect->enabled(); }, 30,
        1.0f / 30));
    Settle(60);  // the menu's icons fly in
    const Engine::PixelImage image = Engine::Graphics::ReadPixels();
    ASSERT_EQ(image.width, c.width);
    if (const char* out = std::getenv("SALON_SCREENSHOT_DIR")) {
        EXPECT_TRUE(Engine::Graphics::SavePNG((fs::path(out) / c.file).string()));
    }

    // The bar as drawn: its background's box, cut at the screen's bottom.
    const Engine::Camera* views = MirtViews::This()->camera();
    const Engine::Bounds2D bg = bar->mh_spRenBg->bounds();
    const Rect barRect = OnScreen(views, {bg.min.x, bg.min.y, 0}, {bg.max.x, bg.max.y, 0});
    EXPECT_GT(barRect.right - barRect.left, 20);
    for (Engine::SpriteRenderer* part : {bar->mh_spRenIcon}) {
        const Engine::Bounds2D b = part->bounds();
        ASSERT_FALSE(b.empty());
        EXPECT_GE(b.min.x, bg.min.x - 0.001f);
        EXPECT_LE(b.max.x, bg.max.x + 0.001f);
        EXPECT_LE(b.max.y, bg.max.y + 0.001f);
    }
    // The title inside the bar's width, above the icon and under the bar's top.
    const Engine::Vector3 title = bar->mh_textTitle->transform()->position();
    EXPECT_TRUE(bar->mh_textTitle->gameObject()->activeInHierarchy());
    EXPECT_LE(bar->mh_textTitle->Width(), bg.max.x - bg.min.x);
    EXPECT_GT(title.y, bar->mh_spRenIcon->bounds().max.y - 0.02f);
    EXPECT_LT(title.y, bg.max.y);

    // No drawn game button under the bar, on either orientation.
    const Engine::Camera* game = Engine::Camera::main();
    ASSERT_NE(game, nullptr);
    int seen = 0;
    for (Engine::Collider2D* collider : Engine::Physics2D::colliders()) {
        Engine::GameObject* object = collider->gameObject();
        if (object->scene() != Engine::SceneManager::GetActiveScene() || !Drawn(object)) continue;
        const Engine::Bounds b = collider->bounds();
        const Rect r = OnScreen(game, b.min(), b.max());
        if (r.right < 0 || r.left > c.width || r.top < 0 || r.bottom > c.height) continue;
        ++seen;
        EXPECT_FALSE(barRect.Overlaps(r)) << object->name() << " under the bar";
    }
    EXPECT_GT(seen, 5) << "the menu's buttons were looked at";
}

INSTANTIATE_TEST_SUITE_P(
    Pictures, GameTopPictureTest,
    testing::Values(PictureCase{"gametop-landscape.png", 1280, 720, 10},
                    PictureCase{"gametop-portrait.png", 720, 1280, 10},
                    PictureCase{"gametop-4x3.png", 1024, 768, 10},
                    PictureCase{"gametop-19.5x9.png", 1560, 720, 10},
                    PictureCase{"gametop-japanese.png", 1280, 720, 22},
                    PictureCase{"gametop-arabic.png", 720, 1280, 1}),
    [](const auto& info) {
        std::string out;
        for (char ch : std::string(info.param.file).substr(0, std::string(info.param.file).rfind('.')))
            if (std::isalnum(static_cast<unsigned char>(ch))) out += ch;
        return out;
    });

}  // namespace
