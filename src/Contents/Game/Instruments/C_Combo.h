#pragma once
// Comb: holds the strands its trail touches and pulls them towards the finger; a strand it lets go of keeps
// following the comb in depth until the comb holds no strand at all.
#include <vector>

#include "Contents/Game/Instruments/TrailInstrument.h"

class C_Hair;

class C_Combo : public TrailInstrument {
    COMPONENT_TYPE(C_Combo)
public:
    static constexpr int kPointLimit = 5;
    static constexpr int kWorkSound = 2;

    std::vector<C_Hair*> l_hairList;       // strands the trail touches now
    std::vector<C_Hair*> l_hairListCombo;  // strands whose depth follows the comb

    void Bind(Engine::Fields& f) override;
    void OnTriggerEnter2D(Engine::Collider2D* other) override;
    void OnTriggerStay2D(Engine::Collider2D* other) override;
    void OnTriggerExit2D(Engine::Collider2D* other) override;

private:
    void Held() override;
    void LetGo() override;
    static void DoneCombo();
};
