/*
 * Turns a JSON sound recipe into a checked Recipe whose sounds are one flat list of layers.
 * ParseRecipe reads the top-level settings first, because layers and sequences need the duration,
 * then adds the entries of "layers" and after them the notes that ReadSequence expands from
 * "sequences". The helpers share one Reader, which checks fields and holds the first fault in
 * ParsedRecipe's error string. Reading may run on after a fault, so half-filled values are
 * possible until the next failed() check; the recipe is handed over only when no fault was
 * recorded.
 */
#include "Recipe.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <sstream>
#include <string_view>

namespace AssetGen {
namespace {

using nlohmann::json;

constexpr double kMaxDuration = 60;  // s; longer is a mistake in a recipe, not a sound effect
constexpr double kMaxFreq = 22050;   // Nyquist at 44100 Hz
constexpr double kMaxVibratoDepth = 24;

// Limits for one number, used both to test it and to word the message through Describe. hi is
// allowed; lo is allowed unless aboveLo is set, so kFreq refuses 0 while kNoiseFreq takes it.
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
constexpr Range kSemitones{-48, 48, false};
constexpr Range kRate{0, 100, true};  // Hz of a vibrato or tremolo
constexpr Range kBpm{0, 600, true};
constexpr Range kBeats{0, 1024, true};
constexpr size_t kMaxLayers = 20000;  // keeps a build quick; a real recipe has a few hundred notes

std::string Describe(const Range& range) {
    std::ostringstream out;
    out << "must be a number " << (range.aboveLo ? "above " : "from ") << range.lo
        << (range.aboveLo ? " and at most " : " to ") << range.hi;
    return out.str();
}

// Never throws, whatever bytes a string holds.
std::string Show(const json& value) {
    // Dumps on one line, and the replace handler puts the Unicode replacement character where
    // bytes are not valid UTF-8; the default strict handler would throw there.
    return value.dump(-1, ' ', false, json::error_handler_t::replace);
}

// Reads one JSON object of a recipe and keeps the first fault, named by its field path.
class Reader {
public:
    // Holds a reference, so the string must outlive the Reader and be empty at the start: any text
    // in it counts as a fault.
    explicit Reader(std::string& error) : error_(error) {}

    bool failed() const { return !error_.empty(); }

    // Later faults are dropped, so the message names the earliest problem and callers need not
    // test failed() after each field.
    void Fail(const std::string& field, const std::string& reason) {
        if (error_.empty()) error_ = field + ": " + reason;
    }

    bool Object(const json& value, const std::string& path) {
        if (value.is_object()) return true;
        Fail(path.empty() ? "recipe" : path, "must be a JSON object");
        return false;
    }

    // Catches misspelt fields, which would otherwise be skipped as absent and quietly leave a
    // default in place. Stops at the first unknown key and lists the accepted names.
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

    // Maps a string to an enum value through a table of pairs. The message is built from the same
    // table, so a new entry shows up there by itself. `out` keeps its value when the field is
    // absent or not matched.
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

