// Particle systems: emission by rate and bursts, lifetimes, gravity, simulation space, stopping, limits,
// what they hand to the render pass, and their fields in scene files.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "Engine/Assets/Resources.h"
#include "Engine/Assets/Texture2D.h"
#include "Engine/Core/Random.h"
#include "Engine/Render/Graphics.h"
#include "Engine/Render/ParticleSystem.h"
#include "Engine/Runtime/Runtime.h"
#include "Engine/Scene/SceneSerializer.h"
#include "Engine/Scene/World.h"

using namespace Engine;

namespace {

bool Contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

class ParticleTest : public ::testing::Test {
protected:
    void SetUp() override {
        Runtime::ResetForTest();
        Runtime::Start({});
        Random::InitState(20240611);
    }
    void TearDown() override { Runtime::ResetForTest(); }

    // An emitter set up before it comes alive, so that playing on awake sees the settings. The base
    // settings emit nothing by themselves and keep particles still, small and long-lived.
    ParticleSystem* Emitter(const std::function<void(ParticleSystem&)>& setup = {}) {
        auto o = std::make_unique<GameObject>("Sparkles");
        auto* ps = o->AddComponent<ParticleSystem>();
        ps->rateOverTime = 0;
        ps->startSpeed = {0, 0};
        ps->startSize = {0.1f, 0.1f};
        ps->startLifetime = {100, 100};
        ps->shapeRadius = 0;
        ps->shapeAngle = 0;
        if (setup) setup(*ps);
        World::Get().AddRoot(World::Get().activeScene(), std::move(o));
        return ps;
    }
    static void Frames(int n, double seconds) {
        for (int i = 0; i < n; ++i)
            Runtime::Step(seconds);
    }
    // Centres of the drawn quads, in world space.
    static std::vector<Vector2> DrawnCentres(ParticleSystem& ps) {
        std::vector<DrawItem> items;
        ps.Submit(items);
        std::vector<Vector2> centres;
        for (const DrawItem& item : items)
            for (size_t v = 0; v + 3 < item.vertices.size(); v += 4)
                centres.push_back((item.vertices[v].position + item.vertices[v + 2].position) * 0.5f);
        return centres;
    }
};

}  // namespace

TEST_F(ParticleTest, RateOverTimeEmitsItsCountPerSecond) {
    // The expected counts are totals since the start. At 45 per second, 22.5 are owed after half a
    // second and 22 are out; the half is carried over, so the second half brings the total to 45.
    struct Case {
        float rate;
        double frameTime;
        int afterHalfSecond, afterOneSecond;
    } cases[] = {
        {10, 1.0 / 60, 5, 10},  {10, 0.1, 5, 10},
        {7, 1.0 / 30, 3, 7},  // 3.5 owed at half time: a particle is never emitted early
        {45, 1.0 / 50, 22, 45}, {0, 0.1, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "rate " << c.rate << ", frame " << c.frameTime);
        // Starts from an empty world and a zero clock, so the emitter of the case before adds
        // nothing.
        SetUp();
        ParticleSystem* ps = Emitter([&](ParticleSystem& p) { p.rateOverTime = c.rate; });
        // The division can land just below a whole number, and a plain cast would then lose a
        // frame. Rounding gives 30, 5, 15, 25 and 5 frames for the five cases.
        int frames = static_cast<int>(std::lround(0.5 / c.frameTime));
        Frames(frames, c.frameTime);
        EXPECT_EQ(ps->particleCount(), c.afterHalfSecond);
        Frames(frames, c.frameTime);
        EXPECT_EQ(ps->particleCount(), c.afterOneSecond);
    }
}

