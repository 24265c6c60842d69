// Washing: the shampoo's bubbles on the hair, the shower that pops them and wets strands above the middle
// line, the pool's count and foam, and the dryer blowing the newest bubbles away.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "Contents/Game/Instruments/C_Buble.h"
#include "Contents/Game/Instruments/C_BubleController.h"
#include "Contents/Game/Instruments/C_Shampoo.h"
#include "Contents/Game/Instruments/C_Shower.h"
#include "Contents/Mananger/C_Saund.h"
#include "Contents/Player/C_Hair.h"
#include "Contents/Player/C_Player.h"
#include "Engine/Assets/Resources.h"
#include "Engine/Assets/Sprite.h"
#include "Engine/Assets/Texture2D.h"
#include "Engine/Audio/AudioClip.h"
#include "Engine/Audio/AudioDevice.h"
#include "Engine/Audio/AudioSource.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/Time.h"
#include "Engine/Input/Input.h"
#include "Engine/Physics/BoxCollider2D.h"
#include "Engine/Physics/CircleCollider2D.h"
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
using ContentsTesting::Child;

// Small enough for a test to fill the pool and wrap round: the count goes 1, 2, 3 and then back to
// 0 on the fourth placement.
constexpr int kPool = 4;

// Blows at the pool every frame from where it stands, as the hair-dryer does inside its band.
class Dryer : public Behaviour {
    COMPONENT_TYPE(Dryer)
public:
    bool blowing = false;
    void Update() override {
        // One call a frame, so the number of frames with `blowing` set is also the number of
        // blows.
        if (blowing) C_BubleController::mc_this->f_Hairbray(transform()->position());
    }
};

// A 200x100 screen seen by the main camera (50 pixels a world unit). One strand hangs from its pivot in
// the hair group, covering x -0.3..0.7, y 0.1..0.7 at z 0; the pool rests off screen at z 0.5, behind the
// hair, so that rays find the strand under the bubbles.
class WashingTest : public ContentsTesting::HandBuiltSalon {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(Open(200, 100, 5));

        GameObject* sound = GameObject::Create("Saund");
        C_Saund::mc_this = sound->AddComponent<C_Saund>();
        work = Child(sound, "Work")->AddComponent<AudioSource>();
        C_Saund::mc_this->ma_workInstrument = work;
        C_Saund::mc_this->ma_player = Child(sound, "Voice")->AddComponent<AudioSource>();
        C_Saund::mc_this->f_AddSaund();

        player = GameObject::Create("Player")->AddComponent<C_Player>();
        player->f_Init();

        // The group at (0.2, 0.1) plus the pivot's 0.3 puts the strand's centre at (0.2, 0.4);
        // with a box of 1 by 0.6 this gives the area named above. The tests' points over hair rely
        // on it.
        hairGroup = Child(GameObject::Create("Head"), "Hair", {0.2f, 0.1f, 0})->transform();
        GameObject* pivot = Child(hairGroup->gameObject(), "Pivot", {0, 0.3f, 0});
        GameObject* strand = Child(pivot, "Strand");
        strand->SetTag("Hair");
        auto* box = strand->AddComponent<BoxCollider2D>();
        box->size = {1, 0.6f};
        box->isTrigger = true;
        strand->AddComponent<SpriteRenderer>();
        hair = strand->AddComponent<C_Hair>();
        hair->f_Activ(-0.3f, 0);

