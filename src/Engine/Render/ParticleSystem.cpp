/*
 * Simulates an emitter's particles and turns them into one textured draw item. Update ages and
 * moves the live particles, removes the dead and then lets EmitOverCycle add new ones through
 * EmitBatch, which Emit also uses directly; Submit builds a quad for each survivor. Two flags
 * carry the state: emitting_ says the cycle's clock is running, while playing_ outlasts it until
 * the last particle is gone. The public fields are repaired by Sanitize before the simulation
 * reads them. The codecs at the end translate ranges and bursts to and from JSON.
 */
#include "Engine/Render/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "Engine/Assets/Resources.h"
#include "Engine/Assets/Sprite.h"
#include "Engine/Assets/Texture2D.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/Time.h"
#include "Engine/Scene/Transform.h"

namespace Engine {
namespace {

constexpr float kGravity = 9.81f;
constexpr float kMinDuration = 0.05f;  // the shortest cycle that engine allows
// Keeps lifetimes above zero, since Submit divides each particle's age by its lifetime.
constexpr float kMinLifetime = 1e-3f;
constexpr int kDotSize = 64;
constexpr const char* kDotKey = "(particle dot)";

// Equal bounds return the value directly and use up no random number.
float Draw(const ParticleRange& r) {
    return r.min == r.max ? r.min : Random::Range(r.min, r.max);
}

// Rotates v counter-clockwise by `degrees`.
Vector2 Rotate(Vector2 v, float degrees) {
    // A quarter turn shows the direction: (0, 1) by 90 degrees gives (-1, 0), so up turns to the
    // left.
    float s = std::sin(degrees * Mathf::Deg2Rad), c = std::cos(degrees * Mathf::Deg2Rad);
    return {c * v.x - s * v.y, s * v.x + c * v.y};
}

// Replaces a value that would break the simulation, saying which field and what it became.
void Repair(float& value, bool ok, float fallback, const char* field) {
    // `ok` is the caller's range check; passing true leaves only the test for NaN and infinity.
    if (ok && std::isfinite(value)) return;
    Debug::LogWarning(Str("ParticleSystem: ", field, " ", value, " is not usable; using ", fallback));
    value = fallback;
}

// One bad bound replaces the whole range, not just that bound: a size of [-1, 2] with lowest 0 and
// fallback 0 becomes [0, 0].
void RepairRange(ParticleRange& r, float lowest, float fallback, const char* field) {
    bool ok = std::isfinite(r.min) && std::isfinite(r.max) && r.min >= lowest && r.max >= lowest;
    if (ok) return;
    Debug::LogWarning(
        Str("ParticleSystem: ", field, " [", r.min, ", ", r.max, "] is not usable; using ", fallback));
    r = {fallback, fallback};
}

}  // namespace

void ParticleSystem::Bind(Fields& f) {
    f("playOnAwake", playOnAwake);
    f("looping", looping);
    f("duration", duration);
    f("emissionEnabled", emissionEnabled);
    f("rateOverTime", rateOverTime);
    f("bursts", bursts);
    f("startColorMode", startColorMode);
    f("startColor", startColor);
    f("startColorMin", startColorMin);
    f("startColorMax", startColorMax);
    f("startSpeed", startSpeed);
    f("startSize", startSize);
    f("startLifetime", startLifetime);
    f("startRotation", startRotation);
    f("gravityModifier", gravityModifier);
    f("simulationSpace", simulationSpace);
    f("shapeAngle", shapeAngle);
    f("shapeRadius", shapeRadius);
    f("maxParticles", maxParticles);
    f("sprite", sprite);
    f("sortingOrder", sortingOrder);
    f("maskInteraction", maskInteraction);
    f("colorOverLifetimeEndAlpha", colorOverLifetimeEndAlpha);
    f("sizeOverLifetimeEndFactor", sizeOverLifetimeEndFactor);
}

// Fields are public and may be set from data or code at any time, so they are checked where they are used.
void ParticleSystem::Sanitize() {
    // A finite duration that is too short is raised to the minimum, so 0 becomes 0.05, while NaN
    // or infinity becomes 5. A positive length also lets EmitOverCycle make progress when it
    // wraps.
    Repair(duration, duration >= kMinDuration,
           std::max(kMinDuration, std::isfinite(duration) ? duration : 5.0f), "duration");
    Repair(rateOverTime, rateOverTime >= 0, 0, "rateOverTime");
    Repair(gravityModifier, true, 0, "gravityModifier");
    Repair(shapeAngle, shapeAngle >= 0, 0, "shapeAngle");
    Repair(shapeRadius, shapeRadius >= 0, 0, "shapeRadius");
    Repair(colorOverLifetimeEndAlpha, true, 1, "colorOverLifetimeEndAlpha");
    Repair(sizeOverLifetimeEndFactor, true, 1, "sizeOverLifetimeEndFactor");
    // Speeds and rotations may be negative, so the bound is only a very large negative number; in
    // effect the check catches non-finite values.
    RepairRange(startSpeed, -1e30f, 0, "startSpeed");
    RepairRange(startSize, 0, 0, "startSize");
    RepairRange(startLifetime, kMinLifetime, 1, "startLifetime");
    RepairRange(startRotation, -1e30f, 0, "startRotation");
    if (maxParticles < 0) {
        Debug::LogWarning(Str("ParticleSystem: maxParticles ", maxParticles, " is negative; using 0"));
        maxParticles = 0;
    }
    // An enum read from data can hold a number that names no enumerator, so both modes are
    // compared with the values the code handles.
    if (simulationSpace != ParticleSystemSimulationSpace::Local &&
        simulationSpace != ParticleSystemSimulationSpace::World) {
        Debug::LogWarning(Str("ParticleSystem: simulationSpace ", static_cast<int>(simulationSpace),
                              " is unknown; using Local"));
        simulationSpace = ParticleSystemSimulationSpace::Local;
    }
    if (startColorMode != ParticleSystemColorMode::Color &&
        startColorMode != ParticleSystemColorMode::TwoColors) {
        Debug::LogWarning(Str("ParticleSystem: startColorMode ", static_cast<int>(startColorMode),
                              " is unknown; using Color"));
        startColorMode = ParticleSystemColorMode::Color;
    }
}

// Like that engine, play on awake means: on every activation.
void ParticleSystem::OnEnable() {
    if (!playOnAwake) return;
    Clear();
    // Clear leaves playing_ set when the system was still emitting; resetting it here makes Play
    // restart the clock instead of carrying on with the old cycle.
    playing_ = false;
    Play();
}

void ParticleSystem::Play() {
    Sanitize();
    // While already emitting, the clock and the owed fraction are left alone, so repeated calls
    // don't fire the bursts again. After Stop the clock restarts, but particles still alive are
    // kept.
    if (!playing_ || !emitting_) {
        // A finished or stopped cycle starts again from its beginning; bursts fire again.
        time_ = 0;
        rateCarry_ = 0;
    }
    playing_ = true;
    emitting_ = true;
}

void ParticleSystem::Stop() {
    emitting_ = false;
    // With particles left, playing_ stays true and Update clears it once the last one dies.
    if (particles_.empty()) playing_ = false;
}

void ParticleSystem::Clear() {
    particles_.clear();
    // An emitting system goes on playing with its clock unchanged and simply fills up again.
    if (!emitting_) playing_ = false;
}

void ParticleSystem::Emit(int count) {
    if (count < 0) {
        Debug::LogWarning(Str("ParticleSystem::Emit: count ", count, " is negative; nothing emitted"));
        return;
    }
    // The fields may have changed since the last Update, so they are checked again before
    // particles are made from them. Neither flag changes here, and Update moves the new particles
    // whether or not the system is playing.
    Sanitize();
    EmitBatch(count, transform()->localToWorld());
}

void ParticleSystem::SetStartColor(Color color) {
    // The mode is switched along with the colour, because EmitBatch reads startColor only in this
    // mode.
    startColorMode = ParticleSystemColorMode::Color;
    startColor = color;
}

void ParticleSystem::SetStartColor(Color min, Color max) {
    startColorMode = ParticleSystemColorMode::TwoColors;
    startColorMin = min;
    startColorMax = max;
}

void ParticleSystem::EmitBatch(int count, const Affine2D& toWorld) {
    if (count <= 0) return;
    if (particles_.capacity() == 0) particles_.reserve(std::min(maxParticles, 256));
    // Lengths grow with the emitter's scale in both spaces, so a world-space particle starts as a local one
    // would.
    const float scale = std::sqrt(std::fabs(toWorld.a * toWorld.d - toWorld.b * toWorld.c));
    const bool world = simulationSpace == ParticleSystemSimulationSpace::World;
    // Particles beyond maxParticles are dropped, not queued: the caller has already counted them
    // as emitted.
    for (int i = 0; i < count && particleCount() < maxParticles; ++i) {
        Particle p;
        // Uniform over the disc: the radius follows the square root of a uniform draw.
        float r = shapeRadius > 0 ? shapeRadius * std::sqrt(Random::value()) : 0;
        float around = Random::Range(0.0f, 360.0f);
        Vector2 offset = Rotate({r, 0}, around);
        // The direction is drawn independently of the offset, so particles don't fly outwards from
        // the centre; an angle of 0 sends them all along the emitter's up.
        Vector2 direction = Rotate({0, 1}, Random::Range(-shapeAngle, shapeAngle));
        p.velocity = direction * Draw(startSpeed);
        p.position = offset;
        p.startSize = Draw(startSize);
        p.startLifetime = Draw(startLifetime);
        p.rotation = Draw(startRotation);
        p.startColor = startColorMode == ParticleSystemColorMode::TwoColors
                           ? Color::Lerp(startColorMin, startColorMax, Random::value())
                           : startColor;
        // World particles take on the emitter's transform once, at birth, and then no longer
        // follow it. Local ones stay in emitter space, and Submit transforms them every time they
        // are drawn.
        if (world) {
            p.position = toWorld.Apply(offset);
            p.velocity = toWorld.ApplyVector(p.velocity);
            p.startSize *= scale;
            p.rotation += std::atan2(toWorld.b, toWorld.a) * Mathf::Rad2Deg;
        }
        particles_.push_back(p);
    }
}

// Walks the cycle's clock over [time_, time_ + dt), firing bursts and the rate, wrapping or ending the cycle.
void ParticleSystem::EmitOverCycle(float dt, const Affine2D& toWorld) {
    // With duration 1, looping, time_ 0.9 and dt 0.25, the first pass covers 0.9 to 1 and the
    // second 0 to 0.15, where time_ ends. At a rate of 10 that adds 1 + 1.5 particles: two are
    // emitted and about half a one is carried over.
    float start = time_;
    float remaining = dt;
    // Each pass ends at the cycle's end or at the frame's; the cap only guards against odd inputs.
    for (int pass = 0; pass < 64 && emitting_; ++pass) {
        bool last = start + remaining < duration;
        float end = last ? start + remaining : duration;
        if (emissionEnabled) {
            // The window includes its start and excludes its end, so a burst on the border between
            // two frames fires once, in the later one.
            for (const ParticleBurst& b : bursts)
                if (b.time >= start && b.time < end) EmitBatch(b.count, toWorld);
            rateCarry_ += static_cast<double>(rateOverTime) * (end - start);
            // The tolerance keeps a whole particle from being lost to rounding in the sum of frame times.
            int owed = static_cast<int>(std::floor(rateCarry_ + 1e-4));
            // The tolerance can round up, as with 0.99995 giving one particle; the carry would
            // then be slightly negative, so it is held at 0.
            rateCarry_ = std::max(0.0, rateCarry_ - owed);
            EmitBatch(owed, toWorld);
        }
        if (last) {
            start = end;
            break;
        }
        remaining -= end - start;
        if (looping) {
            start = 0;
        } else {
            // Leaving the clock at the end makes time() report a full cycle; clearing emitting_
            // ends the loop and later emission.
            start = duration;
            emitting_ = false;
        }
    }
    time_ = start;
}

void ParticleSystem::Update() {
    const float dt = Time::deltaTime;
    if (dt <= 0) return;
    Sanitize();
    const Affine2D toWorld = transform()->localToWorld();
    Vector2 gravity{0, -kGravity * gravityModifier};
    if (simulationSpace == ParticleSystemSimulationSpace::Local) {
        // Gravity pulls towards world down whatever the emitter's rotation: seen from its own space.
        float det = toWorld.a * toWorld.d - toWorld.b * toWorld.c;
        // A transform flattened to zero area can't be inverted, so gravity is dropped for it.
        gravity = std::fabs(det) > 1e-12f ? toWorld.Inverse().ApplyVector(gravity) : Vector2{};
    }
    // Exact for a constant pull, so the path does not depend on the frame rate.
    const Vector2 fall = gravity * (0.5f * dt * dt);
    // The position must move with the old velocity before that is updated, since `fall` already
    // holds this step's share of gravity. With a pull of 9.81 from rest, two steps of 0.1 s drop
    // 0.04905 + 0.14715 = 0.1962, the same as one step of 0.2 s.
    for (Particle& p : particles_) {
        p.age += dt;
        p.position += p.velocity * dt + fall;
        p.velocity += gravity * dt;
    }
    // The dead go before new particles are emitted, so their places under maxParticles are free in
    // the same frame. New ones start at age 0 and first move in the next Update.
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.startLifetime; });
    if (emitting_) EmitOverCycle(dt, toWorld);
    if (!emitting_ && particles_.empty()) playing_ = false;
}