TEST_F(ParticleTest, BurstsFireWhenTheCycleReachesTheirTime) {
    for (bool looping : {true, false}) {
        SCOPED_TRACE(looping ? "looping" : "one cycle");
        SetUp();
        ParticleSystem* ps = Emitter([&](ParticleSystem& p) {
            p.duration = 1;
            p.looping = looping;
            p.bursts = {{0, 5}, {0.25f, 3}};
        });
        // The burst at time 0 belongs to the very first frame. Frame windows include their start
        // and exclude their end, so each burst falls into exactly one of them.
        Frames(1, 0.1);  // [0, 0.1)
        EXPECT_EQ(ps->particleCount(), 5);
        Frames(1, 0.1);  // [0.1, 0.2)
        EXPECT_EQ(ps->particleCount(), 5) << "the second burst is not due yet";
        Frames(1, 0.1);  // [0.2, 0.3)
        EXPECT_EQ(ps->particleCount(), 8);
        // Fifteen frames make 1.5 s. A looping emitter is then 0.5 s into its second cycle and has
        // fired both bursts twice, 2 x (5 + 3) = 16. A single cycle stays at 8.
        Frames(12, 0.1);  // well into a second cycle
        EXPECT_EQ(ps->particleCount(), looping ? 16 : 8);
        EXPECT_EQ(ps->isEmitting(), looping);
        // A system counts as playing while it emits or still has live particles. With lifetimes of
        // 100 s, the finished single cycle is still playing here.
        EXPECT_TRUE(ps->isPlaying()) << "particles are still alive";
    }
}

TEST_F(ParticleTest, ParticlesDieAtTheEndOfTheirLifetime) {
    ParticleSystem* ps = Emitter([](ParticleSystem& p) { p.startLifetime = {0.5f, 1.5f}; });
    // The rate is 0 and there are no bursts, so this is the only source of particles and the count
    // can only fall from here on.
    ps->Emit(40);
    int previous = ps->particleCount();
    EXPECT_EQ(previous, 40);
    // Twenty frames cover 2 s, past the longest lifetime of 1.5 s, so the system must be empty at
    // the end.
    for (int frame = 0; frame < 20; ++frame) {
        Frames(1, 0.1);
        // The bound is strict: a particle whose age has reached its lifetime must be gone by the
        // end of that frame.
        for (const Particle& p : ps->particles())
            EXPECT_LT(p.age, p.startLifetime);
        EXPECT_LE(ps->particleCount(), previous);
        previous = ps->particleCount();
        // The fourth frame ends at 0.4 s, before the shortest lifetime of 0.5 s has passed.
        if (frame == 3) {
            EXPECT_EQ(ps->particleCount(), 40) << "nobody lives less than 0.5 s";
        }
    }
    EXPECT_EQ(ps->particleCount(), 0);
}

TEST_F(ParticleTest, GravityPullsTowardsWorldDown) {
    struct Case {
        float modifier;
        float emitterAngle;
        ParticleSystemSimulationSpace space;
    } cases[] = {
        {1, 0, ParticleSystemSimulationSpace::Local},
        {0.5f, 0, ParticleSystemSimulationSpace::World},
        {1, 90, ParticleSystemSimulationSpace::Local},  // a turned emitter still drops its particles
                                                        // downwards
        {2, 180, ParticleSystemSimulationSpace::World},
        {0, 0, ParticleSystemSimulationSpace::Local},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "modifier " << c.modifier << ", angle " << c.emitterAngle
                                        << ", space " << static_cast<int>(c.space));
        SetUp();
        ParticleSystem* ps = Emitter([&](ParticleSystem& p) {
            p.gravityModifier = c.modifier;
            p.simulationSpace = c.space;
            // Turning the emitter turns its local axes. A local particle has to have gravity
            // converted into those axes, or at 90 degrees it would fall sideways.
            p.transform()->SetLocalAngle(c.emitterAngle);
        });
        // The base start speed is 0, so gravity alone moves this particle.
        ps->Emit(1);
        Frames(60, 1.0 / 60);
        auto centres = DrawnCentres(*ps);
        ASSERT_EQ(centres.size(), 1u);
        EXPECT_NEAR(centres[0].x, 0, 1e-3);
        // A modifier of 1 gives -4.905 and 2 gives -9.81. The tolerance is tight on purpose:
        // adding gravity to the velocity first and then moving by the new velocity would overshoot
        // by about 0.08 at 60 frames per second, and fail.
        EXPECT_NEAR(centres[0].y, -0.5f * 9.81f * c.modifier, 1e-2);  // one second of free fall
    }
}

