/*
 * Checks the AssetGen synthesizer and WAV encoder by measuring their output instead of comparing
 * it with stored audio. A test builds a JSON recipe, often through OneLayer, lets Samples render
 * it, and measures the floats: peaks show envelopes and mixing, sign changes show pitch, and
 * Goertzel amplitudes show what a filter lets through. The WAV tests also encode the samples and
 * read the bytes back with ReadLe. Because the rendered sound is scaled so that its peak meets the
 * recipe's volume, many expectations are ratios or levels relative to full scale. The tests share
 * no mutable state, so their order does not matter.
 */
#include "Synth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <ostream>
#include <string>
#include <vector>

namespace {

using AssetGen::kSampleRate;
using nlohmann::json;

// Uses EXPECT because a fatal ASSERT cannot stand in a function that returns a value. A rejected
// recipe is reported with the synthesizer's message and the test carries on with whatever samples
// came back, so a test that depends on the length has to assert it itself.
std::vector<float> Samples(const json& recipe) {
    const AssetGen::Synthesis synthesis = AssetGen::Synthesize(recipe);
    EXPECT_TRUE(synthesis.ok()) << synthesis.error;
    return synthesis.samples;
}

// The explicit json::array keeps "layers" an array even with one element; bare braces around a
// single json value can be taken as a copy of that value, depending on the compiler.
json OneLayer(json layer, double duration = 1.0) {
    return {{"duration", duration}, {"layers", json::array({std::move(layer)})}};
}

// Largest magnitude in samples[from, to). The end is clamped to the size, so the default means "to
// the end", and an empty range gives 0.
float Peak(const std::vector<float>& samples, size_t from = 0, size_t to = SIZE_MAX) {
    float peak = 0;
    for (size_t i = from; i < std::min(to, samples.size()); ++i)
        peak = std::max(peak, std::abs(samples[i]));
    return peak;
}

// Counts the neighbouring pairs whose later sample lies in [from, to). The pair straddling from
// belongs to this range, so adjacent ranges count a crossing once between them. Zero counts as
// positive, and to must not exceed the size because it is not clamped here. A tone of f Hz crosses
// zero 2f times a second, so half a second holds about f crossings.
size_t SignChanges(const std::vector<float>& samples, size_t from, size_t to) {
    size_t changes = 0;
    for (size_t i = std::max<size_t>(from, 1); i < to; ++i) {
        if ((samples[i - 1] < 0) != (samples[i] < 0)) ++changes;
    }
    return changes;
}

// Starts at the highest byte and shifts down to the lowest: the bytes 44 AC in hex become AC44,
// which is 44100. The size may be at most 4, and at() throws if the buffer is too short.
uint32_t ReadLe(const std::vector<uint8_t>& bytes, size_t at, int size) {
    uint32_t value = 0;
    for (int i = size - 1; i >= 0; --i)
        value = value << 8 | bytes.at(at + i);
    return value;
}

TEST(Wav, HeaderDescribesMono16BitPcmAt44100) {
    const std::vector<uint8_t> wav =
        AssetGen::EncodeWav(Samples(OneLayer({{"wave", "sine"}, {"freq", 440}}, 0.5)));
    // Half a second is 22050 samples of two bytes each.
    const uint32_t dataBytes = 2 * 22050;
    // Fatal, because the iterator arithmetic on the header below would run past a shorter buffer.
    ASSERT_EQ(wav.size(), 44 + dataBytes);

    struct Tag {
        size_t offset;
        const char* text;
    };
    for (const Tag& tag : {Tag{0, "RIFF"}, Tag{8, "WAVE"}, Tag{12, "fmt "}, Tag{36, "data"}}) {
        EXPECT_EQ(std::string(wav.begin() + tag.offset, wav.begin() + tag.offset + 4), tag.text)
            << tag.offset;
    }
    struct Field {
        const char* name;
        size_t offset;
        int size;
        uint32_t expected;
    };
    // The RIFF size leaves out its own tag and size field, 8 bytes, so 44 header bytes count as
    // 36. The byte rate is 44100 samples times the 2 bytes of one mono frame.
    const Field fields[] = {
        {"RIFF size", 4, 4, 36 + dataBytes}, {"fmt size", 16, 4, 16},
        {"format (PCM)", 20, 2, 1},          {"channels", 22, 2, 1},
        {"sample rate", 24, 4, 44100},       {"byte rate", 28, 4, 88200},
        {"block align", 32, 2, 2},           {"bits", 34, 2, 16},
        {"data size", 40, 4, dataBytes},
    };
    for (const Field& field : fields) {
        EXPECT_EQ(ReadLe(wav, field.offset, field.size), field.expected) << field.name;
    }
}

TEST(Wav, SampleCountFollowsDuration) {
    struct Case {
        double duration;
        size_t samples;
    };
    // The last case is not a whole number of samples: 0.123 * 44100 is 5424.3, which gives 5424.
    for (const Case& c : {Case{1.0, 44100}, Case{0.5, 22050}, Case{0.01, 441}, Case{0.123, 5424}}) {
        const auto samples = Samples(OneLayer({{"wave", "square"}, {"freq", 300}}, c.duration));
        EXPECT_EQ(samples.size(), c.samples) << c.duration;
        EXPECT_EQ(AssetGen::EncodeWav(samples).size(), 44 + 2 * c.samples) << c.duration;
    }
}

TEST(Wav, SamplesAreLittleEndianRoundedAndClipped) {
    struct Case {
        float sample;
        int16_t pcm;
    };
    // The scale is 32767 on both sides, so -1 maps to -32767 and -32768 does not occur. Rounding
    // shows in 0.5 (16383.5 to 16384), -0.25 (-8191.75 to -8192) and 0.00005 (1.64 to 2, where
    // truncation would give 1). Values beyond full scale clip, and NaN becomes silence.
    const Case cases[] = {{0.0f, 0},     {1.0f, 32767},   {-1.0f, -32767}, {0.5f, 16384}, {-0.25f, -8192},
                          {2.5f, 32767}, {-7.0f, -32767}, {1e-6f, 0},      {NAN, 0},      {0.00005f, 2}};
    std::vector<float> samples;
    for (const Case& c : cases)
        samples.push_back(c.sample);
    const std::vector<uint8_t> wav = AssetGen::EncodeWav(samples);
    ASSERT_EQ(wav.size(), 44 + 2 * samples.size());
    for (size_t i = 0; i < std::size(cases); ++i) {
        // The cast to int16_t brings back the sign, since ReadLe returns the two bytes as an
        // unsigned number.
        EXPECT_EQ(static_cast<int16_t>(ReadLe(wav, 44 + 2 * i, 2)), cases[i].pcm) << cases[i].sample;
    }
}

// Zero crossings over each half second count the pitch, including which way a glide goes and its shape.
TEST(Pitch, ZeroCrossingsMatchFrequencyAndGlide) {
    struct Case {
        const char* name;
        json layer;
        double firstHalf;  // crossings expected in [0, 0.5) s
        double secondHalf;
    };
    const double ln3 = std::log(3.0);
    // A linear glide from 200 to 600 Hz averages 300 Hz in its first half and 500 Hz in its
    // second. The exponential one follows 200 * 3^t, and twice its integral gives about 266 and
    // 462 crossings, far enough from 300 and 500 to tell the shapes apart. The downward glide
    // leaves out "glide", so it also pins linear as the default.
    const Case cases[] = {
        {"sine 440", {{"wave", "sine"}, {"freq", 440}}, 440, 440},
        {"sine 1000", {{"wave", "sine"}, {"freq", 1000}}, 1000, 1000},
        {"square 250", {{"wave", "square"}, {"freq", 250}}, 250, 250},
        {"triangle 330", {{"wave", "triangle"}, {"freq", 330}}, 330, 330},
        {"saw 150", {{"wave", "saw"}, {"freq", 150}}, 150, 150},
        {"linear glide up", {{"wave", "sine"}, {"freq", 200}, {"freqEnd", 600}, {"glide", "lin"}}, 300, 500},
        {"linear glide down", {{"wave", "sine"}, {"freq", 600}, {"freqEnd", 200}}, 500, 300},
        {"exponential glide up",
         {{"wave", "sine"}, {"freq", 200}, {"freqEnd", 600}, {"glide", "exp"}},
         400 * (std::sqrt(3.0) - 1) / ln3,
         400 * (3 - std::sqrt(3.0)) / ln3},
    };
    for (const Case& c : cases) {
        const auto samples = Samples(OneLayer(c.layer));
        ASSERT_EQ(samples.size(), 44100u) << c.name;
        EXPECT_NEAR(SignChanges(samples, 0, 22050), c.firstHalf, 3) << c.name;
        EXPECT_NEAR(SignChanges(samples, 22050, 44100), c.secondHalf, 3) << c.name;
    }
}

TEST(Pitch, VibratoBendsAroundTheNote) {
    const auto plain = Samples(OneLayer({{"wave", "sine"}, {"freq", 440}}));
    const auto bent =
        Samples(OneLayer({{"wave", "sine"}, {"freq", 440}, {"vibrato", {{"rate", 5}, {"depth", 2}}}}));
    // Whole vibrato cycles keep the average pitch, but the signal itself drifts away from the plain note.
    EXPECT_NEAR(SignChanges(bent, 0, 44100), 880, 15);
    // The crossing count alone would also pass if vibrato did nothing, so over a quarter of the
    // samples must differ clearly from the plain note.
    size_t differing = 0;
    for (size_t i = 0; i < plain.size(); ++i)
        differing += std::abs(plain[i] - bent[i]) > 0.1f;
    EXPECT_GT(differing, plain.size() / 4);
}

struct Window {
    const char* name;
    json layer;
    double audibleFrom;  // s
    double audibleUntil;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// Window. It makes a failing parameter show up by name.
void PrintTo(const Window& window, std::ostream* out) {
    *out << window.name;
}

class Envelope : public ::testing::TestWithParam<Window> {};

// Silence must be exactly zero, not merely quiet. The one sample of slack after the end allows for
// rounding of the layer's last position. When the layer lasts to the end of the sound, that final
// range is empty and Peak returns 0.
TEST_P(Envelope, SilentOutsideTheLayer) {
    const Window& w = GetParam();
    const auto samples = Samples(OneLayer(w.layer));
    const auto from = static_cast<size_t>(w.audibleFrom * kSampleRate);
    const auto until = static_cast<size_t>(w.audibleUntil * kSampleRate);
    EXPECT_EQ(Peak(samples, 0, from), 0.0f) << "sound before start";
    EXPECT_GT(Peak(samples, from, until), 0.5f) << "nothing while the layer plays";
    EXPECT_EQ(Peak(samples, until + 1), 0.0f) << "sound after the release";
}

// The audible end is start + length + release, as in WithRelease: 0.5 + 0.1 + 0.2 = 0.8 s.
// CutAtDuration asks for 5 s of length but must stop with the recipe at 1 s. The names become part
// of the test names, so they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Layers, Envelope,
    ::testing::Values(
        Window{"Late", {{"wave", "sine"}, {"freq", 300}, {"start", 0.25}, {"length", 0.25}}, 0.25, 0.5},
        Window{"WithRelease",
               {{"wave", "square"}, {"freq", 300}, {"start", 0.5}, {"length", 0.1}, {"release", 0.2}},
               0.5,
               0.8},
        Window{"Noise", {{"wave", "noise"}, {"start", 0.1}, {"length", 0.3}, {"attack", 0.05}}, 0.1, 0.4},
        Window{"CutAtDuration", {{"wave", "saw"}, {"freq", 200}, {"start", 0.9}, {"length", 5}}, 0.9, 1.0}),
    [](const ::testing::TestParamInfo<Window>& info) { return info.param.name; });

// A 400 Hz cycle lasts 2.5 ms, so a 5 ms window holds two of them and its peak reads the envelope
// at that moment. Halfway up the attack the level is 0.5, at 0.2 s it is 1, halfway down the decay
// 0.75, and then 0.5 until the note ends at 0.8 s. Halfway through the release it is 0.25.
TEST(EnvelopeShape, AttackRampsUpAndDecaySettlesOnSustain) {
    const auto samples = Samples(OneLayer({{"wave", "sine"},
                                           {"freq", 400},
                                           {"attack", 0.2},
                                           {"decay", 0.2},
                                           {"sustain", 0.5},
                                           {"length", 0.8},
                                           {"release", 0.2}}));
    const auto at = [](double s) { return static_cast<size_t>(s * kSampleRate); };
    EXPECT_LT(Peak(samples, 0, at(0.02)), 0.12f);
    EXPECT_NEAR(Peak(samples, at(0.0975), at(0.1025)), 0.5f, 0.02f);
    EXPECT_NEAR(Peak(samples, at(0.19), at(0.21)), 1.0f, 0.02f);
    EXPECT_NEAR(Peak(samples, at(0.2975), at(0.3025)), 0.75f, 0.02f);
    EXPECT_NEAR(Peak(samples, at(0.5), at(0.8)), 0.5f, 0.01f);
    EXPECT_NEAR(Peak(samples, at(0.9), at(0.91)), 0.25f, 0.02f);
}

// A note let go during its attack fades from where it was, not from full level (which would click).
// At 105 Hz the note-off falls on a crest, where a jump in level shows most.
TEST(EnvelopeShape, ReleaseDuringAttackHasNoJump) {
    // Note-off at 0.05 s is a quarter of the way up the attack and 5.25 cycles into the tone,
    // hence the crest.
    const auto samples = Samples(OneLayer(
        {{"wave", "sine"}, {"freq", 105}, {"attack", 0.2}, {"length", 0.05}, {"release", 0.1}}, 0.3));
    float largestStep = 0;
    for (size_t i = 1; i < samples.size(); ++i)
        largestStep = std::max(largestStep, std::abs(samples[i] - samples[i - 1]));
    // At full level a 105 Hz sine moves at most 2 * pi * 105 / 44100, about 0.015, per sample. The
    // limit leaves room for the envelope's own slope but not for a jump.
    EXPECT_LT(largestStep, 0.03f);
    EXPECT_EQ(Peak(samples, static_cast<size_t>(0.15 * kSampleRate) + 1), 0.0f);
}

TEST(Mix, NormalisedToTheVolumePeak) {
    struct Case {
        json volume;  // null: absent
        double gainA;
        double gainB;
        float expectedPeak;
    };
    // Gains only set the balance between layers: 0.1 and 0.05 still reach a peak of 1, and 0.02
    // alone is raised to 0.8. Volume 0 must give silence, and an absent volume means 1.
    const Case cases[] = {{nullptr, 1.0, 1.0, 1.0f}, {1.0, 0.1, 0.05, 1.0f}, {0.5, 1.0, 1.0, 0.5f},
                          {0.25, 0.3, 0.9, 0.25f},   {0.8, 0.02, 0.0, 0.8f}, {0.0, 1.0, 1.0, 0.0f}};
    for (const Case& c : cases) {
        json recipe = {{"duration", 0.5},
                       {"layers",
                        {{{"wave", "sine"}, {"freq", 300}, {"gain", c.gainA}},
                         {{"wave", "square"}, {"freq", 450}, {"gain", c.gainB}, {"start", 0.1}}}}};
        if (!c.volume.is_null()) recipe["volume"] = c.volume;
        const auto samples = Samples(recipe);
        EXPECT_NEAR(Peak(samples), c.expectedPeak, 1e-6) << recipe.dump();

        // The same peak has to survive encoding: volume 0.5 becomes 16384 after rounding.
        const std::vector<uint8_t> wav = AssetGen::EncodeWav(samples);
        int pcmPeak = 0;
        for (size_t at = 44; at < wav.size(); at += 2) {
            pcmPeak = std::max(pcmPeak, std::abs(static_cast<int16_t>(ReadLe(wav, at, 2))));
        }
        EXPECT_EQ(pcmPeak, std::lround(c.expectedPeak * 32767)) << recipe.dump();
    }
}

TEST(Noise, SeedMakesNoiseRepeatable) {
    // A null seed leaves the key out of the recipe altogether, which tests the default seed.
    const auto noise = [](json seed) {
        json recipe = OneLayer({{"wave", "noise"}, {"release", 0.1}}, 0.25);
        if (!seed.is_null()) recipe["seed"] = seed;
        return Samples(recipe);
    };
    EXPECT_EQ(noise(42), noise(42));
    EXPECT_EQ(noise(nullptr), noise(nullptr)) << "an unseeded recipe must still build the same every time";
    EXPECT_NE(noise(42), noise(43));
    // Both seeds have the same low 32 bits, so they can differ only if all 64 bits are used.
    EXPECT_NE(noise(0), noise(uint64_t{1} << 32)) << "the high half of the seed is ignored";
}

// The two layers play back to back, 4410 samples each, so equal halves would mean that both drew
// the same random sequence.
TEST(Noise, LayersOfOneRecipeDiffer) {
    const auto samples = Samples(
        {{"duration", 0.2},
         {"layers",
          {{{"wave", "noise"}, {"length", 0.1}}, {{"wave", "noise"}, {"start", 0.1}, {"length", 0.1}}}}});
    ASSERT_EQ(samples.size(), 8820u);
    EXPECT_FALSE(std::equal(samples.begin(), samples.begin() + 4410, samples.begin() + 4410));
}

TEST(Noise, FreqSetsHowOftenValuesChange) {
    struct Case {
        json freq;
        double changes;
    };
    // Without "freq" a new value comes with every sample, and 44100 samples have 44099
    // neighbouring pairs. At 441 Hz a value is held for 100 samples.
    for (const Case& c : {Case{nullptr, 44099}, Case{441, 441}, Case{100, 100}}) {
        json layer = {{"wave", "noise"}};
        if (!c.freq.is_null()) layer["freq"] = c.freq;
        const auto samples = Samples(OneLayer(layer));
        size_t changes = 0;
        for (size_t i = 1; i < samples.size(); ++i)
            changes += samples[i] != samples[i - 1];
        EXPECT_NEAR(changes, c.changes, 2) << layer.dump();
    }
}

}  // namespace