const Texture2D* ParticleSystem::DefaultTexture() {
    // Looked up by key each time: clearing the resources (tests) frees it, and it is made again.
    if (Asset* kept = Resources::Cached("Texture2D", kDotKey)) return static_cast<Texture2D*>(kept);
    std::vector<uint8_t> rgba(static_cast<size_t>(kDotSize) * kDotSize * 4);
    for (int y = 0; y < kDotSize; ++y) {
        for (int x = 0; x < kDotSize; ++x) {
            // Pixel centres are mapped to -1..1, from -0.984 to 0.984 across a row, which keeps
            // the dot symmetric. Past the unit circle d2 is held at 1, so the corners get alpha 0.
            float dx = (x + 0.5f) / kDotSize * 2 - 1, dy = (y + 0.5f) / kDotSize * 2 - 1;
            float d2 = std::min(1.0f, dx * dx + dy * dy);
            float alpha = (1 - d2) * (1 - d2);  // soft all the way out, zero at the rim
            uint8_t* px = &rgba[(static_cast<size_t>(y) * kDotSize + x) * 4];
            px[0] = px[1] = px[2] = 255;
            px[3] = static_cast<uint8_t>(std::lround(alpha * 255));
        }
    }
    Texture2D* made = Texture2D::Create(kDotSize, kDotSize, std::move(rgba));
    // Nothing is kept under the key on failure, so the next call tries again.
    if (!made) return nullptr;
    // Kept again under a known key, so that the lookup above can tell whether it still exists.
    Asset* kept = Resources::Keep("Texture2D", kDotKey, std::make_unique<Texture2D>(*made));
    kept->SetPath("");
    return static_cast<Texture2D*>(kept);
}

