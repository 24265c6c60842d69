// Thousands of random taps, swipes, drags and holds over the salon with a seated character, all through the
// real pointer and the frame loop. After every frame the tray, every character's hair, the bubble pool and
// the table page must still be in range; the first break names the seed, the action and the frame, so the
// run can be replayed. SALON_RANDOM_SEED and SALON_RANDOM_STEPS change the seed and the number of actions.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <iomanip>
#include <iostream>
#include <random>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "Contents/Game/Instruments/C_BubleController.h"
#include "Contents/Meny/C_ArrowMeny.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/Time.h"
#include "Support/SalonFixture.h"

namespace {
using namespace GameTesting;
using Engine::Str;
using Engine::Vector2;

constexpr std::uint32_t kDefaultSeed = 20261223;
constexpr int kDefaultSteps = 3000;

// The area the drags, holds and flicks roam: the head, the middle line and the table's icons, short of the
// game buttons at the screen's edges.
constexpr float kLeft = -1.2f, kRight = 1.2f, kBottom = -0.9f, kTop = 1.0f;
// Swipes run along the counter's front, below the swipe line, nearly edge to edge.
constexpr float kSwipeTop = C_MuveBG::kSwipeZoneY - 0.02f, kSwipeBottom = -0.98f, kSwipeHalfWidth = 1.7f;
// Rest lengths the scissors and the extension tool can reach: cut down to 0.3, grown in steps of 0.05
// while shorter than 1.5.
constexpr float kShortest = C_Hair::kMinLength, kLongest = 1.55f;

// A whole number from the environment; anything else keeps the default, with a warning.
template <class T>
T FromEnvironment(const char* name, T fallback, T least) {
    const char* text = std::getenv(name);
    if (!text || !*text) return fallback;
    const std::string_view s(text);
    T value{};
    const auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), value);
    if (error != std::errc{} || end != s.data() + s.size() || value < least) {
        Engine::Debug::LogWarning(
            Str(name, "='", text, "' is not a whole number from ", least, "; using ", fallback));
        return fallback;
    }
    return value;
}

std::string Point(Vector2 p) {
    std::ostringstream out;
    out << std::fixed << std::setprecision(2) << "(" << p.x << ", " << p.y << ")";
    return out.str();
}

// What the finger does before one frame. A flick presses and releases between two frames: the runtime
// still shows a press frame, then a release frame.
struct Feed {
    enum Kind { Nothing, Down, Up, Flick } kind = Nothing;
    Vector2 at;
};

struct Action {
    std::string what;
    std::vector<Feed> feeds;
};

class GameRandomTest : public SalonFixture {
protected:
    enum Kind { TapIcon, TapArrow, Swipe, Drag, Hold, FlickAt, IconAway, Idle, kKinds };
    // Mostly work on the hair, often enough at the tray and the pan to reach every instrument.
    static constexpr std::array<double, kKinds> kWeights = {16, 7, 8, 30, 10, 8, 6, 8};
    static constexpr std::int64_t kSettledFrame = 3600;

    // Seated through the menu: its forward arrow pages on to the character's icon. How many frames the
    // start takes depends on the SDK's thread; from a fixed frame on, with the game's generator seeded
    // there, the times, the waits and the game's own draws repeat exactly.
    void SeatAny(int id, std::uint32_t seed) {
        ASSERT_NO_FATAL_FAILURE(LaunchToMenu());
        if (Engine::Time::frameCount > kSettledFrame)
            Engine::Debug::LogWarning(Str("the start took ", Engine::Time::frameCount, " frames, more than ",
                                          kSettledFrame, "; this run may not repeat exactly"));
        while (Engine::Time::frameCount < kSettledFrame)
            Frame();
        Engine::Random::InitState(seed);
        Seconds(2.0f);
        for (int page = 0; page < id / 5; ++page) {
            Tap(menu->c_arrowMenyLeft);
            ASSERT_TRUE(GateOpens());
        }
        Seconds(0.5f);
        ASSERT_NO_FATAL_FAILURE(Seat(id));
    }

