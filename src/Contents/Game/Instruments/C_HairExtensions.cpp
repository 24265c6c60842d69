#include "Contents/Game/Instruments/C_HairExtensions.h"

#include "Contents/Game/Instruments/InstrumentCalls.h"
#include "Contents/Player/C_Hair.h"
#include "Engine/Render/ParticleSystem.h"
#include "Engine/Scene/Transform.h"

void C_HairExtensions::Bind(Engine::Fields& f) {
    TrailInstrument::Bind(f);
    f("mp_particle", mp_particle, Engine::kRequired);
    f("mt_transParticle", mt_transParticle);
}

void C_HairExtensions::Pressed() {
    const auto pointer = Instrument::PointerWorld(kTypeName);
    // Without a pointer position the press is dropped and TrailPress is not called.
    if (!pointer) return;
    m_pos = {pointer->x, pointer->y, kZ};
    TrailPress();
}

void C_HairExtensions::Held() {
    const auto pointer = Instrument::PointerWorld(kTypeName);
    if (!pointer) return;
    m_pos = {pointer->x, pointer->y, kZ};
    if (mt_transParticle) mt_transParticle->SetPosition(m_pos);
    if (m_pos.y >= kMinY) {
        Instrument::SetEmission(mp_particle, true);
        Instrument::WorkSound(kWorkSound);
    }
    TrailStep(m_pos, kPointLimit);
}

void C_HairExtensions::Released() {
    // The release keeps the pointer's own depth.
    if (const auto pointer = Instrument::PointerWorld(kTypeName)) m_pos = *pointer;
    LetGo();
}

void C_HairExtensions::OnTriggerStay2D(Engine::Collider2D* other) {
    // The trail may still lie over strands after the finger has dropped to the table.
    if (!(m_pos.y > kMinY)) return;
    if (C_Hair* hair = Instrument::HairOf(other)) {
        hair->f_HairExtensions();
        return;
    }
    PopBuble(other);
}

void C_HairExtensions::LetGo() {
    Instrument::StopWorkSound();
    Instrument::SetEmission(mp_particle, false);
    TrailRelease(true);
}
