/*
 * Turns controller JSON into an AnimatorController and answers look-ups on the result. LoadAsset
 * asks the Resources cache first, then reads the text, passes it to Parse and stores what comes
 * back; a failed load is not cached, so the next call tries again. Parse runs a ControllerReader
 * over the JSON and turns what it throws into an error text. The reader fills the controller in a
 * fixed order (state names, state bodies, default state, transitions), because the later steps
 * look names up in the list that the first one built.
 */
#include "Engine/Animation/AnimatorController.h"

#include <algorithm>
#include <initializer_list>
#include <nlohmann/json.hpp>

#include "Engine/Assets/Resources.h"
#include "Engine/Assets/Sprite.h"
#include "Engine/Core/Log.h"
#include "Engine/Scene/Fields.h"

namespace Engine {
namespace {

// Compared as plain text with a transition's "from". Read refuses a state of this name, so the
// word cannot mean two things there.
constexpr const char* kAny = "Any";

// JSON pointer text for an object key: '~' and '/' are escaped.
std::string Escape(std::string_view key) {
    // Built in one pass into a new string, so the '~' of an escape is never escaped again: "a/b~c"
    // gives "a~1b~0c".
    std::string out;
    for (char ch : key) {
        if (ch == '~')
            out += "~0";
        else if (ch == '/')
            out += "~1";
        else
            out += ch;
    }
    return out;
}

// Tail for "expected ..." messages that names the JSON type found, as in "expected a number, got
// string".
std::string Got(const Json& j) {
    return std::string(", got ") + j.type_name();
}

}  // namespace

// Builds a controller from its JSON; throws LoadError with the full JSON pointer of the bad value.
class ControllerReader {
public:
    // The controller is borrowed and must outlive the reader.
    ControllerReader(AnimatorController& c, std::string file) : c_(c), file_(std::move(file)) {}

    // On a throw the controller is left partly filled, so the caller must drop it, as Parse does
    // when its unique_ptr goes out of scope.
    void Read(const Json& root) {
        ExpectObject(root, "");
        WarnUnknown(root, "", {"defaultState", "states", "transitions"});
        auto states = root.find("states");
        if (states == root.end()) throw LoadError("a controller needs \"states\"", "");
        ExpectObject(*states, "/states");
        if (states->empty()) throw LoadError("a controller needs at least one state", "/states");
        // Names first, so that "next" and transitions may name states further down.
        for (auto& [name, value] : states->items()) {
            if (name == kAny)
                throw LoadError("\"Any\" is kept for transitions and cannot name a state", "/states/Any");
            // The pointer "/states/" is complete: in a JSON pointer the text after the last slash
            // is the key, here an empty one.
            if (name.empty()) throw LoadError("a state needs a name", "/states/");
            // The list reaches its full size here, before ReadState takes references into it;
            // growing it during the second loop could leave such a reference dangling.
            c_.states_.push_back(AnimatorState{name, {}, false, -1});
        }
        // Both loops walk the same unchanged object in the same order, so the i-th value belongs
        // to the i-th name pushed above.
        size_t i = 0;
        for (auto& [name, value] : states->items())
            ReadState(value, "/states/" + Escape(name), c_.states_[i++]);

        auto def = root.find("defaultState");
        if (def == root.end()) throw LoadError("a controller needs \"defaultState\"", "");
        c_.defaultState_ = StateNamed(*def, "/defaultState");

        // Transitions are optional, but their order counts: they are appended as the file lists
        // them, and the animator checks them in that order.
        if (auto t = root.find("transitions"); t != root.end()) {
            if (!t->is_array()) throw LoadError("expected a list of transitions" + Got(*t), "/transitions");
            for (size_t k = 0; k < t->size(); ++k)
                ReadTransition((*t)[k], "/transitions/" + std::to_string(k));
        }
    }

private:
    void ExpectObject(const Json& j, const std::string& at) {
        if (!j.is_object()) throw LoadError("expected an object" + Got(j), at);
    }
    // Unknown keys only warn, so a misspelt optional key leaves its default in force: "lop" in
    // state "Idle" logs "/states/Idle/lop" and loop stays false. Run ExpectObject first, since
    // this takes for granted that j has named members.
    void WarnUnknown(const Json& j, const std::string& at, std::initializer_list<std::string_view> known) {
        for (auto& [key, value] : j.items())
            if (std::find(known.begin(), known.end(), key) == known.end())
                Debug::LogWarning(Str(file_, ": ", at, "/", Escape(key), ": unknown key ignored"));
    }
    std::string Text(const Json& j, const std::string& at) {
        if (!j.is_string()) throw LoadError("expected a text" + Got(j), at);
        return j.get<std::string>();
    }
    // Whole numbers pass too: 1 is read as 1.0f.
    float Number(const Json& j, const std::string& at) {
        if (!j.is_number()) throw LoadError("expected a number" + Got(j), at);
        return j.get<float>();
    }
    // Usable only once Read has collected all the names. An empty name always fails here, because
    // no state can have one.
    int StateNamed(const Json& j, const std::string& at) {
        std::string name = Text(j, at);
        int index = c_.FindState(name);
        if (index < 0) throw LoadError("no state named '" + name + "'", at);
        return index;
    }

