#include "Contents/Game/Instruments/InstrumentCalls.h"

#include "Contents/Game/Instruments/C_Buble.h"
#include "Contents/Mananger/C_Saund.h"
#include "Contents/Other/C_Variable.h"
#include "Contents/Player/C_Hair.h"
#include "Contents/Player/C_Player.h"
#include "Engine/Core/Log.h"
#include "Engine/Input/Input.h"
#include "Engine/Physics/Collider2D.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/ParticleSystem.h"

namespace Instrument {

using Engine::Debug;
using Engine::Str;

Phase PointerPhase() {
    using Engine::Input;
    if (Input::GetMouseButtonDown(0)) return Phase::Press;
    if (Input::GetMouseButton(0)) return Phase::Held;
    if (Input::GetMouseButtonUp(0)) return Phase::Release;
    return Phase::None;
}

std::optional<Engine::Vector3> PointerWorld(const char* who) {
    Engine::Camera* camera = Engine::Camera::main();
    if (!camera) {
        Debug::WarnOnce(Str(who, "|no main camera"),
                        Str(who, ": no main camera; the instrument cannot follow the finger"));
        return std::nullopt;
    }
    return camera->ScreenToWorldPoint(Engine::Input::mousePosition());
}

void WorkSound(int id) {
    if (C_Saund::mc_this)
        C_Saund::mc_this->f_WorkInstrument(id);
    else
        Debug::WarnOnce("instruments|no C_Saund",
                        "instruments: no C_Saund in the scene; work sounds are silent");
}

void StopWorkSound() {
    if (C_Saund::mc_this) C_Saund::mc_this->f_StopInstrument();
}

void PlayerWork() {
    if (C_Player::mc_this)
        C_Player::mc_this->f_WorkInstrument();
    else
        Debug::WarnOnce("instruments|no seated character",
                        "instruments: no seated character; nobody reacts to the instrument");
}

void PlayerHappy() {
    if (C_Player::mc_this) C_Player::mc_this->f_Happy();
}

Engine::Color HairColor(int id) {
    if (!C_Variable::mc_this) {
        Debug::WarnOnce("instruments|no C_Variable",
                        "instruments: no C_Variable in the scene; particles keep a white tint");
        return Engine::Color::white();
    }
    const auto& colours = C_Variable::mc_this->mc_hairColor;
    if (id < 0 || id >= static_cast<int>(colours.size())) {
        Debug::WarnOnce(Str("instruments|no colour|", id),
                        Str("instruments: C_Variable.mc_hairColor has ", colours.size(),
                            " colours, none for id ", id, "; using white"));
        return Engine::Color::white();
    }
    return colours[id];
}

void SetEmission(Engine::ParticleSystem* particle, bool on) {
    if (!particle) return;  // the loader reports an instrument whose mp_particle is unset
    particle->SetEmissionEnabled(on);
    if (on && !particle->isEmitting()) particle->Play();
}

C_Hair* HairOf(Engine::Collider2D* other) {
    if (!other || !other->CompareTag("Hair")) return nullptr;
    C_Hair* hair = other->GetComponent<C_Hair>();
    if (!hair)
        Debug::WarnOnce(
            Str("instruments|tagged Hair without C_Hair|", other->name()),
            Str("instruments: '", other->name(), "' is tagged Hair but carries no C_Hair; it is left alone"));
    return hair;
}

C_Buble* BubleOf(Engine::Collider2D* other) {
    if (!other || !other->CompareTag("Buble")) return nullptr;
    C_Buble* buble = other->GetComponent<C_Buble>();
    if (!buble)
        Debug::WarnOnce(Str("instruments|tagged Buble without C_Buble|", other->name()),
                        Str("instruments: '", other->name(),
                            "' is tagged Buble but carries no C_Buble; it is left alone"));
    return buble;
}

}  // namespace Instrument