TEST_F(ParticleTest, LocalParticlesFollowTheEmitterAndWorldParticlesStay) {
    struct Case {
        ParticleSystemSimulationSpace space;
        Vector2 expected;
    } cases[] = {
        {ParticleSystemSimulationSpace::Local, {2, 1}},
        {ParticleSystemSimulationSpace::World, {0.5f, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.space));
        SetUp();
        ParticleSystem* ps = Emitter([&](ParticleSystem& p) { p.simulationSpace = c.space; });
        // The emitter moves here before it emits, so the particle is born at (0.5, 0). That is
        // where a world-space particle must stay.
        ps->transform()->SetPosition({0.5f, 0, 0});
        ps->Emit(1);
        Frames(1, 0.1);
        // A local particle keeps its offset of zero from the emitter and is drawn at (2, 1), the
        // emitter's new place.
        ps->transform()->SetPosition({2, 1, 0});
        Frames(1, 0.1);
        auto centres = DrawnCentres(*ps);
        ASSERT_EQ(centres.size(), 1u);
        EXPECT_NEAR(centres[0].x, c.expected.x, 1e-5);
        EXPECT_NEAR(centres[0].y, c.expected.y, 1e-5);
    }
}

TEST_F(ParticleTest, WorldParticlesKeepTheVelocityTheyWereBornWith) {
    ParticleSystem* ps = Emitter([](ParticleSystem& p) {
        p.simulationSpace = ParticleSystemSimulationSpace::World;
        p.startSpeed = {1, 1};
        p.transform()->SetLocalAngle(-90);  // up turns into +x
    });
    ps->Emit(1);
    // The emitter turns back before any frame has run. The velocity must therefore be fixed in
    // world space at birth; turning it with the emitter each frame would send the particle up.
    ps->transform()->SetLocalAngle(0);
    // One second at speed 1 along +x ends at (1, 0).
    Frames(10, 0.1);
    auto centres = DrawnCentres(*ps);
    ASSERT_EQ(centres.size(), 1u);
    EXPECT_NEAR(centres[0].x, 1, 1e-4);
    EXPECT_NEAR(centres[0].y, 0, 1e-4);
}

TEST_F(ParticleTest, StopLetsLiveParticlesFinishThenPlayStartsAgain) {
    ParticleSystem* ps = Emitter([](ParticleSystem& p) {
        p.rateOverTime = 10;
        p.startLifetime = {1, 1};
    });
    // Half a second at 10 per second gives five particles, each living for one second.
    Frames(5, 0.1);
    EXPECT_EQ(ps->particleCount(), 5);
    ps->Stop();
    EXPECT_FALSE(ps->isEmitting());
    EXPECT_TRUE(ps->isPlaying());
    // This makes 1.2 s in all. Particles born by 0.2 s are past their second, while those born
    // near 0.5 s live until about 1.5 s.
    Frames(7, 0.1);  // the first ones have lived their second, the last ones not yet
    EXPECT_GT(ps->particleCount(), 0) << "stopping does not clear";
    EXPECT_LT(ps->particleCount(), 5) << "nor does it emit";
    // At 1.8 s even a particle born at the moment of Stop has been dead for some time, and with
    // the last one gone the system no longer counts as playing.
    Frames(6, 0.1);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->isPlaying());

    // A new start owes nothing for the 1.3 s spent stopped: three frames give three particles.
    ps->Play();
    EXPECT_TRUE(ps->isEmitting());
    Frames(3, 0.1);
    EXPECT_EQ(ps->particleCount(), 3);
}

TEST_F(ParticleTest, EmissionOffStopsRateAndBurstsButNotEmit) {
    ParticleSystem* ps = Emitter([](ParticleSystem& p) {
        p.rateOverTime = 50;
        p.bursts = {{0, 10}};
        // This flag silences the rate and the bursts while the cycle clock goes on. It differs
        // from Stop, which ends emitting.
        p.emissionEnabled = false;
    });
    Frames(10, 0.1);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_TRUE(ps->isEmitting()) << "the cycle still runs";
    // A direct Emit call does not look at the flag.
    ps->Emit(4);
    EXPECT_EQ(ps->particleCount(), 4);
    ps->SetEmissionEnabled(true);
    Frames(1, 0.1);
    // Four from Emit plus 50 x 0.1 = 5 from the rate. The burst at time 0 and the second spent
    // switched off are not made up for.
    EXPECT_EQ(ps->particleCount(), 9);
}

