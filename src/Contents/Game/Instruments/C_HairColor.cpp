#include "Contents/Game/Instruments/C_HairColor.h"

#include "Contents/Game/Instruments/InstrumentCalls.h"
#include "Contents/Player/C_Hair.h"
#include "Engine/Render/ParticleSystem.h"
#include "Engine/Scene/Transform.h"

void C_HairColor::Bind(Engine::Fields& f) {
    TrailInstrument::Bind(f);
    f("mp_particle", mp_particle, Engine::kRequired);
    f("mt_trans", mt_trans);
    f("m_idColor", m_idColor);
}

void C_HairColor::Pressed() {
    if (mp_particle) mp_particle->SetStartColor(Instrument::HairColor(m_idColor));
    TrailPress();
}

void C_HairColor::Held() {
    Instrument::PlayerWork();
    const auto pointer = Instrument::PointerWorld(kTypeName);
    if (!pointer) return;
    m_pos = {pointer->x, pointer->y, (mt_trans ? mt_trans : transform())->position().z};
    if (mt_trans) mt_trans->SetPosition(m_pos);
    if (m_pos.y < kMinY) {
        Instrument::SetEmission(mp_particle, false);
    } else {
        Instrument::WorkSound(kWorkSound);
        Instrument::SetEmission(mp_particle, true);
    }
    TrailStep(m_pos, kPointLimit);
}

// The happy reaction sits here and not in LetGo, so a stop that goes through LetGo alone does not
// trigger it.
void C_HairColor::Released() {
    Instrument::PlayerHappy();
    LetGo();
}

void C_HairColor::LetGo() {
    Instrument::StopWorkSound();
    TrailRelease(false);
    Instrument::SetEmission(mp_particle, false);
}

void C_HairColor::OnTriggerStay2D(Engine::Collider2D* other) {
    if (C_Hair* hair = Instrument::HairOf(other)) {
        hair->f_SetColor(m_idColor);
        return;
    }
    PopBuble(other);
}
