// Hair strands on hand-built pivots: first activation and reset, style and colour through the catalogue,
// every instrument action with its limits, and the controller's visits.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "Contents/Mananger/C_Sprite.h"
#include "Contents/Player/C_Hair.h"
#include "Contents/Player/C_HairController.h"
#include "Engine/Assets/Resources.h"
#include "Engine/Assets/Sprite.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Time.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Engine/Runtime/Runtime.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/Transform.h"
#include "Engine/Scene/World.h"

using namespace Engine;

namespace {

constexpr float kForvard = -0.3f;  // the markers' world z, as the characters' layouts place them
constexpr float kCentr = 0.0f;
constexpr float kEps = 1e-4f;

// Moves in world space write local values back through the parent, which may cost a last bit.
void ExpectNear(Vector3 a, Vector3 b, const std::string& what = "") {
    EXPECT_NEAR(a.x, b.x, kEps) << what;
    EXPECT_NEAR(a.y, b.y, kEps) << what;
    EXPECT_NEAR(a.z, b.z, kEps) << what;
}

std::string SpritePath(const C_Hair* hair) {
    return hair->ms_hair && hair->ms_hair->sprite ? hair->ms_hair->sprite->path() : "";
}

class HairTest : public ::testing::Test {
protected:
    void SetUp() override {
        Runtime::ResetForTest();
        RuntimeSettings settings;
        settings.resources = SALON_RESOURCES_DIR;
        Runtime::Start(settings);
        C_Sprite::mc_this = nullptr;
        C_HairController::mc_this = nullptr;
        catalogue = GameObject::Create("Sprite")->AddComponent<C_Sprite>();
        catalogue->f_Init();
        // The group off the origin, so that positions and depths must be taken in world space.
        group = GameObject::Create("Hair")->transform();
        group->SetLocalPosition({0.5f, 0.25f, 0});
        Time::deltaTime = 0.02f;  // a physics step, as inside the instruments' contact callbacks
    }
    void TearDown() override {
        Runtime::ResetForTest();
        C_Sprite::mc_this = nullptr;
        C_HairController::mc_this = nullptr;
        Time::deltaTime = 0;
    }

    // A strand as the scene lays it out: pivot at `root` (group coordinates) turned by `angle`, the
    // width on its x scale and the length on its y scale; the lock at the pivot.
    C_Hair* Strand(Vector3 root, float angle = 0, float length = 0.8f,
                   const char* sprite = "Hair/SuperWave/S_3_2") {
        GameObject* pivot = GameObject::Create("Pivot");
        pivot->transform()->SetParent(group, false);
        pivot->transform()->SetLocalPosition(root);
        pivot->transform()->SetLocalAngle(angle);
        pivot->transform()->SetLocalScale({1.2f, length, 1});
        GameObject* lock = GameObject::Create("Lock");
        lock->SetTag("Hair");
        lock->transform()->SetParent(pivot->transform(), false);
        lock->AddComponent<SpriteRenderer>()->sprite = Resources::Load<Sprite>(sprite);
        return lock->AddComponent<C_Hair>();
    }
    // An activated strand pointing up, its pivot at world (0.5, 0.25), rest length 1.
    C_Hair* Active() { return Strand({0, 0, -0.15f}, 0, 1.0f)->f_Activ(kForvard, kCentr); }