TEST_F(ParticleTest, MaxParticlesCapsEveryWayOfEmitting) {
    ParticleSystem* ps = Emitter([](ParticleSystem& p) {
        // In the first frame the burst asks for 20 and the rate for 10 more, and both share the
        // five places.
        p.maxParticles = 5;
        p.rateOverTime = 100;
        p.bursts = {{0, 20}};
        p.startLifetime = {0.35f, 0.35f};
    });
    Frames(1, 0.1);
    EXPECT_EQ(ps->particleCount(), 5);
    ps->Emit(10);
    EXPECT_EQ(ps->particleCount(), 5);
    // At 0.5 s in all, the first five are past their lifetime of 0.35 s. The full count together
    // with the small ages below shows that the places were freed and filled again, not that old
    // particles were kept.
    Frames(4, 0.1);  // the first ones have died and the rate fills the places again
    EXPECT_EQ(ps->particleCount(), 5);
    for (const Particle& p : ps->particles())
        EXPECT_LT(p.age, 0.05f) << "all new";
}

TEST_F(ParticleTest, ShapeBoundsWhereParticlesStartAndWhereTheyFly) {
    struct Case {
        float angle, radius;
    } cases[] = {{0, 0}, {30, 0.5f}, {90, 2}, {180, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "angle " << c.angle << ", radius " << c.radius);
        SetUp();
        ParticleSystem* ps = Emitter([&](ParticleSystem& p) {
            p.shapeAngle = c.angle;
            p.shapeRadius = c.radius;
            p.startSpeed = {2, 2};
        });
        // No frame runs after this, so positions and velocities are read exactly as they were at
        // birth.
        ps->Emit(200);
        // The upper bounds alone would also pass for an emitter that fires straight up from its
        // centre. These two maxima show that the whole spread is in use.
        float widest = 0, farthest = 0;
        for (const Particle& p : ps->particles()) {
            EXPECT_LE(p.position.magnitude(), c.radius + 1e-5f);
            EXPECT_NEAR(p.velocity.magnitude(), 2, 1e-4);
            // With -x as the first argument the angle is measured from up, positive to the left: a
            // velocity of (-1, 0) gives 90 degrees. The absolute value folds both sides together,
            // so a shape angle of 180 allows any direction.
            float off = std::fabs(std::atan2(-p.velocity.x, p.velocity.y)) * Mathf::Rad2Deg;  // from up
            EXPECT_LE(off, c.angle + 1e-3f);
            widest = std::max(widest, off);
            farthest = std::max(farthest, p.position.magnitude());
        }
        // For an angle of 30 at least one of the 200 must be 24 degrees or more off up, and for a
        // radius of 0.5 at least one must start 0.4 or more from the centre.
        EXPECT_GE(widest, c.angle * 0.8f) << "the spread is used";
        EXPECT_GE(farthest, c.radius * 0.8f) << "the radius is used";
    }
}

TEST_F(ParticleTest, StartValuesAreDrawnBetweenTheirBounds) {
    ParticleSystem* ps = Emitter([](ParticleSystem& p) {
        p.startSize = {0.1f, 0.3f};
        p.startLifetime = {2, 4};
        p.startRotation = {-45, 45};
        p.SetStartColor({1, 0, 0, 1}, {0, 0, 1, 0.5f});
    });
    ps->Emit(100);
    // The starting values lie outside the range of sizes, above it and below it, so the first
    // particle replaces both.
    float sizeLo = 1, sizeHi = 0;
    for (const Particle& p : ps->particles()) {
        EXPECT_GE(p.startSize, 0.1f);
        EXPECT_LE(p.startSize, 0.3f);
        EXPECT_GE(p.startLifetime, 2);
        EXPECT_LE(p.startLifetime, 4);
        EXPECT_GE(p.rotation, -45);
        EXPECT_LE(p.rotation, 45);
        // One random blend factor has to serve all channels. A factor of 0.4 gives red 0.6, blue
        // 0.4 and alpha 0.8, which meets both equations; drawing each channel by itself would
        // break them.
        EXPECT_NEAR(p.startColor.r + p.startColor.b, 1, 1e-5) << "a blend of the two colours";
        EXPECT_NEAR(p.startColor.a, 1 - 0.5f * p.startColor.b, 1e-5);
        sizeLo = std::min(sizeLo, p.startSize);
        sizeHi = std::max(sizeHi, p.startSize);
    }
    // The sizes may differ by 0.2 at most, and at least half of that must show up among 100
    // particles.
    EXPECT_GT(sizeHi - sizeLo, 0.1f) << "sizes vary";

    ps->SetStartColor(Color{0, 1, 0, 1});
    // Removes the particles whose colours were drawn from the earlier pair, so the loop below sees
    // the three new ones only.
    ps->Clear();
    ps->Emit(3);
    for (const Particle& p : ps->particles())
        EXPECT_EQ(p.startColor, (Color{0, 1, 0, 1}));
}

