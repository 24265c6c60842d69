/*
 * Pins down which recipes the parser takes, how it names the field at fault, and what it fills in
 * or works out for the ones it takes. Bad recipes go through Synthesize, which also shows that a
 * parse error reaches the caller without samples; good ones go to ParseRecipe alone, so nothing is
 * rendered for them. Two tables cover accepted spellings and limits, and the last two tests
 * compare parsed layers with values worked out by hand.
 */
#include "Recipe.h"
#include "Synth.h"

#include <gtest/gtest.h>

#include <iterator>
#include <string>

namespace {

using nlohmann::json;

struct Bad {
    // Must be well-formed JSON: the test parses it outside Synthesize, so a syntax error would
    // throw out of the test instead of giving a field error.
    const char* recipe;
    const char* field;  // the error must start with "field:"
};

TEST(Recipe, BadFieldIsNamedAndGivesNoSamples) {
    // Each row expects one field to be blamed, as a path with indexes from 0. Unknown keys are
    // errors too, so a typing slip such as "frq" is reported under its own name. Some rows depend
    // on two values: a layer with start 1 in a sound of 1 s would begin at its very end, and at
    // 120 bpm the third of "C4 C4 C4" would do the same, at 2 * 0.5 = 1 s. An exponential glide on
    // noise without a frequency is refused; Frequency divides by freq, which would be 0 there.
    const Bad cases[] = {
        {R"([1, 2])", "recipe"},
        {R"({"layers": [{"wave": "sine", "freq": 440}]})", "duration"},
        {R"({"duration": 0, "layers": [{"wave": "sine", "freq": 440}]})", "duration"},
        {R"({"duration": 61, "layers": [{"wave": "sine", "freq": 440}]})", "duration"},
        {R"({"duration": "1", "layers": [{"wave": "sine", "freq": 440}]})", "duration"},
        {R"({"duration": 1, "volume": 1.5, "layers": [{"wave": "sine", "freq": 440}]})", "volume"},
        {R"({"duration": 1, "volume": -0.1, "layers": [{"wave": "sine", "freq": 440}]})", "volume"},
        {R"({"duration": 1, "seed": -3, "layers": [{"wave": "noise"}]})", "seed"},
        {R"({"duration": 1, "seed": 1.5, "layers": [{"wave": "noise"}]})", "seed"},
        {R"({"duration": 1, "seed": "x", "layers": [{"wave": "noise"}]})", "seed"},
        {R"({"duration": 1, "layer": [{"wave": "sine", "freq": 440}]})", "layer"},
        {R"({"duration": 1})", "layers"},
        {R"({"duration": 1, "layers": []})", "layers"},
        {R"({"duration": 1, "layers": {"wave": "sine"}})", "layers"},
        {R"({"duration": 1, "layers": [3]})", "layers[0]"},
        {R"({"duration": 1, "layers": [{"freq": 440}]})", "layers[0].wave"},
        {R"({"duration": 1, "layers": [{"wave": "sinus", "freq": 440}]})", "layers[0].wave"},
        {R"({"duration": 1, "layers": [{"wave": 1, "freq": 440}]})", "layers[0].wave"},
        {R"({"duration": 1, "layers": [{"wave": "sine"}]})", "layers[0].freq"},
        {R"({"duration": 1, "layers": [{"wave": "sine", "freq": -440}]})", "layers[0].freq"},
        {R"({"duration": 1, "layers": [{"wave": "sine", "freq": 0}]})", "layers[0].freq"},
        {R"({"duration": 1, "layers": [{"wave": "sine", "freq": 30000}]})", "layers[0].freq"},
        {R"({"duration": 1, "layers": [{"wave": "sine", "freq": 440, "freqEnd": 0}]})", "layers[0].freqEnd"},
        {R"({"duration": 1, "layers": [{"wave": "sine", "freq": 440, "glide": "log"}]})", "layers[0].glide"},
        {R"({"duration": 1, "layers": [{"wave": "noise", "glide": "exp"}]})", "layers[0].glide"},
        {R"({"duration": 1, "layers": [{"wave": "sine", "freq": 440, "start": -1}]})", "layers[0].start"},
        {R"({"duration": 1, "layers": [{"wave": "sine", "freq": 440, "start": 1}]})", "layers[0].start"},
        {R"({"duration": 1, "layers": [{"wave": "sine", "freq": 440, "length": 0}]})", "layers[0].length"},
        {R"({"duration": 1, "layers": [{"wave": "sine", "freq": 440, "gain": 2}]})", "layers[0].gain"},
        {R"({"duration": 1, "layers": [{"wave": "sine", "freq": 440, "attack": -0.1}]})", "layers[0].attack"},
        {R"({"duration": 1, "layers": [{"wave": "sine", "freq": 440, "decay": true}]})", "layers[0].decay"},
        {R"({"duration": 1, "layers": [{"wave": "sine", "freq": 440, "sustain": 1.2}]})",
         "layers[0].sustain"},
        {R"({"duration": 1, "layers": [{"wave": "sine", "freq": 440, "release": null}]})",
         "layers[0].release"},
        {R"({"duration": 1, "layers": [{"wave": "sine", "freq": 440, "vibrato": 5}]})", "layers[0].vibrato"},
        {R"({"duration": 1, "layers": [{"wave": "sine", "freq": 440, "vibrato": {"depth": 1}}]})",
         "layers[0].vibrato.rate"},
        {R"({"duration": 1, "layers": [{"wave": "sine", "freq": 440, "vibrato": {"rate": 5, "depth": "1"}}]})",
         "layers[0].vibrato.depth"},
        {R"({"duration": 1, "layers": [{"wave": "sine", "freq": 440, "vibrato": {"rate": 5, "depth": 1, "x": 0}}]})",
         "layers[0].vibrato.x"},
        {R"({"duration": 1, "layers": [{"wave": "sine", "frq": 440}]})", "layers[0].frq"},
        {R"({"duration": 1, "layers": [{"wave": "sine", "freq": 440}, {"wave": "saw", "freq": 440, "gain": 9}]})",
         "layers[1].gain"},
        // filters, pitch points, tremolo, noise colours, loops
        {R"({"duration": 1, "layers": [{"wave": "saw", "freq": 440, "filter": {"freq": 900}}]})",
         "layers[0].filter.type"},
        {R"({"duration": 1, "layers": [{"wave": "saw", "freq": 440, "filter": {"type": "notch", "freq": 900}}]})",
         "layers[0].filter.type"},
        {R"({"duration": 1, "layers": [{"wave": "saw", "freq": 440, "filter": {"type": "lowpass"}}]})",
         "layers[0].filter.freq"},
        {R"({"duration": 1, "layers": [{"wave": "saw", "freq": 440, "filter": [{"type": "lowpass", "freq": 0}]}]})",
         "layers[0].filter[0].freq"},
        {R"({"duration": 1, "layers": [{"wave": "saw", "freq": 440,
             "filter": [{"type": "highpass", "freq": 90}, {"type": "bandpass", "freq": [[0, 500], [0.5, -1]]}]}]})",
         "layers[0].filter[1].freq[1]"},
        {R"({"duration": 1, "layers": [{"wave": "saw", "freq": 440, "filter": []}]})", "layers[0].filter"},
        {R"({"duration": 1, "layers": [{"wave": "saw", "freq": 440, "filter": {"type": "lowpass", "freq": 900, "q": 0}}]})",
         "layers[0].filter.q"},
        {R"({"duration": 1, "layers": [{"wave": "saw", "freq": 440, "filter": {"type": "lowpass", "freq": 900, "stages": 1.5}}]})",
         "layers[0].filter.stages"},
        {R"({"duration": 1, "layers": [{"wave": "saw", "freq": 440, "formants": []}]})",
         "layers[0].formants"},
        {R"({"duration": 1, "layers": [{"wave": "saw", "freq": 440, "formants": [{"freq": 500}, {"q": 3}]}]})",
         "layers[0].formants[1].freq"},
        {R"({"duration": 1, "layers": [{"wave": "saw", "freq": 440, "formants": [{"freq": 500, "gain": 1.5}]}]})",
         "layers[0].formants[0].gain"},
        {R"({"duration": 1, "layers": [{"wave": "sine", "freq": 440, "pitch": 3}]})", "layers[0].pitch"},
        {R"({"duration": 1, "layers": [{"wave": "sine", "freq": 440, "pitch": []}]})", "layers[0].pitch"},
        {R"({"duration": 1, "layers": [{"wave": "sine", "freq": 440, "pitch": [[0, 1], [0.5]]}]})",
         "layers[0].pitch[1]"},
        {R"({"duration": 1, "layers": [{"wave": "sine", "freq": 440, "pitch": [[0.5, 1], [0.2, 0]]}]})",
         "layers[0].pitch[1]"},
        {R"({"duration": 1, "layers": [{"wave": "sine", "freq": 440, "pitch": [[0, 60]]}]})",
         "layers[0].pitch[0]"},
        {R"({"duration": 1, "layers": [{"wave": "sine", "freq": 440, "tremolo": {"rate": 4}}]})",
         "layers[0].tremolo.depth"},
        {R"({"duration": 1, "layers": [{"wave": "sine", "freq": 440, "tremolo": {"rate": 4, "depth": 2}}]})",
         "layers[0].tremolo.depth"},
        {R"({"duration": 1, "layers": [{"wave": "pink", "freq": 100}]})", "layers[0].freq"},
        {R"({"duration": 1, "layers": [{"wave": "brown", "pitch": [[0, 1]]}]})", "layers[0].pitch"},
        {R"({"duration": 1, "layers": [{"wave": "noise", "fade": "cosine"}]})", "layers[0].fade"},
        {R"({"duration": 1, "loop": 1, "layers": [{"wave": "sine", "freq": 440}]})", "loop"},
        // sequences
        {R"({"duration": 1, "sequences": [{"voice": {"wave": "sine"}, "notes": "C4"}]})", "bpm"},
        {R"({"duration": 1, "bpm": 120, "layers": [{"wave": "sine", "freq": 440}]})", "bpm"},
        {R"({"duration": 1, "bpm": 120, "sequences": []})", "sequences"},
        {R"({"duration": 1, "bpm": 120, "sequences": [{"notes": "C4"}]})", "sequences[0].voice"},
        {R"({"duration": 1, "bpm": 120, "sequences": [{"voice": {"wave": "sine"}}]})", "sequences[0].notes"},
        {R"({"duration": 1, "bpm": 120, "sequences": [{"voice": {"wave": "sine", "start": 0.1}, "notes": "C4"}]})",
         "sequences[0].voice.start"},
        {R"({"duration": 1, "bpm": 120, "sequences": [{"voice": {"wave": "sine", "gain": 3}, "notes": "C4"}]})",
         "sequences[0].voice.gain"},
        {R"({"duration": 1, "bpm": 120, "sequences": [{"voice": {"wave": "sine"}, "notes": ["C4", 5]}]})",
         "sequences[0].notes"},
        {R"({"duration": 1, "bpm": 120, "sequences": [{"voice": {"wave": "sine"}, "notes": []}]})",
         "sequences[0].notes"},
        {R"({"duration": 1, "bpm": 120, "sequences": [{"voice": {"wave": "sine"}, "notes": "C4 H4"}]})",
         "sequences[0].notes"},
        {R"({"duration": 1, "bpm": 120, "sequences": [{"voice": {"wave": "sine"}, "notes": "C4:0"}]})",
         "sequences[0].notes"},
        {R"({"duration": 1, "bpm": 120, "sequences": [{"voice": {"wave": "sine"}, "notes": "C4@2"}]})",
         "sequences[0].notes"},
        {R"({"duration": 1, "bpm": 120, "sequences": [{"voice": {"wave": "sine"}, "notes": "x"}]})",
         "sequences[0].notes"},
        {R"({"duration": 1, "bpm": 120, "sequences": [{"voice": {"wave": "pink"}, "notes": "C4"}]})",
         "sequences[0].notes"},
        {R"({"duration": 1, "bpm": 120, "sequences": [{"voice": {"wave": "sine"}, "notes": "C4 C4 C4"}]})",
         "sequences[0].notes"},
        {R"({"duration": 1, "bpm": 120, "sequences": [{"voice": {"wave": "sine"}, "notes": "C4", "repeat": 0}]})",
         "sequences[0].repeat"},
        {R"({"duration": 1, "bpm": 120, "sequences": [{"voice": {"wave": "sine"}, "notes": "C4", "gate": 0}]})",
         "sequences[0].gate"},
        {R"({"duration": 1, "bpm": 120, "sequences": [{"voice": {"wave": "sine"}, "notes": "C4", "tempo": 3}]})",
         "sequences[0].tempo"},
    };
    for (const Bad& c : cases) {
        const AssetGen::Synthesis synthesis = AssetGen::Synthesize(json::parse(c.recipe));
        EXPECT_FALSE(synthesis.ok()) << c.recipe;
        EXPECT_TRUE(synthesis.samples.empty()) << c.recipe;
        // rfind with position 0 can only match at the very start, so this is a "starts with"
        // check. The ": " after the field matters: without it "layers[0].filter" would also accept
        // an error about "layers[0].filter.type".
        EXPECT_EQ(synthesis.error.rfind(std::string(c.field) + ": ", 0), 0u)
            << c.recipe << "\n  error: " << synthesis.error;
    }
}