        GameObject* pool = GameObject::Create("Bubles");
        // The view ends at x 2 and y -1, so resting bubbles are out of reach of the pointer. Their
        // depth of 0.5 comes from this object and lies farther from the camera at z -10 than the
        // hair does.
        pool->transform()->SetLocalPosition({3, -3, 0.5f});
        bubles = pool->AddComponent<C_BubleController>();
        foam = pool->AddComponent<ParticleSystem>();
        bubles->mp_particle = foam;
        Texture2D* white = Texture2D::Create(1, 1, {255, 255, 255, 255});
        for (int i = 0; i < 2; ++i)
            bubles->ms_bubleSprite.push_back(Sprite::Create(white, {0, 0, 1, 1}, {0.5f, 0.5f}));
        // The renderers, the transforms and `buble` are filled in the same order, so one index
        // means the same bubble in all three. The tests use the pool's count as such an index.
        for (int i = 0; i < kPool; ++i) {
            GameObject* o = Child(pool, "Buble_" + std::to_string(i));
            o->SetTag("Buble");
            o->AddComponent<CircleCollider2D>()->radius = 0.05f;
            bubles->ms_bubleSpriteRenderer.push_back(o->AddComponent<SpriteRenderer>());
            bubles->mt_bubleTransform.push_back(o->transform());
            buble.push_back(o->AddComponent<C_Buble>());
        }
        // Runs last, because the pool's lists and particle system have to be in place when it puts
        // the bubbles to rest.
        bubles->f_Init();
    }

    // Passes time with the pointer up in the lower left corner of the view, far from the strand.
    static void Frames(int n) {
        for (int i = 0; i < n; ++i)
            Frame(false, {-1.9f, -0.9f});
    }
    // Builds a shower head waiting at y -1, the height it must return to after a release or a
    // switch-off. The water starts with emission off, so emission seen later comes from the shower
    // itself. The head's collider is a trigger of radius 0.1.
    C_Shower* AddShower(const std::string& name) {
        GameObject* o = GameObject::Create(name);
        o->transform()->SetLocalPosition({0, -1, 0});
        o->AddComponent<Rigidbody2D>();
        auto* head = o->AddComponent<CircleCollider2D>();
        head->radius = 0.1f;
        head->isTrigger = true;
        auto* shower = o->AddComponent<C_Shower>();
        shower->mt_trans = o->transform();
        shower->mg_particle = Child(o, "Water")->AddComponent<ParticleSystem>();
        shower->mg_particle->SetEmissionEnabled(false);
        return shower;
    }
    std::string Working() const { return work->isPlaying() && work->clip() ? work->clip()->path() : ""; }
    // Placing a bubble moves it from the pool object to the hair group, so the parent tells
    // whether it lies on the head.
    bool OnHead(int i) const { return buble[i]->transform()->parent() == hairGroup; }
    // Needs both the pool as parent and a zero local position. This is not simply the opposite of
    // OnHead: a blown bubble is far away yet still a child of the hair group.
    bool AtRest(int i) const {
        return buble[i]->transform()->parent() == bubles->transform() &&
               buble[i]->transform()->localPosition() == Vector3{0, 0, 0};
    }
    Vector3 At(int i) const { return buble[i]->transform()->position(); }
    bool ColliderOn(int i) const { return buble[i]->GetComponent<CircleCollider2D>()->enabled(); }

    AudioSource* work = nullptr;
    C_Player* player = nullptr;
    Transform* hairGroup = nullptr;
    C_Hair* hair = nullptr;
    C_BubleController* bubles = nullptr;
    ParticleSystem* foam = nullptr;
    std::vector<C_Buble*> buble;
};

