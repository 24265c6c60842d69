// Pictures of the salon at work, rendered headless at 16:9: a cut in progress, a hairdo coloured and curled,
// and a head covered in foam; with SALON_SCREENSHOT_DIR set they are also written there. Each case checks
// that the picture shows the work (the tool over the hair, the colours, the foam), not only the state.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "Contents/Game/Instruments/C_BubleController.h"
#include "Contents/Game/Instruments/C_HairColor.h"
#include "Contents/Game/Instruments/C_Plaice.h"
#include "Contents/Game/Instruments/C_Scissors.h"
#include "Contents/Mananger/HairCatalogue.h"
#include "Contents/Meny/C_ArrowMeny.h"
#include "Engine/Assets/Sprite.h"
#include "Engine/Assets/Texture2D.h"
#include "Engine/Render/ParticleSystem.h"
#include "Engine/Render/SpriteGeometry.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Support/SalonFixture.h"

namespace {
using namespace GameTesting;
using Engine::Color;
using Engine::PixelImage;
using Engine::Vector2;

enum class Work { Cutting, Styled, Foam };

struct WorkPicture {
    const char* file;
    int seated;
    Work work;
};

void PrintTo(const WorkPicture& c, std::ostream* os) {
    *os << c.file;
}

// Instrument ids and their tray pages.
constexpr int kShampoo = 0, kScissors = 5, kCurlerTight = 8, kSprayFirst = 10;
constexpr int kCurlerPage = -1;
int SprayPage(int colour) {
    return colour < 4 ? -2 : -3;
}

// The largest difference of the three channels.
float ColourDistance(Color a, Color b) {
    return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
}

class GameWorkPictureTest : public SalonFixture, public testing::WithParamInterface<WorkPicture> {
protected:
    static constexpr int kWidth = 1280, kHeight = 720;

    // The frame drawn last, also written out when pictures are asked for.
    PixelImage Picture() const {
        PixelImage image = Engine::Graphics::ReadPixels();
        EXPECT_EQ(image.width, kWidth);
        EXPECT_EQ(image.height, kHeight);
        if (const char* out = std::getenv("SALON_SCREENSHOT_DIR")) {
            EXPECT_TRUE(Engine::Graphics::SavePNG((fs::path(out) / GetParam().file).string()));
        }
        return image;
    }

    // The finger moved from `from` to `to` over `frames` frames, pressed all the while; `to` is asked again
    // at every frame, as a strand's middle moves while the character reacts to the work.
    static void Move(Vector2 from, const std::function<Vector2()>& to, int frames) {
        for (int i = 1; i <= frames; ++i) {
            const float t = static_cast<float>(i) / frames;
            Engine::Input::FeedPointer(true, Pixel(Engine::Vector3(from + (to() - from) * t)));
            Frame();
        }
    }
    // The finger down on the first strand's middle and through the others' in turn, `framesEach` frames a
    // leg; lifted at the end unless `hold`.
    static void Along(const std::vector<C_Hair*>& strands, int framesEach, bool hold = false) {
        Vector2 at = Middle(strands.front());
        Engine::Input::FeedPointer(true, Pixel(Engine::Vector3(at)));
        Frame();
        for (size_t k = 1; k < strands.size(); ++k) {
            const C_Hair* next = strands[k];
            const auto target = [next] { return Middle(next); };
            Move(at, target, framesEach);
            at = Middle(next);
        }
        if (!hold) Lift(at);
    }
    // The seated character's strands from left to right.
    std::vector<C_Hair*> LeftToRight() const {
        std::vector<C_Hair*> strands = Strands();
        std::sort(strands.begin(), strands.end(),
                  [](const C_Hair* a, const C_Hair* b) { return Middle(a).x < Middle(b).x; });
        return strands;
    }
    // The strands in turn round the middle of the hair.
    std::vector<C_Hair*> RoundTheHead() const {
        std::vector<C_Hair*> strands = Strands();
        Vector2 centre;
        for (const C_Hair* h : strands)
            centre += Middle(h);
        centre = centre / static_cast<float>(strands.size());
        auto angle = [centre](const C_Hair* h) {
            const Vector2 d = Middle(h) - centre;
            return std::atan2(d.y, d.x);
        };
        std::sort(strands.begin(), strands.end(),
                  [&angle](const C_Hair* a, const C_Hair* b) { return angle(a) < angle(b); });
        return strands;
    }
    static std::vector<C_Hair*> TopDown(std::vector<C_Hair*> strands) {
        std::sort(strands.begin(), strands.end(),
                  [](const C_Hair* a, const C_Hair* b) { return Middle(a).y > Middle(b).y; });
        return strands;
    }