void ParticleSystem::Submit(std::vector<DrawItem>& out) {
    if (particles_.empty()) return;
    const Texture2D* texture = sprite ? sprite->texture() : DefaultTexture();
    Vector2 uvMin{0, 0}, uvMax{1, 1};  // uv from the texture's top left
    float aspect = 1;
    if (sprite && texture && texture->width() > 0 && texture->height() > 0) {
        const Rect& r = sprite->rect();
        float w = static_cast<float>(texture->width()), h = static_cast<float>(texture->height());
        // The sprite's rectangle counts y from the bottom and uv from the top, hence the flip. A
        // 20 x 10 rectangle at (10, 5) in a 100 x 50 texture gives u 0.1 to 0.3, v 0.7 to 0.9 and
        // aspect 2.
        uvMin = {r.x / w, 1 - (r.y + r.height) / h};
        uvMax = {(r.x + r.width) / w, 1 - r.y / h};
        aspect = r.width / r.height;
    }
    const Vector2 uvs[4] = {{uvMin.x, uvMax.y}, {uvMax.x, uvMax.y}, {uvMax.x, uvMin.y}, {uvMin.x, uvMin.y}};
    const bool local = simulationSpace == ParticleSystemSimulationSpace::Local;
    const Affine2D toWorld = transform()->localToWorld();

    // All particles share one item, so the whole system has a single place in the sorting order
    // and uses the emitter's depth.
    DrawItem item;
    item.texture = texture;
    item.sortingOrder = sortingOrder;
    item.z = transform()->position().z;
    item.mask = maskInteraction;
    item.vertices.reserve(particles_.size() * 4);
    item.indices.reserve(particles_.size() * 6);
    for (const Particle& p : particles_) {
        float life = Mathf::Clamp01(p.age / p.startLifetime);
        // The size factor is not clamped, so particles may grow: start size 2 with an end factor
        // of 3 is 3 a quarter of the way through life. The alpha factor below is held to 0..1.
        float size = p.startSize * Mathf::LerpUnclamped(1, sizeOverLifetimeEndFactor, life);
        Color color = p.startColor;
        color.a *= Mathf::Clamp01(Mathf::LerpUnclamped(1, colorOverLifetimeEndAlpha, life));
        Vector2 right = Rotate({size * aspect * 0.5f, 0}, p.rotation);
        Vector2 up = Rotate({0, size * 0.5f}, p.rotation);
        // Bottom left, bottom right, top right, top left: the same order as `uvs`. The size is the
        // quad's height, and its width follows the aspect.
        Vector2 corners[4] = {p.position - right - up, p.position + right - up, p.position + right + up,
                              p.position - right + up};
        if (local)
            for (Vector2& c : corners)
                c = toWorld.Apply(c);
        item.AddQuad(corners, uvs, color);
    }
    out.push_back(std::move(item));
}

