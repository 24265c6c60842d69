#pragma once
// The seated character's animations: three idles chained at random, two working animations while an
// instrument works on it (with one voice line at the start), happy reactions, dressing up and finishing.
// Each animation is a trigger sent to the character's animator and lasts its duration in m_workAnimation.
//
// One animator controller, "Characters/Player", serves all 20 animals: every piece of a character is
// switched on, and the controller shows and hides the eyes-closed and mouth pieces by their y scale and
// animates pieces only by angle and scale (and Body by y), which are the same for every animal.
#include <array>
#include <vector>

#include "Engine/Scene/Component.h"
#include "Engine/Scene/Fields.h"

namespace Engine {
class Animator;
}

class C_Player : public Engine::Behaviour {
    COMPONENT_TYPE(C_Player)
public:
    static constexpr int kAnimationCount = 10;
    // Animator triggers by animation id: 0-2 idle, 3-4 working, 5-7 happy, 8 dressing, 9 finish.
    static constexpr std::array<const char*, kAnimationCount> kTriggers = {
        "Idle_0",     "Idle_1",     "Idle_2",     "Work_0",   "Work_1",
        "Reaction_0", "Reaction_1", "Reaction_2", "Dressing", "Finish"};
    // Seconds per animation id: the lengths of the states in Characters/Player.controller, and never
    // shorter than the voice line that starts with them.
    static constexpr std::array<float, kAnimationCount> kDurations = {3.0f, 3.0f, 2.5f, 1.2f, 1.6f,
                                                                      1.0f, 1.2f, 1.2f, 1.5f, 1.6f};

    // The seated character: each visit makes the chosen one current.
    static inline C_Player* mc_this = nullptr;

    std::vector<float> m_workAnimation{kDurations.begin(), kDurations.end()};
    Engine::Animator* ma_anim = nullptr;
    float m_workTime = 0;           // duration of the animation now playing
    int m_idAnimation = 0;          // id of the animation now playing
    bool m_workInstrument = false;  // an instrument is working on the character

    void Bind(Engine::Fields& f) override;
    void OnDestroy() override;

    // At every visit start, right after the character's object is switched on.
    void f_Init();
    void f_Idle();
    // Called on every held frame of a working instrument; only the first call after a reset acts.
    void f_WorkInstrument();
    void f_Happy();
    void f_Dressing();
    void f_Finish();
    // Plays an animation drawn from [_min, _max), cutting the one that plays.
    void f_RandomAnimation(int _min, int _max);

private:
    Engine::Routine IEWorkAnimation();
    bool IsShown() const;
    void Voice(int min, int max);
    float DurationOf(int id);

    Engine::RoutineHandle m_workRoutine;
};
