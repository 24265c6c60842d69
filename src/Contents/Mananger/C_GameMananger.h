#pragma once
// The game scene's controller: it waits for the SDK, brings every game part into its starting state, seats
// the chosen character in the salon and tears the salon down again on the way back to the menu. It holds
// references to every part and skips a missing one. The bubble pool has no reference of its own: the
// return to the menu resets it through C_BubleController::mc_this.
#include <vector>

#include "Engine/Core/AnimationCurve.h"
#include "Engine/Scene/Component.h"
#include "Engine/Scene/Fields.h"
#include "Engine/Scene/Routine.h"

class C_Variable;
class C_UIController;
class C_Saund;
class C_Sprite;
class C_HairController;
class C_InstrumentController;
class C_MuveBG;
class C_DecorInit;
class C_Photo;
class C_Particle;
class C_Meny;
class C_Fader;
class C_Player;

class C_GameMananger : public Engine::Behaviour {
    COMPONENT_TYPE(C_GameMananger)
public:
    static inline C_GameMananger* mc_this = nullptr;

    std::vector<Engine::GameObject*> mg_player;  // by character id
    std::vector<C_Player*> c_player;
    Engine::Transform* mt_playerTransform = nullptr;  // the entrance parent of every character
    Engine::GameObject* mg_game = nullptr;            // the salon half
    C_Variable* mc_Variable = nullptr;
    C_UIController* mc_UIController = nullptr;
    C_Sprite* mc_Sprite = nullptr;
    C_Saund* mc_Saund = nullptr;
    C_Photo* mc_Photo = nullptr;
    C_Particle* mc_Particle = nullptr;
    C_Meny* mc_Meny = nullptr;
    C_MuveBG* mc_MuveBG = nullptr;
    C_InstrumentController* mC_InstrumentController = nullptr;
    C_DecorInit* mC_DecorInit = nullptr;
    C_HairController* mC_HairController = nullptr;
    C_Fader* mc_fader = nullptr;
    Engine::AnimationCurve ac_playerMuve;

    void Bind(Engine::Fields& f) override;
    void Start() override;
    void OnDestroy() override;

    void OnMirtCreate();
    void OnFaderChange();
    void OnFaderEnd();
    void f_ReturnMenu();

    Engine::Routine IEPlayerMuve();
    // The salon placed for the screen's aspect (ScreenLayout); also at every change of the screen's size.
    void PlaceSalon();

private:
    // The salon placed for the screen's aspect (ScreenLayout), every character off, the entrance back to 0,
    // the salon off.
    void ResetSalon();
};