TEST(Recipe, ValidRecipesAreAccepted) {
    // Several of these sit on a limit that the table of bad recipes approaches from the other
    // side: a duration of 60 passes while 61 fails, and 22050 Hz, half the sample rate, passes
    // while 30000 fails. Volume 0 and gain 0 are allowed and mean silence. The long seed is the
    // largest uint64_t, so it must be read as an unsigned integer; a double could not hold it
    // exactly. Noise takes freq 0, which the tone waves refuse.
    const char* cases[] = {
        R"({"duration": 0.2, "layers": [{"wave": "sine", "freq": 440}]})",
        R"({"duration": 0.2, "layers": [{"wave": "noise"}]})",
        R"({"duration": 0.2, "volume": 0, "seed": 18446744073709551615, "layers": [{"wave": "noise", "freq": 0}]})",
        R"({"duration": 0.2, "layers": [{"wave": "noise", "freq": 800, "freqEnd": 100, "glide": "exp"}]})",
        R"({"duration": 60, "layers": [{"wave": "triangle", "freq": 22050, "length": 0.1}]})",
        R"({"duration": 0.5, "volume": 0.7, "seed": 3, "layers": [
            {"wave": "square", "freq": 300, "freqEnd": 900, "glide": "lin", "start": 0.1, "length": 0.2,
             "gain": 0.5, "attack": 0.01, "decay": 0.05, "sustain": 0.6, "release": 0.1,
             "vibrato": {"rate": 6, "depth": 0.5}},
            {"wave": "saw", "freq": 110, "gain": 0}]})",
    };
    for (const char* recipe : cases) {
        const AssetGen::ParsedRecipe parsed = AssetGen::ParseRecipe(json::parse(recipe));
        EXPECT_TRUE(parsed.recipe.has_value()) << recipe << "\n  error: " << parsed.error;
    }
}

