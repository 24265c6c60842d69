#pragma once
// The hair sprite catalogue: three shape sets of 24 sprites, catalogue index = 8 x style + colour.
#include <array>
#include <string>
#include <vector>

#include "Engine/Scene/Component.h"
#include "Engine/Scene/Fields.h"

namespace Engine {
class Sprite;
}

class C_Sprite : public Engine::Behaviour {
    COMPONENT_TYPE(C_Sprite)
public:
    static inline C_Sprite* mc_this = nullptr;

    std::vector<Engine::Sprite*> ms_hair_0, ms_hair_1, ms_hair_2;  // by shape id

    void Bind(Engine::Fields& f) override;
    void OnDestroy() override;

    // At start and at every return to the menu.
    void f_Init();
    void f_AddHair();
    // Despite the name, _idPlaice is the full catalogue index 0-23; null (with a warning) outside it.
    Engine::Sprite* f_Hair_0(int _idPlaice);
    Engine::Sprite* f_Hair_1(int _idPlaice);
    Engine::Sprite* f_Hair_2(int _idPlaice);
    // [style, shape, colour] for a catalogue name such as "S_3_2"; [0, 0, 0] for any other name.
    static std::array<int, 3> f_HairID(const std::string& _nameSprite);

private:
    Engine::Sprite* At(const std::vector<Engine::Sprite*>& set, int index, int shape);
};
