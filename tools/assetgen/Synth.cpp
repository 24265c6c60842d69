#include "Synth.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <numbers>
#include <random>

namespace AssetGen {
namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;
constexpr double kMaxFreq = kSampleRate / 2.0;

// One stream per layer, so two noise layers of a recipe differ. mt19937_64 and seed_seq are fully
// defined by the standard and the mapping to [-1, 1) is ours: the bytes do not depend on the library.
class Noise {
public:
    Noise(uint64_t seed, size_t layer) {
        std::seed_seq seq{static_cast<uint32_t>(seed), static_cast<uint32_t>(seed >> 32),
                          static_cast<uint32_t>(layer)};
        engine_.seed(seq);
    }
    double Next() { return static_cast<double>(engine_() >> 11) * 0x1p-52 - 1.0; }

private:
    std::mt19937_64 engine_;
};

// Level while the note is held, t seconds after the layer starts.
double HeldLevel(const Layer& layer, double t) {
    if (t < layer.attack) return t / layer.attack;
    t -= layer.attack;
    if (t < layer.decay) return 1 - (1 - layer.sustain) * t / layer.decay;
    return layer.sustain;
}

double Envelope(const Layer& layer, double t) {
    if (t < 0) return 0;
    if (t < layer.length) return HeldLevel(layer, t);
    const double sinceOff = t - layer.length;
    if (sinceOff >= layer.release) return 0;
    // Released from wherever the note was, so a note shorter than attack + decay does not click.
    return HeldLevel(layer, layer.length) * (1 - sinceOff / layer.release);
}

double Frequency(const Layer& layer, double t) {
    const double u = std::clamp(t / layer.length, 0.0, 1.0);
    double freq = layer.glide == Glide::Exponential ? layer.freq * std::pow(layer.freqEnd / layer.freq, u)
                                                    : layer.freq + (layer.freqEnd - layer.freq) * u;
    if (layer.vibratoDepth > 0) {
        freq *= std::exp2(layer.vibratoDepth * std::sin(kTwoPi * layer.vibratoRate * t) / 12);
    }
    return std::min(freq, kMaxFreq);
}

// Softens the jump of a square or saw within one sample of it, which keeps high notes from aliasing.
double PolyBlep(double phase, double step) {
    if (phase < step) {
        const double x = phase / step;
        return x + x - x * x - 1;
    }
    if (phase > 1 - step) {
        const double x = (phase - 1) / step;
        return x * x + x + x + 1;
    }
    return 0;
}

// Tone waves start at phase 0; sine, triangle and saw start at 0 and rise.
double Tone(Wave wave, double phase, double step) {
    switch (wave) {
        case Wave::Sine:
            return std::sin(kTwoPi * phase);
        case Wave::Triangle:
            return 1 - 4 * std::abs(std::fmod(phase + 0.25, 1.0) - 0.5);
        case Wave::Saw: {
            const double shifted = std::fmod(phase + 0.5, 1.0);
            return 2 * shifted - 1 - PolyBlep(shifted, step);
        }
        case Wave::Square:
            return (phase < 0.5 ? 1.0 : -1.0) + PolyBlep(phase, step) -
                   PolyBlep(std::fmod(phase + 0.5, 1.0), step);
        case Wave::Noise:
            break;
    }
    return 0;
}

// Times like 0.1 s are not exact in binary; without the slack a layer could begin one sample late.
size_t SampleAt(double seconds) {
    return static_cast<size_t>(std::ceil(seconds * kSampleRate - 1e-6));
}

void AddLayer(const Layer& layer, uint64_t seed, size_t index, std::vector<double>& mix) {
    const size_t first = SampleAt(layer.start);
    const size_t last = std::min(mix.size(), SampleAt(layer.start + layer.length + layer.release));
    Noise noise(seed, index);
    double held = noise.Next();
    double phase = 0;
    for (size_t n = first; n < last; ++n) {
        const double t = static_cast<double>(n) / kSampleRate - layer.start;
        const double level = layer.gain * Envelope(layer, t);
        const double step = Frequency(layer, t) / kSampleRate;
        double value;
        if (layer.wave == Wave::Noise) {
            // Without a frequency every sample is new; with one, values are held for a period.
            if (step == 0) held = noise.Next();
            value = held;
        } else {
            value = Tone(layer.wave, phase, step);
        }
        mix[n] += level * value;
        phase += step;
        if (phase >= 1) {
            phase -= std::floor(phase);
            if (layer.wave == Wave::Noise) held = noise.Next();
        }
    }
}

void Put16(std::vector<uint8_t>& out, uint16_t value) {
    out.push_back(static_cast<uint8_t>(value & 0xff));
    out.push_back(static_cast<uint8_t>(value >> 8));
}

void Put32(std::vector<uint8_t>& out, uint32_t value) {
    Put16(out, static_cast<uint16_t>(value & 0xffff));
    Put16(out, static_cast<uint16_t>(value >> 16));
}

void PutTag(std::vector<uint8_t>& out, const char (&tag)[5]) {
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<uint8_t>(tag[i]));
}

int16_t ToPcm(float sample) {
    if (std::isnan(sample)) return 0;
    return static_cast<int16_t>(std::lround(std::clamp(sample, -1.0f, 1.0f) * 32767.0f));
}

}  // namespace

std::vector<float> Render(const Recipe& recipe) {
    std::vector<double> mix(static_cast<size_t>(std::llround(recipe.duration * kSampleRate)), 0.0);
    for (size_t i = 0; i < recipe.layers.size(); ++i)
        AddLayer(recipe.layers[i], recipe.seed, i, mix);

    double peak = 0;
    for (double sample : mix)
        peak = std::max(peak, std::abs(sample));
    const double scale = peak > 0 ? recipe.volume / peak : 0;
    std::vector<float> samples(mix.size());
    std::transform(mix.begin(), mix.end(), samples.begin(),
                   [scale](double sample) { return static_cast<float>(sample * scale); });
    return samples;
}

Synthesis Synthesize(const nlohmann::json& recipe) {
    Synthesis result;
    try {
        ParsedRecipe parsed = ParseRecipe(recipe);
        if (!parsed.recipe) {
            result.error = parsed.error;
            return result;
        }
        result.samples = Render(*parsed.recipe);
    } catch (const std::exception& e) {
        result.samples.clear();
        result.error = std::string("recipe: ") + e.what();
    }
    return result;
}

std::vector<uint8_t> EncodeWav(const std::vector<float>& samples) {
    constexpr uint16_t kChannels = 1;
    constexpr uint16_t kBits = 16;
    constexpr uint16_t kBlockAlign = kChannels * kBits / 8;
    const auto dataBytes = static_cast<uint32_t>(samples.size() * kBlockAlign);

    std::vector<uint8_t> out;
    out.reserve(44 + dataBytes);
    PutTag(out, "RIFF");
    Put32(out, 36 + dataBytes);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    Put32(out, 16);
    Put16(out, 1);  // PCM
    Put16(out, kChannels);
    Put32(out, kSampleRate);
    Put32(out, kSampleRate * kBlockAlign);
    Put16(out, kBlockAlign);
    Put16(out, kBits);
    PutTag(out, "data");
    Put32(out, dataBytes);
    for (float sample : samples)
        Put16(out, static_cast<uint16_t>(ToPcm(sample)));
    return out;
}

}  // namespace AssetGen
