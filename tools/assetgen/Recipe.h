#pragma once
// A sound recipe as read from assets/sound/**/NAME.json, checked field by field so that a bad recipe
// stops the build with a message naming the field rather than producing a wrong sound.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace AssetGen {

enum class Wave { Sine, Square, Triangle, Saw, Noise };
enum class Glide { Linear, Exponential };

struct Layer {
    Wave wave = Wave::Sine;
    // Hz. For noise, how often a new random value is drawn; 0 means every sample.
    double freq = 0;
    double freqEnd = 0;  // reached at the end of `length`; equals freq when absent
    Glide glide = Glide::Linear;
    double start = 0;   // s from the start of the sound
    double length = 0;  // s the note is held; the release follows it
    double gain = 1;
    double attack = 0;
    double decay = 0;
    double sustain = 1;
    double release = 0;
    double vibratoRate = 0;   // Hz
    double vibratoDepth = 0;  // semitones either side
};

struct Recipe {
    double duration = 0;  // s; layers sounding past it are cut
    double volume = 1;    // peak of the mix after normalising
    uint64_t seed = 1;    // fixed by default so that builds repeat
    std::vector<Layer> layers;
};

struct ParsedRecipe {
    std::optional<Recipe> recipe;
    std::string error;  // "field: reason" when recipe is empty
};

ParsedRecipe ParseRecipe(const nlohmann::json& source);

}  // namespace AssetGen
