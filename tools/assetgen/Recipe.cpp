#include "Recipe.h"

#include <algorithm>
#include <array>
#include <sstream>
#include <string_view>

namespace AssetGen {
namespace {

using nlohmann::json;

constexpr double kMaxDuration = 60;  // s; longer is a mistake in a recipe, not a sound effect
constexpr double kMaxFreq = 22050;   // Nyquist at 44100 Hz
constexpr double kMaxVibratoRate = 100;
constexpr double kMaxVibratoDepth = 24;

struct Range {
    double lo;
    double hi;
    bool aboveLo;  // lo itself is not allowed
};

constexpr Range kPositiveTime{0, kMaxDuration, true};
constexpr Range kTime{0, kMaxDuration, false};
constexpr Range kUnit{0, 1, false};
constexpr Range kFreq{0, kMaxFreq, true};
constexpr Range kNoiseFreq{0, kMaxFreq, false};

std::string Describe(const Range& range) {
    std::ostringstream out;
    out << "must be a number " << (range.aboveLo ? "above " : "from ") << range.lo
        << (range.aboveLo ? " and at most " : " to ") << range.hi;
    return out.str();
}

// Never throws, whatever bytes a string holds.
std::string Show(const json& value) {
    return value.dump(-1, ' ', false, json::error_handler_t::replace);
}

// Reads one JSON object of a recipe and keeps the first fault, named by its field path.
class Reader {
public:
    explicit Reader(std::string& error) : error_(error) {}

    bool failed() const { return !error_.empty(); }

    void Fail(const std::string& field, const std::string& reason) {
        if (error_.empty()) error_ = field + ": " + reason;
    }

    bool Object(const json& value, const std::string& path) {
        if (value.is_object()) return true;
        Fail(path.empty() ? "recipe" : path, "must be a JSON object");
        return false;
    }

    void OnlyKnown(const json& object, const std::string& prefix,
                   std::initializer_list<std::string_view> known) {
        for (const auto& [key, value] : object.items()) {
            if (std::find(known.begin(), known.end(), key) != known.end()) continue;
            std::string list;
            for (std::string_view name : known)
                list += (list.empty() ? "" : ", ") + std::string(name);
            Fail(prefix + key, "unknown field (known: " + list + ")");
            return;
        }
    }

    // Leaves `out` as it is when the field is absent and not required.
    void Number(const json& object, const std::string& prefix, const char* name, const Range& range,
                double& out, bool required = false) {
        const auto it = object.find(name);
        if (it == object.end()) {
            if (required) Fail(prefix + name, "required, " + Describe(range));
            return;
        }
        if (!it->is_number()) {
            Fail(prefix + name, Describe(range));
            return;
        }
        const double value = it->get<double>();
        if (value < range.lo || value > range.hi || (range.aboveLo && value == range.lo)) {
            std::ostringstream got;
            got << value;
            Fail(prefix + name, Describe(range) + ", not " + got.str());
            return;
        }
        out = value;
    }

