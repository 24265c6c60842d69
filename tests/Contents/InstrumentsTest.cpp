// The cutting and styling instruments on hand-built strands: real pointer input through the frame loop, the
// app's physics and pointer hooks, the real strands, catalogue, bubbles, sounds and seated character.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "Contents/Game/Instruments/C_Buble.h"
#include "Contents/Game/Instruments/C_BubleController.h"
#include "Contents/Game/Instruments/C_Combo.h"
#include "Contents/Game/Instruments/C_HairColor.h"
#include "Contents/Game/Instruments/C_HairExtensions.h"
#include "Contents/Game/Instruments/C_Hairdryer.h"
#include "Contents/Game/Instruments/C_Plaice.h"
#include "Contents/Game/Instruments/C_Scissors.h"
#include "Contents/Game/Instruments/C_Towel.h"
#include "Contents/Mananger/C_Saund.h"
#include "Contents/Mananger/C_Sprite.h"
#include "Contents/Other/C_Variable.h"
#include "Contents/Player/C_Hair.h"
#include "Contents/Player/C_HairController.h"
#include "Contents/Player/C_Player.h"
#include "Engine/Assets/Resources.h"
#include "Engine/Assets/Sprite.h"
#include "Engine/Audio/AudioClip.h"
#include "Engine/Audio/AudioDevice.h"
#include "Engine/Audio/AudioSource.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/Time.h"
#include "Engine/Input/Input.h"
#include "Engine/Physics/BoxCollider2D.h"
#include "Engine/Physics/CircleCollider2D.h"
#include "Engine/Physics/EdgeCollider2D.h"
#include "Engine/Physics/Physics2D.h"
#include "Engine/Physics/PointerEvents.h"
#include "Engine/Physics/Rigidbody2D.h"
#include "Engine/Platform/Screen.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/ParticleSystem.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Engine/Scene/World.h"
#include "Support/HandBuiltSalon.h"

using namespace Engine;

namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr const char* kSprite = "Hair/Direct/D_2_0";  // style 0, colour 2, shape 0

// The numeric values index the name table in NameOf, so a new kind needs its name added at the
// same position there as well as a case in Make.
enum class Kind { Scissors, Combo, Towel, Curler, Extension, Spray };

// The returned text also becomes part of the parameterized test names, where gtest accepts only
// letters, digits and underscores, so a name with a space would be rejected.
const char* NameOf(Kind k) {
    static const char* const names[] = {"Scissors", "Combo", "Towel", "Curler", "Extension", "Spray"};
    return names[static_cast<int>(k)];
}

// A trail instrument as the scene holds it: the trail trigger and the body on the instrument's own object at
// the origin, its sprite and emitter as children.
struct Tool {
    // The trail is set for every kind, but particle and sprite stay null for the comb and the
    // towel, so a test that runs over all kinds has to check them before use.
    TrailInstrument* trail = nullptr;
    ParticleSystem* particle = nullptr;
    Transform* sprite = nullptr;
};

// A 400x400 screen: 200 pixels a world unit, the world origin at its centre.
class InstrumentsTest : public ContentsTesting::HandBuiltSalon {
protected:
    void SetUp() override {
        // A fatal assertion inside a helper returns only from that helper. This wrapper makes
        // SetUp stop too, so nothing below runs on a salon that failed to open.
        ASSERT_NO_FATAL_FAILURE(Open(400, 400, 3));

        GameObject* shared = GameObject::Create("GameMananger");
        variable_ = shared->AddComponent<C_Variable>();
        // Eight colours that all differ, so comparing a particle colour also proves which index
        // was used: colour 2 is (0.25, 0.75, 0.5) and colour 5 is (0.625, 0.375, 0.5).
        for (int c = 0; c < 8; ++c)
            variable_->mc_hairColor.push_back({c / 8.0f, 1 - c / 8.0f, 0.5f, 1});
        variable_->f_Init();
        shared->AddComponent<C_Sprite>()->f_Init();
        controller_ = shared->AddComponent<C_HairController>();
        // Two depth markers for the controller: the one at z -0.3 goes into the forward list and
        // the one at z 0 into the centre list.
        for (float z : {-0.3f, 0.0f}) {
            GameObject* marker = GameObject::Create("Marker");
            marker->transform()->SetLocalPosition({0, 0, z});
            (z < 0 ? controller_->m_forvardHair : controller_->m_centrHair).push_back(marker->transform());
        }

        GameObject* sound = GameObject::Create("Saund");
        auto* saund = sound->AddComponent<C_Saund>();
        saund->ma_workInstrument = sound->AddComponent<AudioSource>();
        saund->ma_player = sound->AddComponent<AudioSource>();
        // The instance pointer is set by hand here, and WorkSource and WorkClip read the sound
        // through it. Both audio sources are in place before f_AddSaund is called.
        C_Saund::mc_this = saund;
        saund->f_AddSaund();

        GameObject* players = GameObject::Create("Players");
        GameObject* cat = GameObject::Create("Cat");
        cat->transform()->SetParent(players->transform(), false);
        cat->AddComponent<C_Player>()->f_Init();

        group_ = GameObject::Create("Hair")->transform();
    }

