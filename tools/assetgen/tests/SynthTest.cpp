#include "Synth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

namespace {

using AssetGen::kSampleRate;
using nlohmann::json;

std::vector<float> Samples(const json& recipe) {
    const AssetGen::Synthesis synthesis = AssetGen::Synthesize(recipe);
    EXPECT_TRUE(synthesis.ok()) << synthesis.error;
    return synthesis.samples;
}

json OneLayer(json layer, double duration = 1.0) {
    return {{"duration", duration}, {"layers", json::array({std::move(layer)})}};
}

float Peak(const std::vector<float>& samples, size_t from = 0, size_t to = SIZE_MAX) {
    float peak = 0;
    for (size_t i = from; i < std::min(to, samples.size()); ++i)
        peak = std::max(peak, std::abs(samples[i]));
    return peak;
}

size_t SignChanges(const std::vector<float>& samples, size_t from, size_t to) {
    size_t changes = 0;
    for (size_t i = std::max<size_t>(from, 1); i < to; ++i) {
        if ((samples[i - 1] < 0) != (samples[i] < 0)) ++changes;
    }
    return changes;
}

uint32_t ReadLe(const std::vector<uint8_t>& bytes, size_t at, int size) {
    uint32_t value = 0;
    for (int i = size - 1; i >= 0; --i)
        value = value << 8 | bytes.at(at + i);
    return value;
}

TEST(Wav, HeaderDescribesMono16BitPcmAt44100) {
    const std::vector<uint8_t> wav =
        AssetGen::EncodeWav(Samples(OneLayer({{"wave", "sine"}, {"freq", 440}}, 0.5)));
    const uint32_t dataBytes = 2 * 22050;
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
    const Case cases[] = {{0.0f, 0},     {1.0f, 32767},   {-1.0f, -32767}, {0.5f, 16384}, {-0.25f, -8192},
                          {2.5f, 32767}, {-7.0f, -32767}, {1e-6f, 0},      {NAN, 0},      {0.00005f, 2}};
    std::vector<float> samples;
    for (const Case& c : cases)
        samples.push_back(c.sample);
    const std::vector<uint8_t> wav = AssetGen::EncodeWav(samples);
    ASSERT_EQ(wav.size(), 44 + 2 * samples.size());
    for (size_t i = 0; i < std::size(cases); ++i) {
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

void PrintTo(const Window& window, std::ostream* out) {
    *out << window.name;
}

class Envelope : public ::testing::TestWithParam<Window> {};

TEST_P(Envelope, SilentOutsideTheLayer) {
    const Window& w = GetParam();
    const auto samples = Samples(OneLayer(w.layer));
    const auto from = static_cast<size_t>(w.audibleFrom * kSampleRate);
    const auto until = static_cast<size_t>(w.audibleUntil * kSampleRate);
    EXPECT_EQ(Peak(samples, 0, from), 0.0f) << "sound before start";
    EXPECT_GT(Peak(samples, from, until), 0.5f) << "nothing while the layer plays";
    EXPECT_EQ(Peak(samples, until + 1), 0.0f) << "sound after the release";
}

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
    const auto samples = Samples(OneLayer(
        {{"wave", "sine"}, {"freq", 105}, {"attack", 0.2}, {"length", 0.05}, {"release", 0.1}}, 0.3));
    float largestStep = 0;
    for (size_t i = 1; i < samples.size(); ++i)
        largestStep = std::max(largestStep, std::abs(samples[i] - samples[i - 1]));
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

        const std::vector<uint8_t> wav = AssetGen::EncodeWav(samples);
        int pcmPeak = 0;
        for (size_t at = 44; at < wav.size(); at += 2) {
            pcmPeak = std::max(pcmPeak, std::abs(static_cast<int16_t>(ReadLe(wav, at, 2))));
        }
        EXPECT_EQ(pcmPeak, std::lround(c.expectedPeak * 32767)) << recipe.dump();
    }
}

TEST(Noise, SeedMakesNoiseRepeatable) {
    const auto noise = [](json seed) {
        json recipe = OneLayer({{"wave", "noise"}, {"release", 0.1}}, 0.25);
        if (!seed.is_null()) recipe["seed"] = seed;
        return Samples(recipe);
    };
    EXPECT_EQ(noise(42), noise(42));
    EXPECT_EQ(noise(nullptr), noise(nullptr)) << "an unseeded recipe must still build the same every time";
    EXPECT_NE(noise(42), noise(43));
    EXPECT_NE(noise(0), noise(uint64_t{1} << 32)) << "the high half of the seed is ignored";
}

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
