#include "Recipe.h"
#include "Synth.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using nlohmann::json;

struct Bad {
    const char* recipe;
    const char* field;  // the error must start with "field:"
};

TEST(Recipe, BadFieldIsNamedAndGivesNoSamples) {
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
    };
    for (const Bad& c : cases) {
        const AssetGen::Synthesis synthesis = AssetGen::Synthesize(json::parse(c.recipe));
        EXPECT_FALSE(synthesis.ok()) << c.recipe;
        EXPECT_TRUE(synthesis.samples.empty()) << c.recipe;
        EXPECT_EQ(synthesis.error.rfind(std::string(c.field) + ": ", 0), 0u)
            << c.recipe << "\n  error: " << synthesis.error;
    }
}

TEST(Recipe, ValidRecipesAreAccepted) {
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

TEST(Recipe, DefaultsFillWhatIsLeftOut) {
    const AssetGen::ParsedRecipe parsed = AssetGen::ParseRecipe(
        json::parse(R"({"duration": 2, "layers": [{"wave": "sine", "freq": 440, "start": 0.5}]})"));
    ASSERT_TRUE(parsed.recipe) << parsed.error;
    EXPECT_EQ(parsed.recipe->volume, 1.0);
    const AssetGen::Layer& layer = parsed.recipe->layers.at(0);
    EXPECT_EQ(layer.freqEnd, 440.0) << "no glide unless asked";
    EXPECT_EQ(layer.length, 1.5) << "a layer plays to the end of the sound";
    EXPECT_EQ(layer.gain, 1.0);
    EXPECT_EQ(layer.sustain, 1.0);
    EXPECT_EQ(layer.attack + layer.decay + layer.release, 0.0);
}

}  // namespace
