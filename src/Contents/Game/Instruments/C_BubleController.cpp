#include "Contents/Game/Instruments/C_BubleController.h"

#include "Contents/Game/Instruments/C_Buble.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Random.h"
#include "Engine/Physics/Collider2D.h"
#include "Engine/Render/ParticleSystem.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/Transform.h"

using Engine::Debug;
using Engine::Str;

void C_BubleController::Bind(Engine::Fields& f) {
    f("mp_particle", mp_particle, Engine::kRequired);
    f("mt_bubleTransform", mt_bubleTransform);
    f("ms_bubleSpriteRenderer", ms_bubleSpriteRenderer);
    f("ms_bubleSprite", ms_bubleSprite);
    f("m_countBuble", m_countBuble);
}

void C_BubleController::OnDestroy() {
    // Only its own claim is cleared, so destroying a second controller leaves the first one
    // reachable.
    if (mc_this == this) mc_this = nullptr;
}

void C_BubleController::Foam(bool on) {
    if (!mp_particle) return;  // no foam; the loader reports the unset field
    mp_particle->SetEmissionEnabled(on);
    // A system whose cycle has ended would otherwise stay dark.
    if (on && !mp_particle->isEmitting()) mp_particle->Play();
}

// The caller checks the range, since slot indexes the vector directly. An empty slot and a
// transform without C_Buble both give null after a warning, so the result has to be tested.
C_Buble* C_BubleController::BubleAt(int slot) {
    Engine::Transform* t = mt_bubleTransform[slot];
    C_Buble* buble = t ? t->GetComponent<C_Buble>() : nullptr;
    if (!buble) Debug::LogWarning(Str("C_BubleController: mt_bubleTransform[", slot, "] has no C_Buble"));
    return buble;
}

void C_BubleController::f_Init() {
    if (!mc_this) mc_this = this;
    for (size_t i = 0; i < mt_bubleTransform.size(); ++i) {
        Engine::Transform* t = mt_bubleTransform[i];
        if (!t) {
            Debug::LogWarning(Str("C_BubleController: mt_bubleTransform[", i, "] is empty"));
            continue;
        }
        // A pop cut short by the return to the menu would leave its collider off for good.
        if (C_Buble* buble = t->GetComponent<C_Buble>()) buble->StopAllRoutines();
        if (auto* collider = t->GetComponent<Engine::Collider2D>()) collider->SetEnabled(true);
        // Parent first: the zero local position is then measured from this controller and not from
        // the hair group the bubble was stuck to.
        t->SetParent(transform());
        t->SetLocalPosition({0, 0, 0});
    }
    Foam(false);
    m_countBuble = 0;
}

void C_BubleController::f_ActivBuble(Engine::Transform* _parent, Engine::Vector2 _pos) {
    const int size = static_cast<int>(mt_bubleTransform.size());
    if (m_countBuble < 0 || m_countBuble >= size) {
        WarnOnce("pool", Str("C_BubleController: slot ", m_countBuble, " is outside the pool of ", size,
                             "; no bubble placed"));
        if (size == 0) return;
        m_countBuble = 0;
    }
    const int k = m_countBuble;
    Engine::Transform* t = mt_bubleTransform[k];
    if (!t) {
        Debug::LogWarning(Str("C_BubleController: mt_bubleTransform[", k, "] is empty"));
        return;
    }
    Engine::SpriteRenderer* renderer =
        k < static_cast<int>(ms_bubleSpriteRenderer.size()) ? ms_bubleSpriteRenderer[k] : nullptr;
    if (renderer && !ms_bubleSprite.empty()) {
        renderer->sprite = ms_bubleSprite[Engine::Random::Range(0, static_cast<int>(ms_bubleSprite.size()))];
    } else {
        WarnOnce("pictures",
                 Str("C_BubleController: bubble ", k, " gets no picture (", ms_bubleSpriteRenderer.size(),
                     " renderers, ", ms_bubleSprite.size(), " sprites)"));
    }
    t->SetParent(_parent);
    t->SetPosition({_pos.x, _pos.y, t->position().z});
    t->SetLocalScale({1, 1, 1});
    if (C_Buble* buble = BubleAt(k)) buble->f_Work();

    m_countBuble = k + 1;
    if (m_countBuble == size) {
        m_countBuble = 0;  // the next bubble moves the oldest
    } else {
        Foam(true);
    }
}

void C_BubleController::f_DiactivBuble(C_Buble* _buble) {
    m_countBuble -= 1;
    if (_buble) {
        _buble->transform()->SetParent(transform());
        _buble->transform()->SetLocalPosition({0, 0, 0});
    }
    // After a wrap more bubbles can be out than are counted: a return at count 0 gives -1, which
    // is set back to 0 so that it stays a valid slot.
    if (m_countBuble <= 0) {
        m_countBuble = 0;
        Foam(false);
    }
}

void C_BubleController::f_Hairbray(Engine::Vector3 _pos) {
    if (m_countBuble > 0) {
        // The count is the next slot to fill, so the newest bubble sits one below it: at count 3
        // the bubble in slot 2 is blown and the count stays at 2.
        m_countBuble -= 1;
        if (m_countBuble < static_cast<int>(mt_bubleTransform.size()) && mt_bubleTransform[m_countBuble]) {
            if (C_Buble* buble = BubleAt(m_countBuble)) buble->f_Hairbray(_pos);
        }
        if (m_countBuble > 0) return;
    }
    Foam(false);
}