    // A number within `range`, or a list of [time, value] points with times from 0 to kMaxDuration
    // that never go back and values within `range`. Leaves `out` as it is when the field is absent.
    void Points(const json& object, const std::string& prefix, const char* name, const Range& range,
                std::vector<Point>& out, bool allowNumber, bool required = false) {
        const auto it = object.find(name);
        const std::string path = prefix + name;
        const std::string expected = (allowNumber ? Describe(range) + ", or a" : "must be a") +
                                     std::string(" non-empty list of [time, value] points");
        if (it == object.end()) {
            if (required) Fail(path, "required, " + expected);
            return;
        }
        if (allowNumber && it->is_number()) {
            const double value = it->get<double>();
            if (!Within(value, range)) {
                Fail(path, Describe(range) + ", not " + Show(*it));
                return;
            }
            // A plain number becomes a curve of one point at time 0, so `out` has one form
            // whichever way the recipe wrote it.
            out = {Point{0, value}};
            return;
        }
        if (!it->is_array() || it->empty()) {
            Fail(path, expected + ", not " + Show(*it));
            return;
        }
        // Collected apart from `out`, so a fault halfway down the list leaves the old points
        // whole.
        std::vector<Point> points;
        for (size_t i = 0; i < it->size(); ++i) {
            const json& point = (*it)[i];
            const std::string at = path + "[" + std::to_string(i) + "]";
            if (!point.is_array() || point.size() != 2 || !point[0].is_number() || !point[1].is_number()) {
                Fail(at, "must be [time, value], two numbers, not " + Show(point));
                return;
            }
            const double time = point[0].get<double>();
            const double value = point[1].get<double>();
            if (!Within(time, kTime)) {
                Fail(at, "time " + Describe(kTime) + ", not " + Show(point[0]));
                return;
            }
            // Equal times pass, which allows a jump: [[0, 200], [1, 200], [1, 400]] is accepted,
            // while a time of 0.5 after 1 is not.
            if (!points.empty() && time < points.back().time) {
                Fail(at, "time " + Show(point[0]) + " is before the point above it");
                return;
            }
            if (!Within(value, range)) {
                Fail(at, "value " + Describe(range) + ", not " + Show(point[1]));
                return;
            }
            points.push_back({time, value});
        }
        out = std::move(points);
    }

    void Bool(const json& object, const std::string& prefix, const char* name, bool& out) {
        const auto it = object.find(name);
        if (it == object.end()) return;
        if (!it->is_boolean()) {
            Fail(prefix + name, "must be true or false, not " + Show(*it));
            return;
        }
        out = it->get<bool>();
    }

    void Integer(const json& object, const std::string& prefix, const char* name, int lo, int hi, int& out) {
        const auto it = object.find(name);
        if (it == object.end()) return;
        // A number written as 2.0 is a float to the JSON library and is refused. The limits are
        // compared in 64 bits, before the cast to int could cut anything off.
        if (!it->is_number_integer() || it->get<int64_t>() < lo || it->get<int64_t>() > hi) {
            Fail(prefix + name, "must be a whole number from " + std::to_string(lo) + " to " +
                                    std::to_string(hi) + ", not " + Show(*it));
            return;
        }
        out = static_cast<int>(it->get<int64_t>());
    }

private:
    static bool Within(double value, const Range& range) {
        return value >= range.lo && value <= range.hi && !(range.aboveLo && value == range.lo);
    }

