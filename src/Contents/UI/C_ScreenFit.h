#pragma once
// Fits the game to the screen's shape and keeps it fitted: on the game camera, it gives the camera the
// half-height of ScreenLayout (1 on landscape screens, more on portrait ones) when the scene starts, and
// whenever the screen's size changes afterwards (a window resized, a phone or a browser turned) it lays
// everything out again, in the menu and in the salon, mid-visit too: the camera, the pictures that must
// cover the whole view, the edge anchors of the game buttons and pan arrows, the menu background, the salon
// and its table pages. What is under way (a page step, a slide, a visit) goes on; nothing is reset.
//
// The covers (the game's fade, the photo wall) keep their scene scale across, and their height grows with
// the camera's half-height, so a taller view is covered as a landscape one is.
#include <vector>

#include "Engine/Core/Math.h"
#include "Engine/Scene/Component.h"
#include "Engine/Scene/Fields.h"

class C_ScreenFit : public Engine::Behaviour {
    COMPONENT_TYPE(C_ScreenFit)
public:
    std::vector<Engine::Transform*> mt_cover;

    void Bind(Engine::Fields& f) override { f("mt_cover", mt_cover); }
    void Awake() override;
    void Update() override;

    // The camera and the covers for the screen's size now.
    void FitCamera();
    // FitCamera, then every part of the game laid out again.
    void Relayout();

private:
    std::vector<Engine::Vector3> m_coverScale;  // the covers' scene scales, taken at Awake
    int m_width = 0, m_height = 0;              // the screen size last fitted
};
