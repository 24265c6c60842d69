#include "Contents/Game/Instruments/C_Scissors.h"

#include "Contents/Game/Instruments/InstrumentCalls.h"
#include "Contents/Player/C_Hair.h"
#include "Engine/Render/ParticleSystem.h"
#include "Engine/Scene/Transform.h"

void C_Scissors::Bind(Engine::Fields& f) {
    TrailInstrument::Bind(f);
    f("mp_particle", mp_particle, Engine::kRequired);
    f("mt_trans", mt_trans);
    f("mt_transParticle", mt_transParticle);
}

void C_Scissors::Held() {
    Instrument::PlayerWork();
    const auto pointer = Instrument::PointerWorld(kTypeName);
    if (!pointer) return;
    const float z = (mt_trans ? mt_trans : transform())->position().z;
    m_pos = {pointer->x, pointer->y, z};
    // At y = -0.3 or lower the sprite, the emitter and the trail all stay where they last were,
    // although m_pos has already taken the new position.
    if (m_pos.y <= kMinY) return;
    if (mt_trans) mt_trans->SetPosition(m_pos);
    if (mt_transParticle) mt_transParticle->SetPosition(m_pos);
    TrailStep(m_pos, kPointLimit);
}

void C_Scissors::Released() {
    Instrument::PlayerHappy();
    LetGo();
}

void C_Scissors::LetGo() {
    Instrument::SetEmission(mp_particle, false);
    Instrument::StopWorkSound();
    TrailRelease(true);
}

void C_Scissors::OnTriggerStay2D(Engine::Collider2D* other) {
    if (C_Hair* hair = Instrument::HairOf(other)) {
        // Emission stays on until release, even when the trail leaves the hair.
        Instrument::SetEmission(mp_particle, true);
        const int colour = hair->f_Scissors();
        if (mp_particle) mp_particle->SetStartColor(Instrument::HairColor(colour));
        Instrument::WorkSound(kWorkSound);
        return;
    }
    PopBuble(other);
}
