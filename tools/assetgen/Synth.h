#pragma once
// Turns sound recipes into samples and samples into WAV files (16-bit PCM, mono, 44100 Hz).
// Pure functions: the same recipe always gives the same bytes, so asset builds repeat.
#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Recipe.h"

namespace AssetGen {

inline constexpr int kSampleRate = 44100;

// The layers mixed and scaled so that the loudest sample is exactly recipe.volume.
std::vector<float> Render(const Recipe& recipe);

struct Synthesis {
    std::vector<float> samples;
    std::string error;  // "field: reason" for a bad recipe; samples are empty then
    bool ok() const { return error.empty(); }
};

Synthesis Synthesize(const nlohmann::json& recipe);

// A complete RIFF/WAVE file at kSampleRate; samples outside [-1, 1] are clipped.
std::vector<uint8_t> EncodeWav(const std::vector<float>& samples);

}  // namespace AssetGen