    // A strand of the seated character: its pivot at `root` in the hair group, the lock pointing up,
    // `length` long, with a thin "Hair" trigger along it. Call Seat() once all strands exist.
    C_Hair* Strand(Vector2 root, float length, const char* sprite = kSprite) {
        GameObject* pivot = GameObject::Create("Pivot");
        pivot->transform()->SetParent(group_, false);
        pivot->transform()->SetLocalPosition({root.x, root.y, 0});
        pivot->transform()->SetLocalScale({1, length, 1});  // the editor gives the length to the pivot
        GameObject* lock = GameObject::Create("Lock");
        lock->SetTag("Hair");
        lock->transform()->SetParent(pivot->transform(), false);
        lock->AddComponent<SpriteRenderer>()->sprite = Resources::Load<Sprite>(sprite);
        auto* box = lock->AddComponent<BoxCollider2D>();
        box->isTrigger = true;
        box->size = {0.1f, 1};
        // With a height of 1, this offset makes the box run from 0 to 1 above the pivot, and the
        // pivot's scale stretches that to the strand's length. A root at y 0.15 with length 0.6 is
        // therefore touchable from 0.15 to 0.75.
        box->offset = {0, 0.5f};
        C_Hair* hair = lock->AddComponent<C_Hair>();
        // Being in this list is what makes it a strand of the seated character: Seat hands the
        // controller whatever has been added by then, so a strand made later would miss that
        // setup.
        controller_->c_hairCat.push_back(hair);
        return hair;
    }
    void Seat() { controller_->f_Init(0); }

    // A pool of `count` bubbles under their controller.
    C_BubleController* Bubbles(int count) {
        GameObject* o = GameObject::Create("Bubles");
        auto* pool = o->AddComponent<C_BubleController>();
        // Renderers and transforms go into two parallel lists, one entry each per bubble, so the
        // same index names the same bubble in both. f_Init follows once both are full.
        for (int i = 0; i < count; ++i) {
            GameObject* b = GameObject::Create("Buble");
            b->SetTag("Buble");
            b->transform()->SetParent(o->transform(), false);
            auto* circle = b->AddComponent<CircleCollider2D>();
            circle->isTrigger = true;
            circle->radius = 0.05f;
            pool->ms_bubleSpriteRenderer.push_back(b->AddComponent<SpriteRenderer>());
            b->AddComponent<C_Buble>();
            pool->mt_bubleTransform.push_back(b->transform());
        }
        pool->f_Init();
        return pool;
    }

    static ParticleSystem* Emitter(Transform* parent, const char* name) {
        GameObject* o = GameObject::Create(name);
        o->transform()->SetParent(parent, false);
        auto* p = o->AddComponent<ParticleSystem>();
        // Emission starts off, so a test that later finds it on knows the instrument switched it
        // on.
        p->emissionEnabled = false;
        return p;
    }

    // Builds the object, then wires the component the way the scene would. The id matters only to
    // the curler and the spray; the other kinds ignore it.
    Tool Make(Kind kind, int id = 0) {
        GameObject* o = GameObject::Create(NameOf(kind));
        o->AddComponent<Rigidbody2D>();
        auto* edge = o->AddComponent<EdgeCollider2D>();
        edge->isTrigger = true;
        edge->SetPoints({});
        // The collider starts empty and disabled, so finding it enabled later shows that the trail
        // itself turned it on.
        edge->SetEnabled(false);
        Tool t;
        GameObject* sprite = GameObject::Create("Sprite");
        sprite->transform()->SetParent(o->transform(), false);
        // Parked below the strokes at x 0 with a depth of its own. A sprite that follows the
        // finger must therefore change x while keeping z at -0.5.
        sprite->transform()->SetLocalPosition({0, -2, -0.5f});
        t.sprite = sprite->transform();
        t.particle = Emitter(o->transform(), "Particle");
        switch (kind) {
            case Kind::Scissors: {
                auto* c = o->AddComponent<C_Scissors>();
                c->mp_particle = t.particle;
                c->mt_trans = t.sprite;
                c->mt_transParticle = t.particle->transform();
                t.trail = c;
                break;
            }
            case Kind::Combo:
                t.trail = o->AddComponent<C_Combo>();
                t.particle = nullptr;
                t.sprite = nullptr;
                break;
            case Kind::Towel:
                t.trail = o->AddComponent<C_Towel>();
                t.particle = nullptr;
                t.sprite = nullptr;
                break;
            case Kind::Curler: {
                auto* c = o->AddComponent<C_Plaice>();
                c->mp_particle = t.particle;
                c->mt_trans = t.sprite;
                c->m_idPlase = id;
                t.trail = c;
                break;
            }
            case Kind::Extension: {
                auto* c = o->AddComponent<C_HairExtensions>();
                c->mp_particle = t.particle;
                c->mt_transParticle = t.particle->transform();
                // The extension tool is given no separate sprite transform, so the emitter stands
                // in for it and the tests that ask whether the sprite follows the finger look at
                // the emitter instead.
                t.sprite = t.particle->transform();
                t.trail = c;
                break;
            }
            case Kind::Spray: {
                auto* c = o->AddComponent<C_HairColor>();
                c->mp_particle = t.particle;
                c->mt_trans = t.sprite;
                c->m_idColor = id;
                t.trail = c;
                break;
            }
        }
        // Common to all kinds, and possible only here because the switch decides which component
        // the trail pointer refers to.
        t.trail->e_dge = edge;
        return t;
    }

