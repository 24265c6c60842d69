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

// A fade's fraction u (0..1) as a level: straight, or a quarter sine.
double Shape(const Layer& layer, double u) {
    return layer.fade == Fade::Power ? std::sin(std::numbers::pi / 2 * u) : u;
}

// Level while the note is held, t seconds after the layer starts.
double HeldLevel(const Layer& layer, double t) {
    if (t < layer.attack) return Shape(layer, t / layer.attack);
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
    return HeldLevel(layer, layer.length) * Shape(layer, 1 - sinceOff / layer.release);
}

// The points' value at t (s from the start of the layer). With `ratio`, values move in equal ratios
// between points (right for frequencies), else in equal steps.
double ValueAt(const std::vector<Point>& points, double t, bool ratio) {
    if (t <= points.front().time) return points.front().value;
    for (size_t i = 1; i < points.size(); ++i) {
        const Point& b = points[i];
        if (t >= b.time) continue;
        const Point& a = points[i - 1];
        const double u = (t - a.time) / (b.time - a.time);
        return ratio ? a.value * std::pow(b.value / a.value, u) : a.value + (b.value - a.value) * u;
    }
    return points.back().value;
}

double Frequency(const Layer& layer, double t) {
    const double u = std::clamp(t / layer.length, 0.0, 1.0);
    double freq = layer.glide == Glide::Exponential ? layer.freq * std::pow(layer.freqEnd / layer.freq, u)
                                                    : layer.freq + (layer.freqEnd - layer.freq) * u;
    double semitones = layer.pitch.empty() ? 0 : ValueAt(layer.pitch, t, false);
    if (layer.vibratoDepth > 0) semitones += layer.vibratoDepth * std::sin(kTwoPi * layer.vibratoRate * t);
    if (semitones != 0) freq *= std::exp2(semitones / 12);
    return std::min(freq, kMaxFreq);
}

// 1 at the start of the layer, dipping to 1 - depth half a period later.
double Tremolo(const Layer& layer, double t) {
    if (layer.tremoloDepth == 0) return 1;
    return 1 - layer.tremoloDepth * 0.5 * (1 - std::cos(kTwoPi * layer.tremoloRate * t));
}

// Pink by Paul Kellet's sum of one-pole filters, brown by a leaky sum; both scaled to peak near 1 like
// white noise, so layer gains mean the same for every colour.
class ColouredNoise {
public:
    double Pink(double white) {
        b_[0] = 0.99886 * b_[0] + white * 0.0555179;
        b_[1] = 0.99332 * b_[1] + white * 0.0750759;
        b_[2] = 0.96900 * b_[2] + white * 0.1538520;
        b_[3] = 0.86650 * b_[3] + white * 0.3104856;
        b_[4] = 0.55000 * b_[4] + white * 0.5329522;
        b_[5] = -0.7616 * b_[5] - white * 0.0168980;
        const double pink = b_[0] + b_[1] + b_[2] + b_[3] + b_[4] + b_[5] + b_[6] + white * 0.5362;
        b_[6] = white * 0.115926;
        return pink * 0.2;
    }
    double Brown(double white) {
        brown_ = (brown_ + 0.02 * white) / 1.02;
        return brown_ * 4;
    }

private:
    double b_[7] = {};
    double brown_ = 0;
};

// A biquad (after Robert Bristow-Johnson's cookbook) in transposed direct form II, so a moving cutoff
// can change its coefficients every sample without a jump.
class Biquad {
public:
    void Tune(FilterType type, double freq, double q) {
        const double w = kTwoPi * std::clamp(freq, 1.0, 0.45 * kSampleRate) / kSampleRate;
        const double cosw = std::cos(w);
        const double alpha = std::sin(w) / (2 * q);
        double b0, b1, b2;
        switch (type) {
            case FilterType::LowPass:
                b0 = b2 = (1 - cosw) / 2;
                b1 = 1 - cosw;
                break;
            case FilterType::HighPass:
                b0 = b2 = (1 + cosw) / 2;
                b1 = -(1 + cosw);
                break;
            case FilterType::BandPass:
            default:  // peak gain 1 at the centre
                b0 = alpha;
                b1 = 0;
                b2 = -alpha;
                break;
        }
        const double a0 = 1 + alpha;
        b0_ = b0 / a0;
        b1_ = b1 / a0;
        b2_ = b2 / a0;
        a1_ = -2 * cosw / a0;
        a2_ = (1 - alpha) / a0;
    }
    double Step(double x) {
        const double y = b0_ * x + z1_;
        z1_ = b1_ * x - a1_ * y + z2_;
        z2_ = b2_ * x - a2_ * y;
        return y;
    }

private:
    double b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
    double z1_ = 0, z2_ = 0;
};

