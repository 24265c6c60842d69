#pragma once
// The game state every part of the salon shares: the click gate, the table page, whether the tray and the
// decor may be used, the curves of a working tray instrument and of a flying decor item, and the hair
// colours. The two-key curves are rewritten at run time. Game code reads and sets the click gate only
// through Clik() / SetClik(). Besides the game's own gate, an SDK surface over the game (the game list
// opened from the game-top bar) holds input through SetSdkHold(); the SDK's callbacks set only the hold, so
// they never open input that the game keeps locked (a fade, an entrance, the menu intro).
#include <vector>

#include "Engine/Core/AnimationCurve.h"
#include "Engine/Core/Math.h"
#include "Engine/Scene/Component.h"
#include "Engine/Scene/Fields.h"

class C_Variable : public Engine::Behaviour {
    COMPONENT_TYPE(C_Variable)
public:
    static inline C_Variable* mc_this = nullptr;

    Engine::AnimationCurve ac_muveInstrument;
    Engine::AnimationCurve ac_muveInstrumentReturn;
    Engine::AnimationCurve ac_schadowInstrument;
    Engine::AnimationCurve ac_schadowInstrumenReturnt;
    Engine::AnimationCurve ac_muveDecorX;
    Engine::AnimationCurve ac_muveDecorY;
    Engine::AnimationCurve ac_returnDecorX;
    Engine::AnimationCurve ac_returnDecorY;
    std::vector<Engine::Color> mc_hairColor;  // by hair colour id 0-7
    int m_idMuveTable = 0;                    // table page, 0 down to -6
    bool m_muveTable = false;
    bool m_workInstrument = false;
    bool m_clik = false;  // the click gate of the menu, its arrows and the game buttons
    bool m_muveDecor = true;

    bool m_sdkHold = false;  // an SDK surface covers the game; never saved with the scene

    // The gate from anywhere: open when the game opened it and no SDK surface holds it; closed while there
    // is no shared state.
    static bool Clik() { return mc_this && mc_this->m_clik && !mc_this->m_sdkHold; }
    static void SetClik(bool isOpen);
    static void SetSdkHold(bool isHeld);

    void Bind(Engine::Fields& f) override;
    void OnDestroy() override;

    void f_Init();
    void f_SetMuve();
    float f_MuveInstrument(float _step) const { return ac_muveInstrument.Evaluate(_step); }
    float f_Shadow(float _step) const { return ac_schadowInstrument.Evaluate(_step); }
    void f_SetReturnInstrument(float _instrument, float _shadow);
    float f_ReturnInstrument(float _step) const { return ac_muveInstrumentReturn.Evaluate(_step); }
    float f_ReturnShadow(float _step) const { return ac_schadowInstrumenReturnt.Evaluate(_step); }
    void f_SteMuveDecor(Engine::Vector2 _startPos, Engine::Vector2 _donePos);
    void f_SteReturnDecor(Engine::Vector2 _startPos, Engine::Vector2 _donePos);
    Engine::Vector2 f_MuveDecor(float _step) const;
    Engine::Vector2 f_ReturnDecor(float _step) const;

private:
    // Key `index` becomes (time, value) with flat tangents; a curve without that key gets it added.
    static void SetKey(Engine::AnimationCurve& curve, int index, float time, float value);
};
