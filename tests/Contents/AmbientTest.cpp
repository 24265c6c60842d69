// The salon's background life: fish, the street car, clouds, the fan and the wall clock.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Contents/Game/BGAnimations/C_Akvarium.h"
#include "Contents/Game/BGAnimations/C_CarStreet.h"
#include "Contents/Game/BGAnimations/C_Cloud.h"
#include "Contents/Game/BGAnimations/C_Fan.h"
#include "Contents/Game/BGAnimations/C_Time.h"
#include "Engine/Core/Random.h"
#include "Engine/Runtime/Runtime.h"
#include "Engine/Scene/World.h"

using namespace Engine;

namespace {

// Seconds per frame. Expected values follow from it: a fish at speed 0.05 moves 0.05 * 0.02 =
// 0.001 in one frame.
constexpr float kDt = 0.02f;

void Frames(int n) {
    for (int i = 0; i < n; ++i)
        Runtime::Step(kDt);
}

class AmbientTest : public ::testing::Test {
protected:
    void SetUp() override {
        Runtime::ResetForTest();
        Runtime::Start({});
        Random::InitState(11);
    }
    void TearDown() override { Runtime::ResetForTest(); }
    static Transform* Child(GameObject* parent, const char* name, Vector3 position,
                            Vector3 scale = {1, 1, 1}) {
        Transform* t = World::Get().AddChild(parent, std::make_unique<GameObject>(name))->transform();
        t->SetLocalPosition(position);
        t->SetLocalScale(scale);
        return t;
    }
};

TEST_F(AmbientTest, FishTurnAtTheBoundsAndAFlatFishSwimsLeft) {
    GameObject* tank = GameObject::Create("Aquarium");
    // The tank stands away from the origin, so the fish's bounds must be judged in local space. In
    // world space these fish would be near x = 3, far past any bound.
    tank->transform()->SetLocalPosition({3, 1, 0});
    auto* akvarium = tank->AddComponent<C_Akvarium>();
    // x and scaleX are the start, x1 and scaleX1 the state after one frame. At 0.239 with speed
    // 0.1 the fish moves 0.002 to 0.241, which is past the bound: it turns in that same frame and
    // keeps the overshot position.
    struct Case {
        float x, scaleX, speed;
        float x1, scaleX1;
        bool turns;
    } cases[] = {
        {0.0f, 1, 0.05f, 0.001f, 1, false},     // swims right
        {0.0f, -1, 0.05f, -0.001f, -1, false},  // swims left
        {0.0f, 0, 0.05f, -0.001f, 0, false},    // a flat fish counts as facing left
        {0.239f, 1, 0.1f, 0.241f, -1, true},    // past the right bound
        {-0.219f, -1, 0.1f, -0.221f, 1, true},  // past the left bound
        {-0.219f, 1, 0.1f, -0.217f, 1, false},  // facing right, the left bound does not matter
    };
    for (const Case& c : cases) {
        // The fish and their speeds are parallel lists matched by index, so both must grow
        // together.
        akvarium->mt_fish.push_back(Child(tank, "Fish", {c.x, 0.1f, 0}, {c.scaleX, 1, 1}));
        akvarium->m_speed.push_back(c.speed);
    }
    Frames(1);
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(testing::Message() << "fish at " << c.x << " facing " << c.scaleX);
        const Transform* fish = akvarium->mt_fish[i];
        EXPECT_NEAR(fish->localPosition().x, c.x1, 1e-6);
        EXPECT_FLOAT_EQ(fish->localPosition().y, 0.1f);
        EXPECT_EQ(fish->localScale(), (Vector3{c.scaleX1, 1, 1}));
        // A turn draws a new random speed, which can only be checked against its range. Without a
        // turn the speed must stay exactly as set.
        if (c.turns) {
            EXPECT_GE(akvarium->m_speed[i], C_Akvarium::kMinSpeed);
            EXPECT_LE(akvarium->m_speed[i], C_Akvarium::kMaxSpeed);
        } else {
            EXPECT_EQ(akvarium->m_speed[i], c.speed);
        }
    }
}