    std::string& error_;
};

constexpr std::array<std::pair<std::string_view, Wave>, 7> kWaves{{{"sine", Wave::Sine},
                                                                   {"square", Wave::Square},
                                                                   {"triangle", Wave::Triangle},
                                                                   {"saw", Wave::Saw},
                                                                   {"noise", Wave::Noise},
                                                                   {"pink", Wave::Pink},
                                                                   {"brown", Wave::Brown}}};
constexpr std::array<std::pair<std::string_view, Glide>, 2> kGlides{
    {{"lin", Glide::Linear}, {"exp", Glide::Exponential}}};
constexpr std::array<std::pair<std::string_view, Fade>, 2> kFades{
    {{"linear", Fade::Linear}, {"power", Fade::Power}}};
constexpr std::array<std::pair<std::string_view, FilterType>, 3> kFilterTypes{
    {{"lowpass", FilterType::LowPass},
     {"highpass", FilterType::HighPass},
     {"bandpass", FilterType::BandPass}}};

bool IsColouredNoise(Wave wave) {
    return wave == Wave::Pink || wave == Wave::Brown;
}

// "vibrato" and "tremolo": {"rate": Hz, "depth": ...}, both required when the object is there.
void ReadWobble(Reader& reader, const json& object, const std::string& prefix, const char* name,
                const Range& depthRange, double& rate, double& depth) {
    const auto it = object.find(name);
    if (it == object.end()) return;
    const std::string path = prefix + name;
    if (!reader.Object(*it, path)) return;
    reader.OnlyKnown(*it, path + ".", {"rate", "depth"});
    reader.Number(*it, path + ".", "rate", kRate, rate, true);
    reader.Number(*it, path + ".", "depth", depthRange, depth, true);
}

// On a fault this returns whatever was read so far, and the callers' failed() checks keep it out
// of a finished recipe. q and stages fall back on Filter's defaults.
Filter ReadFilter(Reader& reader, const json& object, const std::string& path) {
    Filter filter;
    if (!reader.Object(object, path)) return filter;
    const std::string prefix = path + ".";
    reader.OnlyKnown(object, prefix, {"type", "freq", "q", "stages"});
    reader.Choice(object, prefix, "type", kFilterTypes, filter.type, true);
    reader.Points(object, prefix, "freq", kFreq, filter.freq, true, true);
    reader.Number(object, prefix, "q", {0, 50, true}, filter.q);
    reader.Integer(object, prefix, "stages", 1, 4, filter.stages);
    return filter;
}

// "filter": one filter object or a list of them, applied in order.
void ReadFilters(Reader& reader, const json& object, const std::string& prefix, Layer& layer) {
    const auto it = object.find("filter");
    if (it == object.end()) return;
    const std::string path = prefix + "filter";
    if (it->is_array()) {
        if (it->empty()) reader.Fail(path, "must be a filter object or a non-empty list of them");
        for (size_t i = 0; i < it->size() && !reader.failed(); ++i)
            layer.filters.push_back(ReadFilter(reader, (*it)[i], path + "[" + std::to_string(i) + "]"));
        return;
    }
    layer.filters.push_back(ReadFilter(reader, *it, path));
}

// "formants": a non-empty list of {"freq", "q", "gain"}: band-passes the wave goes through side by side.
void ReadFormants(Reader& reader, const json& object, const std::string& prefix, Layer& layer) {
    const auto it = object.find("formants");
    if (it == object.end()) return;
    const std::string path = prefix + "formants";
    if (!it->is_array() || it->empty()) {
        reader.Fail(path, "must be a non-empty list of {\"freq\", \"q\", \"gain\"} objects");
        return;
    }
    for (size_t i = 0; i < it->size() && !reader.failed(); ++i) {
        const json& band = (*it)[i];
        const std::string at = path + "[" + std::to_string(i) + "]";
        if (!reader.Object(band, at)) return;
        reader.OnlyKnown(band, at + ".", {"freq", "q", "gain"});
        Formant formant;
        // The type is fixed, so "type" is not among the known fields; q starts at 5 and gives way
        // to the recipe's own value.
        formant.filter.type = FilterType::BandPass;
        formant.filter.q = 5;
        reader.Points(band, at + ".", "freq", kFreq, formant.filter.freq, true, true);
        reader.Number(band, at + ".", "q", {0, 50, true}, formant.filter.q);
        reader.Number(band, at + ".", "gain", kUnit, formant.gain);
        layer.formants.push_back(std::move(formant));
    }
}

// A layer of "layers", or the voice of a sequence (`voice` true): a voice has no start or length, and
// its notes give its frequency.
Layer ReadLayer(Reader& reader, const json& object, const std::string& path, double duration, bool voice) {
    Layer layer;
    if (!reader.Object(object, path)) return layer;
    const std::string prefix = path + ".";
    if (voice) {
        // OnlyKnown below accepts these four names, since plain layers may use them, so this loop
        // is what refuses them in a voice.
        for (const char* owned : {"start", "length", "freqEnd", "glide"}) {
            if (object.contains(owned))
                reader.Fail(prefix + owned, "not used in a voice: each note sets its start, length and freq");
        }
    }
    reader.OnlyKnown(object, prefix,
                     {"wave", "freq", "freqEnd", "glide", "pitch", "start", "length", "gain", "attack",
                      "decay", "sustain", "release", "fade", "vibrato", "tremolo", "formants", "filter"});
    reader.Choice(object, prefix, "wave", kWaves, layer.wave, true);
    // The wave decides which fields are legal and which are required, so nothing further is judged
    // without a good one.
    if (reader.failed()) return layer;

    const bool noise = layer.wave == Wave::Noise;
    if (IsColouredNoise(layer.wave)) {
        for (const char* pitched : {"freq", "freqEnd", "glide", "pitch", "vibrato"}) {
            if (object.contains(pitched)) reader.Fail(prefix + pitched, "pink and brown noise have no pitch");
        }
    }
    const Range& freqRange = noise ? kNoiseFreq : kFreq;
    // A freq is demanded only from pitched waves in plain layers. A voice may leave it out,
    // because note names bring their own; ParseToken checks for it when a token is "x".
    reader.Number(object, prefix, "freq", freqRange, layer.freq,
                  !noise && !voice && !IsColouredNoise(layer.wave));
    // Has to come before freqEnd is read: a layer with freq 440 and no freqEnd then ends at 440
    // and stays level, and one that names freqEnd overrides it.
    layer.freqEnd = layer.freq;
    reader.Number(object, prefix, "freqEnd", freqRange, layer.freqEnd);
    reader.Choice(object, prefix, "glide", kGlides, layer.glide);
    // An exponential glide moves by a constant ratio, which cannot start from or arrive at 0. Zero
    // can get this far for plain noise, whose range includes it.
    if (!reader.failed() && layer.glide == Glide::Exponential && (layer.freq == 0 || layer.freqEnd == 0)) {
        reader.Fail(prefix + "glide", "\"exp\" needs freq and freqEnd above 0");
    }
    reader.Points(object, prefix, "pitch", kSemitones, layer.pitch, false);

    if (!voice) {
        reader.Number(object, prefix, "start", kTime, layer.start);
        if (!reader.failed() && layer.start >= duration) {
            reader.Fail(prefix + "start", "at or after the end of the sound (duration)");
        }
        // By default the layer lasts to the end of the sound: duration 2 and start 0.5 give 1.5 s.
        // This uses the start just read, so it cannot move above it.
        layer.length = duration - layer.start;
        reader.Number(object, prefix, "length", kPositiveTime, layer.length);
    }
    reader.Number(object, prefix, "gain", kUnit, layer.gain);
    reader.Number(object, prefix, "attack", kTime, layer.attack);
    reader.Number(object, prefix, "decay", kTime, layer.decay);
    reader.Number(object, prefix, "sustain", kUnit, layer.sustain);
    reader.Number(object, prefix, "release", kTime, layer.release);
    reader.Choice(object, prefix, "fade", kFades, layer.fade);
    ReadWobble(reader, object, prefix, "vibrato", {0, kMaxVibratoDepth, false}, layer.vibratoRate,
               layer.vibratoDepth);
    ReadWobble(reader, object, prefix, "tremolo", kUnit, layer.tremoloRate, layer.tremoloDepth);
    ReadFormants(reader, object, prefix, layer);
    ReadFilters(reader, object, prefix, layer);
    return layer;
}

void ReadSeed(Reader& reader, const json& object, uint64_t& seed) {
    const auto it = object.find("seed");
    if (it == object.end()) return;
    // Number would pass the seed through a double, which cannot hold all whole numbers above 2^53,
    // so it is read as an integer. The sign is tested only for values stored as signed, because a
    // large unsigned one could look negative as int64_t.
    if (!it->is_number_integer() || (!it->is_number_unsigned() && it->get<int64_t>() < 0)) {
        reader.Fail("seed", "must be a whole number from 0, not " + Show(*it));
        return;
    }
    seed = it->get<uint64_t>();
}

// One token of a sequence's "notes": PITCH[:BEATS][@LEVEL]. PITCH is a note name (C4, F#3, Bb2; A4 is
// 440 Hz), several joined by "+" for a chord, "x" for the voice's own freq, or "r" or "-" for a rest.
struct Token {
    std::vector<double> freqs;  // empty for a rest
    double beats = 0;
    double level = 1;
};

// The whole text has to be the number: "0.5x" fails as the parse stops short of the end.
// from_chars also reads "inf" and "nan", which isfinite turns down. `out` may have changed even
// when the answer is false.
bool ParseNumber(std::string_view text, double& out) {
    if (text.empty()) return false;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), out);
    return result.ec == std::errc() && result.ptr == text.data() + text.size() && std::isfinite(out);
}

