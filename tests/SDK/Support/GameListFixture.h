#pragma once
// The game list in a whole SDK run against the reference service: the service's game-top rules replaced by
// the test's own, the list found in the view prefab and driven as the game-top bar drives it (Init, the
// language, the layout of the orientation, Show with the bar's callbacks), the game's onBeforeShowing
// recorded, and a seconds clock the test moves for the icon retries.
#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "SDK/Ads/Scenario/ScenarioGameTop.h"
#include "SDK/Ads/ThreadTimer.h"
#include "SDK/Views/Locales.h"
#include "SDK/Views/Screens/AdUnits/GameTopListItem.h"
#include "SDK/Views/Screens/AdUnits/ViewGameList.h"
#include "ScreensFixture.h"

namespace SdkTesting {

// One game-top rule as the service sends it.
struct GameRule {
    std::string id, title, icon, click;
    int isPayed = 0, isBest = 0;
};

// Unix seconds that only move when the test moves them.
struct SteppedClock {
    static inline int now = 0;
    static int Now() { return now; }
};

class GameListFixture : public ScreensFixture {
protected:
    using ViewGameList = Mirt::SDK::UI::ViewGameList;
    using GameTopListItem = Mirt::SDK::UI::GameTopListItem;

    void SetUp() override {
        ScreensFixture::SetUp();
        Mirt::SDK::UI::IViewGameList::mi_this = nullptr;
    }
    void TearDown() override {
        Mirt::SDK::Ads::ThreadTimer::SetSecondsClock(nullptr);
        Mirt::SDK::UI::IViewGameList::mi_this = nullptr;
        ScreensFixture::TearDown();
    }

    static std::vector<GameRule> FiveGames() {
        return {{"GT-1", "Puddle Jumpers", "game_puddle_jumpers.png", "com.example.puddlejumpers", 0, 1},
                {"GT-2", "Bee Bakery", "game_bee_bakery.png", "com.example.beebakery", 1, 0},
                {"GT-3", "Snail Mail", "game_snail_mail.png", "com.example.snailmail", 0, 0},
                {"GT-4", "Starhop Rocket", "game_starhop_rocket.png", "com.example.starhoprocket", 1, 1},
                {"GT-5", "Hoot Library", "game_hoot_library.png", "com.example.hootlibrary", 0, 0}};
    }

    // The service's init reply with these game-top rules in place of its own.
    void UseGameTopRules(const std::vector<GameRule>& games) {
        std::ifstream in(std::string(REFERENCE_REPLIES_DIR) + "/init.json");
        std::stringstream text;
        text << in.rdbuf();
        nlohmann::json init = nlohmann::json::parse(text.str());
        nlohmann::json rules = nlohmann::json::array();
        int u = 300;
        for (const GameRule& g : games)
            rules.push_back({{"U", ++u},
                             {"A", 9},
                             {"L", -1},
                             {"V", 0},
                             {"S", 20},
                             {"P", 0},
                             {"T", g.title},
                             {"D", "A game."},
                             {"I", g.icon},
                             {"C", g.click},
                             {"Y", g.id},
                             {"iP", g.isPayed},
                             {"iB", g.isBest}});
        for (auto& list : init["Q"])
            if (list["A"] == 3) list["R"] = rules;
        service.SetReply("/api/init", init.dump());
    }