// One filter of a layer: its stages share the cutoff, which is retuned each sample only when it moves.
class FilterChain {
public:
    explicit FilterChain(const Filter& filter)
        : filter_(filter), stages_(static_cast<size_t>(filter.stages)) {
        moving_ = filter.freq.size() > 1;
        if (!moving_) {
            for (Biquad& stage : stages_)
                stage.Tune(filter.type, filter.freq.front().value, filter.q);
        }
    }
    double Step(double x, double t) {
        if (moving_) {
            const double freq = ValueAt(filter_.freq, t, true);
            for (Biquad& stage : stages_)
                stage.Tune(filter_.type, freq, filter_.q);
        }
        for (Biquad& stage : stages_)
            x = stage.Step(x);
        return x;
    }

private:
    const Filter& filter_;
    std::vector<Biquad> stages_;
    bool moving_ = false;
};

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
        case Wave::Pink:
        case Wave::Brown:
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
    if (first >= last) return;
    Noise noise(seed, index);
    ColouredNoise colour;
    std::vector<FilterChain> formants, filters;
    formants.reserve(layer.formants.size());
    for (const Formant& formant : layer.formants)
        formants.emplace_back(formant.filter);
    filters.reserve(layer.filters.size());
    for (const Filter& filter : layer.filters)
        filters.emplace_back(filter);
    const bool pitched = layer.wave != Wave::Pink && layer.wave != Wave::Brown;
    double held = noise.Next();
    double phase = 0;
    for (size_t n = first; n < last; ++n) {
        const double t = static_cast<double>(n) / kSampleRate - layer.start;
        const double level = layer.gain * Envelope(layer, t) * Tremolo(layer, t);
        const double step = pitched ? Frequency(layer, t) / kSampleRate : 0;
        double value;
        switch (layer.wave) {
            case Wave::Noise:
                // Without a frequency every sample is new; with one, values are held for a period.
                if (step == 0) held = noise.Next();
                value = held;
                break;
            case Wave::Pink:
                value = colour.Pink(noise.Next());
                break;
            case Wave::Brown:
                value = colour.Brown(noise.Next());
                break;
            default:
                value = Tone(layer.wave, phase, step);
                break;
        }
        if (!formants.empty()) {
            double sum = 0;
            for (size_t i = 0; i < formants.size(); ++i)
                sum += layer.formants[i].gain * formants[i].Step(value, t);
            value = sum;
        }
        for (FilterChain& filter : filters)
            value = filter.Step(value, t);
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
    const size_t size = static_cast<size_t>(std::llround(recipe.duration * kSampleRate));
    // A loop renders its layers to their very end; what sounds past the duration is then added to the
    // start, so the last sample runs on into the first one without a jump.
    size_t rendered = size;
    if (recipe.loop) {
        for (const Layer& layer : recipe.layers)
            rendered = std::max(rendered, SampleAt(layer.start + layer.length + layer.release));
    }
    std::vector<double> mix(rendered, 0.0);
    for (size_t i = 0; i < recipe.layers.size(); ++i)
        AddLayer(recipe.layers[i], recipe.seed, i, mix);
    if (size > 0) {
        for (size_t n = size; n < mix.size(); ++n)
            mix[n % size] += mix[n];
    }
    mix.resize(size);
    if (recipe.loop && size > 0) {
        // A loop that sounds across its seam would click when it first starts; turned round to begin at
        // the quietest of its first 50 ms, it starts near zero and still runs on from its last sample.
        const size_t window = std::min(size, static_cast<size_t>(kSampleRate / 20));
        size_t quietest = 0;
        for (size_t n = 1; n < window; ++n) {
            if (std::abs(mix[n]) < std::abs(mix[quietest])) quietest = n;
        }
        std::rotate(mix.begin(), mix.begin() + static_cast<std::ptrdiff_t>(quietest), mix.end());
    }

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