// Two fish share a list with one speed. The second one must still swim, and three frames must not
// repeat the warning three times.
TEST_F(AmbientTest, FishWithoutASpeedSwimAtTheFallbackWithOneWarning) {
    GameObject* tank = GameObject::Create("Aquarium");
    auto* akvarium = tank->AddComponent<C_Akvarium>();
    akvarium->mt_fish = {Child(tank, "A", {0, 0, 0}), Child(tank, "B", {0, 0, 0})};
    akvarium->m_speed = {0.1f};
    testing::internal::CaptureStderr();
    Frames(3);
    const std::string err = testing::internal::GetCapturedStderr();
    // Equal first and last positions mean the text occurs at most once. They are also equal when
    // it is absent, as both are npos, so the next check is needed too.
    EXPECT_EQ(err.find("1 speeds for 2 fish"), err.rfind("1 speeds for 2 fish")) << err;
    EXPECT_NE(err.find("1 speeds for 2 fish"), std::string::npos) << err;
    EXPECT_NEAR(akvarium->mt_fish[0]->localPosition().x, 3 * 0.1f * kDt, 1e-6);
    EXPECT_NEAR(akvarium->mt_fish[1]->localPosition().x, 3 * C_Akvarium::kMissingSpeed * kDt, 1e-6);
}

TEST_F(AmbientTest, TheCarTurnsAtItsTurnPointAndDrawsTheNextOneOnTheFarSide) {
    GameObject* street = GameObject::Create("Street");
    auto* car = street->AddComponent<C_CarStreet>();
    // Facing left with speed 0.5, the car moves 0.01 in the first frame, from -0.79 to -0.80,
    // which passes the turn point at -0.795.
    car->mt_trans = Child(street, "Car", {-0.79f, 0.2f, 0}, {-1, 1, 1});
    car->mt_whell_0 = Child(car->mt_trans->gameObject(), "Wheel0", {-0.1f, 0, 0});
    car->mt_whell_1 = Child(car->mt_trans->gameObject(), "Wheel1", {0.1f, 0, 0});
    car->mt_car = Child(car->mt_trans->gameObject(), "Body", {0, 0, 0});
    car->m_speed = 0.5f;  // 0.01 a frame
    // The body's height rises from 0.1 to 0.3 over one second, a slope of 0.2, so the second frame
    // should show 0.1 + 0.2 * 0.02 = 0.104.
    car->ac_muve = AnimationCurve::Linear(0, 0.1f, 1, 0.3f);
    car->m_maxX = -0.795f;
    car->m_left = true;

    Frames(1);
    // The car is not put back on the turn point: it keeps the overshoot and turns within the same
    // frame.
    EXPECT_NEAR(car->mt_trans->localPosition().x, -0.8f, 1e-6);
    EXPECT_FALSE(car->m_left);
    EXPECT_EQ(car->mt_trans->localScale(), (Vector3{1, 1, 1}));
    // The wheels turn at 100 degrees a second, so one frame gives -2.
    EXPECT_FLOAT_EQ(car->mt_whell_0->localAngle(), -100 * kDt);
    EXPECT_FLOAT_EQ(car->mt_whell_1->localAngle(), -100 * kDt);
    EXPECT_EQ(car->mt_car->localPosition(), (Vector3{0, 0.1f, 0})) << "the bob starts at 0";
    Frames(1);
    EXPECT_NEAR(car->mt_trans->localPosition().x, -0.79f, 1e-6) << "drives right now";
    EXPECT_NEAR(car->mt_car->localPosition().y, 0.1f + 0.2f * kDt, 1e-6);

    // Every turn draws the next turn point on the other side of the street.
    for (int turn = 0; turn < 20; ++turn) {
        const bool wasLeft = car->m_left;
        const float before = car->m_maxX;
        Vector3 p = car->mt_trans->localPosition();
        // Puts the car 0.005 short of its turn point. A step of 0.01 then carries it past in one
        // frame, wherever the random point was drawn.
        car->mt_trans->SetLocalPosition({before + (wasLeft ? 0.005f : -0.005f), p.y, p.z});
        Frames(1);
        SCOPED_TRACE(testing::Message() << "turn " << turn << " at " << before);
        EXPECT_NE(car->m_left, wasLeft);
        // A car that was driving left now heads right, so its next turn point must lie in the
        // right-hand range, and the other way round.
        if (wasLeft) {
            EXPECT_GE(car->m_maxX, C_CarStreet::kRightTurnMin);
            EXPECT_LE(car->m_maxX, C_CarStreet::kRightTurnMax);
            EXPECT_EQ(car->mt_trans->localScale(), (Vector3{1, 1, 1}));
        } else {
            EXPECT_GE(car->m_maxX, C_CarStreet::kLeftTurnMin);
            EXPECT_LE(car->m_maxX, C_CarStreet::kLeftTurnMax);
            EXPECT_EQ(car->mt_trans->localScale(), (Vector3{-1, 1, 1}));
        }
    }
}

