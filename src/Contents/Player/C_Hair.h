#pragma once
// One hair strand: a lock sprite on a pivot. Turning and flipping act on the pivot (mt_transParent),
// length on the lock's own local y scale. Instruments call the f_ actions below; dt is the caller's
// Time::deltaTime (the fixed step inside contact callbacks).
//
// A scene stores the length on the pivot (its y scale), because the first activation moves it onto the
// lock. A strand never activated ignores instrument calls (one warning). The extension tool grows a strand
// while its rest length (m_yScaleHair, not its current, possibly comb-shortened, length) is below
// kMaxGrowLength, so no strand ever rests above 1.55.
#include "Contents/Player/S_HairInfo.h"
#include "Engine/Core/Math.h"
#include "Engine/Scene/Component.h"
#include "Engine/Scene/Fields.h"

namespace Engine {
class SpriteRenderer;
class Transform;
}  // namespace Engine

class C_Hair : public Engine::Behaviour {
    COMPONENT_TYPE(C_Hair)
public:
    // Scissors stop at this length; the extension tool grows only strands shorter than kMaxGrowLength.
    static constexpr float kMinLength = 0.3f;
    static constexpr float kMaxGrowLength = 1.5f;

    float m_xScale = 1;                     // pivot's local x scale; its sign flips under the dryer
    float m_yScaleHair = 1;                 // rest length: the local y scale the strand returns to
    float m_zPosTarget = 0;                 // base world z for depth moves, set at the first activation
    float m_time = 0;                       // dryer flutter timer
    Engine::Transform* mt_trans = nullptr;  // empty until the first activation
    Engine::Transform* mt_transParent = nullptr;
    Engine::SpriteRenderer* ms_hair = nullptr;
    int m_idHair = 0;    // shape 0-2
    int m_idPlaice = 0;  // style: 0 straight, 1 tight curls, 2 waves
    int m_idColor = 0;   // colour 0-7
    S_HairInfo s_info;
    bool m_used = false;       // held by the towel or the comb
    bool m_usedCombo = false;  // in the comb's depth list

    void Bind(Engine::Fields& f) override;

    // First activation (caches, moves the length onto the lock, takes the snapshot) or reset to it.
    C_Hair* f_Activ(float _zPosForvard, float _zPosCenter);
    void f_SetPlaice(int idPlaice);
    void f_SetColor(int idColor);

    void f_Shower(Engine::Vector2 _pos);
    void f_Towel(Engine::Vector3 _pos);
    void f_DoneTowel();
    void f_Combo(Engine::Vector3 _pos);
    void f_ComboPos(Engine::Vector3 _pos);
    int f_Scissors();  // answers the colour id, for the clippings
    void f_UsedHairdryer(Engine::Vector3 pos);
    void f_HairExtensions();

private:
    void FirstActivation(float zForvard, float zCenter);
    void Reset();
    // The catalogue sprite for the current ids, when they are all in range.
    void ApplySprite();
    // Towel and comb: turn the pivot towards _pos and stretch the lock to reach it.
    void PullTowards(Engine::Vector3 _pos);
    void SetPivotWorldZ(float z);
    float PivotDistance2D(Engine::Vector3 pos) const;
    bool Ready(const char* action);
};