    Vector2 Pixel(Vector2 world) const {
        Vector3 s = camera_->WorldToScreenPoint(world);
        return {s.x, s.y};
    }
    // The press adds no point, so: press, hold at `from`, move to `to`. A trail of two points from then on.
    void Stroke(Vector2 from, Vector2 to) {
        // The pointer is still down when this returns. The caller adds held frames to let contacts
        // take effect, and must release before another stroke can begin with a press.
        Frame(true, from);
        Frame(true, from);
        Frame(true, to);
    }

    // This is the scale on the strand's transform, while m_yScaleHair is the length the strand
    // remembers. The tests compare the two because the towel's pull changes the first and must
    // leave the second alone.
    static float Length(const C_Hair* h) { return h->mt_trans->localScale().y; }
    static std::string SpriteOf(const C_Hair* h) {
        return h->ms_hair->sprite ? h->ms_hair->sprite->path() : "";
    }
    static AudioSource* WorkSource() { return C_Saund::mc_this->ma_workInstrument; }
    // Gives an empty string when the source is stopped or has no clip, so one comparison checks
    // both that a sound plays and which one it is.
    static std::string WorkClip() {
        AudioSource* s = WorkSource();
        return s->isPlaying() && s->clip() ? s->clip()->path() : "";
    }
    // The world direction of a transform's local up axis.
    static Vector2 Up(const Transform* t) {
        // Angles turn counterclockwise from straight up: 0 degrees gives (0, 1) and 90 degrees
        // gives (-1, 0).
        const float a = t->angle() * Mathf::Deg2Rad;
        return {-std::sin(a), std::cos(a)};
    }
    template <class T>
    static bool Holds(const std::vector<T*>& list, const T* item) {
        return std::find(list.begin(), list.end(), item) != list.end();
    }

    // These three are filled in by SetUp and shared by the helpers and the test bodies.
    C_Variable* variable_ = nullptr;
    C_HairController* controller_ = nullptr;
    Transform* group_ = nullptr;
};

TEST_F(InstrumentsTest, ScissorsCutHalfAUnitPerSecondOfContactDownToExactlyPointThree) {
    C_Hair* hair = Strand({0, 0}, 1.0f);
    Seat();
    C_BubleController* pool = Bubbles(1);
    // The bubble sits at x 0.15 on the height of the coming stroke, which runs from -0.2 to 0.2 at
    // y 0.1, so the trail has to pass through it.
    pool->f_ActivBuble(group_, {0.15f, 0.1f});
    auto* bubble = pool->mt_bubleTransform[0]->GetComponent<CircleCollider2D>();
    Tool t = Make(Kind::Scissors);

    // Low across the strand, so the trail stays on it however short it gets; the finger then stays still.
    Stroke({-0.2f, 0.1f}, {0.2f, 0.1f});
    EXPECT_NEAR(t.sprite->position().x, 0.2f, 1e-4);
    EXPECT_FLOAT_EQ(t.sprite->position().z, -0.5f) << "the sprite keeps its own depth";
    // Frame returns how many physics steps it ran, which can be none. Cutting goes by contact
    // steps, so the loops count steps and not frames.
    int steps = 0;
    while (steps < 3)
        steps += Frame(true, {0.2f, 0.1f});
    EXPECT_FALSE(bubble->enabled()) << "the trail popped the bubble it crosses";
    while (steps < 51)
        steps += Frame(true, {0.2f, 0.1f});
    // Guards the arithmetic below: a frame that ran two steps could overshoot 51, and the expected
    // length would then be wrong.
    ASSERT_EQ(steps, 51);
    // The first step of a contact only begins it; 50 later steps are one second of cutting.
    EXPECT_NEAR(hair->m_yScaleHair, 0.5f, 1e-4);
    EXPECT_FLOAT_EQ(Length(hair), hair->m_yScaleHair);
    EXPECT_TRUE(t.particle->emissionEnabled);
    EXPECT_EQ(t.particle->startColor, variable_->mc_hairColor[2]) << "clippings in the strand's colour";
    EXPECT_EQ(WorkClip(), "Saund/WorkInstrument/Scissors");

    while (steps < 120)
        steps += Frame(true, {0.2f, 0.1f});
    // The remaining 0.2 is gone after about 20 more steps, long before step 120. Exact equality is
    // intended: the length must land on the limit itself and not one subtraction below it.
    EXPECT_EQ(hair->m_yScaleHair, 0.3f);
    EXPECT_EQ(Length(hair), 0.3f);

    Frame(false, {0.2f, 0.1f});
    EXPECT_FALSE(t.particle->emissionEnabled);
    EXPECT_EQ(WorkClip(), "");
    EXPECT_FALSE(t.trail->e_dge->enabled());
    // The scissors also empty their collider on release, which not every trail instrument does;
    // TrailLimitTest records which ones do.
    EXPECT_EQ(t.trail->e_dge->pointCount(), 0);
    EXPECT_TRUE(t.trail->l_pointsList.empty());
}

