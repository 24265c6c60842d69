// The game list through the real view prefab in a whole SDK run against the reference service: entries
// from the game-top rules and their layouts in both orientations, the title fit, the markers, the install
// link, the close button, the icon chain with its bounded retries, and the events in the service's log.
#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "Engine/Assets/Sprite.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Engine/Text/TextMesh.h"
#include "SDK/Views/Screens/AdUnits/ButtonGameListItem.h"
#include "SDK/Views/Scroll.h"
#include "Support/GameListFixture.h"

namespace {
using namespace SdkTesting;
using Mirt::SDK::UI::GameTopListItem;
using Mirt::SDK::UI::MirtViews;

constexpr float kEps = 1e-4f;

bool Shown(const Engine::Component* c) {
    return c && c->gameObject()->activeInHierarchy();
}

using GameListTest = GameListFixture;

struct LayoutCase {
    const char* name;
    bool portrait;
    std::vector<Engine::Vector2> at;
    Engine::Vector2 card;
    float scrollEnd;
    Engine::Vector2 closeFromLeftEdge;  // x from the screen's left edge, y
    float closeSize;
    float iconPpu;
};

void PrintTo(const LayoutCase& c, std::ostream* os) {
    *os << c.name;
}

class GameListLayoutTest : public GameListFixture, public testing::WithParamInterface<LayoutCase> {};

TEST_P(GameListLayoutTest, ThreeRulesGiveThreeEntriesLaidOutOnceForEveryOpening) {
    const LayoutCase& c = GetParam();
    std::vector<GameRule> games = FiveGames();
    games.resize(3);
    UseGameTopRules(games);
    ASSERT_NO_FATAL_FAILURE(StartList(c.portrait));
    ASSERT_NO_FATAL_FAILURE(Open());

    ASSERT_EQ(list->ml_items.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        GameTopListItem* item = list->ml_items[i];
        SCOPED_TRACE(i);
        EXPECT_EQ(item->mh_textTitle->text, games[i].title) << "rule order";
        EXPECT_EQ(item->transform()->parent(), list->mh_transParentScroll);
        const Engine::Vector3 p = item->transform()->localPosition();
        EXPECT_NEAR(p.x, c.at[i].x, kEps);
        EXPECT_NEAR(p.y, c.at[i].y, kEps);
        EXPECT_NEAR(p.z, -0.1f, kEps);
        EXPECT_NEAR(item->mh_spRenBg->size.x, c.card.x, kEps);
        EXPECT_NEAR(item->mh_spRenBg->size.y, c.card.y, kEps);
        EXPECT_EQ(item->mh_textButInstall->text, "Install");
    }
    EXPECT_NEAR(list->mc_scroll->m_pointEnd, c.scrollEnd, kEps);
    const Engine::BoxCollider2D* area = list->mc_scroll->mh_colliderScroll;
    EXPECT_NEAR(area->size.x, MirtViews::This()->screenFullSize().x, kEps);
    EXPECT_NEAR(area->size.y, 2, kEps);
    EXPECT_NEAR(area->offset.y, -1, kEps);
    const Engine::Vector3 close = list->mh_spRenButClosed->transform()->localPosition();
    EXPECT_NEAR(close.x, MirtViews::This()->xLeft() + c.closeFromLeftEdge.x, kEps);
    EXPECT_NEAR(close.y, c.closeFromLeftEdge.y, kEps);
    auto* closeBox = list->mh_spRenButClosed->gameObject()->GetComponent<Engine::BoxCollider2D>();
    EXPECT_NEAR(closeBox->size.x, c.closeSize, kEps);

    // The icons arrive one after the other and are drawn at the orientation's pixels per unit.
    ASSERT_TRUE(StepUntil([this] {
        for (GameTopListItem* item : list->ml_items)
            if (!item->IsLoadingTexture()) return false;
        return true;
    }));
    for (GameTopListItem* item : list->ml_items) {
        ASSERT_NE(item->mh_spRenIcon->sprite, nullptr);
        EXPECT_FLOAT_EQ(item->mh_spRenIcon->sprite->pixelsPerUnit(), c.iconPpu);
        EXPECT_FALSE(Shown(item->mh_spRenIconBlankTile));
    }

    // A second opening reuses the entries.
    const std::vector<GameTopListItem*> first = list->ml_items;
    const int children = list->mh_transParentScroll->childCount();
    ASSERT_NO_FATAL_FAILURE(Close());
    ASSERT_NO_FATAL_FAILURE(Open());
    EXPECT_EQ(list->ml_items, first);
    EXPECT_EQ(list->mh_transParentScroll->childCount(), children);
    EXPECT_NEAR(list->ml_items[2]->transform()->localPosition().y, c.at[2].y, kEps);
}

INSTANTIATE_TEST_SUITE_P(Orientations, GameListLayoutTest,
                         testing::Values(LayoutCase{"portrait",
                                                    true,
                                                    {{0, -0.144f}, {0, -0.499f}, {0, -0.854f}},
                                                    {0.8f, 0.3f},
                                                    -1.264f,
                                                    {0.08f, 0.92f},
                                                    0.1f,
                                                    420},
                                         LayoutCase{"landscape",
                                                    false,
                                                    {{-0.57f, -0.08f}, {0.57f, -0.08f}, {-0.57f, -0.6f}},
                                                    {1.06f, 0.44f},
                                                    -1.2f,
                                                    {0.16f, 0.84f},
                                                    0.15f,
                                                    300}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GameListTest, NoRulesOpensAnEmptyListWithTheScrollAtItsStart) {
    UseGameTopRules({});
    ASSERT_NO_FATAL_FAILURE(StartList(true));
    ASSERT_NO_FATAL_FAILURE(Open());
    EXPECT_TRUE(list->ml_items.empty());
    EXPECT_EQ(list->mh_transParentScroll->childCount(), 2) << "only the scroll's markers";
    EXPECT_NEAR(list->mc_scroll->m_pointEnd, -0.41f, kEps);
}

TEST(GameListTitleFit, FontSizeScalesToTheLimitRoundedToNearestTiesToEven) {
    struct Case {
        float width, limit;
        int fontSize, expected;
    };
    // 0.52 / 1.04 is exactly one half, so 45 and 47 land on ties.
    for (const Case& c : {Case{0.65f, 0.52f, 30, 24}, Case{1.04f, 0.52f, 45, 22}, Case{1.04f, 0.52f, 47, 24},
                          Case{1.04f, 0.52f, 30, 15}, Case{0.52f, 0.52f, 30, 30}, Case{0.3f, 0.52f, 30, 30},
                          Case{0.99f, 0.66f, 36, 24}, Case{100.f, 0.52f, 30, 1}}) {
        SCOPED_TRACE(testing::Message() << c.width << " " << c.limit << " " << c.fontSize);
        EXPECT_EQ(GameTopListItem::FitFontSize(c.width, c.limit, c.fontSize), c.expected);
    }
}

TEST_F(GameListTest, LongTitleIsFittedToTheCardInBothOrientationsAndShortOneKeepsItsSize) {
    UseGameTopRules({{"GT-1", "Starhop Rocket and the Great Big Moon", "game_starhop_rocket.png", "a", 0, 0},
                     {"GT-2", "Snail Mail", "game_snail_mail.png", "b", 0, 0}});
    ASSERT_NO_FATAL_FAILURE(StartList(true));
    ASSERT_NO_FATAL_FAILURE(Open());
    ASSERT_EQ(list->ml_items.size(), 2u);
    struct Step {
        bool portrait;
        float limit;
        int fontSize;
    };
    for (const Step& s : {Step{true, 0.52f, 30}, Step{false, 0.66f, 36}, Step{true, 0.52f, 30}}) {
        SCOPED_TRACE(s.portrait ? "portrait" : "landscape");
        ASSERT_NO_FATAL_FAILURE(TurnList(s.portrait));
        Engine::TextMesh* longTitle = list->ml_items[0]->mh_textTitle;
        Engine::TextMesh* shortTitle = list->ml_items[1]->mh_textTitle;
        EXPECT_EQ(shortTitle->fontSize, s.fontSize);
        EXPECT_LT(MirtViews::This()->GetWidthTextMesh(shortTitle), s.limit);
        EXPECT_LT(longTitle->fontSize, s.fontSize);
        // Rounding to the nearest size leaves the fitted width within half a size step of the limit.
        const float width = MirtViews::This()->GetWidthTextMesh(longTitle);
        EXPECT_NEAR(width, s.limit, s.limit * 0.6f / static_cast<float>(longTitle->fontSize));
    }
}

TEST_F(GameListTest, PaidAndBestMarkersFollowTheFlags) {
    UseGameTopRules({{"GT-1", "Paid", "game_bee_bakery.png", "a", 1, 0},
                     {"GT-2", "Best", "game_snail_mail.png", "b", 0, 1},
                     {"GT-3", "Both", "game_starhop_rocket.png", "c", 2, 3},
                     {"GT-4", "None", "game_hoot_library.png", "d", 0, 0}});
    ASSERT_NO_FATAL_FAILURE(StartList(false));
    ASSERT_NO_FATAL_FAILURE(Open());
    ASSERT_EQ(list->ml_items.size(), 4u);
    struct Expect {
        bool paid, best;
    };
    const Expect expected[] = {{true, false}, {false, true}, {true, true}, {false, false}};
    for (size_t i = 0; i < 4; ++i) {
        GameTopListItem* item = list->ml_items[i];
        SCOPED_TRACE(item->mh_textTitle->text);
        EXPECT_EQ(Shown(item->mh_objIsPayed), expected[i].paid);
        EXPECT_EQ(Shown(item->mh_spRenRect), expected[i].paid) << "the outline";
        EXPECT_EQ(Shown(item->mh_objIsBest), expected[i].best);
        EXPECT_FALSE(Shown(item->mh_textDesc));
        EXPECT_NE(item->mh_objIsPayed->sprite, nullptr);
        EXPECT_NE(item->mh_objIsBest->sprite, nullptr);
    }
}

TEST_F(GameListTest, InstallOpensTheClickBaseAndPathAndTheServiceHearsShowingAndClick) {
    UseGameTopRules(FiveGames());
    ASSERT_NO_FATAL_FAILURE(StartList(true));
    ASSERT_NO_FATAL_FAILURE(Open());
    ASSERT_EQ(list->ml_items.size(), 5u);
    Tap(list->ml_items[1]->mc_buttonGameListItem);
    ASSERT_TRUE(StepUntil([this] { return !OpenedUrls().empty(); }, 20, 1.0f / 30));
    EXPECT_EQ(OpenedUrls(), service.origin() + "/click/com.example.beebakery\n");
    EXPECT_TRUE(list->gameObject()->activeSelf()) << "the list stays open";
    ASSERT_TRUE(StepUntil([this] { return ListEvents().size() >= 2; }));
    EXPECT_EQ(ListEvents(), (std::vector<std::string>{"/api/ETShow network 9 ad <absent>",
                                                      "/api/ETClick network 9 ad GT-2"}));
}

TEST_F(GameListTest, LongListScrollsUnderTheFingerAndItsLowerEntriesStillInstall) {
    std::vector<GameRule> games = FiveGames();
    for (int i = 6; i <= 8; ++i)
        games.push_back({"GT-" + std::to_string(i), "Game " + std::to_string(i), "game_snail_mail.png",
                         "com.example.game" + std::to_string(i), 0, 0});
    UseGameTopRules(games);
    ASSERT_NO_FATAL_FAILURE(StartList(true));
    ASSERT_NO_FATAL_FAILURE(Open());
    ASSERT_EQ(list->ml_items.size(), 8u);
    // Pushed up by one unit from an icon (no button there): the content follows and stays, its end still
    // below the screen's bottom.
    const Engine::Vector3 icon = list->ml_items[4]->mh_spRenIcon->transform()->position();
    Drag(icon, {0, 1});
    Settle(10);
    EXPECT_NEAR(list->mh_transParentScroll->localPosition().y, 1, 0.02f);
    GameTopListItem* last = list->ml_items[7];
    ASSERT_GT(last->mc_buttonGameListItem->transform()->position().y, list->transform()->position().y - 1)
        << "on screen now";
    Tap(last->mc_buttonGameListItem);
    ASSERT_TRUE(StepUntil([this] { return !OpenedUrls().empty(); }, 20, 1.0f / 30));
    EXPECT_EQ(OpenedUrls(), service.origin() + "/click/com.example.game8\n");
}

TEST_F(GameListTest, CloseButtonFinishesBehindTheFaderAndTellsTheGame) {
    UseGameTopRules(FiveGames());
    ASSERT_NO_FATAL_FAILURE(StartList(false));
    ASSERT_NO_FATAL_FAILURE(Open());
    EXPECT_EQ(beforeShowing, std::vector<bool>{true});
    EXPECT_EQ(pauses, 1);
    EXPECT_EQ(finishes, 0);
    ASSERT_NO_FATAL_FAILURE(Close());
    EXPECT_EQ(beforeShowing, (std::vector<bool>{true, false}));
    EXPECT_EQ(finishes, 1);
    EXPECT_EQ(pauses, 1);
    EXPECT_TRUE(OpenedUrls().empty());
}

TEST_F(GameListTest, FailingIconIsRetriedWithinItsBoundWhileTheOtherIconsArrive) {
    // Bee Bakery never arrives, Snail Mail arrives at its third try, the third game has no icon path.
    UseGameTopRules({{"GT-1", "Bee Bakery", "game_bee_bakery.png", "a", 0, 0},
                     {"GT-2", "Snail Mail", "game_snail_mail.png", "b", 0, 0},
                     {"GT-3", "No Icon", "", "c", 0, 0},
                     {"GT-4", "Puddle Jumpers", "game_puddle_jumpers.png", "d", 0, 0}});
    ASSERT_NO_FATAL_FAILURE(StartList(true));
    ASSERT_TRUE(GameTopLoaded());
    const std::string never = "/img/game_bee_bakery.png", late = "/img/game_snail_mail.png",
                      fine = "/img/game_puddle_jumpers.png";
    const std::map<std::string, size_t> before = {{never, service.RequestCount(never)},
                                                  {late, service.RequestCount(late)},
                                                  {fine, service.RequestCount(fine)}};
    auto asked = [&](const std::string& path) { return service.RequestCount(path) - before.at(path); };
    service.SetFailure(never, RefService::Failure{.status = 404});
    service.SetFailure(late, RefService::Failure{.status = 404, .times = 2});
    UseSteppedClock();
    ASSERT_NO_FATAL_FAILURE(Open());
    ASSERT_EQ(list->ml_items.size(), 4u);
    GameTopListItem* neverItem = list->ml_items[0];
    GameTopListItem* lateItem = list->ml_items[1];
    GameTopListItem* noPath = list->ml_items[2];
    GameTopListItem* fineItem = list->ml_items[3];

    // The first round: both failures wait, the last icon arrives meanwhile, and nothing asks again at once.
    ASSERT_TRUE(StepUntil([&] { return fineItem->IsLoadingTexture(); }));
    ASSERT_TRUE(IconsSettled());
    Steps(30);
    EXPECT_EQ(asked(never), 1u);
    EXPECT_EQ(asked(late), 1u);
    EXPECT_EQ(asked(fine), 1u);
    EXPECT_TRUE(neverItem->isIconRetryPending());
    EXPECT_TRUE(Shown(neverItem->mh_spRenIconBlankTile));
    EXPECT_EQ(neverItem->mh_spRenIcon->sprite, nullptr);

    // Each retry comes when its delay has passed on the SDK's clock: 1 s, then 2 s, then 4 s.
    struct Round {
        int seconds;
        size_t never, late;
    };
    for (const Round& r : {Round{0, 1, 1}, Round{1, 2, 2}, Round{1, 2, 2}, Round{1, 3, 3}, Round{3, 3, 3},
                           Round{1, 4, 3}, Round{100, 4, 3}}) {
        SteppedClock::now += r.seconds;
        Steps(10);
        ASSERT_TRUE(IconsSettled());
        Steps(10);
        SCOPED_TRACE(testing::Message() << "clock at +" << r.seconds);
        EXPECT_EQ(asked(never), r.never);
        EXPECT_EQ(asked(late), r.late);
    }
    EXPECT_EQ(asked(fine), 1u);
    EXPECT_TRUE(lateItem->IsLoadingTexture()) << "arrived at its third try";
    EXPECT_FALSE(Shown(lateItem->mh_spRenIconBlankTile));
    EXPECT_FALSE(neverItem->IsLoadingTexture());
    EXPECT_FALSE(neverItem->isIconRetryPending()) << "given up after its bound";
    EXPECT_TRUE(Shown(neverItem->mh_spRenIconBlankTile));
    EXPECT_TRUE(Shown(noPath->mh_spRenIconBlankTile));
    EXPECT_EQ(service.RequestCount("/img/"), 0u) << "an empty icon path is never asked";

    // The next opening gives the missing icon a fresh round.
    service.ClearFailure(never);
    ASSERT_NO_FATAL_FAILURE(Close());
    ASSERT_NO_FATAL_FAILURE(Open());
    ASSERT_TRUE(StepUntil([&] { return neverItem->IsLoadingTexture(); }));
    EXPECT_EQ(asked(never), 5u);
    EXPECT_FALSE(Shown(neverItem->mh_spRenIconBlankTile));
    EXPECT_EQ(service.RequestCount("/img/"), 0u);
}

}  // namespace
