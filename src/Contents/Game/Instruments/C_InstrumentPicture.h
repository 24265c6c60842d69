#pragma once
// The picture of a working instrument whose own code moves nothing (the shampoo, the comb, the towel): it
// follows the finger while the screen is touched and stays where the finger left it, keeping its depth, so
// the child sees what it holds.
#include "Engine/Scene/Component.h"

class C_InstrumentPicture : public Engine::Behaviour {
    COMPONENT_TYPE(C_InstrumentPicture)
public:
    void Update() override;
};
