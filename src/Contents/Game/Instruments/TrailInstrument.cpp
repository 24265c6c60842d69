#include "Contents/Game/Instruments/TrailInstrument.h"

#include <algorithm>

#include "Contents/Game/Instruments/C_Buble.h"
#include "Contents/Game/Instruments/InstrumentCalls.h"
#include "Engine/Physics/EdgeCollider2D.h"

void TrailInstrument::Bind(Engine::Fields& f) {
    f("e_dge", e_dge, Engine::kRequired);
    f("l_pointsList", l_pointsList);
    f("m_pos", m_pos);
}

bool TrailInstrument::TrailStep(Engine::Vector2 point, int pointLimit) {
    if (std::find(l_pointsList.begin(), l_pointsList.end(), point) != l_pointsList.end()) return false;
    l_pointsList.push_back(point);
    if (l_pointsList.size() > 1) {
        // Without e_dge (reported by the loader) the trail touches nothing.
        if (e_dge) {
            e_dge->SetPoints(l_pointsList);
            e_dge->SetEnabled(true);
        }
    }
    if (static_cast<int>(l_pointsList.size()) > pointLimit) l_pointsList.erase(l_pointsList.begin());
    return true;
}

void TrailInstrument::Update() {
    using Instrument::Phase;
    switch (Instrument::PointerPhase()) {
        case Phase::Press:
            Pressed();
            break;
        case Phase::Held:
            Held();
            break;
        case Phase::Release:
            Released();
            break;
        case Phase::None:
            break;
    }
}

void TrailInstrument::OnDisable() {
    if (m_held) LetGo();
}

void TrailInstrument::TrailRelease(bool clearCollider) {
    m_held = false;
    l_pointsList.clear();
    if (!e_dge) return;
    if (clearCollider) e_dge->SetPoints({});
    e_dge->SetEnabled(false);
}

bool TrailInstrument::PopBuble(Engine::Collider2D* other) {
    C_Buble* buble = Instrument::BubleOf(other);
    if (!buble) return false;
    buble->f_Shower();
    return true;
}
