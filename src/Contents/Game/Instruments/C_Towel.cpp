#include "Contents/Game/Instruments/C_Towel.h"

#include "Contents/Game/Instruments/InstrumentCalls.h"
#include "Contents/Player/C_Hair.h"
#include "Contents/Player/C_HairController.h"
#include "Engine/Core/Log.h"

void C_Towel::Bind(Engine::Fields& f) {
    TrailInstrument::Bind(f);
    f("l_hairList", l_hairList);
}

void C_Towel::Held() {
    const auto pointer = Instrument::PointerWorld(kTypeName);
    if (!pointer) return;
    m_pos = *pointer;
    // A finger that has not moved does nothing to the hair either.
    if (!TrailStep(m_pos, kPointLimit) || l_hairList.empty()) return;
    for (C_Hair* hair : l_hairList)
        hair->f_Towel(m_pos);
    Instrument::WorkSound(kWorkSound);
}

void C_Towel::LetGo() {
    l_hairList.clear();
    Instrument::StopWorkSound();
    if (C_HairController::mc_this)
        C_HairController::mc_this->f_DoneTowel();
    else
        Engine::Debug::WarnOnce("C_Towel|no C_HairController",
                                "C_Towel: no C_HairController; strands keep their pull");
    TrailRelease(false);
}

// Held strands stay held until release: leaving a strand is not handled.
void C_Towel::OnTriggerEnter2D(Engine::Collider2D* other) {
    C_Hair* hair = Instrument::HairOf(other);
    // The m_used mark keeps a strand that is entered again from being listed twice, so f_Towel
    // runs once per strand and step.
    if (!hair || hair->m_used) return;
    l_hairList.push_back(hair);
    hair->m_used = true;
}

void C_Towel::OnTriggerStay2D(Engine::Collider2D* other) {
    PopBuble(other);
}