    void ReadState(const Json& j, const std::string& at, AnimatorState& state) {
        ExpectObject(j, at);
        WarnUnknown(j, at, {"clip", "loop", "next"});
        if (auto clip = j.find("clip"); clip != j.end()) ReadClip(*clip, at + "/clip", state.clip);
        if (auto loop = j.find("loop"); loop != j.end()) {
            if (!loop->is_boolean()) throw LoadError("expected true or false" + Got(*loop), at + "/loop");
            state.loop = loop->get<bool>();
        }
        // Without "next" the index stays -1. The default state's index could not be filled in
        // here, as Read sets defaultState_ only after all the states are read.
        if (auto next = j.find("next"); next != j.end()) state.next = StateNamed(*next, at + "/next");
    }

    void ReadClip(const Json& j, const std::string& at, AnimationClip& clip) {
        ExpectObject(j, at);
        WarnUnknown(j, at, {"length", "curves", "sprites"});
        // Collects the latest key time over all curves and sprite tracks. Starting from 0 keeps
        // the derived length from going negative when keys have negative times.
        float lastKey = 0;
        if (auto curves = j.find("curves"); curves != j.end()) {
            if (!curves->is_array())
                throw LoadError("expected a list of curves" + Got(*curves), at + "/curves");
            for (size_t i = 0; i < curves->size(); ++i) {
                clip.curves.push_back(ReadCurve((*curves)[i], at + "/curves/" + std::to_string(i)));
                // back() needs at least one key; ReadCurve guarantees that by refusing an empty
                // curve.
                lastKey = std::max(lastKey, clip.curves.back().curve.keys().back().time);
            }
        }
        if (auto sprites = j.find("sprites"); sprites != j.end()) {
            if (!sprites->is_array())
                throw LoadError("expected a list of sprite tracks" + Got(*sprites), at + "/sprites");
            for (size_t i = 0; i < sprites->size(); ++i) {
                clip.sprites.push_back(ReadSpriteTrack((*sprites)[i], at + "/sprites/" + std::to_string(i)));
                // Unlike a curve, a sprite track may have no keys, so back() needs this check. The
                // track comes back sorted, which makes its last key the latest.
                if (!clip.sprites.back().keys.empty())
                    lastKey = std::max(lastKey, clip.sprites.back().keys.back().time);
            }
        }
        // A given "length" replaces the derived one, even when it is shorter: with a curve ending
        // at 0.5 and a sprite track ending at 0.8 the clip lasts 0.8, but "length": 0.4 makes it
        // 0.4. Zero is accepted.
        clip.length = lastKey;
        if (auto length = j.find("length"); length != j.end()) {
            clip.length = Number(*length, at + "/length");
            if (clip.length < 0) throw LoadError("a clip's length cannot be negative", at + "/length");
        }
    }

    AnimationClip::Curve ReadCurve(const Json& j, const std::string& at) {
        ExpectObject(j, at);
        WarnUnknown(j, at, {"path", "property", "keys"});
        AnimationClip::Curve curve;
        if (auto path = j.find("path"); path != j.end()) curve.path = Text(*path, at + "/path");
        auto property = j.find("property");
        if (property == j.end()) throw LoadError("a curve needs \"property\"", at);
        std::string name = Text(*property, at + "/property");
        auto known = AnimatedPropertyNamed(name);
        if (!known)
            throw LoadError("unknown property '" + name + "'; expected one of " + AnimatedPropertyNames(),
                            at + "/property");
        curve.property = *known;
        auto keys = j.find("keys");
        if (keys == j.end()) throw LoadError("a curve needs \"keys\"", at);
        RefContext refs(RefContext::Style::File);
        try {
            FieldCodec<AnimationCurve>::Load(*keys, curve.curve, refs, at + "/keys");
        } catch (LoadError& e) {
            // The position is changed in the caught exception itself, and the bare throw passes
            // that same object on. Catching by value would lose the change. A codec position of
            // "/2" becomes at + "/keys/2".
            e.where = at + "/keys" + e.where;
            throw;
        }
        if (curve.curve.length() == 0) throw LoadError("a curve needs at least one key", at + "/keys");
        return curve;
    }

