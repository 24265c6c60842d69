#include "Contents/Game/Instruments/C_Shampoo.h"

#include <string_view>

#include "Contents/Game/Instruments/C_BubleController.h"
#include "Contents/Mananger/C_Saund.h"
#include "Contents/Mananger/SaundClips.h"
#include "Contents/Player/C_Player.h"
#include "Engine/Core/Log.h"
#include "Engine/Input/Input.h"
#include "Engine/Physics/Collider2D.h"
#include "Engine/Render/Camera.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/Transform.h"

using Engine::Input;
using Engine::Str;

namespace {
constexpr int kWorkBuble = 0;
// Ties the index to its clip at compile time: reordering the clip list breaks the build instead of
// playing another sound.
static_assert(std::string_view(SaundClips::kWorkInstrument[kWorkBuble]) == "Saund/WorkInstrument/Buble");
}  // namespace

void C_Shampoo::Update() {
    if (Input::GetMouseButton(0)) {
        m_held = true;
        if (C_Player::mc_this) C_Player::mc_this->f_WorkInstrument();
        Engine::Camera* camera = Engine::Camera::main();
        if (!camera) {
            WarnOnce("camera", "C_Shampoo: no main camera; the finger finds no hair");
            return;
        }
        f_Ray(camera->ScreenToWorldPoint(Input::mousePosition()));
    } else if (Input::GetMouseButtonUp(0)) {
        m_held = false;
        if (C_Player::mc_this) C_Player::mc_this->f_Happy();
        if (C_Saund::mc_this) C_Saund::mc_this->f_StopInstrument();
    }
}

void C_Shampoo::OnDisable() {
    if (!m_held) return;
    m_held = false;
    if (C_Saund::mc_this) C_Saund::mc_this->f_StopInstrument();
}

void C_Shampoo::f_Ray(Engine::Vector2 _pos) {
    r_hit = Engine::Physics2D::Raycast(_pos, {0, 0});
    if (!r_hit || !r_hit.collider->CompareTag("Hair")) return;
    if (C_Saund::mc_this) C_Saund::mc_this->f_WorkInstrument(kWorkBuble);
    // The hair group is the parent of the strand's pivot; bubbles stick to it and move with the head.
    Engine::Transform* pivot = r_hit.collider->transform()->parent();
    Engine::Transform* group = pivot ? pivot->parent() : nullptr;
    if (!group) {
        WarnOnce("group", Str("C_Shampoo: the strand '", r_hit.collider->gameObject()->path(),
                              "' has no hair group above its pivot; no bubble"));
        return;
    }
    if (C_BubleController::mc_this) C_BubleController::mc_this->f_ActivBuble(group, _pos);
}
