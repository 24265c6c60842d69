#include "Contents/Mananger/C_GameMananger.h"

#include "Contents/C_Fader.h"
#include "Contents/Game/C_DecorInit.h"
#include "Contents/Game/C_InstrumentController.h"
#include "Contents/Game/C_MuveBG.h"
#include "Contents/Game/C_Photo.h"
#include "Contents/Game/Instruments/C_BubleController.h"
#include "Contents/Mananger/C_Saund.h"
#include "Contents/Mananger/C_Sprite.h"
#include "Contents/Meny/C_Meny.h"
#include "Contents/Other/C_Particle.h"
#include "Contents/Other/C_Variable.h"
#include "Contents/Player/C_HairController.h"
#include "Contents/Player/C_Player.h"
#include "Contents/Player/CharacterArt.h"
#include "Contents/UI/C_UIController.h"
#include "Contents/UI/ScreenLayout.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Time.h"
#include "Engine/Render/Camera.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/Transform.h"
#include "SDK/MirtPreloader.h"
#include "SDK/Views/Fader.h"
#include "SDK/VuviZaz.h"

void C_GameMananger::Bind(Engine::Fields& f) {
    f("mg_player", mg_player);
    f("c_player", c_player);
    f("mt_playerTransform", mt_playerTransform);
    f("mg_game", mg_game);
    f("mc_Variable", mc_Variable);
    f("mc_UIController", mc_UIController);
    f("mc_Sprite", mc_Sprite);
    f("mc_Saund", mc_Saund);
    f("mc_Photo", mc_Photo);
    f("mc_Particle", mc_Particle);
    f("mc_Meny", mc_Meny);
    f("mc_MuveBG", mc_MuveBG);
    f("mC_InstrumentController", mC_InstrumentController);
    f("mC_DecorInit", mC_DecorInit);
    f("mC_HairController", mC_HairController);
    f("mc_fader", mc_fader);
    f("ac_playerMuve", ac_playerMuve);
}

void C_GameMananger::OnDestroy() {
    if (mc_this == this) mc_this = nullptr;
}

void C_GameMananger::Start() {
    if (!mc_this) mc_this = this;
    // Nothing of the game reacts before the SDK has answered.
    Mirt::MirtPreloader::IsMirt([this] { OnMirtCreate(); });
}

void C_GameMananger::OnMirtCreate() {
    if (Mirt::SDK::UI::IFader* fader = Mirt::SDK::UI::Fader::This())
        fader->StartingFrom50([] {
            if (Mirt::IVuviZaz* ads = Mirt::VuviZaz::This()) ads->BannerShow();
        });
    if (mc_Variable) mc_Variable->f_Init();
    if (mc_UIController) mc_UIController->f_Init();
    if (mc_Sprite) mc_Sprite->f_Init();
    if (mc_Saund) mc_Saund->f_Init();
    if (mc_Photo) mc_Photo->f_Init();
    if (mc_Particle) mc_Particle->f_Init();
    if (mc_fader) mc_fader->Init();
    if (mc_Meny) mc_Meny->f_Init();
    ResetSalon();
}

void C_GameMananger::PlaceSalon() {
    if (!mg_game) return;
    if (Engine::Camera* camera = Engine::Camera::main()) {
        const float x = ScreenLayout::LeftEdgeX(*camera);
        Engine::Transform* t = mg_game->transform();
        const Engine::Vector3 p = t->position();
        t->SetPosition({x, p.y, p.z});
    }
}

void C_GameMananger::ResetSalon() {
    PlaceSalon();
    for (Engine::GameObject* player : mg_player)
        if (player) player->SetActive(false);
    if (mt_playerTransform) {
        const Engine::Vector3 p = mt_playerTransform->localPosition();
        mt_playerTransform->SetLocalPosition({0, p.y, p.z});
    }
    if (mg_game) mg_game->SetActive(false);
}

void C_GameMananger::OnFaderChange() {
    const int id = mc_Meny ? mc_Meny->m_idPlayerActive : 0;
    if (mg_game) mg_game->SetActive(true);
    if (mc_Meny) mc_Meny->f_OffBG();
    if (mc_MuveBG) mc_MuveBG->f_Init();
    if (mC_InstrumentController) mC_InstrumentController->f_Init();
    if (mC_DecorInit) mC_DecorInit->f_Init(id);
    if (id < 0 || id >= static_cast<int>(mg_player.size()) || !mg_player[id]) {
        Engine::Debug::LogError(Engine::Str("C_GameMananger: no character object for id ", id));
    } else {
        CharacterArt::Choose(id);  // seated without a tap on its icon too
        mg_player[id]->SetActive(true);
        if (id < static_cast<int>(c_player.size()) && c_player[id]) c_player[id]->f_Init();
    }
    if (mC_HairController) mC_HairController->f_Init(id);
    StartRoutine(IEPlayerMuve());
    if (mc_Photo) mc_Photo->f_SetTarget(id);
}

void C_GameMananger::OnFaderEnd() {
    if (mc_UIController) mc_UIController->f_ActivButtonGame();
    C_Variable::SetClik(true);
}

void C_GameMananger::f_ReturnMenu() {
    if (mc_Variable) mc_Variable->f_Init();
    if (mc_UIController) {
        mc_UIController->f_Init();
        mc_UIController->f_DiactivButtonGame();
    }
    if (mc_MuveBG) mc_MuveBG->f_DiactivButtons();
    if (mc_Sprite) mc_Sprite->f_Init();
    if (mc_Saund) mc_Saund->f_Init();
    if (mc_Photo) mc_Photo->f_Init();
    if (mc_Particle) mc_Particle->f_Init();
    if (mC_InstrumentController) mC_InstrumentController->f_Init();
    if (C_BubleController::mc_this) C_BubleController::mc_this->f_Init();
    if (mc_Meny) mc_Meny->f_ReturnMenu();
    ResetSalon();
    if (mc_Meny) mc_Meny->f_StartGame();
}

Engine::Routine C_GameMananger::IEPlayerMuve() {
    float t = 0;
    for (;;) {
        if (t >= 1) co_return;
        t += Engine::Time::deltaTime;
        if (mt_playerTransform) {
            const Engine::Vector3 p = mt_playerTransform->localPosition();
            mt_playerTransform->SetLocalPosition({ac_playerMuve.Evaluate(t), p.y, p.z});
        }
        co_await Engine::NextFrame{};
    }
}