    float Uniform(float a, float b) { return std::uniform_real_distribution<float>(a, b)(rng); }
    int Between(int a, int b) { return std::uniform_int_distribution<int>(a, b)(rng); }
    Vector2 InArea() { return {Uniform(kLeft, kRight), Uniform(kBottom, kTop)}; }
    // A point inside the middle of a collider's box, so the tap lands on it wherever it has moved to.
    Vector2 On(const Engine::Component* c) {
        const Engine::Bounds b = c->GetComponent<Engine::Collider2D>()->bounds();
        // A braced list evaluates left to right, so the draws keep their order.
        return {b.center.x + Uniform(-0.6f, 0.6f) * b.extents.x,
                b.center.y + Uniform(-0.6f, 0.6f) * b.extents.y};
    }

    // The icons on the page the table shows: their parent is the page anchor "Page_<k>" of page -k.
    static std::vector<C_InstrumentButton*> IconsOnPage() {
        std::vector<C_InstrumentButton*> on;
        for (C_InstrumentButton* b : Tray()->c_instrumentButton) {
            if (!b || !b->transform()->parent()) continue;
            const std::string name = b->transform()->parent()->gameObject()->name();
            if (name.rfind("Page_", 0) == 0 && name.substr(5) == std::to_string(-Page())) on.push_back(b);
        }
        return on;
    }
    // The pan arrows switched on and slid all the way in.
    static std::vector<C_ButtonBGMuve*> ArrowsShown() {
        std::vector<C_ButtonBGMuve*> shown;
        for (C_ButtonBGMuve* a :
             {C_MuveBG::mc_this->c_buttonBGMuveLeft, C_MuveBG::mc_this->c_buttonBGMuveRight})
            if (a && a->_activ &&
                std::abs(a->transform()->localPosition().x - a->ac_muve.Evaluate(1)) < 1e-3f)
                shown.push_back(a);
        return shown;
    }

    // Pressed from `from` to `to` over `frames` frames, released at `to`.
    static void Slide(std::vector<Feed>& feeds, Vector2 from, Vector2 to, int frames) {
        for (int i = 0; i < frames; ++i) {
            const float t = frames > 1 ? static_cast<float>(i) / (frames - 1) : 1.0f;
            feeds.push_back({Feed::Down, from + (to - from) * t});
        }
        feeds.push_back({Feed::Up, to});
    }
    // Pressed along a polyline at an even speed over `frames` frames, released at its end.
    static void Trace(std::vector<Feed>& feeds, const std::vector<Vector2>& line, int frames) {
        float total = 0;
        for (size_t i = 1; i < line.size(); ++i)
            total += Vector2::Distance(line[i - 1], line[i]);
        for (int f = 0; f < frames; ++f) {
            float along = total * static_cast<float>(f) / static_cast<float>(frames - 1);
            size_t i = 1;
            for (; i + 1 < line.size() && along > Vector2::Distance(line[i - 1], line[i]); ++i)
                along -= Vector2::Distance(line[i - 1], line[i]);
            const float piece = Vector2::Distance(line[i - 1], line[i]);
            feeds.push_back({Feed::Down, Vector2::Lerp(line[i - 1], line[i], piece > 0 ? along / piece : 1)});
        }
        feeds.push_back({Feed::Up, line.back()});
    }