TEST_F(ParticleTest, SameSeedSameParticles) {
    auto run = [this](uint64_t seed) {
        SetUp();
        // Has to follow SetUp, which sets the fixture's own seed and would make all runs equal.
        Random::InitState(seed);
        ParticleSystem* ps = Emitter([](ParticleSystem& p) {
            p.startSpeed = {1, 3};
            p.shapeAngle = 60;
            p.shapeRadius = 0.3f;
        });
        ps->Emit(5);
        Frames(3, 0.1);
        std::vector<float> out;
        // Positions are compared exactly and in order. That works because an equal seed leads
        // through the same arithmetic in the same sequence.
        for (const Particle& p : ps->particles())
            out.insert(out.end(), {p.position.x, p.position.y});
        return out;
    };
    EXPECT_EQ(run(7), run(7));
    // Without this the test would also pass if the seed had no effect at all.
    EXPECT_NE(run(7), run(8));
}

TEST_F(ParticleTest, SubmitGivesOneQuadPerParticleFadingAndShrinking) {
    ParticleSystem* ps = Emitter([](ParticleSystem& p) {
        p.startLifetime = {1, 1};
        p.startSize = {0.2f, 0.2f};
        p.SetStartColor(Color{1, 0.5f, 0, 0.8f});
        p.colorOverLifetimeEndAlpha = 0;
        p.sizeOverLifetimeEndFactor = 0.5f;
        p.sortingOrder = 7;
        p.transform()->SetLocalPosition({3, -1, 2});
        p.transform()->SetLocalScale({2, 2, 1});
    });
    std::vector<DrawItem> items;
    ps->Submit(items);
    EXPECT_TRUE(items.empty()) << "nothing alive, nothing drawn";

    ps->Emit(3);
    // Half a second is half of the one-second life, so both over-lifetime settings stand midway
    // between their start and end values.
    Frames(5, 0.1);
    ps->Submit(items);
    // All three particles share one draw item: 3 x 4 vertices and, with two triangles to a quad, 3
    // x 6 indices.
    ASSERT_EQ(items.size(), 1u);
    const DrawItem& item = items[0];
    // No sprite was set, so the built-in dot is used.
    EXPECT_EQ(item.texture, ParticleSystem::DefaultTexture());
    EXPECT_EQ(item.sortingOrder, 7);
    // The depth comes from the emitter's z position, 2.
    EXPECT_FLOAT_EQ(item.z, 2);
    ASSERT_EQ(item.vertices.size(), 12u);
    ASSERT_EQ(item.indices.size(), 18u);
    // The end alpha factor of 0 brings 0.8 down to 0.4 at half time. Green keeps its start value,
    // so only the alpha fades.
    for (const DrawVertex& v : item.vertices) {
        EXPECT_NEAR(v.color.a, 0.4f, 1e-3) << "half way through life: half the alpha";
        EXPECT_FLOAT_EQ(v.color.g, 0.5f);
    }
    // 0.2 x 0.75 (size over life at half way) x 2 (the emitter's scale), centred on the emitter.
    EXPECT_NEAR(item.vertices[1].position.x - item.vertices[0].position.x, 0.3f, 1e-4);
    // Corners run bottom left, bottom right, top right, so the step from 1 to 2 is the height of
    // the quad.
    EXPECT_NEAR(item.vertices[2].position.y - item.vertices[1].position.y, 0.3f, 1e-4);
    EXPECT_NEAR((item.vertices[0].position.x + item.vertices[2].position.x) / 2, 3, 1e-4);
    EXPECT_NEAR((item.vertices[0].position.y + item.vertices[2].position.y) / 2, -1, 1e-4);
    // The v coordinate runs from the top of the texture down, so the bottom corner has v = 1.
    EXPECT_EQ(item.vertices[0].uv, (Vector2{0, 1})) << "bottom left of the texture";
    EXPECT_EQ(item.vertices[2].uv, (Vector2{1, 0}));
}