namespace {

// Amplitude of one frequency in samples[from, to), by the Goertzel recurrence.
double AmplitudeAt(const std::vector<float>& samples, double freq, size_t from, size_t to) {
    // A sine of amplitude A over N samples gives a magnitude of A * N / 2, hence the factor 2 / N
    // at the end. This holds when the range spans whole periods; otherwise other frequencies leak
    // into the result.
    const double w = 2 * std::numbers::pi * freq / kSampleRate;
    const double coeff = 2 * std::cos(w);
    double s1 = 0, s2 = 0;
    for (size_t i = from; i < to; ++i) {
        const double s0 = samples[i] + coeff * s1 - s2;
        s2 = s1;
        s1 = s0;
    }
    const double power = s1 * s1 + s2 * s2 - coeff * s1 * s2;
    // Rounding can push a power near zero slightly below it, and the square root would then be
    // NaN.
    return 2 * std::sqrt(std::max(power, 0.0)) / static_cast<double>(to - from);
}

// The step from the last sample back to the first is not included, so that loop tests can compare
// the seam with the steps inside.
float LargestStep(const std::vector<float>& samples) {
    float largest = 0;
    for (size_t i = 1; i < samples.size(); ++i)
        largest = std::max(largest, std::abs(samples[i] - samples[i - 1]));
    return largest;
}

// A 200 Hz square has odd harmonics at 1/n: 1000 Hz (5th) and 5000 Hz (25th) among them.
TEST(Filter, KeepsOnlyItsBand) {
    struct Case {
        const char* name;
        json filter;
        double low, mid,
            high;  // expected share of each harmonic against the unfiltered square, at most/least
    };
    const auto square = [](json filter) {
        json layer = {{"wave", "square"}, {"freq", 200}};
        if (!filter.is_null()) layer["filter"] = filter;
        const auto samples = Samples(OneLayer(layer));
        // These 35280 samples are 0.8 s, or 160 periods of the 200 Hz fundamental, so its
        // harmonics also complete whole periods.
        const size_t from = 8820, to = 44100;  // past the filter's settling, whole periods
        return std::array<double, 3>{AmplitudeAt(samples, 200, from, to),
                                     AmplitudeAt(samples, 1000, from, to),
                                     AmplitudeAt(samples, 5000, from, to)};
    };
    const auto plain = square(nullptr);
    // Each rendering is scaled to its own peak, so amplitudes from different filters cannot be
    // compared directly. Ratios within one rendering cancel that scale; here they confirm 1/5 and
    // 1/25 for the unfiltered square.
    EXPECT_NEAR(plain[1] / plain[0], 0.2, 0.01);
    EXPECT_NEAR(plain[2] / plain[0], 0.04, 0.005);

    const auto low = square({{"type", "lowpass"}, {"freq", 600}, {"stages", 2}});
    EXPECT_LT(low[2] / low[0], plain[2] / plain[0] / 100) << "5 kHz left by a 600 Hz low-pass";
    EXPECT_LT(low[1] / low[0], plain[1] / plain[0] / 2);

    const auto high = square({{"type", "highpass"}, {"freq", 3000}, {"stages", 2}});
    EXPECT_LT(high[0] / high[2], plain[0] / plain[2] / 100) << "200 Hz left by a 3 kHz high-pass";

    // The extra pair of braces passes an array with one filter in it, where the cases above pass a
    // bare object.
    const auto band = square(json{{{"type", "bandpass"}, {"freq", 1000}, {"q", 6}}});
    EXPECT_GT(band[1], 3 * band[0]) << "a 1 kHz band-pass keeps 1 kHz over 200 Hz";
    EXPECT_GT(band[1], 30 * band[2]);
}

// Formants pass their bands side by side, each at its weight.
TEST(Filter, FormantsAddTheirBands) {
    const auto samples = Samples(
        OneLayer({{"wave", "square"},
                  {"freq", 200},
                  {"formants", {{{"freq", 1000}, {"q", 8}}, {{"freq", 5000}, {"q", 8}, {"gain", 0.5}}}}}));
    const size_t from = 8820, to = 44100;
    const double low = AmplitudeAt(samples, 200, from, to), first = AmplitudeAt(samples, 1000, from, to),
                 second = AmplitudeAt(samples, 5000, from, to),
                 between = AmplitudeAt(samples, 3000, from, to);
    // The square already has the 25th harmonic at a fifth of the 5th, and the gain halves it
    // again, so 0.1 is expected.
    EXPECT_NEAR(second / first, 0.04 / 0.2 * 0.5, 0.01) << "each band at its weight";
    EXPECT_LT(low, first / 4);
    // 3000 Hz is the 15th harmonic, stronger than 5000 Hz in the plain square, so its absence is
    // the formants' doing.
    EXPECT_LT(between, second / 2) << "3 kHz lies between the bands";
}

// A narrow band-pass moving up over white noise moves its zero crossings up with it.
TEST(Filter, SweepMovesTheBand) {
    const auto samples = Samples(OneLayer(
        {{"wave", "noise"},
         {"filter", {{"type", "bandpass"}, {"freq", {{0, 400}, {1, 4000}}}, {"q", 12}, {"stages", 2}}}}));
    // Near the middle of each quarter the centre is 400 * 10^(1/8) and 400 * 10^(7/8) Hz.
    EXPECT_NEAR(SignChanges(samples, 0, 11025) / 0.25 / 2, 530, 110);
    // Crossings divided by 0.25 s and by 2 give a frequency in Hz. Noise in a narrow band only
    // hovers around the centre, hence the wide tolerances.
    EXPECT_NEAR(SignChanges(samples, 33075, 44100) / 0.25 / 2, 3000, 450);
}

TEST(Pitch, PointsBendInSemitones) {
    // A held octave up, a jump back down, then a slide of a fifth up over the last quarter.
    const auto samples = Samples(OneLayer(
        {{"wave", "sine"}, {"freq", 400}, {"pitch", {{0, 12}, {0.5, 12}, {0.5, 0}, {0.75, 0}, {1, 7}}}}));
    EXPECT_NEAR(SignChanges(samples, 0, 22050), 800, 3);
    EXPECT_NEAR(SignChanges(samples, 22050, 33075), 200, 3);
    // The fifth multiplies the frequency by r = 2^(7/12), about 1.498. An even slide in semitones
    // averages 400 * (r - 1) / ln r, about 493 Hz, and a quarter second of that has half as many
    // crossings, about 246.
    const double slide = 400 * (std::exp2(7.0 / 12) - 1) / std::log(std::exp2(7.0 / 12)) / 2;
    EXPECT_NEAR(SignChanges(samples, 33075, 44100), slide, 3);
}

// White noise changes most from sample to sample, pink less, brown least.
TEST(Noise, ColoursDarkenInOrder) {
    const auto roughness = [](const char* wave) {
        const auto samples = Samples(OneLayer({{"wave", wave}}));
        double steps = 0, level = 0;
        for (size_t i = 1; i < samples.size(); ++i) {
            steps += std::abs(samples[i] - samples[i - 1]);
            level += std::abs(samples[i]);
        }
        // Dividing by the level cancels the peak scaling, which differs between the noises.
        return steps / level;
    };
    const double white = roughness("noise"), pink = roughness("pink"), brown = roughness("brown");
    EXPECT_GT(white, 1.5 * pink);
    EXPECT_GT(pink, 2 * brown);
}

TEST(EnvelopeShape, TremoloDipsHalfAPeriodIn) {
    const auto samples =
        Samples(OneLayer({{"wave", "sine"}, {"freq", 1000}, {"tremolo", {{"rate", 2}, {"depth", 0.8}}}}));
    const auto at = [](double s) { return static_cast<size_t>(s * kSampleRate); };
    // At rate 2 a period lasts 0.5 s: the level is back at full there, and at 0.25 s it is down to
    // 1 - 0.8 = 0.2.
    EXPECT_NEAR(Peak(samples, at(0.495), at(0.505)), 1.0f, 0.01f);
    EXPECT_NEAR(Peak(samples, at(0.245), at(0.255)), 0.2f, 0.01f);
}

// 441.3 Hz leaves the sine part-way through a cycle at the end: cut there, the loop would click.
TEST(Loop, TailWrapsToTheStartWithoutAJump) {
    const auto tone = [](bool loop) {
        json recipe = OneLayer({{"wave", "sine"}, {"freq", 441.3}, {"release", 0.05}});
        recipe["loop"] = loop;
        return Samples(recipe);
    };
    const auto cut = tone(false);
    const auto looped = tone(true);
    ASSERT_EQ(looped.size(), 44100u);
    const float inside = LargestStep(looped);
    // A full-level sine at 441.3 Hz moves about 0.063 per sample, so a larger step would be a
    // click.
    EXPECT_LT(inside, 0.07f);
    // The unlooped tone ends about 0.3 of a cycle in, near 0.95, while it starts at 0.
    EXPECT_GT(std::abs(cut.back() - cut.front()), 10 * inside) << "the control should click";
    EXPECT_LE(std::abs(looped.back() - looped.front()), inside) << "the seam jumps";

    // A note across the end sounds on at the start; between its tail and its start all is silent.
    const auto late =
        Samples({{"duration", 1.0},
                 {"loop", true},
                 {"layers", {{{"wave", "sine"}, {"freq", 500}, {"start", 0.8}, {"length", 0.4}}}}});
    // The note runs from 0.8 to 1.2 s, so its last 0.2 s, 8820 samples, land at the start.
    EXPECT_GT(Peak(late, 0, 8820), 0.9f);
    EXPECT_EQ(Peak(late, 8821, 35280), 0.0f);
}

// Noise that fades out over the loop's last 0.4 s into its wrapped tail: a straight cross-fade of two
// unrelated noises dips by 3 dB in the middle, a quarter-sine one keeps the level.
TEST(Loop, PowerFadeKeepsNoiseLevelAcrossTheSeam) {
    const auto dip = [](const char* fade) {
        json recipe = OneLayer({{"wave", "noise"}, {"attack", 0.4}, {"release", 0.4}, {"fade", fade}}, 2.0);
        recipe["loop"] = true;
        const auto samples = Samples(recipe);
        const auto rms = [&](double from, double to) {
            double sum = 0;
            for (size_t i = static_cast<size_t>(from * kSampleRate);
                 i < static_cast<size_t>(to * kSampleRate); ++i)
                sum += samples[i] * samples[i];
            return std::sqrt(sum / ((to - from) * kSampleRate));
        };
        // The first window surrounds the middle of the 0.4 s overlap, and the second lies where
        // the noise plays at full level.
        return 20 * std::log10(rms(0.15, 0.25) / rms(0.8, 1.6));
    };
    // Unrelated noises add in power. Halfway, linear weights of 0.5 give 0.25 + 0.25 = 0.5, or -3
    // dB, while quarter-sine weights of 0.707 give 0.5 + 0.5 = 1, or 0 dB.
    EXPECT_NEAR(dip("linear"), -3.0, 0.6);
    EXPECT_NEAR(dip("power"), 0.0, 0.6);
}

// Brown noise held across the seam is far from zero there; the loop is turned round to start quietly.
TEST(Loop, StartsAtItsQuietestSampleNearTheStart) {
    json recipe = OneLayer({{"wave", "brown"},
                            {"attack", 0.3},
                            {"release", 0.3},
                            {"fade", "power"},
                            {"filter", {{"type", "highpass"}, {"freq", 100}}}});
    recipe["loop"] = true;
    const auto looped = Samples(recipe);
    // Without a seed the noise is the same on every run, so the two renderings differ only by the
    // looping.
    recipe["loop"] = false;
    const auto cut = Samples(recipe);
    EXPECT_LT(std::abs(looped.front()), 0.01f);
    EXPECT_LE(std::abs(looped.back() - looped.front()), LargestStep(looped));
    // Rotated, not reshaped: the middle of the loop is the unlooped sound, a little way along.
    const auto at = std::search(looped.begin(), looped.end(), cut.begin() + 22050, cut.begin() + 22150);
    // The stretch begins at 0.5 s, clear of the 0.3 s attack and the 0.3 s wrapped tail. The
    // search compares floats exactly, so looping must not change the scale either.
    ASSERT_NE(at, looped.end());
    // Starting the loop later moves the stretch forward by the same amount, which may be at most
    // 2205 samples, or 50 ms.
    EXPECT_LE(22050 - (at - looped.begin()), 2205);
}

}  // namespace