    // A rectangle of screen pixels, bounds included.
    struct Area {
        int x0, y0, x1, y1;
    };
    // The one around every strand of the seated character.
    Area HairArea() const {
        Area a{kWidth, kHeight, 0, 0};
        for (const C_Hair* h : Strands()) {
            const Engine::Bounds b = h->GetComponent<Engine::Collider2D>()->bounds();
            const Vector2 lo = Pixel(b.min()), hi = Pixel(b.max());
            a.x0 = std::min(a.x0, static_cast<int>(lo.x));
            a.y0 = std::min(a.y0, static_cast<int>(lo.y));
            a.x1 = std::max(a.x1, static_cast<int>(hi.x));
            a.y1 = std::max(a.y1, static_cast<int>(hi.y));
        }
        return {std::max(a.x0, 0), std::max(a.y0, 0), std::min(a.x1, kWidth - 1),
                std::min(a.y1, kHeight - 1)};
    }
    static int Count(const PixelImage& image, const Area& a, const std::function<bool(Color)>& test) {
        int n = 0;
        for (int y = a.y0; y <= a.y1; ++y)
            for (int x = a.x0; x <= a.x1; ++x)
                n += test(image.At(x, y));
        return n;
    }

    // The share of a sprite's solid texels that the picture shows in their own colour where the renderer
    // stands: near 1 when it is drawn on top of everything at its place, low when it is covered or offset.
    // The renderer's object is neither turned nor scaled.
    static float ShownShare(const PixelImage& image, const Engine::SpriteRenderer* renderer) {
        EXPECT_EQ(renderer->transform()->angle(), 0);
        EXPECT_EQ(renderer->transform()->lossyScale(), Engine::Vector3(1, 1, 1));
        const Engine::Sprite* sprite = renderer->sprite;
        const Engine::Texture2D* texture = sprite ? sprite->texture() : nullptr;
        if (!texture) return 0;
        const Engine::Rect& r = sprite->rect();
        const Vector2 pivot{r.x + sprite->pivot().x * r.width, r.y + sprite->pivot().y * r.height};
        const Vector2 origin = renderer->transform()->position();
        const Engine::Bounds2D area = renderer->bounds();
        const Vector2 lo = Pixel(area.min), hi = Pixel(area.max);
        int solid = 0, shown = 0;
        for (int y = std::max(0, static_cast<int>(lo.y)); y < std::min(kHeight, static_cast<int>(hi.y)); ++y)
            for (int x = std::max(0, static_cast<int>(lo.x)); x < std::min(kWidth, static_cast<int>(hi.x));
                 ++x) {
                const Vector2 world = Engine::Camera::main()->ScreenToWorldPoint({x + 0.5f, y + 0.5f, 0});
                const Vector2 texel = pivot + (world - origin) * sprite->pixelsPerUnit();
                if (texel.x < r.x || texel.y < r.y || texel.x >= r.x + r.width || texel.y >= r.y + r.height)
                    continue;
                const Color c = texture->GetPixel(static_cast<int>(texel.x), static_cast<int>(texel.y));
                if (c.a < 0.99f) continue;
                ++solid;
                shown += ColourDistance(image.At(x, y), c) < 0.05f;
            }
        return solid ? static_cast<float>(shown) / solid : 0;
    }

    // Launched with pictures, the menu paged on to the character's icon and the character seated.
    void VisitFromItsPage(int id) {
        ASSERT_NO_FATAL_FAILURE(LaunchToMenu(kWidth, kHeight, true));
        Seconds(2.0f);  // the icons slide in
        for (int page = 0; page < id / 5; ++page) {
            Tap(menu->c_arrowMenyLeft);
            ASSERT_TRUE(GateOpens());
            Seconds(1.0f);
        }
        ASSERT_NO_FATAL_FAILURE(Seat(id));
    }

