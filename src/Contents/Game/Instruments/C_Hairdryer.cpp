#include "Contents/Game/Instruments/C_Hairdryer.h"

#include <cmath>

#include "Contents/Game/Instruments/C_BubleController.h"
#include "Contents/Game/Instruments/InstrumentCalls.h"
#include "Contents/Player/C_HairController.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Math.h"
#include "Engine/Render/ParticleSystem.h"
#include "Engine/Scene/Transform.h"

void C_Hairdryer::Bind(Engine::Fields& f) {
    f("mt_transParticle", mt_transParticle);
    f("mp_particle", mp_particle, Engine::kRequired);
}

void C_Hairdryer::Update() {
    using Instrument::Phase;
    const Phase phase = Instrument::PointerPhase();
    if (phase == Phase::Release) {
        Instrument::PlayerHappy();
        LetGo();
        return;
    }
    // No press branch: the press frame blows like a held one.
    if (phase != Phase::Press && phase != Phase::Held) return;
    m_held = true;
    const auto pointer = Instrument::PointerWorld(kTypeName);
    if (!pointer) return;
    const Engine::Vector3 p{pointer->x, pointer->y, transform()->position().z};
    transform()->SetPosition(p);
    Instrument::PlayerWork();
    if (!(p.y > kMinY && p.y < kMaxY)) return;
    Instrument::SetEmission(mp_particle, true);
    if (mt_transParticle) {
        // The stream's up axis points from the world origin towards the dryer.
        const Engine::Vector3 n = p.normalized();
        mt_transParticle->SetAngle(std::atan2(-n.x, n.y) * 57.29578f);
    }
    Instrument::WorkSound(kWorkSound);
    if (C_HairController::mc_this)
        C_HairController::mc_this->f_UsedHairdryer(p);
    else
        Engine::Debug::WarnOnce("C_Hairdryer|no C_HairController",
                                "C_Hairdryer: no C_HairController; no strand is blown");
    if (C_BubleController::mc_this)
        C_BubleController::mc_this->f_Hairbray(p);
    else
        Engine::Debug::WarnOnce("C_Hairdryer|no C_BubleController",
                                "C_Hairdryer: no C_BubleController; no bubble is blown");
}

void C_Hairdryer::OnDisable() {
    // After a normal release m_held is already false, so the stop does not run twice.
    if (m_held) LetGo();
}

void C_Hairdryer::LetGo() {
    m_held = false;
    Instrument::SetEmission(mp_particle, false);
    Instrument::StopWorkSound();
}