TEST_F(InstrumentsTest, ExtensionToolGrowsAStrandOfOnePointFourNineToOnePointFiveFourAndNoFurther) {
    C_Hair* hair = Strand({0, 0}, 1.49f);
    Seat();
    Make(Kind::Extension);
    Stroke({-0.2f, 0.2f}, {0.2f, 0.2f});
    // Half a second of further holding gives the tool ample time to overshoot if it kept growing
    // the strand. The length must still stop at 1.54, which is 0.05 above where it began.
    for (int i = 0; i < 30; ++i)
        Frame(true, {0.2f, 0.2f});
    EXPECT_NEAR(hair->m_yScaleHair, 1.54f, 1e-5);
    EXPECT_FLOAT_EQ(Length(hair), hair->m_yScaleHair);
}

// One stroke across a strand above or below the table line (y -0.3 for the scissors, -0.25 for the rest).
struct BandCase {
    Kind kind;
    float y;
    // The three flags vary independently. Below the line the curler and the spray still change the
    // strand but without particles or sound, while the scissors leave it alone and yet the
    // character keeps reacting.
    bool acts;    // the strand changes
    bool shows;   // emission and work sound
    bool reacts;  // the character works while held
    const char* clip;
};

// gtest finds this overload by argument lookup and prints the readable text in failure messages
// instead of the raw bytes of the struct.
void PrintTo(const BandCase& c, std::ostream* os) {
    *os << NameOf(c.kind) << " at y " << c.y;
}

// Adds the parameter through WithParamInterface because the fixture already has a base of its own,
// which rules out deriving from TestWithParam.
class InstrumentBandTest : public InstrumentsTest, public ::testing::WithParamInterface<BandCase> {};