    void Cutting();
    void Styled();
    void Foam();
};

// Scissors down the right side of the head: its upper strands cut short, the picture taken while the
// scissors go through the lower ones.
void GameWorkPictureTest::Cutting() {
    ASSERT_NO_FATAL_FAILURE(Pick(kScissors, 0));
    auto* scissors = Tray()->mg_instrument[kScissors]->GetComponent<C_Scissors>();
    ASSERT_NE(scissors, nullptr);
    const std::vector<C_Hair*> strands = LeftToRight();
    const std::vector<C_Hair*> side = TopDown({strands.end() - strands.size() / 3, strands.end()});
    const std::vector<C_Hair*> upper(side.begin(), side.begin() + side.size() * 2 / 3);
    const std::vector<C_Hair*> lower(side.begin() + upper.size(), side.end());
    auto lengths = [](const std::vector<C_Hair*>& hs) {
        std::vector<float> l;
        for (const C_Hair* h : hs)
            l.push_back(h->m_yScaleHair);
        return l;
    };
    const std::vector<float> upperBefore = lengths(upper);
    std::vector<C_Hair*> downAndUp = upper;
    downAndUp.insert(downAndUp.end(), upper.rbegin() + 1, upper.rend());
    for (int pass = 0; pass < 3; ++pass)
        Along(downAndUp, 4, true);
    const std::vector<float> lowerBefore = lengths(lower);
    std::vector<C_Hair*> on = {upper.front()};
    on.insert(on.end(), lower.begin(), lower.begin() + lower.size() / 2 + 1);
    Along(on, 4, true);

    const PixelImage image = Picture();
    Engine::ParticleSystem* clippings = scissors->mp_particle;
    ASSERT_NE(clippings, nullptr);
    EXPECT_GT(clippings->particleCount(), 5) << "clippings fly while the finger cuts";
    const Color hair = C_Variable::mc_this->mc_hairColor.at(side.back()->m_idColor);
    const Vector2 at = scissors->mt_trans->position();
    const Engine::Particle* newest = nullptr;
    for (const Engine::Particle& p : clippings->particles()) {
        EXPECT_EQ(p.startColor, hair) << "the clippings take the hair's colour";
        if (!newest || p.age < newest->age) newest = &p;
    }
    ASSERT_NE(newest, nullptr);
    EXPECT_LT(Vector2::Distance(newest->position, at), 0.2f)
        << "the newest clipping leaves from the scissors";
    const std::vector<float> upperAfter = lengths(upper), lowerAfter = lengths(lower);
    int cut = 0;
    for (size_t i = 0; i < upper.size(); ++i)
        cut += upperAfter[i] < upperBefore[i] - 0.1f;
    EXPECT_GE(cut, static_cast<int>(upper.size()) * 3 / 4)
        << "the strands the scissors went over are shorter";
    EXPECT_NE(lowerAfter, lowerBefore) << "and the scissors are cutting on";
    EXPECT_GT(ShownShare(image, scissors->mt_trans->GetComponent<Engine::SpriteRenderer>()), 0.5f)
        << "the scissors are drawn over the hair, under the finger";
}

// Tight curls through the top of the head, then two sprays down its left and right sides; the finger
// lifted and the last spray put back on the table.
void GameWorkPictureTest::Styled() {
    const PixelImage plain = Engine::Graphics::ReadPixels();
    const std::vector<C_Hair*> strands = LeftToRight();
    const size_t third = strands.size() / 3;
    const std::vector<C_Hair*> left = TopDown({strands.begin(), strands.begin() + third});
    const std::vector<C_Hair*> middle = TopDown({strands.begin() + third, strands.end() - third});
    const std::vector<C_Hair*> right = TopDown({strands.end() - third, strands.end()});

    ASSERT_NO_FATAL_FAILURE(Pick(kCurlerTight, kCurlerPage));
    const int style = Tray()->mg_instrument[kCurlerTight]->GetComponent<C_Plaice>()->m_idPlase;
    Along(middle, 5);
    for (const C_Hair* h : middle)
        EXPECT_EQ(h->m_idPlaice, style) << "curled";

    struct Side {
        const std::vector<C_Hair*>& strands;
        int colour;
    };
    const Side sides[] = {{left, 4}, {right, 5}};
    for (const Side& side : sides) {
        const int id = kSprayFirst + side.colour;
        ASSERT_NO_FATAL_FAILURE(Pick(id, SprayPage(side.colour)));
        ASSERT_EQ(Tray()->mg_instrument[id]->GetComponent<C_HairColor>()->m_idColor, side.colour);
        Along(side.strands, 5);
        for (const C_Hair* h : side.strands)
            EXPECT_EQ(h->m_idColor, side.colour) << "sprayed";
    }
    Tap(Icon(kSprayFirst + sides[1].colour));
    ASSERT_TRUE(Working().empty()) << "the spray is put back";
    Seconds(1.0f);
    EXPECT_FALSE(Icon(kSprayFirst + sides[1].colour)->_work) << "and back on the table";

    const PixelImage image = Picture();
    for (const C_Hair* h : strands)
        EXPECT_EQ(h->ms_hair->sprite->path(), HairCatalogue::Path(h->m_idPlaice, h->m_idColor, h->m_idHair))
            << "each strand wears the picture of its style and colour";
    const Area area = HairArea();
    for (const Side& side : sides) {
        const Color c = C_Variable::mc_this->mc_hairColor.at(side.colour);
        auto near = [c](Color p) { return ColourDistance(p, c) < 0.05f; };
        EXPECT_GT(Count(image, area, near), Count(plain, area, near) + 2000)
            << "the picture shows the sprayed colour " << side.colour;
    }
}

// The shampoo round the head through every strand, then the finger lifted beside the head: the pool's
// bubbles cover the hair.
void GameWorkPictureTest::Foam() {
    const PixelImage plain = Engine::Graphics::ReadPixels();
    ASSERT_NO_FATAL_FAILURE(Pick(kShampoo, 0));
    std::vector<C_Hair*> round = RoundTheHead();
    round.push_back(round.front());
    Along(round, 3, true);
    // Off the hair to the right before the lift, so the bottle stays beside the head.
    float right = -10, top = -10;
    for (const C_Hair* h : Strands()) {
        right = std::max(right, h->GetComponent<Engine::Collider2D>()->bounds().max().x);
        top = std::max(top, Middle(h).y);
    }
    const Vector2 beside{right + 0.25f, top - 0.2f};
    const auto target = [beside] { return beside; };
    Move(Middle(round.back()), target, 3);
    Lift(beside);
    Seconds(0.5f);

    const PixelImage image = Picture();
    C_BubleController* pool = C_BubleController::mc_this;
    ASSERT_NE(pool, nullptr);
    const Engine::Transform* group = Strands().front()->mt_transParent->parent();
    std::vector<const Engine::Transform*> onHair;
    for (const Engine::Transform* b : pool->mt_bubleTransform)
        if (b->parent() == group) onHair.push_back(b);
    EXPECT_EQ(onHair.size(), pool->mt_bubleTransform.size()) << "the whole pool on the hair";
    ASSERT_NE(pool->mp_particle, nullptr);
    EXPECT_GT(pool->mp_particle->particleCount(), 0) << "foam rises while bubbles are on the head";
    // The highlights of the bubble picture are white; the hair under them is not.
    auto white = [](Color p) { return std::min({p.r, p.g, p.b}) > 0.9f; };
    int whiteBefore = 0, whiteAfter = 0;
    for (const Engine::Transform* b : onHair) {
        const Engine::Bounds box = b->GetComponent<Engine::Collider2D>()->bounds();
        const Vector2 lo = Pixel(box.min()), hi = Pixel(box.max());
        const Area a{static_cast<int>(lo.x), static_cast<int>(lo.y), static_cast<int>(hi.x),
                     static_cast<int>(hi.y)};
        whiteBefore += Count(plain, a, white);
        whiteAfter += Count(image, a, white);
    }
    EXPECT_GT(whiteAfter, whiteBefore + 40 * static_cast<int>(onHair.size())) << "white foam over the hair";
}

TEST_P(GameWorkPictureTest, ShowsTheWork) {
    const WorkPicture& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(VisitFromItsPage(c.seated));
    switch (c.work) {
        case Work::Cutting:
            Cutting();
            break;
        case Work::Styled:
            Styled();
            break;
        case Work::Foam:
            Foam();
            break;
    }
}

INSTANTIATE_TEST_SUITE_P(Salon, GameWorkPictureTest,
                         // The horse's long mane, the deer's straight brown hair, the tiger's dark spikes.
                         testing::Values(WorkPicture{"salon-cutting.png", 5, Work::Cutting},
                                         WorkPicture{"salon-styled.png", 2, Work::Styled},
                                         WorkPicture{"salon-foam.png", 18, Work::Foam}),
                         [](const auto& info) {
                             const std::string file = info.param.file;  // "salon-NAME.png"
                             return file.substr(6, file.find('.') - 6);
                         });

}  // namespace