// MIDI-style numbering: C4 is 60, A4 (69) is 440 Hz.
bool ParseNoteName(std::string_view text, double& semitone) {
    // Semitones above the C of the same octave, indexed by letter from A. A and B are the highest
    // because octave numbers change at C.
    static constexpr std::array<int, 7> kOffsets{9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    if (text.size() < 2 || text[0] < 'A' || text[0] > 'G') return false;
    int note = kOffsets[static_cast<size_t>(text[0] - 'A')];
    size_t at = 1;
    if (text[at] == '#') {
        ++note;
        ++at;
    } else if (text[at] == 'b') {
        --note;
        ++at;
    }
    // Exactly one octave digit may remain. The length is compared first, so "C#" stops here
    // without reading past its end.
    if (at + 1 != text.size() || text[at] < '0' || text[at] > '9') return false;
    // F#3 gives 12 * (3 + 1) + 6 = 54. An accidental may cross the octave: Cb4 is 60 - 1 = 59, the
    // same as B3.
    semitone = 12 * (text[at] - '0' + 1) + note;
    return true;
}

// An empty answer means the token is good.
std::string ParseToken(std::string_view text, double step, double transpose, const Layer& voice,
                       Token& token) {
    token = Token{};
    token.beats = step;
    const size_t levelAt = text.find('@');
    if (levelAt != std::string_view::npos) {
        if (!ParseNumber(text.substr(levelAt + 1), token.level) || token.level < 0 || token.level > 1)
            return "the level after @ must be a number from 0 to 1";
        text = text.substr(0, levelAt);
    }
    const size_t beatsAt = text.find(':');
    if (beatsAt != std::string_view::npos) {
        if (!ParseNumber(text.substr(beatsAt + 1), token.beats) || token.beats <= 0 ||
            token.beats > kBeats.hi)
            return "the beats after : must be a number above 0 and at most 1024";
        text = text.substr(0, beatsAt);
    }
    // Tested after the cuts, so "r:0.5" is a half-beat rest. freqs stays empty, which is how
    // ReadSequence recognises it.
    if (text == "r" || text == "-") return "";
    if (text == "x") {
        if (voice.freq == 0 && voice.wave != Wave::Noise && !IsColouredNoise(voice.wave))
            return "x plays the voice's freq, and the voice has none";
        // Pushed even when it is 0, since an empty list would make the token a rest. The transpose
        // does not apply to "x".
        token.freqs.push_back(voice.freq);
        return "";
    }
    if (IsColouredNoise(voice.wave)) return "a pink or brown noise voice plays only x and rests";
    // Takes one note name a pass, up to the next "+"; without one, substr runs to the end. A
    // dangling "+", as in "C4+", leaves an empty name, which ParseNoteName refuses.
    while (true) {
        const size_t plus = text.find('+');
        double semitone = 0;
        if (!ParseNoteName(text.substr(0, plus), semitone))
            return "not a note name (like C4, F#3 or Bb2), x, r or -";
        // Equal temperament around A4: with transpose 12, A4 gives 440 * 2^((69 + 12 - 69) / 12) =
        // 880 Hz.
        const double freq = 440 * std::exp2((semitone + transpose - 69) / 12);
        // The highest name, B#9, is about 16744 Hz, so it takes an upward transpose to get past
        // the limit.
        if (freq > kMaxFreq) return "above 22050 Hz";
        token.freqs.push_back(freq);
        if (plus == std::string_view::npos) return "";
        text = text.substr(plus + 1);
    }
}

// Expands one entry of "sequences" into layers, one a note.
void ReadSequence(Reader& reader, const json& object, const std::string& path, double bpm, double duration,
                  std::vector<Layer>& layers) {
    if (!reader.Object(object, path)) return;
    const std::string prefix = path + ".";
    reader.OnlyKnown(object, prefix,
                     {"voice", "notes", "beat", "step", "gate", "repeat", "transpose", "gain"});
    // beat is where the sequence begins, step the beats of a token that gives none, and gate the
    // share of a token's time that becomes the note's length, nine tenths by default.
    double beat = 0, step = 1, gate = 0.9, transpose = 0, gain = 1;
    int repeat = 1;
    reader.Number(object, prefix, "beat", {0, 36000, false}, beat);
    reader.Number(object, prefix, "step", kBeats, step);
    reader.Number(object, prefix, "gate", {0, 1, true}, gate);
    reader.Integer(object, prefix, "repeat", 1, 1000, repeat);
    reader.Number(object, prefix, "transpose", kSemitones, transpose);
    reader.Number(object, prefix, "gain", kUnit, gain);
    if (reader.failed()) return;
    const auto voiceIt = object.find("voice");
    if (voiceIt == object.end()) {
        reader.Fail(prefix + "voice", "required, a layer object without start, length, freqEnd and glide");
        return;
    }
    const Layer voice = ReadLayer(reader, *voiceIt, prefix + "voice", duration, true);
    // One string, or a list of strings (a line of bars each) read as if joined by spaces.
    const auto notesIt = object.find("notes");
    std::string notes;
    bool notesOk =
        notesIt != object.end() && (notesIt->is_string() || (notesIt->is_array() && !notesIt->empty()));
    if (notesOk && notesIt->is_string()) notes = notesIt->get<std::string>();
    if (notesOk && notesIt->is_array()) {
        for (const json& line : *notesIt) {
            if (!line.is_string()) {
                notesOk = false;
                break;
            }
            // The space keeps the last token of one line apart from the first of the next; "C4"
            // and "E4" would otherwise read as "C4E4".
            notes += line.get_ref<const std::string&>() + " ";
        }
    }
    if (!notesOk) {
        reader.Fail(
            prefix + "notes",
            "required, a string of notes like \"C4:1 E4:0.5 r:0.5 C4+E4+G4:2\" or a list of such strings");
        return;
    }
    if (reader.failed()) return;

    std::vector<Token> tokens;
    // Views into `notes`, kept for the message further down, so that string must not change from
    // here on.
    std::vector<std::string_view> texts;
    double patternBeats = 0;
    for (size_t at = 0; at < notes.size();) {
        const size_t begin = notes.find_first_not_of(" \t\r\n", at);
        if (begin == std::string::npos) break;
        // The last token may have no space after it; find_first_of then answers npos, and min
        // brings that back to the end of the string.
        const size_t end = std::min(notes.find_first_of(" \t\r\n", begin), notes.size());
        at = end;
        const std::string_view text(notes.data() + begin, end - begin);
        if (text == "|") continue;  // a bar line, for the reader's eye
        Token token;
        const std::string fault = ParseToken(text, step, transpose, voice, token);
        if (!fault.empty()) {
            reader.Fail(prefix + "notes", "token " + std::to_string(tokens.size() + 1) + " \"" +
                                              std::string(text) + "\": " + fault);
            return;
        }
        tokens.push_back(token);
        texts.push_back(text);
        patternBeats += token.beats;
    }
    if (tokens.empty()) {
        reader.Fail(prefix + "notes", "has no notes");
        return;
    }

    // bpm is above 0: ParseRecipe requires it within kBpm and calls this only while nothing has
    // failed. At 120, a beat lasts 0.5 s.
    const double secondsPerBeat = 60 / bpm;
    for (int round = 0; round < repeat; ++round) {
        // Worked out afresh for each round, so rounding errors do not pile up over the repeats.
        // With beat 2 and a pattern of 4 beats, the third round (round = 2) starts at beat 10.
        double position = beat + round * patternBeats;
        for (size_t i = 0; i < tokens.size(); ++i) {
            const Token& token = tokens[i];
            const double start = position * secondsPerBeat;
            // Moves on before the rest is skipped; otherwise rests would take no time.
            position += token.beats;
            if (token.freqs.empty()) continue;
            // The small margin treats a start that rounding left a hair below the end as being at
            // the end. Rests were skipped above, so they may run past it.
            if (start >= duration - 1e-9) {
                std::ostringstream where;
                where << "token " << i + 1 << " \"" << texts[i] << "\" of round " << round + 1
                      << " starts at " << start << " s, at or after the end of the sound (duration)";
                reader.Fail(prefix + "notes", where.str());
                return;
            }
            for (double freq : token.freqs) {
                // layers is the recipe's own list, so plain layers and earlier sequences count
                // toward the limit, and a chord counts once for each of its notes.
                if (layers.size() >= kMaxLayers) {
                    reader.Fail(prefix + "notes",
                                "more than " + std::to_string(kMaxLayers) + " notes and layers");
                    return;
                }
                // Each note is a copy of the voice with its own time, pitch and loudness;
                // envelope, filters and the rest carry over. Notes of a chord share start and
                // length.
                Layer note = voice;
                note.start = start;
                // One beat at 120 bpm with gate 0.9 lasts 1 * 0.9 * 0.5 = 0.45 s, though the next
                // token still starts after 0.5 s.
                note.length = token.beats * gate * secondsPerBeat;
                note.freq = note.freqEnd = freq;
                // The three gains multiply: voice 0.8, sequence 0.5 and @0.5 give 0.2.
                note.gain = voice.gain * gain * token.level;
                layers.push_back(std::move(note));
            }
        }
    }
}

}  // namespace

