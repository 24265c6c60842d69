#pragma once
// Plays an AnimatorController on its object: the current state's clip drives the transforms and sprites
// of the children it names; triggers move between states; a non-looping state ends in its "next" state
// (or the default one).
//
// Timing. The animator works in its own Update, so a trigger set earlier in the frame's Update takes
// effect in this frame and one set later in the next (that engine evaluates after every Update; here
// the order among Updates decides). A state entered by a trigger or by Play shows its clip's time 0 on
// the first Update that sees it; a state entered because the previous one ended carries the time left
// over, so chained clips keep their total length. Any-state transitions are checked before the current
// state's, each group in file order; one transition fires per frame and consumes its trigger. A trigger
// that no transition of the current state takes stays set until one does or ResetTrigger clears it.
// Switching the object on again starts over in the default state with no triggers set.
#include <string>
#include <string_view>
#include <vector>

#include "Engine/Animation/AnimatorController.h"
#include "Engine/Scene/Component.h"
#include "Engine/Scene/Fields.h"

namespace Engine {

class Animator : public Behaviour {
    COMPONENT_TYPE(Animator)
public:
    AnimatorController* controller = nullptr;
    float speed = 1;  // clip time per second of frame time

    void Bind(Fields& f) override {
        f("controller", controller);
        f("speed", speed);
    }
    void OnEnable() override;
    void Update() override;

    // Triggers no transition uses are refused with a warning.
    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    // Jumps to a state now, from its start; unknown names are refused with a warning.
    void Play(const std::string& stateName);
    // The current state's name; empty without a controller.
    const std::string& GetCurrentState() const;
    // Time in the current state over its clip's length: 0 at its start, 1 at its end, beyond that for
    // every further loop of a looping state.
    float normalizedTime() const;

private:
    bool Bound();
    void Enter(int state, double time, bool holdFirstFrame);
    int TakeTransition();
    void Sample();

    const AnimatorController* bound_ = nullptr;
    int state_ = -1;
    double stateTime_ = 0;
    bool holdFirstFrame_ = false;
    std::vector<std::string> triggers_;
    std::vector<bool> checked_;  // per state: its targets were looked for since the controller was bound
};

}  // namespace Engine