TEST_F(ParticleTest, DefaultDotIsSoftAndOutlivesClearedResources) {
    const Texture2D* dot = ParticleSystem::DefaultTexture();
    ASSERT_NE(dot, nullptr);
    EXPECT_EQ(dot, ParticleSystem::DefaultTexture()) << "made once";
    int w = dot->width(), h = dot->height();
    // Opaque in the middle, partly clear a quarter of the way in and fully clear in the corner: a
    // hard-edged disc would fail the middle check.
    EXPECT_GT(dot->GetPixel(w / 2, h / 2).a, 0.95f);
    EXPECT_GT(dot->GetPixel(w / 4, h / 2).a, 0.2f);
    EXPECT_LT(dot->GetPixel(w / 4, h / 2).a, 0.8f);
    EXPECT_EQ(dot->GetPixel(0, 0).a, 0);
    EXPECT_EQ(dot->GetPixel(w / 2, h / 2).r, 1);

    // From here on the old dot pointer must not be read, which is why its width and height were
    // copied out above.
    Resources::Clear();  // frees the dot with every other asset
    Graphics::ForgetTextures();
    // The new pointer is not compared with the old one, since a new texture may land at the same
    // address. Size and content are checked instead.
    const Texture2D* again = ParticleSystem::DefaultTexture();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->width(), w);
    EXPECT_GT(again->GetPixel(w / 2, h / 2).a, 0.95f);
}

TEST_F(ParticleTest, SwitchingOnAgainStartsAFreshCycle) {
    ParticleSystem* ps = Emitter([](ParticleSystem& p) { p.bursts = {{0, 4}}; });
    Frames(3, 0.1);
    EXPECT_EQ(ps->particleCount(), 4);
    // Going off and on again drops the four live particles and puts the cycle back to time 0.
    ps->gameObject()->SetActive(false);
    ps->gameObject()->SetActive(true);
    EXPECT_EQ(ps->particleCount(), 0);
    Frames(1, 0.1);
    EXPECT_EQ(ps->particleCount(), 4) << "the burst at 0 fires again";

    ParticleSystem* idle = Emitter([](ParticleSystem& p) {
        // Has to be set before the emitter enters the world, since starting on awake happens at
        // that moment.
        p.playOnAwake = false;
        p.bursts = {{0, 4}};
    });
    Frames(3, 0.1);
    EXPECT_EQ(idle->particleCount(), 0);
    EXPECT_FALSE(idle->isPlaying());
    // Time spent idle does not move the cycle, so the burst at time 0 is still due in the first
    // frame after Play.
    idle->Play();
    Frames(1, 0.1);
    EXPECT_EQ(idle->particleCount(), 4);
}

TEST_F(ParticleTest, UnusableSettingsAreRepairedWithAWarning) {
    // One setting is broken at a time. The repaired check looks at the value left behind, and the
    // logged text is the field name the warning must carry.
    struct Case {
        std::function<void(ParticleSystem&)> set;
        std::function<bool(const ParticleSystem&)> repaired;
        const char* logged;
    } cases[] = {
        {[](ParticleSystem& p) { p.duration = 0; }, [](const ParticleSystem& p) { return p.duration > 0; },
         "duration"},
        {[](ParticleSystem& p) { p.rateOverTime = -3; },
         [](const ParticleSystem& p) { return p.rateOverTime == 0; }, "rateOverTime"},
        {[](ParticleSystem& p) { p.maxParticles = -1; },
         [](const ParticleSystem& p) { return p.maxParticles == 0; }, "maxParticles"},
        {[](ParticleSystem& p) {
             p.startLifetime = {0, 1};
         },
         [](const ParticleSystem& p) { return p.startLifetime.min > 0; }, "startLifetime"},
        {[](ParticleSystem& p) { p.gravityModifier = std::nanf(""); },
         [](const ParticleSystem& p) { return p.gravityModifier == 0; }, "gravityModifier"},
        {[](ParticleSystem& p) { p.simulationSpace = static_cast<ParticleSystemSimulationSpace>(7); },
         [](const ParticleSystem& p) { return p.simulationSpace == ParticleSystemSimulationSpace::Local; },
         "simulationSpace"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.logged);
        SetUp();
        // The emitter comes alive with good settings and the bad value is written afterwards, so
        // it has to be noticed while running and not just on awake.
        ParticleSystem* ps = Emitter([](ParticleSystem& p) { p.rateOverTime = 10; });
        c.set(*ps);
        testing::internal::CaptureStderr();
        Frames(3, 0.1);
        // Emits by hand between the frames, so that both ways of making particles meet the setting
        // under test.
        ps->Emit(2);
        Frames(3, 0.1);
        std::string log = testing::internal::GetCapturedStderr();
        EXPECT_TRUE(c.repaired(*ps));
        EXPECT_TRUE(Contains(log, std::string("ParticleSystem: ") + c.logged)) << log;
        // A NaN in the gravity would spread into every position through the velocity. With
        // maxParticles repaired to 0 there is nothing to loop over.
        for (const Particle& p : ps->particles())
            EXPECT_TRUE(std::isfinite(p.position.y));
    }
    testing::internal::CaptureStderr();
    // A bad argument is reported the same way as a bad setting, but under the name of the method.
    Emitter()->Emit(-2);
    EXPECT_TRUE(Contains(testing::internal::GetCapturedStderr(), "Emit: count -2 is negative"));
}