// On a fault the result carries the error text and a recipe left at its defaults; nothing
// half-read gets out.
ParsedRecipe ParseRecipe(const json& source) {
    ParsedRecipe result;
    Reader reader(result.error);
    Recipe recipe;
    if (!reader.Object(source, "")) return result;
    reader.OnlyKnown(source, "", {"duration", "volume", "seed", "loop", "bpm", "layers", "sequences"});
    reader.Number(source, "", "duration", kPositiveTime, recipe.duration, true);
    reader.Number(source, "", "volume", kUnit, recipe.volume);
    ReadSeed(reader, source, recipe.seed);
    reader.Bool(source, "", "loop", recipe.loop);
    // The duration has to be good before going on: ReadLayer compares starts with it and derives
    // default lengths from it.
    if (reader.failed()) return result;

    const auto layers = source.find("layers");
    const auto sequences = source.find("sequences");
    const bool hasSequences = sequences != source.end();
    // layers may be left out, or be an empty array, when sequences are there to make sound. Once
    // present, it must be an array in either case.
    if (layers != source.end() || !hasSequences) {
        if (layers == source.end() || !layers->is_array() || (layers->empty() && !hasSequences)) {
            reader.Fail("layers", "required, a non-empty array of layer objects (or give sequences)");
            return result;
        }
        if (layers->size() > kMaxLayers) {
            reader.Fail("layers", "more than " + std::to_string(kMaxLayers) + " layers");
            return result;
        }
        for (size_t i = 0; i < layers->size() && !reader.failed(); ++i) {
            recipe.layers.push_back(
                ReadLayer(reader, (*layers)[i], "layers[" + std::to_string(i) + "]", recipe.duration, false));
        }
    }
    if (reader.failed()) return result;

    if (hasSequences) {
        if (!sequences->is_array() || sequences->empty()) {
            reader.Fail("sequences", "must be a non-empty array of sequence objects");
            return result;
        }
        // A missing or bad bpm leaves 0 here, but the loop's failed() test then keeps ReadSequence
        // from dividing by it.
        double bpm = 0;
        reader.Number(source, "", "bpm", kBpm, bpm, true);
        for (size_t i = 0; i < sequences->size() && !reader.failed(); ++i) {
            ReadSequence(reader, (*sequences)[i], "sequences[" + std::to_string(i) + "]", bpm,
                         recipe.duration, recipe.layers);
        }
    } else if (source.contains("bpm")) {
        // A tempo without sequences would have no effect, so it is reported instead of ignored.
        reader.Fail("bpm", "only used by sequences, and the recipe has none");
    }
    if (reader.failed()) return result;
    result.recipe = std::move(recipe);
    return result;
}

}  // namespace AssetGen
