#include "Contents/Other/C_Variable.h"

#include "Engine/Core/Log.h"

void C_Variable::Bind(Engine::Fields& f) {
    f("ac_muveInstrument", ac_muveInstrument);
    f("ac_muveInstrumentReturn", ac_muveInstrumentReturn);
    f("ac_schadowInstrument", ac_schadowInstrument);
    f("ac_schadowInstrumenReturnt", ac_schadowInstrumenReturnt);
    f("ac_muveDecorX", ac_muveDecorX);
    f("ac_muveDecorY", ac_muveDecorY);
    f("ac_returnDecorX", ac_returnDecorX);
    f("ac_returnDecorY", ac_returnDecorY);
    f("mc_hairColor", mc_hairColor);
    f("m_idMuveTable", m_idMuveTable);
    f("m_muveTable", m_muveTable);
    f("m_workInstrument", m_workInstrument);
    f("m_clik", m_clik);
    f("m_muveDecor", m_muveDecor);
}

void C_Variable::OnDestroy() {
    if (mc_this == this) mc_this = nullptr;
}

void C_Variable::SetClik(bool isOpen) {
    if (mc_this) mc_this->m_clik = isOpen;
}

void C_Variable::SetSdkHold(bool isHeld) {
    if (mc_this) mc_this->m_sdkHold = isHeld;
}

// The table and decor state starts over; m_clik and m_workInstrument are left as they are.
void C_Variable::f_Init() {
    if (!mc_this) mc_this = this;
    m_idMuveTable = 0;
    m_muveTable = false;
    m_muveDecor = true;
}

void C_Variable::SetKey(Engine::AnimationCurve& curve, int index, float time, float value) {
    if (index < curve.length()) {
        curve.MoveKey(index, time, value);
        return;
    }
    // The scene gave fewer keys than the two every rewritten curve needs.
    Engine::Debug::LogWarning(Engine::Str("C_Variable: a curve lacks key ", index, "; it is added"));
    // Filler keys at times 0, 1, 2 and so on bring the curve up to the index asked for. An empty
    // curve asked for key 1 at time 1 first gets (0, value), then (1, value).
    while (curve.length() < index)
        curve.AddKey(static_cast<float>(curve.length()), value);
    curve.AddKey(time, value);
}

void C_Variable::f_SetMuve() {
    // A repeated call while the instrument works changes nothing; f_SetReturnInstrument clears the
    // flag, after which the start keys can be set again.
    if (m_workInstrument) return;
    SetKey(ac_muveInstrument, 0, 0, 0.1f);
    SetKey(ac_schadowInstrument, 0, 0, 0.9f);
    m_workInstrument = true;
}

void C_Variable::f_SetReturnInstrument(float _instrument, float _shadow) {
    SetKey(ac_muveInstrument, 0, 0, 0);
    SetKey(ac_schadowInstrument, 0, 0, 1);
    m_workInstrument = false;
    // The return starts from the values passed in: f_ReturnInstrument(0) then answers _instrument
    // and f_ReturnShadow(0) answers _shadow.
    SetKey(ac_muveInstrumentReturn, 0, 0, _instrument);
    SetKey(ac_schadowInstrumenReturnt, 0, 0, _shadow);
}

void C_Variable::f_SteMuveDecor(Engine::Vector2 _startPos, Engine::Vector2 _donePos) {
    SetKey(ac_muveDecorX, 0, 0, _startPos.x);
    SetKey(ac_muveDecorX, 1, 1, _donePos.x);
    SetKey(ac_muveDecorY, 0, 0, _startPos.y);
    SetKey(ac_muveDecorY, 1, 1, _donePos.y);
}

void C_Variable::f_SteReturnDecor(Engine::Vector2 _startPos, Engine::Vector2 _donePos) {
    SetKey(ac_returnDecorX, 0, 0, _startPos.x);
    SetKey(ac_returnDecorX, 1, 1, _donePos.x);
    SetKey(ac_returnDecorY, 0, 0, _startPos.y);
    SetKey(ac_returnDecorY, 1, 1, _donePos.y);
}

Engine::Vector2 C_Variable::f_MuveDecor(float _step) const {
    return {ac_muveDecorX.Evaluate(_step), ac_muveDecorY.Evaluate(_step)};
}

Engine::Vector2 C_Variable::f_ReturnDecor(float _step) const {
    return {ac_returnDecorX.Evaluate(_step), ac_returnDecorY.Evaluate(_step)};
}