    // The SDK started in this shape with the game-top scenario holding its list, and the list set up as
    // the bar sets it up.
    // A width and height of 0 take 720 x 1280 or 1280 x 720.
    void StartList(bool portrait, bool render = false, int language = 10, int width = 0, int height = 0) {
        using namespace Mirt::SDK;
        if (width <= 0 || height <= 0) {
            width = portrait ? 720 : 1280;
            height = portrait ? 1280 : 720;
        }
        ASSERT_NO_FATAL_FAILURE(Start(width, height, render));
        ASSERT_TRUE(StepUntil(
            [] { return Ads::ScenarioGameTop::This() && Ads::ScenarioGameTop::This()->GetARules(); }));
        auto* root = dynamic_cast<UI::MirtViews*>(UI::MirtViews::This());
        ASSERT_NE(root, nullptr);
        Engine::Transform* at = root->transform()->Find("ViewsFullScreens/ViewGameList");
        ASSERT_NE(at, nullptr);
        list = at->gameObject()->GetComponent<ViewGameList>();
        ASSERT_NE(list, nullptr);
        // The game's callback, as the game handed it to the scenario, recorded on its way. The menu asks
        // for the bar once its own fade is over; a wrap made before that would be replaced.
        Ads::ScenarioGameTop* scenario = Ads::ScenarioGameTop::This();
        ASSERT_TRUE(StepUntil([scenario] { return static_cast<bool>(scenario->onBeforeShowing()); }));
        scenario->Show(
            [this, game = scenario->onBeforeShowing()](bool isBeforeShowing) {
                beforeShowing.push_back(isBeforeShowing);
                if (game) game(isBeforeShowing);
            },
            {});
        ASSERT_EQ(UI::Locales::This()->SetLanguageActive(language), language);
        list->Init();
        ASSERT_EQ(UI::IViewGameList::mi_this, list);
        list->SetLanguage();
        Layout(portrait);
    }
    void Layout(bool portrait) {
        if (portrait)
            list->SetPortrait();
        else
            list->SetLandscape();
    }
    void TurnList(bool portrait) {
        ASSERT_NO_FATAL_FAILURE(Turn(portrait));
        Step(1.0f / 30);
        Layout(portrait);
    }

    // Opens the list as the bar's tap does and waits until it is on screen with the fader gone.
    void Open() {
        host->Activated(false);
        list->Show([this] { ++pauses; }, [this] { ++finishes; });
        ASSERT_TRUE(StepUntil([this] { return list->gameObject()->activeSelf(); }, 20, 1.0f / 30));
        ASSERT_TRUE(FaderGone());
    }
    void Close() {
        Tap(list->mh_spRenButClosed->gameObject()->GetComponent<Engine::BoxCollider2D>());
        ASSERT_TRUE(StepUntil([this] { return !list->gameObject()->activeSelf(); }, 20, 1.0f / 30));
        ASSERT_TRUE(FaderGone());
    }

    // Waits until the game-top bar's own load (one of the rules, its icon from the same paths) is over, so
    // that the paths' request counts are the list's from here on.
    // A failed load ends without a unit status of its own (the unit is taken down), hence "not loading".
    bool GameTopLoaded() {
        using namespace Mirt::SDK::Ads;
        Steps(5);
        return StepUntil([this] {
            const auto& units = ScenarioGameTop::This()->adUnits();
            auto found = units.find(EAdNetworkType::E::_GAME_OFFERS);
            if (found == units.end()) return false;
            return found->second->eAdUnitStatus() != EAdUnitStatus::_LOADING && service.InProgress() == 0 &&
                   Engine::HttpClient::Get().pending() == 0;
        });
    }

    // Waits until no icon download is running.
    bool IconsSettled() {
        return StepUntil([this] {
            for (GameTopListItem* item : list->ml_items)
                if (item->isIconLoading()) return false;
            return true;
        });
    }

    void UseSteppedClock() {
        SteppedClock::now = Mirt::SDK::Ads::ThreadTimer::GetUnixTimeStampSeconds();
        Mirt::SDK::Ads::ThreadTimer::SetSecondsClock(&SteppedClock::Now);
    }

    // The SDK's events of the list's type (4), as "path ad" lines in arrival order.
    std::vector<std::string> ListEvents() const {
        std::vector<std::string> out;
        for (const auto& r : service.Requests())
            if (r.path.rfind("/api/ET", 0) == 0 && Field(r, "AdTypeId") == "4")
                out.push_back(r.path + " network " + Field(r, "AdNetworkId") + " ad " + Field(r, "MirtAdId"));
        return out;
    }

    ViewGameList* list = nullptr;
    std::vector<bool> beforeShowing;
    int pauses = 0, finishes = 0;
};

}  // namespace SdkTesting