TEST_P(InstrumentBandTest, StrokeAcrossAStrand) {
    const BandCase c = GetParam();
    // The root lies 0.05 under the stroke, so the strand is crossed on either side of the table
    // line: at y 0.2 it spans 0.15 to 0.75, at y -0.5 it spans -0.55 to 0.05.
    C_Hair* hair = Strand({0, c.y - 0.05f}, 0.6f);
    Seat();
    // The spray gets colour 5 because the strand starts in colour 2; spraying it with 2 would
    // leave nothing to observe.
    Tool t = Make(c.kind, c.kind == Kind::Curler ? 2 : 5);
    Stroke({-0.2f, c.y}, {0.2f, c.y});
    for (int i = 0; i < 6; ++i)
        Frame(true, {0.2f, c.y});

    bool acted = false;
    switch (c.kind) {
        case Kind::Scissors:
            // The margin keeps float rounding from counting as a cut; the extension case uses the
            // same margin the other way.
            acted = hair->m_yScaleHair < 0.6f - 1e-4f;
            break;
        case Kind::Extension:
            acted = hair->m_yScaleHair > 0.6f + 1e-4f;
            break;
        case Kind::Curler:
            acted = hair->m_idPlaice == 2;
            if (acted) {
                // Only the style part of the path changes, from D to W; the strand keeps its
                // colour 2 and shape 0. The check waits for acted because an untouched strand
                // still shows its first sprite.
                EXPECT_EQ(SpriteOf(hair), "Hair/Wave/W_2_0");
            }
            break;
        case Kind::Spray:
            acted = hair->m_idColor == 5;
            if (acted) {
                EXPECT_EQ(SpriteOf(hair), "Hair/Direct/D_5_0");
            }
            // Checked outside the condition: the particle colour belongs to the spray and must be
            // right whether or not it reached a strand.
            EXPECT_EQ(t.particle->startColor, variable_->mc_hairColor[5]) << "the spray shows its colour";
            break;
        // The comb and the towel must stay out of this suite, since the checks below dereference
        // the emitter and the sprite, which are null for those two.
        default:
            break;
    }
    EXPECT_EQ(acted, c.acts);
    EXPECT_EQ(t.particle->emissionEnabled, c.shows);
    EXPECT_EQ(WorkClip(), c.shows ? c.clip : "");
    EXPECT_EQ(C_Player::mc_this->m_workInstrument, c.reacts);
    // A sprite that follows the finger does so only where the instrument works at all.
    const bool follows = c.kind != Kind::Scissors || c.y > C_Scissors::kMinY;
    // The sprite starts at x 0 and the finger ends at 0.2, so an x close to 0.2 means it followed.
    // Scissors at y -0.5 are under their kMinY and must stay where they were.
    EXPECT_EQ(std::fabs(t.sprite->position().x - 0.2f) < 1e-4f, follows);

    // Release has to end everything on both sides of the line, including the character's reaction,
    // which the scissors and the spray start even below it.
    Frame(false, {0.2f, c.y});
    EXPECT_FALSE(t.particle->emissionEnabled);
    EXPECT_EQ(WorkClip(), "");
    EXPECT_FALSE(C_Player::mc_this->m_workInstrument);
    EXPECT_FALSE(t.trail->e_dge->enabled());
}

INSTANTIATE_TEST_SUITE_P(
    AboveAndBelowTheTable, InstrumentBandTest,
    ::testing::Values(BandCase{Kind::Scissors, 0.2f, true, true, true, "Saund/WorkInstrument/Scissors"},
                      BandCase{Kind::Scissors, -0.5f, false, false, true, ""},
                      BandCase{Kind::Curler, 0.2f, true, true, false, "Saund/WorkInstrument/Curl"},
                      BandCase{Kind::Curler, -0.5f, true, false, false, ""},
                      BandCase{Kind::Extension, 0.2f, true, true, false, "Saund/WorkInstrument/Spray"},
                      BandCase{Kind::Extension, -0.5f, false, false, false, ""},
                      BandCase{Kind::Spray, 0.2f, true, true, true, "Saund/WorkInstrument/Spray"},
                      BandCase{Kind::Spray, -0.5f, true, false, true, ""}),
    [](const ::testing::TestParamInfo<BandCase>& info) {
        // Gives names such as CurlerBelow. They must be unique within the suite, so a second row
        // for the same kind on the same side would need a longer name.
        return std::string(NameOf(info.param.kind)) + (info.param.y > 0 ? "Above" : "Below");
    });

// The trail keeps its newest points up to the instrument's limit; the collider gets them once there are two.
struct LimitCase {
    Kind kind;
    // Counts the points kept in l_pointsList; the collider may hold one more than this.
    int limit;
    bool clearsCollider;  // release also empties the collider's points
};

void PrintTo(const LimitCase& c, std::ostream* os) {
    *os << NameOf(c.kind) << ", limit " << c.limit;
}

class TrailLimitTest : public InstrumentsTest, public ::testing::WithParamInterface<LimitCase> {};

TEST_P(TrailLimitTest, KeepsTheNewestPointsUpToItsLimit) {
    const LimitCase c = GetParam();
    // No strands are needed, as this test looks only at the trail's own points.
    Seat();
    TrailInstrument* trail = Make(c.kind).trail;
    EdgeCollider2D* edge = trail->e_dge;
    // Neighbouring points are 0.05 apart, so each one is a real move. The longest run, limit 30,
    // ends at index 32 with x 0.8, still inside the visible range of -1 to 1.
    auto at = [](int i) { return Vector2{-0.8f + 0.05f * i, 0.5f}; };

    Frame(true, at(0));
    EXPECT_TRUE(trail->l_pointsList.empty()) << "the press adds no point";
    Frame(true, at(0));
    Frame(true, at(0));
    EXPECT_EQ(trail->l_pointsList.size(), 1u) << "a finger held still adds no point";
    EXPECT_FALSE(edge->enabled()) << "one point makes no trail";

    for (int i = 1; i < c.limit + 3; ++i) {
        Frame(true, at(i));
        // Indices start at 0, so after index i the finger has offered i + 1 points. The loop
        // offers three more than the limit, which is why at(3) must be the oldest one left.
        const int points = i + 1;
        ASSERT_EQ(static_cast<int>(trail->l_pointsList.size()), std::min(points, c.limit)) << "point " << i;
        // The collider is allowed one point beyond the list. With a limit of 5, the sixth point
        // leaves 5 in the list and 6 in the collider, and it stays that way for later points.
        ASSERT_EQ(edge->pointCount(), std::min(points, c.limit + 1)) << "point " << i;
        ASSERT_TRUE(edge->enabled());
        EXPECT_NEAR(trail->l_pointsList.back().x, at(i).x, 1e-4);
    }
    EXPECT_NEAR(trail->l_pointsList.front().x, at(3).x, 1e-4) << "the oldest points went first";

    Frame(false, at(c.limit + 2));
    EXPECT_TRUE(trail->l_pointsList.empty());
    EXPECT_FALSE(edge->enabled());
    // Where the collider is not cleared, its old points remain after release, so the enabled flag
    // and not the point count tells whether a trail is active.
    EXPECT_EQ(edge->pointCount(), c.clearsCollider ? 0 : c.limit + 1);
}

