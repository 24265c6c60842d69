/*
 * Copies the pointer's x and y onto its own transform in the press and held phases; without a
 * pointer position it stays put.
 */
#include "Contents/Game/Instruments/C_InstrumentPicture.h"

#include "Contents/Game/Instruments/InstrumentCalls.h"
#include "Engine/Scene/Transform.h"

void C_InstrumentPicture::Update() {
    using Instrument::Phase;
    const Phase phase = Instrument::PointerPhase();
    if (phase != Phase::Press && phase != Phase::Held) return;
    const auto pointer = Instrument::PointerWorld(kTypeName);
    if (!pointer) return;
    transform()->SetPosition({pointer->x, pointer->y, transform()->position().z});
}