TEST_F(AmbientTest, CloudsDriftLeftAndComeBackOnTheRight) {
    GameObject* sky = GameObject::Create("Sky");
    auto* clouds = sky->AddComponent<C_Cloud>();
    // A only drifts. B starts at -0.899 and moves 0.002 to -0.901, just far enough to be sent
    // back.
    clouds->mt_cloud = {Child(sky, "A", {0, 0.3f, 0.2f}), Child(sky, "B", {-0.899f, 0.5f, 0.2f})};
    Frames(1);
    const Vector3 a = clouds->mt_cloud[0]->localPosition();
    EXPECT_NEAR(a.x, -0.1f * kDt, 1e-6);
    EXPECT_NEAR(a.y, 0.3f, 1e-6);
    EXPECT_NEAR(a.z, 0.2f, 1e-6);
    // Coming back sets x to 0.9 and z to 0 but keeps the height, so B loses the depth of 0.2 it
    // started with.
    EXPECT_EQ(clouds->mt_cloud[1]->localPosition(), (Vector3{0.9f, 0.5f, 0}));
}

TEST_F(AmbientTest, TheFanTurnsSteadily) {
    GameObject* fan = GameObject::Create("Fan");
    fan->AddComponent<C_Fan>();
    Frames(7);
    // 7 frames at 300 degrees a second make 42 degrees. After 107 frames the sum is 642, which
    // reads back as 282 because Euler angles wrap at 360; the tolerance there is wider because
    // rounding adds up.
    EXPECT_NEAR(fan->transform()->localEulerAngles().z, 300 * 7 * kDt, 1e-3);
    Frames(100);
    EXPECT_NEAR(fan->transform()->localEulerAngles().z, 300 * 107 * kDt - 360, 1e-2);
}

TEST_F(AmbientTest, TheClockShowsTheLocalTimeWithTheHourHandRoundTwiceADay) {
    GameObject* clock = GameObject::Create("Clock");
    auto* c = clock->AddComponent<C_Time>();
    c->mt_arrowTime = {Child(clock, "Hour", {}), Child(clock, "Minute", {}), Child(clock, "Second", {})};
    // The hands turn clockwise, which is negative z, so a reading is 360 minus the usual angle. At
    // 45 seconds the hand is at -270, shown as 90. The hour hand uses whole hours at 30 degrees
    // each: at 0:30 it still reads 0, and at 23 it is at -690, shown as 30.
    struct Case {
        C_Time::LocalTime time;
        float hour, minute, second;  // degrees as shown, in [0, 360)
    } cases[] = {
        {{13, 0, 0}, 330, 0, 0},
        {{1, 0, 0}, 330, 0, 0},  // the same as 13:00
        {{0, 30, 45}, 0, 180, 90},
        {{23, 59, 59}, 30, 6, 6},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.time.hour << ":" << k.time.minute << ":" << k.time.second);
        // Replaces the clock's time source, so the test does not depend on the real time. The
        // lambda refers to k, which is still alive when Frames calls it.
        c->mDL_localTime = [&k] { return k.time; };
        Frames(1);
        EXPECT_NEAR(c->mt_arrowTime[0]->localEulerAngles().z, k.hour, 1e-3);
        EXPECT_NEAR(c->mt_arrowTime[1]->localEulerAngles().z, k.minute, 1e-3);
        EXPECT_NEAR(c->mt_arrowTime[2]->localEulerAngles().z, k.second, 1e-3);
    }
}

}  // namespace
