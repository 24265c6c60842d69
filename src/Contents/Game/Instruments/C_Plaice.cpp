#include "Contents/Game/Instruments/C_Plaice.h"

#include "Contents/Game/Instruments/InstrumentCalls.h"
#include "Contents/Player/C_Hair.h"
#include "Engine/Render/ParticleSystem.h"
#include "Engine/Scene/Transform.h"

void C_Plaice::Bind(Engine::Fields& f) {
    TrailInstrument::Bind(f);
    f("mp_particle", mp_particle, Engine::kRequired);
    f("mt_trans", mt_trans);
    f("m_idPlase", m_idPlase);
}

void C_Plaice::Held() {
    const auto pointer = Instrument::PointerWorld(kTypeName);
    if (!pointer) return;
    m_pos = {pointer->x, pointer->y, (mt_trans ? mt_trans : transform())->position().z};
    if (mt_trans) mt_trans->SetPosition(m_pos);
    if (m_pos.y >= kMinY) {
        Instrument::SetEmission(mp_particle, true);
        Instrument::WorkSound(kWorkSound);
    }
    TrailStep(m_pos, kPointLimit);
}

void C_Plaice::LetGo() {
    Instrument::SetEmission(mp_particle, false);
    Instrument::StopWorkSound();
    TrailRelease(false);
}

void C_Plaice::OnTriggerStay2D(Engine::Collider2D* other) {
    if (C_Hair* hair = Instrument::HairOf(other)) {
        hair->f_SetPlaice(m_idPlase);
        // A strand ends the handling here; only other contacts are tried as bubbles.
        return;
    }
    PopBuble(other);
}