// The generator names a case by its kind alone, so each kind can have only one row here.
INSTANTIATE_TEST_SUITE_P(
    EveryTrail, TrailLimitTest,
    ::testing::Values(LimitCase{Kind::Scissors, 10, true}, LimitCase{Kind::Combo, 5, false},
                      LimitCase{Kind::Towel, 5, false}, LimitCase{Kind::Curler, 30, false},
                      LimitCase{Kind::Extension, 20, true}, LimitCase{Kind::Spray, 30, false}),
    [](const ::testing::TestParamInfo<LimitCase>& info) { return NameOf(info.param.kind); });

TEST_F(InstrumentsTest, TowelHoldsEveryStrandItTouchedUntilReleaseThenAllSnapBack) {
    C_Hair* left = Strand({-0.3f, 0}, 0.5f);
    C_Hair* right = Strand({0.3f, 0}, 0.5f);
    // At x 0.8 this strand is beyond the stroke's end at 0.5, so it serves as the control: the
    // towel must not pick it up.
    C_Hair* untouched = Strand({0.8f, 0}, 0.5f);
    Seat();
    auto* towel = static_cast<C_Towel*>(Make(Kind::Towel).trail);

    // Across both strands, then up and away from them: the five-point trail leaves them behind.
    Stroke({-0.5f, 0.2f}, {0.5f, 0.2f});
    // With five points kept, the trail finally runs from (0.5, 0.5) to (0.4, 0.8), beside the
    // right strand and far from the left one. Both must still be held, so leaving the trail does
    // not release them.
    for (Vector2 p : {Vector2{0.5f, 0.3f}, Vector2{0.5f, 0.4f}, Vector2{0.5f, 0.5f}, Vector2{0.5f, 0.6f},
                      Vector2{0.5f, 0.7f}, Vector2{0.45f, 0.8f}, Vector2{0.4f, 0.8f}})
        Frame(true, p);
    // Fatal checks, because the steps below only mean something for a strand the towel really
    // holds.
    ASSERT_TRUE(Holds(towel->l_hairList, left));
    ASSERT_TRUE(Holds(towel->l_hairList, right));
    EXPECT_FALSE(Holds(towel->l_hairList, untouched));
    EXPECT_TRUE(left->m_used && right->m_used);
    EXPECT_EQ(WorkClip(), "Saund/WorkInstrument/Towel");

    // Still held far from the trail: the pivot turns to follow the towel.
    Frame(true, {-0.3f, 0.9f});
    // The finger is straight above the left root at (-0.3, 0), so the strand should point straight
    // up. A dot product over 0.999 allows an error of about 2.5 degrees.
    EXPECT_GT(Vector2::Dot(Up(left->mt_transParent), {0, 1}), 0.999f);
    Frame(true, {0.6f, 0.9f});
    // From the root to the finger is (0.9, 0.9), so the strand should now lean 45 degrees to the
    // right.
    const Vector2 towards = (Vector2{0.6f, 0.9f} - Vector2{-0.3f, 0}).normalized();
    EXPECT_GT(Vector2::Dot(Up(left->mt_transParent), towards), 0.999f);
    // Close to its root the pull shortens it; the trail back over it holds it no second time.
    Frame(true, {-0.3f, 0.1f});
    // The pulled length is 2.5 times the distance from root to finger: 0.1 away gives 0.25, half
    // the strand's own 0.5.
    EXPECT_NEAR(Length(left), 2.5f * 0.1f, 1e-4);
    Frame(true, {-0.3f, 0.1f});
    Frame(true, {-0.3f, 0.1f});
    // The held frames give the trail time to touch the strand again; a second entry in the list
    // would mean the towel does not check what it already holds.
    EXPECT_EQ(std::count(towel->l_hairList.begin(), towel->l_hairList.end(), left), 1);

    Frame(false, {0.6f, 0.9f});
    EXPECT_TRUE(towel->l_hairList.empty());
    EXPECT_EQ(WorkClip(), "");
    for (C_Hair* h : {left, right, untouched}) {
        // The left strand was last seen shortened to 0.25, so this proves the scale is restored
        // from the remembered length, which must have stayed at 0.5 throughout.
        EXPECT_EQ(Length(h), h->m_yScaleHair);
        EXPECT_FLOAT_EQ(h->m_yScaleHair, 0.5f);
        EXPECT_FALSE(h->m_used);
    }
}