TEST_F(WashingTest, ShampooHeldOverHairPlacesABubbleEveryFrameAndThePoolThenReusesTheOldest) {
    GameObject::Create("Shampoo")->AddComponent<C_Shampoo>();

    // The point is well left of the strand, which starts at x -0.3, so the press finds no hair and
    // must place nothing.
    Frame(true, {-1.5f, -0.8f});
    EXPECT_TRUE(player->m_workInstrument) << "the character reacts even without hair under the finger";
    EXPECT_EQ(bubles->m_countBuble, 0);
    EXPECT_TRUE(AtRest(0));
    EXPECT_EQ(Working(), "");
    Frame(false, {-1.5f, -0.8f});
    EXPECT_FALSE(player->m_workInstrument);

    const Vector2 p{0.2f, 0.4f};
    // Holding at one point places a bubble a frame. The expected counts are 1, 2, 3 and 0, since
    // the fourth placement wraps the count.
    for (int i = 0; i < kPool; ++i) {
        SCOPED_TRACE(i);
        Frame(true, p);
        EXPECT_TRUE(OnHead(i));
        EXPECT_NEAR(At(i).x, p.x, 1e-4);
        EXPECT_NEAR(At(i).y, p.y, 1e-4);
        EXPECT_FLOAT_EQ(At(i).z, 0.5f) << "a bubble keeps its own depth";
        EXPECT_EQ(bubles->m_countBuble, (i + 1) % kPool);
        EXPECT_NE(bubles->ms_bubleSpriteRenderer[i]->sprite, nullptr);
    }
    EXPECT_EQ(Working(), "Saund/WorkInstrument/Buble");
    // The count is 0 here although four bubbles lie on the head, so the foam cannot be derived
    // from the count alone.
    EXPECT_TRUE(foam->emissionEnabled);

    // The fifth placement. With the count back at 0 it takes slot 0, the oldest bubble, and leaves
    // slot 1 where it was.
    const Vector2 q{0.4f, 0.5f};
    Frame(true, q);
    EXPECT_NEAR(At(0).x, q.x, 1e-4) << "the placement after a full pool moves the oldest bubble";
    EXPECT_NEAR(At(0).y, q.y, 1e-4);
    EXPECT_NEAR(At(1).x, p.x, 1e-4);
    EXPECT_EQ(bubles->m_countBuble, 1);

    Frame(false, q);
    EXPECT_EQ(Working(), "") << "the release stops the work sound";
    EXPECT_FALSE(player->m_workInstrument);
}

TEST_F(WashingTest, TheShowerPopsAndWetsOnlyAboveTheMiddleLine) {
    C_Shower* shower = AddShower("Shower");
    Transform* pivot = hair->transform()->parent();
    // The hair moves to each line; each bubble sits at its own place on the strand, away from the others.
    struct Case {
        // `y` is the height of the strand's centre and of the bubble, with the line at 0; -0.05 is
        // just below it. Bubbles of earlier cases stay in the group and move along, so `dx` keeps
        // them 0.3 apart, more than the 0.15 that the head's and a bubble's radius make together.
        float y, dx;
        bool acts;
    } cases[] = {{-0.3f, -0.3f, false}, {-0.05f, 0, false}, {0.4f, 0.3f, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.y);
        // The pivot hangs 0.3 above the group, so subtracting 0.3 puts the strand's centre at the
        // case's height.
        hairGroup->SetPosition({0.2f, c.y - 0.3f, 0});
        const Vector2 at{0.2f + c.dx, c.y};
        // Read before the placement, the count is the index of the bubble about to be used; read
        // after it, it is the number to compare with once the shower has gone. In the last case
        // these are 2 and 3, and the pop brings the count to 2.
        const int slot = bubles->m_countBuble;
        bubles->f_ActivBuble(hairGroup, at);
        const int counted = bubles->m_countBuble;

        Frame(true, at);
        EXPECT_TRUE(shower->mg_particle->emissionEnabled);
        for (int i = 0; i < 10; ++i)
            Frame(true, at);
        // The finger is still down here: the strand has finished its turn while the bubble is in
        // the middle of its pop. The bubble's return to the pool is checked only after another 60
        // frames.
        EXPECT_EQ(pivot->localAngle() == 180, c.acts) << "the strand turns when wet";
        EXPECT_EQ(ColliderOn(slot), !c.acts) << "a popping bubble's collider is off";
        EXPECT_EQ(Working(), "Saund/WorkInstrument/Shower");

        Frame(false, at);
        EXPECT_FALSE(shower->mg_particle->emissionEnabled);
        EXPECT_NEAR(shower->transform()->position().y, -1, 1e-5) << "the head waits below the line";
        EXPECT_EQ(Working(), "");
        Frames(60);
        EXPECT_EQ(bubles->m_countBuble, c.acts ? counted - 1 : counted);
        EXPECT_EQ(AtRest(slot), c.acts);
    }
}