    Action Next() {
        const std::vector<C_InstrumentButton*> icons = IconsOnPage();
        const std::vector<C_ButtonBGMuve*> arrows = ArrowsShown();
        std::array<double, kKinds> weights = kWeights;
        if (icons.empty()) weights[TapIcon] = weights[IconAway] = 0;
        if (arrows.empty()) weights[TapArrow] = 0;
        Action a;
        switch (std::discrete_distribution<int>(weights.begin(), weights.end())(rng)) {
            case TapIcon: {
                C_InstrumentButton* icon = icons[Between(0, static_cast<int>(icons.size()) - 1)];
                const Vector2 p = On(icon);
                a.what = Str("tap on the icon of instrument ", icon->m_idInstrumet, " at ", Point(p));
                a.feeds = {{Feed::Down, p}, {Feed::Up, p}};
                break;
            }
            case TapArrow: {
                C_ButtonBGMuve* arrow = arrows[Between(0, static_cast<int>(arrows.size()) - 1)];
                const Vector2 p = On(arrow);
                a.what = Str("tap on the pan arrow ", arrow->gameObject()->name(), " at ", Point(p));
                a.feeds = {{Feed::Down, p}, {Feed::Up, p}};
                break;
            }
            case Swipe: {
                const float y = Uniform(kSwipeBottom, kSwipeTop);
                const float x = Uniform(-kSwipeHalfWidth, kSwipeHalfWidth);
                const float length = Between(0, 1) ? Uniform(0.02f, 0.3f) : Uniform(0.3f, 2.4f);
                const float to =
                    std::clamp(x + (Between(0, 1) ? length : -length), -kSwipeHalfWidth, kSwipeHalfWidth);
                const int frames = Between(3, 30);
                a.what =
                    Str("swipe from ", Point({x, y}), " to ", Point({to, y}), " over ", frames, " frames");
                Slide(a.feeds, {x, y}, {to, y}, frames);
                break;
            }
            case Drag: {
                std::vector<Vector2> line(static_cast<size_t>(Between(2, 6)));
                for (Vector2& p : line)
                    p = InArea();
                const int frames = Between(5, 40);
                a.what = Str("drag over ", frames, " frames through");
                for (Vector2 p : line)
                    a.what += " " + Point(p);
                Trace(a.feeds, line, frames);
                break;
            }
            case Hold: {
                const Vector2 p = InArea();
                const int frames = Between(1, 60);
                a.what = Str("hold still at ", Point(p), " for ", frames, " frames");
                Slide(a.feeds, p, p, frames);
                break;
            }
            case FlickAt: {
                const Vector2 p = InArea();
                a.what = Str("press and release on one frame at ", Point(p));
                a.feeds = {{Feed::Flick, p}, {Feed::Nothing, p}};
                break;
            }
            case IconAway: {
                C_InstrumentButton* icon = icons[Between(0, static_cast<int>(icons.size()) - 1)];
                const Vector2 from = On(icon), to = InArea();
                const int frames = Between(2, 20);
                a.what = Str("press on the icon of instrument ", icon->m_idInstrumet, " at ", Point(from),
                             ", release at ", Point(to), " after ", frames, " frames");
                Slide(a.feeds, from, to, frames);
                break;
            }
            default: {
                const int frames = Between(1, 60);
                a.what = Str("idle for ", frames, " frames");
                a.feeds.assign(static_cast<size_t>(frames), Feed{});
                break;
            }
        }
        return a;
    }

    static void Play(const Feed& f) {
        const Vector2 pixel = Pixel(Engine::Vector3(f.at));
        if (f.kind == Feed::Down || f.kind == Feed::Flick) Engine::Input::FeedPointer(true, pixel);
        if (f.kind == Feed::Up || f.kind == Feed::Flick) Engine::Input::FeedPointer(false, pixel);
        Frame();
    }

    // A working object that has just come on is a pick.
    void CountPicks() {
        int now = -1;
        for (size_t i = 0; i < Tray()->mg_instrument.size(); ++i)
            if (Tray()->mg_instrument[i] && Tray()->mg_instrument[i]->activeSelf()) now = static_cast<int>(i);
        if (now >= 0 && now != working) ++picks.at(static_cast<size_t>(now));
        working = now;
    }