TEST(Recipe, NewFieldsAreAccepted) {
    // Two pitch points at 0.2 s make a jump from 7 to 5 semitones; only going back in time is an
    // error. The brown layer's release of 2 s may outlast the sound. In the second recipe the "x x
    // x x" round lasts 4 * 0.25 = 1 beat, so three rounds from beat 1 end at beat 4, exactly 2 s
    // at 120 bpm. An "x" is a note without a pitch of its own: it suits noise colours, or a sine
    // whose voice gives a freq. An empty "layers" is accepted here because a sequence supplies the
    // notes.
    const char* cases[] = {
        R"({"duration": 1, "loop": true, "layers": [
            {"wave": "saw", "freq": 220, "pitch": [[0, 0], [0.2, 7], [0.2, 5], [1, -3]], "tremolo": {"rate": 4, "depth": 1},
             "filter": [{"type": "highpass", "freq": 100}, {"type": "bandpass", "freq": [[0, 300], [1, 3000]], "q": 8, "stages": 4}]},
            {"wave": "pink", "gain": 0.2, "filter": {"type": "lowpass", "freq": 22050}},
            {"wave": "saw", "freq": 300, "formants": [{"freq": [[0, 300], [0.5, 800]], "q": 6, "gain": 0.5}, {"freq": 2200}]},
            {"wave": "brown", "release": 2, "fade": "power"}]})",
        R"({"duration": 2, "bpm": 120, "sequences": [
            {"voice": {"wave": "triangle", "release": 0.1}, "notes": "C4 | E4:0.5 - G4+C5:2@0.5 Bb3 F#5 r:0.25", "step": 0.25},
            {"voice": {"wave": "noise", "release": 0.05}, "notes": "x x x x", "beat": 1, "repeat": 3, "step": 0.25},
            {"voice": {"wave": "sine", "freq": 60}, "notes": "x:1", "repeat": 4, "gate": 0.5, "gain": 0.5, "transpose": -12}]})",
        R"({"duration": 1, "bpm": 60, "layers": [], "sequences": [{"voice": {"wave": "brown"}, "notes": "x"}]})",
    };
    for (const char* recipe : cases) {
        const AssetGen::ParsedRecipe parsed = AssetGen::ParseRecipe(json::parse(recipe));
        EXPECT_TRUE(parsed.recipe.has_value()) << recipe << "\n  error: " << parsed.error;
    }
}