// A put-back tap or a table pan switches the instrument off while the finger is still down.
TEST_F(WashingTest, ShowerAndShampooSwitchedOffWhileHeldStopTheirSoundAndTheWater) {
    C_Shower* shower = AddShower("Shower");
    const Vector2 overHair{0.2f, 0.4f};
    for (int i = 0; i < 5; ++i)
        Frame(true, overHair);
    ASSERT_EQ(Working(), "Saund/WorkInstrument/Shower");
    // No frame runs between the switch-off and the checks, so the sound, the water and the head's
    // position must be settled by the deactivation itself, not by a later update.
    shower->gameObject()->SetActive(false);
    EXPECT_EQ(Working(), "");
    EXPECT_FALSE(shower->mg_particle->emissionEnabled);
    EXPECT_NEAR(shower->transform()->position().y, -1, 1e-5)
        << "the head waits at its rest for the next pick";
    // Lifts the finger so that the shampoo begins with a fresh press. The shampoo is created only
    // now because both instruments play through the same work source.
    Frame(false, overHair);

    auto* shampoo = GameObject::Create("Shampoo")->AddComponent<C_Shampoo>();
    for (int i = 0; i < 3; ++i)
        Frame(true, overHair);
    ASSERT_EQ(Working(), "Saund/WorkInstrument/Buble");
    shampoo->gameObject()->SetActive(false);
    EXPECT_EQ(Working(), "");
}

TEST_F(WashingTest, ABubbleTouchedByTwoInstrumentsInOneStepPopsOnce) {
    AddShower("Shower_0");
    AddShower("Shower_1");
    // The second bubble lies about 0.47 from the first, out of the showers' reach. It also keeps
    // the count at 2: with a single bubble, a second take-back would go unseen, because the count
    // does not fall below 0.
    bubles->f_ActivBuble(hairGroup, {0.2f, 0.4f});
    bubles->f_ActivBuble(hairGroup, {0.6f, 0.65f});
    ASSERT_EQ(bubles->m_countBuble, 2);

    float last = buble[0]->transform()->localScale().x;
    bool popping = false;
    int regrowths = 0;
    for (int i = 0; i < 60; ++i) {
        Frame(true, {0.2f, 0.4f});
        // Once the bubble has left the head its pop is over, and a scale restored at rest must not
        // be taken for a regrowth.
        if (!OnHead(0)) break;
        const float s = buble[0]->transform()->localScale().x;
        // Growth counts as a restart only after the scale has dropped below 0.9, so changes before
        // the pop are ignored.
        if (s < 0.9f) popping = true;
        if (popping && s > last) ++regrowths;
        last = s;
    }
    EXPECT_TRUE(popping);
    EXPECT_EQ(regrowths, 0) << "the pop must not start over while the showers stay on it";
    Frames(10);
    EXPECT_EQ(bubles->m_countBuble, 1) << "taken back once";
    EXPECT_TRUE(AtRest(0));
    EXPECT_TRUE(ColliderOn(0));
    EXPECT_TRUE(OnHead(1));
}

TEST_F(WashingTest, TheDryerBlowsTheNewestBubbleAwayEachFrameUntilNoneIsCounted) {
    const Vector3 dryer{0, -0.5f, 0};
    auto* blower = GameObject::Create("Dryer")->AddComponent<Dryer>();
    blower->transform()->SetLocalPosition(dryer);
    const Vector3 placed[] = {{-0.2f, 0.3f, 0.5f}, {0.3f, 0.3f, 0.5f}, {0, 0.6f, 0.5f}};
    for (const Vector3& p : placed)
        bubles->f_ActivBuble(hairGroup, p);
    ASSERT_EQ(bubles->m_countBuble, 3);

    blower->blowing = true;
    // The count after a blow is also the index of the bubble just blown: the count goes from 3 to
    // 2 and bubble 2 flies first.
    for (int expected : {2, 1, 0}) {
        Frames(1);
        EXPECT_EQ(bubles->m_countBuble, expected);
        EXPECT_EQ(foam->emissionEnabled, expected > 0);
        // For bubble 2 the way from (0, -0.5) to (0, 0.6) is (0, 1.1), normalized to (0, 1), which
        // asks for an angle of 0.
        const Vector2 away = Vector2(placed[expected] - dryer).normalized();
        // An up axis (0, 1) turned by a becomes (-sin a, cos a), which is why the sine is negated
        // below.
        const float a = buble[expected]->transform()->angle() * Mathf::Deg2Rad;
        EXPECT_NEAR(-std::sin(a), away.x, 1e-4) << "its up axis points away from the dryer";
        EXPECT_NEAR(std::cos(a), away.y, 1e-4);
    }
    // The foam is already off, so it is switched on by hand to show that a blow at count 0 turns
    // it off by itself.
    foam->SetEmissionEnabled(true);
    Frames(1);
    EXPECT_EQ(bubles->m_countBuble, 0);
    EXPECT_FALSE(foam->emissionEnabled) << "with nothing counted the dryer switches the foam off";

    // 6 s of frames, enough for the flight of 10 units. The dryer keeps blowing, which must not
    // disturb bubbles already in the air; bubble 2 ends near (0, 10.6).
    Frames(60 * 6);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const Vector3 moved = At(i) - placed[i];
        const Vector2 away = Vector2(placed[i] - dryer).normalized();
        EXPECT_NEAR(moved.x, 10 * away.x, 0.05f);
        EXPECT_NEAR(moved.y, 10 * away.y, 0.05f);
        EXPECT_TRUE(OnHead(i)) << "a blown bubble is not taken back";
    }
    const Vector3 end = At(0);
    Frames(30);
    EXPECT_EQ(At(0), end) << "the flight ends";
    EXPECT_FALSE(OnHead(3));
}

