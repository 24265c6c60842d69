#include "Contents/Game/Instruments/C_Shower.h"

#include <string_view>

#include "Contents/Game/Instruments/C_Buble.h"
#include "Contents/Mananger/C_Saund.h"
#include "Contents/Mananger/SaundClips.h"
#include "Contents/Player/C_Hair.h"
#include "Contents/Player/C_Player.h"
#include "Engine/Input/Input.h"
#include "Engine/Physics/Collider2D.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/ParticleSystem.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/Transform.h"

using Engine::Input;

namespace {
constexpr int kWorkShower = 1;
// Checks at compile time that the index still names the shower clip, so a reordered list cannot
// change the sound unnoticed.
static_assert(std::string_view(SaundClips::kWorkInstrument[kWorkShower]) == "Saund/WorkInstrument/Shower");
// Where the head waits while the finger is off: below the middle of the screen, where it acts on nothing.
constexpr float kRestX = 0.0f;
// Has to stay at or below 0, the height under which OnTriggerStay2D ignores contacts.
constexpr float kRestY = -1.0f;
}  // namespace

void C_Shower::Bind(Engine::Fields& f) {
    f("mg_particle", mg_particle, Engine::kRequired);
    f("mt_trans", mt_trans);
}

// Falls back to this object's own transform, so the callers need no null check.
Engine::Transform* C_Shower::Head() {
    return mt_trans ? mt_trans : transform();
}

void C_Shower::MoveHead(float x, float y) {
    Engine::Transform* head = Head();
    head->SetPosition({x, y, head->position().z});
}

void C_Shower::Water(bool on) {
    if (!mg_particle) return;  // no water; the loader reports the unset field
    mg_particle->SetEmissionEnabled(on);
    // A system whose cycle has ended would otherwise stay dark.
    if (on && !mg_particle->isEmitting()) mg_particle->Play();
}

void C_Shower::Update() {
    const bool down = Input::GetMouseButtonDown(0);
    if (down || Input::GetMouseButton(0)) {
        Engine::Camera* camera = Engine::Camera::main();
        if (!camera) {
            WarnOnce("camera", "C_Shower: no main camera; the shower cannot follow the finger");
            return;
        }
        const Engine::Vector3 p = camera->ScreenToWorldPoint(Input::mousePosition());
        m_held = true;
        if (down) {
            MoveHead(p.x, p.y);
            Water(true);
            return;
        }
        if (C_Saund::mc_this) C_Saund::mc_this->f_WorkInstrument(kWorkShower);
        if (C_Player::mc_this) C_Player::mc_this->f_WorkInstrument();
        MoveHead(p.x, p.y);
    } else if (Input::GetMouseButtonUp(0)) {
        if (C_Player::mc_this) C_Player::mc_this->f_Happy();
        LetGo();
    }
}

void C_Shower::OnDisable() {
    if (m_held) LetGo();
}

void C_Shower::LetGo() {
    m_held = false;
    if (C_Saund::mc_this) C_Saund::mc_this->f_StopInstrument();
    MoveHead(kRestX, kRestY);
    Water(false);
}

void C_Shower::OnTriggerStay2D(Engine::Collider2D* other) {
    const Engine::Vector3 head = Head()->position();
    // Covers the parked head too: at y = -1 it neither pops nor wets, whatever it overlaps.
    if (head.y <= 0) return;
    if (other->CompareTag("Buble")) {
        if (C_Buble* buble = other->GetComponent<C_Buble>()) buble->f_Shower();
        return;
    }
    if (other->CompareTag("Hair")) {
        // The strand receives the head's x and y, not the point of contact.
        if (C_Hair* hair = other->GetComponent<C_Hair>()) hair->f_Shower({head.x, head.y});
    }
}