    template <class E, size_t N>
    void Choice(const json& object, const std::string& prefix, const char* name,
                const std::array<std::pair<std::string_view, E>, N>& choices, E& out, bool required = false) {
        const auto it = object.find(name);
        std::string list;
        for (const auto& choice : choices)
            list += (list.empty() ? "\"" : ", \"") + std::string(choice.first) + "\"";
        if (it == object.end()) {
            if (required) Fail(prefix + name, "required, one of " + list);
            return;
        }
        if (it->is_string()) {
            const auto& text = it->get_ref<const std::string&>();
            for (const auto& choice : choices) {
                if (choice.first == text) {
                    out = choice.second;
                    return;
                }
            }
        }
        Fail(prefix + name, "must be one of " + list + ", not " + Show(*it));
    }

private:
    std::string& error_;
};

constexpr std::array<std::pair<std::string_view, Wave>, 5> kWaves{{{"sine", Wave::Sine},
                                                                   {"square", Wave::Square},
                                                                   {"triangle", Wave::Triangle},
                                                                   {"saw", Wave::Saw},
                                                                   {"noise", Wave::Noise}}};
constexpr std::array<std::pair<std::string_view, Glide>, 2> kGlides{
    {{"lin", Glide::Linear}, {"exp", Glide::Exponential}}};

void ReadVibrato(Reader& reader, const json& object, const std::string& prefix, Layer& layer) {
    const auto it = object.find("vibrato");
    if (it == object.end()) return;
    const std::string path = prefix + "vibrato";
    if (!reader.Object(*it, path)) return;
    reader.OnlyKnown(*it, path + ".", {"rate", "depth"});
    reader.Number(*it, path + ".", "rate", {0, kMaxVibratoRate, true}, layer.vibratoRate, true);
    reader.Number(*it, path + ".", "depth", {0, kMaxVibratoDepth, false}, layer.vibratoDepth, true);
}

Layer ReadLayer(Reader& reader, const json& object, const std::string& path, double duration) {
    Layer layer;
    if (!reader.Object(object, path)) return layer;
    const std::string prefix = path + ".";
    reader.OnlyKnown(object, prefix,
                     {"wave", "freq", "freqEnd", "glide", "start", "length", "gain", "attack", "decay",
                      "sustain", "release", "vibrato"});
    reader.Choice(object, prefix, "wave", kWaves, layer.wave, true);
    if (reader.failed()) return layer;

    const bool noise = layer.wave == Wave::Noise;
    const Range& freqRange = noise ? kNoiseFreq : kFreq;
    reader.Number(object, prefix, "freq", freqRange, layer.freq, !noise);
    layer.freqEnd = layer.freq;
    reader.Number(object, prefix, "freqEnd", freqRange, layer.freqEnd);
    reader.Choice(object, prefix, "glide", kGlides, layer.glide);
    if (!reader.failed() && layer.glide == Glide::Exponential && (layer.freq == 0 || layer.freqEnd == 0)) {
        reader.Fail(prefix + "glide", "\"exp\" needs freq and freqEnd above 0");
    }

    reader.Number(object, prefix, "start", kTime, layer.start);
    if (!reader.failed() && layer.start >= duration) {
        reader.Fail(prefix + "start", "at or after the end of the sound (duration)");
    }
    layer.length = duration - layer.start;
    reader.Number(object, prefix, "length", kPositiveTime, layer.length);
    reader.Number(object, prefix, "gain", kUnit, layer.gain);
    reader.Number(object, prefix, "attack", kTime, layer.attack);
    reader.Number(object, prefix, "decay", kTime, layer.decay);
    reader.Number(object, prefix, "sustain", kUnit, layer.sustain);
    reader.Number(object, prefix, "release", kTime, layer.release);
    ReadVibrato(reader, object, prefix, layer);
    return layer;
}

void ReadSeed(Reader& reader, const json& object, uint64_t& seed) {
    const auto it = object.find("seed");
    if (it == object.end()) return;
    if (!it->is_number_integer() || (!it->is_number_unsigned() && it->get<int64_t>() < 0)) {
        reader.Fail("seed", "must be a whole number from 0, not " + Show(*it));
        return;
    }
    seed = it->get<uint64_t>();
}

}  // namespace

ParsedRecipe ParseRecipe(const json& source) {
    ParsedRecipe result;
    Reader reader(result.error);
    Recipe recipe;
    if (!reader.Object(source, "")) return result;
    reader.OnlyKnown(source, "", {"duration", "volume", "seed", "layers"});
    reader.Number(source, "", "duration", kPositiveTime, recipe.duration, true);
    reader.Number(source, "", "volume", kUnit, recipe.volume);
    ReadSeed(reader, source, recipe.seed);
    if (reader.failed()) return result;

    const auto layers = source.find("layers");
    if (layers == source.end() || !layers->is_array() || layers->empty()) {
        reader.Fail("layers", "required, a non-empty array of layer objects");
        return result;
    }
    for (size_t i = 0; i < layers->size() && !reader.failed(); ++i) {
        recipe.layers.push_back(
            ReadLayer(reader, (*layers)[i], "layers[" + std::to_string(i) + "]", recipe.duration));
    }
    if (reader.failed()) return result;
    result.recipe = std::move(recipe);
    return result;
}

}  // namespace AssetGen