TEST_F(ParticleTest, SceneFilesSetEveryKindOfField) {
    Runtime::RegisterEngineComponents();
    LoadResult r =
        SceneSerializer::LoadScene(R"({"objects": [{"name": "Fx", "components": [{"type": "ParticleSystem",
        "looping": false, "duration": 2, "rateOverTime": 3, "startSpeed": [1, 2], "startSize": 0.25,
        "bursts": [{"time": 0.5, "count": 12}], "simulationSpace": 1, "startColorMode": 1,
        "startColorMin": "#FF0000", "startColorMax": [0, 0, 1, 1], "sortingOrder": 4,
        "sprite": null}]}]})",
                                   "fx.scene");
    ASSERT_TRUE(r.ok()) << r.error;
    auto* ps = r.roots[0]->GetComponent<ParticleSystem>();
    ASSERT_NE(ps, nullptr);
    EXPECT_FALSE(ps->looping);
    EXPECT_EQ(ps->startSpeed, (ParticleRange{1, 2}));
    EXPECT_EQ(ps->startSize, (ParticleRange{0.25f, 0.25f}));
    EXPECT_EQ(ps->bursts, (std::vector<ParticleBurst>{{0.5f, 12}}));
    EXPECT_EQ(ps->simulationSpace, ParticleSystemSimulationSpace::World);
    EXPECT_EQ(ps->startColorMode, ParticleSystemColorMode::TwoColors);
    EXPECT_EQ(ps->startColorMin, (Color{1, 0, 0, 1}));
    EXPECT_EQ(ps->sortingOrder, 4);

    // The copy of a template goes through the same fields.
    auto copy = SceneSerializer::Copy(*r.roots[0]);
    auto* copied = copy->GetComponent<ParticleSystem>();
    EXPECT_EQ(copied->bursts, ps->bursts);
    EXPECT_EQ(copied->startSpeed, ps->startSpeed);
    EXPECT_EQ(copied->startSize, ps->startSize);
}

TEST_F(ParticleTest, BadFieldsInSceneFilesNameTheirPlace) {
    Runtime::RegisterEngineComponents();
    struct Case {
        const char* field;
        const char* error;
    } cases[] = {
        {R"("bursts": [{"time": 0, "count": 2}, {"count": -1}])", "/objects/0/components/0/bursts/1/count"},
        {R"("bursts": [{"time": "soon"}])", "/objects/0/components/0/bursts/0/time"},
        {R"("bursts": [3])", "/objects/0/components/0/bursts/0"},
        {R"("startSpeed": [1, "fast"])", "/objects/0/components/0/startSpeed/1"},
        {R"("startLifetime": [1, 2, 3])", "/objects/0/components/0/startLifetime"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        std::string text =
            std::string(R"({"objects": [{"name": "Fx", "components": [{"type": "ParticleSystem", )") +
            c.field + "}]}]}";
        LoadResult r = SceneSerializer::LoadScene(text, "fx.scene");
        EXPECT_FALSE(r.ok());
        EXPECT_TRUE(Contains(r.error, std::string("fx.scene: ") + c.error + ":")) << r.error;
    }
}