// Each note of a sequence becomes a layer at its beat, held for its beats times the gate.
TEST(Recipe, SequenceNotesBecomeLayers) {
    // The strings in "notes" run on as one line of time, and "|" takes none. From beat 1, A4 lasts
    // one beat and the rest half a beat, so the chord starts at beat 2.5, or 1.25 s. It lasts 2
    // beats, 1 s, of which the gate of 0.5 holds 0.5 s. Its "@0.5" halves the voice's gain of 0.8
    // to 0.4 for both notes. A3 follows at beat 4.5, and the second round at beat 5, or 2.5 s.
    const AssetGen::ParsedRecipe parsed = AssetGen::ParseRecipe(json::parse(R"({
        "duration": 5, "bpm": 120, "layers": [{"wave": "sine", "freq": 100, "length": 0.1}],
        "sequences": [{"voice": {"wave": "square", "gain": 0.8, "release": 0.05},
                       "notes": ["A4 r:0.5 |", "C4+E4:2@0.5 A3:0.5"], "beat": 1, "gate": 0.5, "repeat": 2,
                       "transpose": 12}]})"));
    ASSERT_TRUE(parsed.recipe) << parsed.error;
    const auto& layers = parsed.recipe->layers;
    // One own layer plus two rounds of four notes: a chord gives a layer for each of its notes and
    // a rest gives none. This has to be an ASSERT, since the loop below indexes up to layers[8].
    ASSERT_EQ(layers.size(), 1u + 2 * 4);
    struct Note {
        double start, length, freq, gain;
    };
    // Beat 1 is 0.5 s; a round lasts 4 beats (2 s). C4 an octave up is 523.25 Hz.
    const Note expected[] = {{0.5, 0.25, 880, 0.8},     {1.25, 0.5, 523.251, 0.4}, {1.25, 0.5, 659.255, 0.4},
                             {2.25, 0.125, 440, 0.8},   {2.5, 0.25, 880, 0.8},     {3.25, 0.5, 523.251, 0.4},
                             {3.25, 0.5, 659.255, 0.4}, {4.25, 0.125, 440, 0.8}};
    // Still 100 Hz, so the sequence's transpose leaves this layer alone.
    EXPECT_EQ(layers[0].freq, 100.0) << "the recipe's own layers come first";
    for (size_t i = 0; i < std::size(expected); ++i) {
        const AssetGen::Layer& layer = layers[i + 1];
        EXPECT_NEAR(layer.start, expected[i].start, 1e-9) << i;
        EXPECT_NEAR(layer.length, expected[i].length, 1e-9) << i;
        // The expected frequencies are rounded to three decimals, hence the wider tolerance than
        // for times and gains.
        EXPECT_NEAR(layer.freq, expected[i].freq, 0.01) << i;
        // Must match exactly: any difference would make the note glide while it is held.
        EXPECT_EQ(layer.freqEnd, layer.freq) << i;
        EXPECT_NEAR(layer.gain, expected[i].gain, 1e-9) << i;
        EXPECT_EQ(layer.wave, AssetGen::Wave::Square) << i;
        EXPECT_EQ(layer.release, 0.05) << i;
    }
}