// A put-back tap or a table pan switches the working object off in the middle of a stroke, before it sees
// the release: it lets go all the same.
TEST_F(InstrumentsTest, SwitchedOffInTheMiddleOfAStrokeEveryTrailInstrumentLetsGoAsOnRelease) {
    C_Hair* hair = Strand({0, 0}, 1.0f);
    Seat();
    for (Kind kind : {Kind::Scissors, Kind::Combo, Kind::Towel, Kind::Curler, Kind::Extension, Kind::Spray}) {
        SCOPED_TRACE(NameOf(kind));
        Tool t = Make(kind);
        Stroke({-0.3f, 0.5f}, {0.3f, 0.5f});
        // Each frame is also a small move, because some instruments do nothing for a finger held
        // still. All heights stay within the strand, which is 1 long at the start.
        for (float y : {0.52f, 0.54f, 0.56f, 0.58f})  // contacts go on for some physics steps
            Frame(true, {0.3f, y});
        // Without this, the checks after switching off would also pass for a tool that had never
        // started working.
        ASSERT_NE(WorkClip(), "") << "the stroke should be working the strand";
        ASSERT_TRUE(t.trail->e_dge->enabled());

        // The pointer is still down and no frame runs before the checks, so the letting go must
        // happen during deactivation itself and not in a later update.
        t.trail->gameObject()->SetActive(false);
        EXPECT_EQ(WorkClip(), "");
        EXPECT_TRUE(t.trail->l_pointsList.empty());
        EXPECT_FALSE(t.trail->e_dge->enabled());
        // The comb and the towel have no emitter.
        if (t.particle) {
            EXPECT_FALSE(t.particle->emissionEnabled);
        }
        if (kind == Kind::Towel) {
            EXPECT_FLOAT_EQ(Length(hair), hair->m_yScaleHair) << "the towel's pull outlives the towel";
        }
        EXPECT_FALSE(hair->m_used);
        EXPECT_FALSE(hair->m_usedCombo);
        // Lifts the pointer so that the next kind's stroke opens with a fresh press instead of
        // continuing this one.
        Frame(false, {0.3f, 0.58f});
        Seat();  // the next instrument finds the strand as it was
    }
}

TEST_F(InstrumentsTest, CombLetsGoOfAStrandItsTrailLeavesAndClearsTheDepthMarksWhenItHoldsNone) {
    C_Hair* hair = Strand({0, 0}, 0.5f);
    Seat();
    auto* comb = static_cast<C_Combo*>(Make(Kind::Combo).trail);

    Stroke({-0.2f, 0.2f}, {0.2f, 0.2f});
    Frame(true, {0.2f, 0.2f});
    Frame(true, {0.2f, 0.2f});
    Frame(true, {0.3f, 0.2f});
    // The comb keeps two lists: l_hairList for strands its trail touches and l_hairListCombo for
    // strands whose depth it handles. They are filled together here but emptied at different
    // moments below.
    ASSERT_TRUE(Holds(comb->l_hairList, hair));
    ASSERT_TRUE(Holds(comb->l_hairListCombo, hair));
    EXPECT_TRUE(hair->m_used && hair->m_usedCombo);
    EXPECT_EQ(WorkClip(), "Saund/WorkInstrument/Towel") << "the comb plays the towel's sound";

    // Far away from the strand, a point at a time, each move followed by a still finger (which does
    // nothing) while the contacts settle, until the trail no longer reaches the strand.
    for (int i = 0; i < 8 && Holds(comb->l_hairList, hair); ++i) {
        // Every round shifts x by 0.05 so that it counts as a new point. The comb keeps five, so
        // eight rounds are enough to push the old ones out; the cap also turns a strand that is
        // never released into a failed assertion instead of an endless loop.
        const Vector2 far{0.9f - 0.05f * i, 0.95f};
        Frame(true, far);
        Frame(true, far);
        Frame(true, far);
    }
    ASSERT_FALSE(Holds(comb->l_hairList, hair));
    // Leaving the trail clears only the first mark; m_usedCombo stays set until the comb holds no
    // strand and moves again.
    EXPECT_FALSE(hair->m_used);
    EXPECT_TRUE(Holds(comb->l_hairListCombo, hair)) << "its depth still follows the comb";
    EXPECT_TRUE(hair->m_usedCombo);

    // The next move finds no strand held: the depth list and every mark are cleared.
    Frame(true, {0.2f, 0.95f});
    EXPECT_TRUE(comb->l_hairListCombo.empty());
    EXPECT_FALSE(hair->m_usedCombo);
    EXPECT_FALSE(hair->m_used);
}

