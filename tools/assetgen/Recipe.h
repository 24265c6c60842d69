#pragma once
// A sound recipe as read from assets/sound/**/NAME.json, checked field by field so that a bad recipe
// stops the build with a message naming the field rather than producing a wrong sound.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace AssetGen {

// Noise is white; pink (-3 dB per octave) and brown (-6 dB per octave) are darker noise colours.
enum class Wave { Sine, Square, Triangle, Saw, Noise, Pink, Brown };
enum class Glide { Linear, Exponential };
enum class FilterType { LowPass, HighPass, BandPass };
// How attack and release move: in equal steps, or along a quarter sine, which keeps the power of noise
// steady while a loop's end fades into its own wrapped tail.
enum class Fade { Linear, Power };

// A value over time: `time` in s from the start of the layer. Before the first point the first value
// holds, after the last point the last value; points with the same time make a jump.
struct Point {
    double time = 0;
    double value = 0;
};

struct Filter {
    FilterType type = FilterType::LowPass;
    std::vector<Point> freq;  // Hz; one point for a fixed cutoff, moved in equal ratios between points
    double q = 0.7071;        // resonance; for a band-pass the width (higher is narrower)
    int stages = 1;           // 12 dB per octave each
};

// One band of a vowel: a band-pass at `filter.freq` (peak gain 1) weighted by `gain`.
struct Formant {
    Filter filter;
    double gain = 1;
};

struct Layer {
    Wave wave = Wave::Sine;
    // Hz. For noise, how often a new random value is drawn; 0 means every sample.
    double freq = 0;
    double freqEnd = 0;  // reached at the end of `length`; equals freq when absent
    Glide glide = Glide::Linear;
    std::vector<Point> pitch;  // semitones added to the frequency, linear between points
    double start = 0;          // s from the start of the sound
    double length = 0;         // s the note is held; the release follows it
    double gain = 1;
    double attack = 0;
    double decay = 0;
    double sustain = 1;
    double release = 0;
    Fade fade = Fade::Linear;
    double vibratoRate = 0;         // Hz
    double vibratoDepth = 0;        // semitones either side
    double tremoloRate = 0;         // Hz
    double tremoloDepth = 0;        // 0..1: how far the level dips
    std::vector<Formant> formants;  // when given, the wave is the sum of these bands of it
    std::vector<Filter> filters;    // then applied in order, before the envelope
};

struct Recipe {
    double duration = 0;        // s; layers sounding past it are cut, or wrapped to the start with `loop`
    double volume = 1;          // peak of the mix after normalising
    uint64_t seed = 1;          // fixed by default so that builds repeat
    bool loop = false;          // wrap what sounds past the end to the start; begin at a quiet sample
    std::vector<Layer> layers;  // the recipe's own layers, then every note of its sequences
};

struct ParsedRecipe {
    std::optional<Recipe> recipe;
    std::string error;  // "field: reason" when recipe is empty
};

ParsedRecipe ParseRecipe(const nlohmann::json& source);

}  // namespace AssetGen
