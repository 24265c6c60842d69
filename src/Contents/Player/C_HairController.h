#pragma once
// The strands of every character (editor data, by character id) and the list of the seated one's strands,
// which the dryer and the towel and comb releases act on. Empty strand slots are skipped; a missing depth
// marker uses the layout values (forward -0.3, centre 0).
#include <array>
#include <vector>

#include "Engine/Core/Math.h"
#include "Engine/Scene/Component.h"
#include "Engine/Scene/Fields.h"

class C_Hair;
namespace Engine {
class Transform;
}

class C_HairController : public Engine::Behaviour {
    COMPONENT_TYPE(C_HairController)
public:
    static constexpr int kCharacters = 20;
    static inline C_HairController* mc_this = nullptr;

    std::vector<C_Hair*> c_hairCat, c_hairCow, c_hairDeer, c_hairDog, c_hairElephant, c_hairHorse,
        c_hairGiraffe, c_hairHare, c_hairHippo, c_hairFox, c_hairLamp, c_hairMonkey, c_hairMouse, c_hairPanda,
        c_hairPanther, c_hairPig, c_hairPuppy, c_hairSquirrel, c_hairTiger, c_hairVolf;
    std::vector<Engine::Transform*> m_forvardHair;  // depth markers by character id
    std::vector<Engine::Transform*> m_centrHair;
    std::vector<C_Hair*> l_usedHair;  // the seated character's strands

    void Bind(Engine::Fields& f) override;
    void OnDestroy() override;

    // At every visit start: this character's strands back to their first state.
    void f_Init(int _idPlayer);
    void f_SetHair(int _idPlayer);
    void f_UsedHairdryer(Engine::Vector3 pos);
    void f_DoneTowel();
    void f_DoneCombo();

    // The strand array of a character id; null outside 0-19.
    std::vector<C_Hair*>* f_Hairs(int _idPlayer);

private:
    float MarkerZ(const std::vector<Engine::Transform*>& markers, int id, float fallback, const char* field);
};
