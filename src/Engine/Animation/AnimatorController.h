#pragma once
// States with keyframed clips and the trigger transitions between them, read from a resource file
// PATH.controller:
//   {"defaultState": "Idle",
//    "states": {"Idle": {"clip": CLIP, "loop": true}, "Work1": {"clip": CLIP, "next": "Idle"}, ...},
//    "transitions": [{"from": "Any" | STATE, "trigger": "Work", "to": "Work1"}, ...]}
//   CLIP: {"length": seconds,
//          "curves": [{"path": "Body/Head", "property": "localPosition.x", "keys": [[t, v, in, out], ...]}],
//          "sprites": [{"path": "Eyes", "keys": [[t, "Resource/Path" | null], ...]}]}
// "loop" defaults to false, "next" to the default state, a clip's length to its last key, "path" to "".
// "Any" is kept for transitions that leave every state.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/Animation/AnimationClip.h"
#include "Engine/Assets/Asset.h"

namespace Engine {

struct AnimatorState {
    std::string name;
    AnimationClip clip;
    bool loop = false;
    int next = -1;  // state index taken when a non-looping clip ends
};

struct AnimatorTransition {
    static constexpr int kAnyState = -1;
    int from = kAnyState;  // state index, or kAnyState
    std::string trigger;
    int to = 0;
};

class AnimatorController : public Asset {
public:
    static inline const std::vector<std::string_view> kExtensions = {".controller"};
    // Null when the file is missing (the usual not-found warning) or bad (an error line naming the file and
    // the JSON pointer).
    static AnimatorController* LoadAsset(const std::string& path);
    // Reads controller text; on bad data null, and `error` says "FILE: /json/pointer: what is wrong".
    static std::unique_ptr<AnimatorController> Parse(const std::string& text, const std::string& fileName,
                                                     std::string& error);

    int defaultState() const { return defaultState_; }
    const std::vector<AnimatorState>& states() const { return states_; }
    const std::vector<AnimatorTransition>& transitions() const { return transitions_; }
    // Index of the state of that name, or -1.
    int FindState(std::string_view name) const;
    // True when some transition fires on this trigger.
    bool UsesTrigger(std::string_view trigger) const;

private:
    friend class ControllerReader;
    int defaultState_ = 0;
    std::vector<AnimatorState> states_;
    std::vector<AnimatorTransition> transitions_;
};

}  // namespace Engine