TEST(Recipe, DefaultsFillWhatIsLeftOut) {
    const AssetGen::ParsedRecipe parsed = AssetGen::ParseRecipe(
        json::parse(R"({"duration": 2, "layers": [{"wave": "sine", "freq": 440, "start": 0.5}]})"));
    ASSERT_TRUE(parsed.recipe) << parsed.error;
    EXPECT_EQ(parsed.recipe->volume, 1.0);
    const AssetGen::Layer& layer = parsed.recipe->layers.at(0);
    // The struct's own default is 0, so the parser has to copy freq here. Left at 0, the linear
    // glide would slide the tone down to silence, passing 220 Hz halfway through.
    EXPECT_EQ(layer.freqEnd, 440.0) << "no glide unless asked";
    // The 2 s of the sound less the start at 0.5 s. With the struct's default length of 0 and no
    // release, AddLayer would find no samples to fill and skip the layer.
    EXPECT_EQ(layer.length, 1.5) << "a layer plays to the end of the sound";
    EXPECT_EQ(layer.gain, 1.0);
    EXPECT_EQ(layer.sustain, 1.0);
    // With all three at 0 and sustain at 1, the envelope is at full level from the first sample
    // and drops to 0 as soon as the length is over.
    EXPECT_EQ(layer.attack + layer.decay + layer.release, 0.0);
}

}  // namespace