    C_Sprite* catalogue = nullptr;
    Transform* group = nullptr;
};

TEST_F(HairTest, CatalogueHoldsTheSeventyTwoSpritesAndReadsTheirNames) {
    ASSERT_EQ(C_Sprite::mc_this, catalogue);
    for (auto* set : {&catalogue->ms_hair_0, &catalogue->ms_hair_1, &catalogue->ms_hair_2}) {
        ASSERT_EQ(set->size(), 24u);
        for (Sprite* s : *set)
            EXPECT_NE(s, nullptr);
    }
    EXPECT_EQ(catalogue->f_Hair_0(0)->path(), "Hair/Direct/D_0_0");
    EXPECT_EQ(catalogue->f_Hair_2(11)->path(), "Hair/SuperWave/S_3_2");
    EXPECT_EQ(catalogue->f_Hair_1(23)->path(), "Hair/Wave/W_7_1");
    EXPECT_EQ(catalogue->f_Hair_1(24), nullptr);
    EXPECT_EQ(catalogue->f_Hair_0(-1), nullptr);

    // [style, shape, colour]
    const std::vector<std::pair<std::string, std::array<int, 3>>> names = {
        {"S_3_2", {1, 2, 3}}, {"W_7_1", {2, 1, 7}},  {"D_5_0", {0, 0, 5}},
        {"s_3_2", {0, 0, 0}}, {"S_8_1", {0, 0, 0}},  {"S_3_3", {0, 0, 0}},
        {"X_1_1", {0, 0, 0}}, {"S_3_2 ", {0, 0, 0}}, {"Hair/SuperWave/S_3_2", {0, 0, 0}},
        {"", {0, 0, 0}}};
    for (const auto& [name, ids] : names)
        EXPECT_EQ(C_Sprite::f_HairID(name), ids) << name;
}

TEST_F(HairTest, FirstActivationMovesTheLengthOntoTheLockAndTakesTheSnapshot) {
    C_Hair* hair = Strand({0.1f, 0.2f, -0.15f}, 30, 0.8f);
    ASSERT_EQ(hair->f_Activ(kForvard, kCentr), hair);

    EXPECT_EQ(hair->mt_trans, hair->transform());
    EXPECT_EQ(hair->mt_transParent, hair->transform()->parent());
    EXPECT_EQ(hair->mt_trans->localScale(), Vector3(1, 0.8f, 1));
    EXPECT_EQ(hair->mt_transParent->localScale(), Vector3(1.2f, 1, 1));
    EXPECT_FLOAT_EQ(hair->m_xScale, 1.2f);
    EXPECT_FLOAT_EQ(hair->m_yScaleHair, 0.8f);
    EXPECT_EQ(hair->m_idPlaice, 1);
    EXPECT_EQ(hair->m_idHair, 2);
    EXPECT_EQ(hair->m_idColor, 3);
    EXPECT_EQ(SpritePath(hair), "Hair/SuperWave/S_3_2");

    const S_HairInfo& info = hair->s_info;
    EXPECT_EQ(info.m_scale, Vector2(1, 0.8f));
    EXPECT_EQ(info.m_scaleParent, Vector2(1.2f, 1));
    EXPECT_FLOAT_EQ(info.m_zPos, -0.15f);
    EXPECT_NEAR(info.m_rotate, 30, kEps);
    EXPECT_EQ((std::array{info.m_idHair, info.m_idPlaice, info.m_idColor}), (std::array{2, 1, 3}));
}

TEST_F(HairTest, DepthBandFollowsTheMarkers) {
    struct Case {
        float z, target;
    };
    // In front of the forward marker, between the markers (the forward marker itself included), behind
    // the centre marker, and exactly on it (keeps the fresh 0).
    for (Case c :
         {Case{-0.35f, -0.5f}, Case{-0.3f, -0.1f}, Case{-0.15f, -0.1f}, Case{0.2f, 1.0f}, Case{0, 0}}) {
        C_Hair* hair = Strand({0, 0, c.z});
        hair->f_Activ(kForvard, kCentr);
        EXPECT_NEAR(hair->m_zPosTarget, c.target, kEps) << "z " << c.z;
    }
}

TEST_F(HairTest, UnknownSpriteNameStartsAtZeroIdsAndKeepsItsSpriteUntilAChange) {
    C_Hair* hair = Strand({0, 0, -0.15f}, 0, 0.8f, "Characters/Cat/Body");
    hair->f_Activ(kForvard, kCentr);
    EXPECT_EQ((std::array{hair->m_idHair, hair->m_idPlaice, hair->m_idColor}), (std::array{0, 0, 0}));
    EXPECT_EQ(SpritePath(hair), "Characters/Cat/Body");
    hair->f_SetColor(4);
    EXPECT_EQ(SpritePath(hair), "Hair/Direct/D_4_0");
}

TEST_F(HairTest, StyleAndColourPickTheCatalogueSprite) {
    C_Hair* hair = Strand({0, 0, -0.15f})->f_Activ(kForvard, kCentr);  // S_3_2
    hair->f_SetPlaice(2);
    EXPECT_EQ(SpritePath(hair), "Hair/Wave/W_3_2");
    hair->f_SetColor(6);
    EXPECT_EQ(SpritePath(hair), "Hair/Wave/W_6_2");
    hair->f_SetPlaice(0);
    EXPECT_EQ(SpritePath(hair), "Hair/Direct/D_6_2");

    // The current value again does nothing: a sprite taken away stays away.
    hair->ms_hair->sprite = nullptr;
    hair->f_SetPlaice(0);
    hair->f_SetColor(6);
    EXPECT_EQ(hair->ms_hair->sprite, nullptr);

    // Out-of-range ids are taken but pick nothing; the other setter then cannot pick either.
    hair->f_SetColor(8);
    EXPECT_EQ(hair->m_idColor, 8);
    hair->f_SetPlaice(1);
    EXPECT_EQ(hair->m_idPlaice, 1);
    EXPECT_EQ(hair->ms_hair->sprite, nullptr);
    hair->f_SetColor(2);
    EXPECT_EQ(SpritePath(hair), "Hair/SuperWave/S_2_2");
}

TEST_F(HairTest, ResetReturnsEverythingToTheFirstState) {
    C_Hair* hair = Strand({0.1f, 0.2f, -0.15f}, 30, 0.8f)->f_Activ(kForvard, kCentr);
    const float target = hair->m_zPosTarget;
    hair->f_SetPlaice(0);
    hair->f_SetColor(7);
    for (int i = 0; i < 5; ++i)
        hair->f_Scissors();
    hair->f_UsedHairdryer({2, 0, 0});  // turns, flips and pushes the pivot back
    hair->m_used = true;
    const float time = hair->m_time;

    hair->f_Activ(-5, 5);  // markers are read only at the first activation
    EXPECT_EQ(SpritePath(hair), "Hair/SuperWave/S_3_2");
    EXPECT_EQ((std::array{hair->m_idHair, hair->m_idPlaice, hair->m_idColor}), (std::array{2, 1, 3}));
    EXPECT_EQ(hair->mt_trans->localScale(), Vector3(1, 0.8f, 1));
    EXPECT_EQ(hair->mt_transParent->localScale(), Vector3(1.2f, 1, 1));
    EXPECT_NEAR(hair->mt_transParent->localAngle(), 30, kEps);
    ExpectNear(hair->mt_transParent->localPosition(), {0.1f, 0.2f, -0.15f});
    EXPECT_FLOAT_EQ(hair->m_xScale, 1.2f);
    EXPECT_FLOAT_EQ(hair->m_yScaleHair, 0.8f);
    EXPECT_FLOAT_EQ(hair->m_zPosTarget, target);
    EXPECT_FLOAT_EQ(hair->m_time, time);  // flutter timer and holds are not part of the snapshot
    EXPECT_TRUE(hair->m_used);
}

TEST_F(HairTest, ScissorsAndExtensionsKeepTheirLimits) {
    struct Case {
        bool cut;
        float start;
        int calls;
        float rest;
    };
    const Case cases[] = {
        {true, 1.0f, 10, 0.9f},    // 0.5 per second of contact
        {true, 0.2f, 1, 0.3f},     // a lock pushed below 0.3 comes back to it
        {false, 1.0f, 2, 1.1f},    // 0.05 a call
        {false, 1.49f, 5, 1.54f},  // the last step may pass 1.5
        {false, 1.5f, 3, 1.5f},    // from 1.5 on nothing grows
    };
    for (const Case& c : cases) {
        C_Hair* hair = Strand({0, 0, -0.15f}, 0, c.start)->f_Activ(kForvard, kCentr);
        for (int i = 0; i < c.calls; ++i) {
            if (c.cut)
                EXPECT_EQ(hair->f_Scissors(), 3);  // the clippings' colour
            else
                hair->f_HairExtensions();
        }
        const std::string what = (c.cut ? "scissors from " : "extensions from ") + std::to_string(c.start);
        EXPECT_NEAR(hair->m_yScaleHair, c.rest, kEps) << what;
        EXPECT_FLOAT_EQ(hair->mt_trans->localScale().y, hair->m_yScaleHair) << what;
    }
    C_Hair* hair = Strand({0, 0, -0.15f}, 0, 0.31f)->f_Activ(kForvard, kCentr);
    for (int i = 0; i < 5; ++i)
        hair->f_Scissors();
    EXPECT_EQ(hair->m_yScaleHair, 0.3f);  // exactly, however the steps fall
    EXPECT_EQ(hair->mt_trans->localScale().y, 0.3f);

    // A comb may leave a long strand pulled short; growing goes by its rest length, so comb and extension
    // tool in turn never take it past the limit.
    C_Hair* combed = Strand({0, 0, -0.15f}, 0, 1.51f)->f_Activ(kForvard, kCentr);
    for (int i = 0; i < 4; ++i) {
        combed->f_Combo({0, 0.2f, 0});  // right by the root: the pull shortens the lock
        ASSERT_LT(combed->mt_trans->localScale().y, 1.5f);
        combed->f_HairExtensions();
    }
    EXPECT_FLOAT_EQ(combed->m_yScaleHair, 1.51f);
}

TEST_F(HairTest, TowelAndCombTurnTowardsThePointerAndStretchWithinTheirLimits) {
    struct Case {
        bool towel;
        Vector3 offset;  // from the pivot, which sits at world (0.5, 0.25), rest length 1
        float angle, length, z;
    };
    constexpr float kStays = -0.15f;  // the comb leaves the pivot's depth alone
    const Case cases[] = {
        {true, {0, 0.3f, 0}, 0, 0.75f, -0.1f - 0.3f / 20},        // close to the root: shorter at will
        {true, {0.44f, 0, 0}, -90, 1.1f, -0.1f - 0.44f / 20},     // within rest + 0.14
        {true, {0, -0.458f, 0}, 180, 1.0f, -0.1f - 0.458f / 20},  // just past rest + 0.14: back to rest
        {true, {0, 0, 0}, 0, 0, -0.1f},                           // on the pivot: angle 0
        {false, {-0.44f, 0, 0}, 90, 1.1f, kStays},
        {false, {0, 0.458f, 0}, 0, 1.09f, kStays},  // just past rest + 0.14: rest + 0.09
    };
    for (const Case& c : cases) {
        C_Hair* hair = Active();
        const Vector3 pos = hair->mt_transParent->position() + c.offset;
        if (c.towel)
            hair->f_Towel(pos);
        else
            hair->f_Combo(pos);
        const std::string what = Str(c.towel ? "towel" : "comb", " at ", c.offset.x, ",", c.offset.y);
        EXPECT_NEAR(std::remainder(hair->mt_transParent->angle() - c.angle, 360.0f), 0, 1e-3f) << what;
        EXPECT_NEAR(hair->mt_trans->localScale().y, c.length, kEps) << what;
        EXPECT_FLOAT_EQ(hair->mt_trans->localScale().x, 1) << what;
        EXPECT_NEAR(hair->mt_transParent->position().z, c.z, kEps) << what;
        EXPECT_FLOAT_EQ(hair->m_yScaleHair, 1) << what;  // the rest length never moves
    }

    C_Hair* hair = Active();
    hair->f_ComboPos(hair->mt_transParent->position() + Vector3{0.3f, 0.4f, 0});
    EXPECT_NEAR(hair->mt_transParent->position().z, -0.1f - 0.5f / 20, kEps);
}

TEST_F(HairTest, ShowerHangsTheStrandDownAtRestLength) {
    C_Hair* hair = Active();
    hair->f_Towel(hair->mt_transParent->position() + Vector3{0, 0.44f, 0});  // stretched to 1.1
    hair->f_Shower({0, 0});
    EXPECT_NEAR(hair->mt_transParent->position().z, -0.1f - 0.25f / 10, kEps);  // pivot world y 0.25
    EXPECT_EQ(hair->mt_trans->localScale(), Vector3(1, 1, 1));
    EXPECT_NEAR(hair->mt_transParent->localAngle(), 180, 1e-3f);
}

TEST_F(HairTest, ControllerVisitsResetTheSeatedCharacterOnly) {
    auto* controller = GameObject::Create("HairController")->AddComponent<C_HairController>();
    for (float z : {kForvard, kCentr}) {
        Transform* marker = GameObject::Create("Marker")->transform();
        marker->SetLocalPosition({0, 0, z});
        (z < 0 ? controller->m_forvardHair : controller->m_centrHair).assign(20, marker);
    }
    C_Hair* front = Strand({0, 0, -0.35f}, 0, 0.6f);
    C_Hair* back = Strand({0.1f, 0, 0.2f}, -20, 1.0f);
    C_Hair* dog = Strand({0, 0, -0.15f}, 0, 0.9f);
    controller->c_hairCat = {front, nullptr, back};  // an editor gap is skipped
    controller->c_hairDog = {dog};

    // One visit: each strand once, in order; the dryer flutters; the releases let go.
    auto visit = [&] {
        controller->f_Init(0);
        EXPECT_EQ(controller->l_usedHair, (std::vector<C_Hair*>{front, back}));
        std::vector<float> signs;
        for (int i = 0; i < 6; ++i) {
            controller->f_UsedHairdryer({0.5f, -1, 0});
            signs.push_back(front->mt_transParent->localScale().x);
        }
        front->m_used = back->m_used = back->m_usedCombo = true;
        for (int i = 0; i < 3; ++i)
            back->f_Scissors();
        return signs;
    };
    const std::vector<float> first = visit();
    // A flip on the first frame, then one every 0.05 / 1.5 s of blowing (every second physics step).
    EXPECT_EQ(first, (std::vector<float>{-1.2f, -1.2f, 1.2f, 1.2f, -1.2f, -1.2f}));
    EXPECT_NEAR(back->m_zPosTarget, 1.0f, kEps);
    EXPECT_NEAR(front->m_zPosTarget, -0.5f, kEps);
    controller->f_DoneCombo();
    EXPECT_FALSE(back->m_used || back->m_usedCombo || front->m_used);

    EXPECT_EQ(visit(), first);                     // the same flutter after the reset
    EXPECT_NEAR(back->m_yScaleHair, 0.97f, kEps);  // cut in this visit only

    front->f_Towel(front->mt_transParent->position() + Vector3{0, 0.2f, 0});  // pulled short
    EXPECT_NEAR(front->mt_trans->localScale().y, 0.5f, kEps);
    controller->f_DoneTowel();
    EXPECT_FALSE(front->m_used || back->m_used);
    EXPECT_FLOAT_EQ(front->mt_trans->localScale().y, 0.6f);
    EXPECT_EQ(dog->mt_trans, nullptr);  // the dog never sat down

    controller->f_Init(0);
    EXPECT_FLOAT_EQ(back->m_yScaleHair, 1.0f);
    ExpectNear(back->mt_transParent->localPosition(), {0.1f, 0, 0.2f});
    EXPECT_NEAR(back->mt_transParent->localAngle(), -20, kEps);
    controller->f_Init(20);
    EXPECT_TRUE(controller->l_usedHair.empty());
    EXPECT_EQ(C_HairController::mc_this, controller);
}

TEST_F(HairTest, MissingMarkersAndUnactivatedStrandsFallBackQuietly) {
    auto* controller = GameObject::Create("HairController")->AddComponent<C_HairController>();
    C_Hair* hair = Strand({0, 0, -0.35f});
    controller->c_hairCat = {hair};
    hair->f_Towel({0, 0, 0});  // before any visit: nothing happens
    EXPECT_EQ(hair->transform()->parent()->localScale(), Vector3(1.2f, 0.8f, 1));
    controller->f_Init(0);  // no markers: the layouts' -0.3 and 0
    EXPECT_NEAR(hair->m_zPosTarget, -0.5f, kEps);
}

}  // namespace
