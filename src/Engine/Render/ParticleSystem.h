#pragma once
// Emits, moves and draws small sprites: a rate over time and timed bursts, start values drawn between
// bounds, gravity, fading and shrinking over each particle's life, simulated in the emitter's space or
// the world's. Defaults follow that engine's particle system. It runs in its own Update and draws from
// Engine::Random.
//
// Shape: particles start at a random point within `shapeRadius` of the emitter and fly along the
// object's up direction turned by a random angle within +-`shapeAngle` degrees (180 = every direction).
// A cycle lasts `duration` seconds; bursts fire when the cycle's clock passes their time; a looping system
// starts the next cycle, a non-looping one stops emitting and ends once its last particle has died.
#include <vector>

#include "Engine/Render/Renderer.h"
#include "Engine/Scene/Fields.h"

namespace Engine {

class Sprite;
class Texture2D;
struct Affine2D;

enum class ParticleSystemSimulationSpace { Local = 0, World = 1 };
// Color: every particle starts with startColor; TwoColors: a random blend of startColorMin and startColorMax.
enum class ParticleSystemColorMode { Color = 0, TwoColors = 1 };

// A value drawn uniformly between min and max for each new particle. Written as a number or [min, max].
struct ParticleRange {
    float min = 0, max = 0;
    bool operator==(const ParticleRange&) const = default;
};

// `count` particles when the cycle's clock reaches `time`. Written as {"time": s, "count": n}.
struct ParticleBurst {
    float time = 0;
    int count = 30;
    bool operator==(const ParticleBurst&) const = default;
};

struct Particle {
    Vector2 position;    // in the simulation space
    Vector2 velocity;    // units per second, same space
    float rotation = 0;  // degrees, counter-clockwise
    float startSize = 1;
    Color startColor;
    float startLifetime = 1;
    float age = 0;
};

class ParticleSystem : public Renderer {
    COMPONENT_TYPE(ParticleSystem)
public:
    bool playOnAwake = true;
    bool looping = true;
    float duration = 5;
    bool emissionEnabled = true;
    float rateOverTime = 10;  // particles per second
    std::vector<ParticleBurst> bursts;
    ParticleSystemColorMode startColorMode = ParticleSystemColorMode::Color;
    Color startColor;
    Color startColorMin;
    Color startColorMax;
    ParticleRange startSpeed{5, 5};
    ParticleRange startSize{1, 1};
    ParticleRange startLifetime{5, 5};
    ParticleRange startRotation{0, 0};  // degrees
    float gravityModifier = 0;          // x 9.81 units/s^2 towards world down
    ParticleSystemSimulationSpace simulationSpace = ParticleSystemSimulationSpace::Local;
    float shapeAngle = 25;  // degrees either side of up
    float shapeRadius = 1;
    int maxParticles = 1000;
    Sprite* sprite = nullptr;  // null: a soft round dot
    SpriteMaskInteraction maskInteraction = SpriteMaskInteraction::None;
    float colorOverLifetimeEndAlpha = 1;  // alpha factor at the end of a particle's life
    float sizeOverLifetimeEndFactor = 1;  // size factor at the end of a particle's life

    void Bind(Fields& f) override;
    void OnEnable() override;
    void Update() override;
    void Submit(std::vector<DrawItem>& out) override;

    // Starts a new cycle from its beginning (also after Stop or a finished cycle); nothing while emitting.
    void Play();
    // Stops emitting; live particles finish their lives.
    void Stop();
    // Removes every live particle at once.
    void Clear();
    // Emits `count` particles now, playing or not (up to maxParticles).
    void Emit(int count);
    // Emitting, or stopped with particles still alive.
    bool isPlaying() const { return playing_; }
    bool isEmitting() const { return emitting_; }
    bool IsAlive() const { return !particles_.empty() || emitting_; }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    // Seconds into the current cycle.
    float time() const { return time_; }
    const std::vector<Particle>& particles() const { return particles_; }

    void SetStartColor(Color color);
    void SetStartColor(Color min, Color max);
    void SetEmissionEnabled(bool enabled) { emissionEnabled = enabled; }

    // The dot drawn when no sprite is set; made once and kept with the run-time assets.
    static const Texture2D* DefaultTexture();

private:
    void Sanitize();
    void EmitOverCycle(float dt, const Affine2D& toWorld);
    void EmitBatch(int count, const Affine2D& toWorld);

    std::vector<Particle> particles_;
    float time_ = 0;
    double rateCarry_ = 0;  // fraction of a particle owed by the rate
    bool playing_ = false;
    bool emitting_ = false;
};

template <>
struct FieldCodec<ParticleRange> {
    static Json Save(const ParticleRange& v, RefContext&);
    static void Load(const Json& j, ParticleRange& v, RefContext&, const std::string&);
};

template <>
struct FieldCodec<ParticleBurst> {
    static Json Save(const ParticleBurst& v, RefContext&);
    static void Load(const Json& j, ParticleBurst& v, RefContext&, const std::string& where);
};

}  // namespace Engine
