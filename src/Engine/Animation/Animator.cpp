#include "Engine/Animation/Animator.h"

#include <algorithm>
#include <cmath>

#include "Engine/Core/Log.h"
#include "Engine/Core/Time.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/Transform.h"

namespace Engine {

// Follows the controller field, which data or code may change at any time.
bool Animator::Bound() {
    if (controller != bound_) {
        bound_ = controller;
        triggers_.clear();
        // Sized before Enter runs, because Enter indexes it by state.
        checked_.assign(bound_ ? bound_->states().size() : 0, false);
        state_ = -1;
        if (bound_) Enter(bound_->defaultState(), 0, true);
    }
    return bound_ != nullptr;
}

void Animator::OnEnable() {
    // Bound now sees a change even if the controller is the same, so waiting triggers are dropped
    // too.
    bound_ = nullptr;  // starts over in the default state
    Bound();
}

void Animator::Enter(int state, double time, bool holdFirstFrame) {
    state_ = state;
    stateTime_ = time;
    holdFirstFrame_ = holdFirstFrame;
    if (checked_[state]) return;
    checked_[state] = true;
    const AnimatorState& s = bound_->states()[state];
    // Once per run for each missing target, also when the controller is bound again.
    for (const std::string& missing : s.clip.MissingTargets(*transform()))
        WarnOnce(Str(bound_->path(), "|", s.name, "|", missing),
                 Str("Animator on '", gameObject()->path(), "', state '", s.name, "' of ", bound_->path(),
                     ": ", missing, "; that part of the clip is skipped"));
}

// Any-state transitions are tried before those of the current state, and within each group the
// controller's order decides, not the order in which triggers were set. Only the matched trigger
// is used up; the others wait for a later Update.
int Animator::TakeTransition() {
    if (triggers_.empty()) return -1;
    for (bool any : {true, false}) {
        for (const AnimatorTransition& t : bound_->transitions()) {
            bool applies = any ? t.from == AnimatorTransition::kAnyState : t.from == state_;
            if (!applies) continue;
            auto it = std::find(triggers_.begin(), triggers_.end(), t.trigger);
            if (it == triggers_.end()) continue;
            triggers_.erase(it);
            return t.to;
        }
    }
    return -1;
}

void Animator::Sample() {
    const AnimationClip& clip = bound_->states()[state_].clip;
    bool loop = bound_->states()[state_].loop;
    double t = stateTime_;
    // A loop of length 2 at time 5 shows time 1. The length test keeps fmod from dividing by zero.
    if (loop && clip.length > 0) t = std::fmod(t, static_cast<double>(clip.length));
    clip.Sample(*transform(), static_cast<float>(std::min(t, static_cast<double>(clip.length))));
}

void Animator::Update() {
    if (!Bound()) return;
    if (!std::isfinite(speed) || speed < 0) {
        Debug::LogWarning(
            Str("Animator on '", gameObject()->path(), "': speed ", speed, " is not usable; using 1"));
        // Written back to the field, so the warning doesn't return every frame. Zero is accepted
        // and freezes the time, while transitions still work.
        speed = 1;
    }
    if (int to = TakeTransition(); to >= 0) {
        Enter(to, 0, false);
        Sample();
        return;
    }
    // After binding or Play, one Update shows the state at its start time without adding
    // deltaTime.
    if (holdFirstFrame_) {
        holdFirstFrame_ = false;
        Sample();
        return;
    }
    stateTime_ += static_cast<double>(Time::deltaTime) * speed;
    const AnimatorState& s = bound_->states()[state_];
    // With length 1, time 0.95 and a step of 0.1, the pose at 1 is applied and the next state
    // begins at 0.05. Only one state is left per Update, however large the step.
    if (!s.loop && stateTime_ >= s.clip.length) {
        // The clip's last pose first: the next state may leave some of its properties alone.
        double over = stateTime_ - s.clip.length;
        stateTime_ = s.clip.length;
        Sample();
        Enter(s.next >= 0 ? s.next : bound_->defaultState(), over, false);
    }
    Sample();
}

void Animator::SetTrigger(const std::string& name) {
    if (!Bound()) {
        Debug::LogWarning(
            Str("Animator on '", gameObject()->path(), "': no controller; trigger '", name, "' ignored"));
        return;
    }
    if (!bound_->UsesTrigger(name)) {
        Debug::LogWarning(Str("Animator on '", gameObject()->path(), "': ", bound_->path(),
                              " has no trigger '", name, "'; ignored"));
        return;
    }
    // A name waits here once, however often it is set, until a transition takes it, ResetTrigger
    // removes it or the controller is bound anew.
    if (std::find(triggers_.begin(), triggers_.end(), name) == triggers_.end()) triggers_.push_back(name);
}

void Animator::ResetTrigger(const std::string& name) {
    if (!Bound()) return;
    std::erase(triggers_, name);
}

void Animator::Play(const std::string& stateName) {
    if (!Bound()) {
        Debug::LogWarning(
            Str("Animator on '", gameObject()->path(), "': no controller; Play('", stateName, "') ignored"));
        return;
    }
    int state = bound_->FindState(stateName);
    if (state < 0) {
        Debug::LogWarning(Str("Animator on '", gameObject()->path(), "': ", bound_->path(), " has no state '",
                              stateName, "'; Play ignored"));
        return;
    }
    // Waiting triggers are kept, so the next Update may already leave this state.
    Enter(state, 0, true);
}

const std::string& Animator::GetCurrentState() const {
    static const std::string none;
    // A const method can't rebind, so a controller swapped since the last Bound counts as having
    // no state yet.
    if (!bound_ || controller != bound_ || state_ < 0) return none;
    return bound_->states()[state_].name;
}

float Animator::normalizedTime() const {
    if (!bound_ || controller != bound_ || state_ < 0) return 0;
    float length = bound_->states()[state_].clip.length;
    // Not wrapped for loops: time 5 in a clip of length 2 gives 2.5.
    return length > 0 ? static_cast<float>(stateTime_ / length) : 0;
}

}  // namespace Engine