TEST_F(WashingTest, ThePoolCountStaysInsideThePoolAndTheFoamFollowsIt) {
    enum Op { Place, Pop, Blow };
    // What the count and the foam must be after the step. The fourth placement in a row wraps the
    // count to 0 with the foam on, and the pop after it leaves 0 but turns the foam off. A pop or
    // blow at 0 stays at 0 and does not wrap back to 3.
    struct Step {
        Op op;
        int count;
        bool foamOn;
    } steps[] = {
        {Blow, 0, false}, {Pop, 0, false},  {Place, 1, true}, {Place, 2, true}, {Place, 3, true},
        {Place, 0, true}, {Pop, 0, false},  {Place, 1, true}, {Blow, 0, false}, {Blow, 0, false},
        {Place, 1, true}, {Place, 2, true}, {Pop, 1, true},   {Pop, 0, false},  {Pop, 0, false},
    };
    int i = 0;
    for (const Step& s : steps) {
        SCOPED_TRACE(i++);
        switch (s.op) {
            case Place:
                bubles->f_ActivBuble(hairGroup, {0.2f, 0.4f});
                break;
            case Pop:
                // The same bubble serves for all pops, since only the count and the foam are
                // checked here. No frames run between the steps, so the results come from the
                // calls alone.
                bubles->f_DiactivBuble(buble[0]);
                break;
            case Blow:
                bubles->f_Hairbray({0, -0.5f, 0});
                break;
        }
        EXPECT_EQ(bubles->m_countBuble, s.count);
        EXPECT_EQ(foam->emissionEnabled, s.foamOn);
    }
}

TEST_F(WashingTest, InitPutsEveryBubbleToRestEvenInTheMiddleOfAPop) {
    bubles->f_ActivBuble(hairGroup, {0.2f, 0.4f});
    bubles->f_ActivBuble(hairGroup, {0.4f, 0.4f});
    // Starts the pop directly, without a shower; ten frames later it is under way, which the
    // disabled collider proves.
    buble[1]->f_Shower();
    Frames(10);
    ASSERT_FALSE(ColliderOn(1));

    bubles->f_Init();
    EXPECT_EQ(bubles->m_countBuble, 0);
    EXPECT_FALSE(foam->emissionEnabled);
    for (int i = 0; i < kPool; ++i)
        EXPECT_TRUE(AtRest(i)) << i;
    EXPECT_TRUE(ColliderOn(1)) << "the cut pop would otherwise leave it unpoppable";

    // Placing a new bubble raises the count to 1, so a leftover of the cut pop finishing within
    // these 60 frames would show as a drop to 0.
    bubles->f_ActivBuble(hairGroup, {0.2f, 0.4f});
    Frames(60);
    EXPECT_EQ(bubles->m_countBuble, 1) << "the cut pop does not take a bubble back later";
}

}  // namespace
