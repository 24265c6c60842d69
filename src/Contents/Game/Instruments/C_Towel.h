#pragma once
// Towel: every strand its trail touches is held and pulled towards the finger until release, when all the
// character's strands snap back to their rest length.
#include <vector>

#include "Contents/Game/Instruments/TrailInstrument.h"

class C_Hair;

class C_Towel : public TrailInstrument {
    COMPONENT_TYPE(C_Towel)
public:
    static constexpr int kPointLimit = 5;
    static constexpr int kWorkSound = 2;

    std::vector<C_Hair*> l_hairList;  // strands held until release

    void Bind(Engine::Fields& f) override;
    void OnTriggerEnter2D(Engine::Collider2D* other) override;
    void OnTriggerStay2D(Engine::Collider2D* other) override;

private:
    void Held() override;
    void LetGo() override;
};