TEST_F(InstrumentsTest, DryerTurnsEveryStrandAwayFluttersThemAndBlowsTheNewestBubbleEachFrame) {
    C_Hair* left = Strand({-0.3f, 0}, 0.5f);
    C_Hair* right = Strand({0.3f, 0}, 0.5f);
    Seat();
    C_BubleController* pool = Bubbles(3);
    // Activation order decides the roles: the first bubble takes index 0 and is the older, the
    // second takes index 1 and is the newer one that the dryer should blow first.
    pool->f_ActivBuble(group_, {-0.2f, 0.3f});
    pool->f_ActivBuble(group_, {0.2f, 0.3f});
    ASSERT_EQ(pool->m_countBuble, 2);
    Transform* older = pool->mt_bubleTransform[0];
    Transform* newer = pool->mt_bubleTransform[1];

    // Built by hand because the dryer has no trail or edge collider, which Make gives to every
    // tool.
    GameObject* o = GameObject::Create("Hairdryer");
    o->transform()->SetLocalPosition({0, -2, -0.7f});
    auto* dryer = o->AddComponent<C_Hairdryer>();
    dryer->mp_particle = Emitter(o->transform(), "Air");
    dryer->mt_transParticle = dryer->mp_particle->transform();

    const Vector2 p{0.5f, 0.6f};
    Frame(true, p);  // the press frame already blows
    EXPECT_NEAR(o->transform()->position().x, p.x, 1e-4);
    EXPECT_FLOAT_EQ(o->transform()->position().z, -0.7f);
    EXPECT_TRUE(dryer->mp_particle->emissionEnabled);
    EXPECT_EQ(WorkClip(), "Saund/WorkInstrument/Hairdryer");
    EXPECT_TRUE(C_Player::mc_this->m_workInstrument);
    EXPECT_GT(Vector2::Dot(Up(dryer->mt_transParticle), p.normalized()), 0.999f)
        << "the stream points from the origin towards the dryer";
    for (C_Hair* h : {left, right}) {
        // Away means from the dryer to the strand's root. For the left strand that is (-0.3, 0)
        // minus (0.5, 0.6), or (-0.8, -0.6), already of length 1, so it points down and to the
        // left.
        const Vector2 away = (Vector2(h->mt_transParent->position()) - p).normalized();
        EXPECT_GT(Vector2::Dot(Up(h->mt_transParent), away), 0.999f);
        EXPECT_EQ(h->mt_transParent->localScale().x, -1) << "the first blowing frame flips the strand";
    }
    EXPECT_EQ(pool->m_countBuble, 1);
    // Both positions are taken after the first blowing frame, so the comparisons below show
    // movement in the frames that follow it.
    const Vector3 olderAt = older->position();
    const Vector3 newerAt = newer->position();

    Frame(true, p);
    EXPECT_EQ(pool->m_countBuble, 0) << "one bubble a frame";
    // The newer bubble keeps drifting away although this frame's turn went to the older one, so a
    // bubble goes on moving after it leaves the count.
    EXPECT_GT(Vector2::Distance(newer->position(), p), Vector2::Distance(newerAt, p));
    Frame(true, p);
    EXPECT_GT(Vector2::Distance(older->position(), p), Vector2::Distance(olderAt, p));

    // Above the band nothing blows, but nothing is switched off either.
    const float angle = left->mt_transParent->angle();
    const float flip = left->mt_transParent->localScale().x;
    for (int i = 0; i < 3; ++i)
        Frame(true, {0.5f, 0.9f});
    EXPECT_EQ(left->mt_transParent->angle(), angle);
    EXPECT_EQ(left->mt_transParent->localScale().x, flip);
    EXPECT_TRUE(dryer->mp_particle->emissionEnabled);
    EXPECT_EQ(WorkClip(), "Saund/WorkInstrument/Hairdryer");

    // Released while still above the band, which shows that switching off does not depend on the
    // dryer being where it blows.
    Frame(false, {0.5f, 0.9f});
    EXPECT_FALSE(dryer->mp_particle->emissionEnabled);
    EXPECT_EQ(WorkClip(), "");
    EXPECT_FALSE(C_Player::mc_this->m_workInstrument);
}

}  // namespace
