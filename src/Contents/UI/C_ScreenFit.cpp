#include "Contents/UI/C_ScreenFit.h"

#include "Contents/Game/C_MuveBG.h"
#include "Contents/Mananger/C_GameMananger.h"
#include "Contents/Meny/C_Meny.h"
#include "Contents/UI/C_UIController.h"
#include "Contents/UI/ScreenLayout.h"
#include "Engine/Platform/Screen.h"
#include "Engine/Render/Camera.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/Transform.h"

void C_ScreenFit::Awake() {
    m_coverScale.clear();
    for (const Engine::Transform* t : mt_cover)
        m_coverScale.push_back(t ? t->localScale() : Engine::Vector3{});
    FitCamera();
}

void C_ScreenFit::Update() {
    if (Engine::Screen::width() == m_width && Engine::Screen::height() == m_height) return;
    Relayout();
}

void C_ScreenFit::FitCamera() {
    m_width = Engine::Screen::width();
    m_height = Engine::Screen::height();
    Engine::Camera* camera = GetComponent<Engine::Camera>();
    if (!camera) camera = Engine::Camera::main();
    if (!camera) {
        WarnOnce("camera", "C_ScreenFit: no camera to fit; the view keeps its size");
        return;
    }
    const float half = ScreenLayout::HalfHeightFor(m_width, m_height);
    camera->orthographicSize = half;
    for (size_t i = 0; i < mt_cover.size() && i < m_coverScale.size(); ++i) {
        if (!mt_cover[i]) continue;
        const Engine::Vector3 s = m_coverScale[i];
        mt_cover[i]->SetLocalScale({s.x, s.y * half, s.z});
    }
}

void C_ScreenFit::Relayout() {
    FitCamera();
    if (C_UIController* ui = C_UIController::mc_this)
        for (C_BorderAuto* border : ui->c_border)
            if (border) border->f_Start();
    if (C_Meny::mc_this) C_Meny::mc_this->PlaceBackground();
    // The salon before its table: the pages are measured against its place.
    if (C_GameMananger::mc_this) C_GameMananger::mc_this->PlaceSalon();
    if (C_MuveBG::mc_this) C_MuveBG::mc_this->f_FitScreen();
}