Json FieldCodec<ParticleRange>::Save(const ParticleRange& v, RefContext&) {
    // Equal bounds are written as a plain number, which Load reads back into both.
    if (v.min == v.max) return fieldcodec::Float(v.min);
    return Json::array({fieldcodec::Float(v.min), fieldcodec::Float(v.max)});
}

void FieldCodec<ParticleRange>::Load(const Json& j, ParticleRange& v, RefContext&, const std::string&) {
    if (j.is_number()) {
        v.min = v.max = j.get<float>();
        return;
    }
    if (!j.is_array() || j.size() != 2) fieldcodec::Fail("expected a number or [min, max]", j);
    v = {fieldcodec::NumberAt(j, 0), fieldcodec::NumberAt(j, 1)};
}

Json FieldCodec<ParticleBurst>::Save(const ParticleBurst& v, RefContext&) {
    return Json{{"time", fieldcodec::Float(v.time)}, {"count", v.count}};
}

void FieldCodec<ParticleBurst>::Load(const Json& j, ParticleBurst& v, RefContext&, const std::string& where) {
    if (!j.is_object()) fieldcodec::Fail("expected {\"time\": seconds, \"count\": n}", j);
    // Filled separately and assigned at the end, so an exception leaves `v` as it was. Keys that
    // are absent keep the defaults, time 0 and count 30.
    ParticleBurst b;
    for (auto& [key, value] : j.items()) {
        if (key == "time") {
            if (!value.is_number())
                throw LoadError("expected a number, got " + std::string(value.type_name()), "/time");
            b.time = value.get<float>();
        } else if (key == "count") {
            // The range is checked on 64 bits before narrowing to int, so a huge number is
            // rejected instead of wrapping.
            if (!value.is_number_integer() || value.get<int64_t>() < 0 || value.get<int64_t>() > 1000000)
                throw LoadError("expected a whole number from 0 to 1000000, got " + value.dump(), "/count");
            b.count = value.get<int>();
        } else {
            Debug::LogWarning(Str(where, "/", key, ": a burst has no such key; ignored"));
        }
    }
    v = b;
}

}  // namespace Engine