    // The first thing out of range, or empty.
    static std::string Broken() {
        const C_InstrumentController* tray = C_InstrumentController::mc_this;
        if (!tray) return "the tray controller is gone";
        std::string on;
        int count = 0;
        for (const Engine::GameObject* o : tray->mg_instrument)
            if (o && o->activeSelf()) on += (count++ ? ", " : "") + o->name();
        if (count > 1) return Str(count, " working objects are on at once: ", on);

        C_HairController* hair = C_HairController::mc_this;
        if (!hair) return "the hair controller is gone";
        for (int id = 0; id < C_HairController::kCharacters; ++id) {
            const std::vector<C_Hair*>* strands = hair->f_Hairs(id);
            if (!strands) return Str("character ", id, " has no strand array");
            for (const C_Hair* h : *strands) {
                if (!h) continue;
                if (!(h->m_yScaleHair >= kShortest && h->m_yScaleHair <= kLongest))
                    return Str(h->gameObject()->path(), ": rest length ", h->m_yScaleHair, " is outside [",
                               kShortest, ", ", kLongest, "]");
                if (h->m_idHair < 0 || h->m_idHair > 2 || h->m_idPlaice < 0 || h->m_idPlaice > 2 ||
                    h->m_idColor < 0 || h->m_idColor > 7)
                    return Str(h->gameObject()->path(), ": shape ", h->m_idHair, ", style ", h->m_idPlaice,
                               ", colour ", h->m_idColor, " are not all in range (0-2, 0-2, 0-7)");
            }
        }

        const C_BubleController* bubles = C_BubleController::mc_this;
        if (!bubles) return "the bubble pool is gone";
        const int pool = static_cast<int>(bubles->mt_bubleTransform.size());
        if (bubles->m_countBuble < 0 || bubles->m_countBuble > pool)
            return Str("bubble count ", bubles->m_countBuble, " is outside [0, ", pool, "]");

        if (!C_Variable::mc_this) return "the shared state is gone";
        const int page = C_Variable::mc_this->m_idMuveTable;
        if (page > C_MuveBG::kFirstPage || page < C_MuveBG::kLastPage)
            return Str("table page ", page, " is outside [", C_MuveBG::kLastPage, ", ", C_MuveBG::kFirstPage,
                       "]");
        return {};
    }

    std::mt19937 rng;
    std::vector<int> picks;
    int working = -1;
};

TEST_F(GameRandomTest, ThousandsOfRandomTouchesKeepTheTrayTheHairTheBubblesAndTheTableInRange) {
    const auto seed = FromEnvironment<std::uint32_t>("SALON_RANDOM_SEED", kDefaultSeed, 0);
    const int steps = FromEnvironment<int>("SALON_RANDOM_STEPS", kDefaultSteps, 1);
    rng.seed(seed);
    const int character = Between(0, C_HairController::kCharacters - 1);
    ASSERT_NO_FATAL_FAILURE(SeatAny(character, seed));
    ASSERT_EQ(Broken(), "") << "before the first action";
    picks.assign(Tray()->mg_instrument.size(), 0);

    long frames = 0;
    std::string failure;
    int done = 0;
    for (; done < steps && failure.empty(); ++done) {
        const Action action = Next();
        for (size_t k = 0; k < action.feeds.size(); ++k) {
            Play(action.feeds[k]);
            ++frames;
            CountPicks();
            if (const std::string broken = Broken(); !broken.empty()) {
                failure = Str("seed ", seed, ", action ", done + 1, " (", action.what, "), frame ", frames,
                              " (", k + 1, " of the action's ", action.feeds.size(), "): ", broken);
                break;
            }
        }
    }

    std::ostringstream report;
    report << "[ random   ] seed " << seed << ", character " << character << ", " << done << " actions, "
           << frames << " frames; picks by instrument id:";
    for (size_t id = 0; id < picks.size(); ++id)
        report << " " << id << ":" << picks[id];
    std::cout << report.str() << std::endl;

    ASSERT_TRUE(failure.empty()) << failure;
    // Another seed or fewer actions may leave an instrument out; the defaults reach them all.
    if (seed == kDefaultSeed && steps == kDefaultSteps) {
        for (size_t id = 0; id < picks.size(); ++id)
            EXPECT_GT(picks[id], 0) << "instrument " << id << " was never picked";
    }
}

}  // namespace
