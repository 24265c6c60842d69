#include "Contents/Game/Instruments/C_Combo.h"

#include <algorithm>

#include "Contents/Game/Instruments/InstrumentCalls.h"
#include "Contents/Player/C_Hair.h"
#include "Contents/Player/C_HairController.h"
#include "Engine/Core/Log.h"

void C_Combo::Bind(Engine::Fields& f) {
    TrailInstrument::Bind(f);
    f("l_hairList", l_hairList);
    f("l_hairListCombo", l_hairListCombo);
}

void C_Combo::DoneCombo() {
    if (C_HairController::mc_this)
        C_HairController::mc_this->f_DoneCombo();
    else
        Engine::Debug::WarnOnce("C_Combo|no C_HairController",
                                "C_Combo: no C_HairController; strand marks stay set");
}

void C_Combo::LetGo() {
    // Both lists are emptied before the trail is released, so an exit contact that arrives
    // afterwards finds nothing to erase and only clears m_used.
    l_hairList.clear();
    l_hairListCombo.clear();
    Instrument::StopWorkSound();
    DoneCombo();
    TrailRelease(false);
}

void C_Combo::Held() {
    const auto pointer = Instrument::PointerWorld(kTypeName);
    if (!pointer) return;
    m_pos = *pointer;
    // A finger that has not moved does nothing to the hair either.
    if (!TrailStep(m_pos, kPointLimit)) return;
    if (!l_hairList.empty()) {
        for (C_Hair* hair : l_hairList)
            hair->f_Combo(m_pos);
        Instrument::WorkSound(kWorkSound);
    } else if (!l_hairListCombo.empty()) {
        // Clearing the list here also leaves the loop below with nothing to do in this step.
        l_hairListCombo.clear();
        DoneCombo();
    }
    for (C_Hair* hair : l_hairListCombo)
        hair->f_ComboPos(m_pos);
}

void C_Combo::OnTriggerEnter2D(Engine::Collider2D* other) {
    C_Hair* hair = Instrument::HairOf(other);
    if (!hair) return;
    // The marks are tested apart: a strand that left and came back has m_used false but
    // m_usedCombo still true, so it rejoins l_hairList without being listed twice in the other.
    if (!hair->m_used) {
        l_hairList.push_back(hair);
        hair->m_used = true;
    }
    if (!hair->m_usedCombo) {
        l_hairListCombo.push_back(hair);
        hair->m_usedCombo = true;
    }
}

void C_Combo::OnTriggerStay2D(Engine::Collider2D* other) {
    PopBuble(other);
}

void C_Combo::OnTriggerExit2D(Engine::Collider2D* other) {
    C_Hair* hair = Instrument::HairOf(other);
    if (!hair) return;
    // It stays in the depth list.
    auto at = std::find(l_hairList.begin(), l_hairList.end(), hair);
    if (at != l_hairList.end()) l_hairList.erase(at);
    hair->m_used = false;
}
