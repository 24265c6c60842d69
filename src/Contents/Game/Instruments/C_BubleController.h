#pragma once
// The pool of foam bubbles. The shampoo places the next bubble under the finger (the oldest is reused
// once the pool is full), popped bubbles come back here, and the dryer blows the newest ones away.
// m_countBuble is both the next slot and the number counted on the head; it stays in [0, pool size).
// f_Init also stops every bubble's routines and switches its collider back on. The pool rests behind every
// strand in depth and draws above the hair by sorting order, so the shampoo's ray finds the strand under
// the bubbles.
#include <vector>

#include "Engine/Core/Math.h"
#include "Engine/Scene/Component.h"
#include "Engine/Scene/Fields.h"

namespace Engine {
class ParticleSystem;
class Sprite;
class SpriteRenderer;
}  // namespace Engine
class C_Buble;

class C_BubleController : public Engine::Behaviour {
    COMPONENT_TYPE(C_BubleController)
public:
    static inline C_BubleController* mc_this = nullptr;

    Engine::ParticleSystem* mp_particle = nullptr;                // the foam, on while bubbles are counted
    std::vector<Engine::Transform*> mt_bubleTransform;            // the pool
    std::vector<Engine::SpriteRenderer*> ms_bubleSpriteRenderer;  // same order as the pool
    std::vector<Engine::Sprite*> ms_bubleSprite;                  // pictures to choose from
    int m_countBuble = 0;

    void Bind(Engine::Fields& f) override;
    void OnDestroy() override;

    // Every bubble back to rest here, foam off, count 0.
    void f_Init();
    void f_ActivBuble(Engine::Transform* _parent, Engine::Vector2 _pos);
    void f_DiactivBuble(C_Buble* _buble);
    void f_Hairbray(Engine::Vector3 _pos);

private:
    void Foam(bool on);
    C_Buble* BubleAt(int slot);
};