    AnimationClip::SpriteTrack ReadSpriteTrack(const Json& j, const std::string& at) {
        ExpectObject(j, at);
        WarnUnknown(j, at, {"path", "keys"});
        AnimationClip::SpriteTrack track;
        if (auto path = j.find("path"); path != j.end()) track.path = Text(*path, at + "/path");
        auto keys = j.find("keys");
        if (keys == j.end()) throw LoadError("a sprite track needs \"keys\"", at);
        if (!keys->is_array())
            throw LoadError("expected a list of [time, sprite]" + Got(*keys), at + "/keys");
        for (size_t i = 0; i < keys->size(); ++i) {
            const Json& k = (*keys)[i];
            std::string kat = at + "/keys/" + std::to_string(i);
            if (!k.is_array() || k.size() != 2) throw LoadError("expected [time, \"Sprite/Path\"]", kat);
            AnimationClip::SpriteKey key{Number(k[0], kat + "/0"), nullptr};
            // A null is a valid value: the key shows no sprite from its time on, and nothing is
            // logged.
            if (!k[1].is_null()) {
                std::string path = Text(k[1], kat + "/1");
                // The sprite belongs to the Resources cache and the key only borrows it, so it
                // must not be used after Resources::Clear.
                key.sprite = Sprite::LoadAsset(path);
                // Like a missing asset in a scene file: the key shows no sprite.
                if (!key.sprite)
                    Debug::LogWarning(
                        Str(file_, ": ", kat, "/1: no sprite '", path, "'; the key shows none"));
            }
            track.keys.push_back(key);
        }
        // Files may list keys in any order, and ReadClip relies on the last one being the latest.
        // The stable sort keeps file order among equal times: B at 0.5, A at 0, C at 0.5 become A,
        // B, C.
        std::stable_sort(track.keys.begin(), track.keys.end(),
                         [](const AnimationClip::SpriteKey& a, const AnimationClip::SpriteKey& b) {
                             return a.time < b.time;
                         });
        return track;
    }

    void ReadTransition(const Json& j, const std::string& at) {
        ExpectObject(j, at);
        WarnUnknown(j, at, {"from", "trigger", "to"});
        AnimatorTransition t;
        if (auto from = j.find("from"); from != j.end()) {
            // "Any" has to be tested before the look-up, since no state has that name and
            // StateNamed would throw.
            t.from = Text(*from, at + "/from") == kAny ? AnimatorTransition::kAnyState
                                                       : StateNamed(*from, at + "/from");
        } else {
            throw LoadError("a transition needs \"from\" (a state or \"Any\")", at);
        }
        auto trigger = j.find("trigger");
        if (trigger == j.end()) throw LoadError("a transition needs \"trigger\"", at);
        t.trigger = Text(*trigger, at + "/trigger");
        if (t.trigger.empty()) throw LoadError("a trigger needs a name", at + "/trigger");
        auto to = j.find("to");
        if (to == j.end()) throw LoadError("a transition needs \"to\"", at);
        // "Any" works only as a source: as a target it ends in the "no state named" error.
        t.to = StateNamed(*to, at + "/to");
        c_.transitions_.push_back(std::move(t));
    }

    AnimatorController& c_;
    // Used for warnings only. Errors carry just the JSON pointer, and Parse puts the file name in
    // front.
    std::string file_;
};

std::unique_ptr<AnimatorController> AnimatorController::Parse(const std::string& text,
                                                              const std::string& fileName,
                                                              std::string& error) {
    // Cleared first, so text left from an earlier call cannot pass for an error of this one.
    error.clear();
    try {
        Json root = Json::parse(text);
        auto c = std::make_unique<AnimatorController>();
        ControllerReader(*c, fileName).Read(root);
        return c;
    } catch (const Json::parse_error& e) {
        error = fileName + ": not valid JSON: " + e.what();
    } catch (const LoadError& e) {
        // An empty pointer means the root and is shown as "/", as in "FILE: /: a controller needs
        // "states"".
        error = fileName + ": " + (e.where.empty() ? "/" : e.where) + ": " + e.what();
    } catch (const std::exception& e) {
        // Handlers are tried in order, so this general one must stay last. It takes what the two
        // above do not, such as other errors of the JSON library.
        error = fileName + ": " + e.what();
    }
    return nullptr;
}

AnimatorController* AnimatorController::LoadAsset(const std::string& path) {
    // The cast relies on the type text in the cache key: entries under "AnimatorController" must
    // be of that class, as the one kept below is.
    if (Asset* a = Resources::Cached("AnimatorController", path)) return static_cast<AnimatorController*>(a);
    auto text = Resources::ReadText(path, kExtensions);
    if (!text) {
        Resources::LogMissing("animator controller", path);
        return nullptr;
    }
    std::string error;
    auto controller = Parse(*text, path + ".controller", error);
    if (!controller) {
        Debug::LogError(error);
        return nullptr;
    }
    return static_cast<AnimatorController*>(
        Resources::Keep("AnimatorController", path, std::move(controller)));
}

// A linear search for the exact name. The reader calls it while loading, so it has to work on a
// controller that has names but no bodies yet.
int AnimatorController::FindState(std::string_view name) const {
    for (size_t i = 0; i < states_.size(); ++i)
        if (states_[i].name == name) return static_cast<int>(i);
    return -1;
}

bool AnimatorController::UsesTrigger(std::string_view trigger) const {
    return std::any_of(transitions_.begin(), transitions_.end(),
                       [&](const AnimatorTransition& t) { return t.trigger == trigger; });
}

}  // namespace Engine
