#include "Contents/Game/BGAnimations/C_CarStreet.h"

#include <cmath>

#include "Engine/Core/Random.h"
#include "Engine/Core/Time.h"
#include "Engine/Scene/Transform.h"

void C_CarStreet::Bind(Engine::Fields& f) {
    f("mt_trans", mt_trans, Engine::kRequired);
    f("mt_whell_0", mt_whell_0, Engine::kRequired);
    f("mt_whell_1", mt_whell_1, Engine::kRequired);
    f("mt_car", mt_car, Engine::kRequired);
    f("m_speed", m_speed);
    f("ac_muve", ac_muve);
    f("m_time", m_time);
    f("m_maxX", m_maxX);
    f("m_left", m_left);
}

void C_CarStreet::Drive(float dt) {
    const float step = (m_left ? -1.0f : 1.0f) * m_speed * dt;
    mt_trans->Translate(mt_trans->TransformDirection({step, 0, 0}));
    const float x = mt_trans->localPosition().x;
    // A car going left with m_maxX at -0.9 turns once x is below that, and its next turn point is
    // drawn between 0.8 and 1.2.
    if (m_left && x < m_maxX) {
        m_maxX = Engine::Random::Range(kRightTurnMin, kRightTurnMax);
        m_left = false;
        mt_trans->SetLocalScale({1, 1, 1});
    } else if (!m_left && x > m_maxX) {
        m_maxX = Engine::Random::Range(kLeftTurnMin, kLeftTurnMax);
        m_left = true;
        mt_trans->SetLocalScale({-1, 1, 1});
    }
}

void C_CarStreet::Update() {
    // A part the scene left unset (reported by the loader) stays still.
    const float dt = Engine::Time::deltaTime;
    if (mt_trans) Drive(dt);
    for (Engine::Transform* wheel : {mt_whell_0, mt_whell_1})
        if (wheel) wheel->SetLocalAngle(std::fmod(wheel->localAngle() + kWheelSpeed * dt, 360.0f));
    m_time += dt;
    if (m_time > 1) m_time = 0;
    if (mt_car) mt_car->SetLocalPosition({0, ac_muve.Evaluate(m_time), 0});
}
