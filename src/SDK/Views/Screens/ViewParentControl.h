#pragma once
// The parental gate: a small addition an adult has to solve before the child reaches the settings or
// leaves the app. A right answer pops the sum into place and closes with a yes; a wrong one shakes the
// equation and draws a new question; the close button closes with an escape. Every question is drawn at
// random, so there is no code to remember or leak.
#include <string>
#include <vector>

#include "Engine/Core/AnimationCurve.h"
#include "Engine/Scene/Routine.h"
#include "SDK/Callbacks.h"
#include "SDK/Views/Base/AView.h"
#include "SDK/Views/ViewsFullScreens.h"

namespace Engine {
class BoxCollider2D;
class SpriteRenderer;
class TextMesh;
class Transform;
}  // namespace Engine

namespace Mirt::SDK::UI {

class ParentControlButton;

class IViewParentControl {
public:
    virtual ~IViewParentControl() = default;
    // onFinish hears _YES or _ESC once, after the gate has slid away; the gate then hides itself.
    virtual void Show(DL_OnButtonResponce onFinish) = 0;
};

class ViewParentControl : public AView, public IViewFullScreen, public IViewParentControl {
    COMPONENT_TYPE(ViewParentControl)
public:
    static constexpr float _SPEED_SLIDE = 1.33f;  // slide progress per second, in and out
    static constexpr float _ALPHA_FON = 0.69f;    // background alpha when fully in
    static constexpr float _SPEED_HIT = 1.44f;    // pop progress per second
    static constexpr float _SCALE_HIT = 1.3f;
    static constexpr float _PAUSE_HIT = 0.61f;   // seconds the solved sum stays before the slide out
    static constexpr float _SHAKE_START = 0.5f;  // the shake runs from here to 1: half a second
    static constexpr float _SHAKE_SPEED = 2160;  // degrees per second: six cycles a second
    static constexpr float _SHAKE_AMPLITUDE = 0.05f;
    static constexpr float _PAUSE_MISS = 0.377f;
    static constexpr int _ANSWER_QUIT = -99;  // what the close button answers
    static constexpr int _SUM_MIN = 5;
    static constexpr int _SUM_END = 10;  // excluded
    static constexpr float _PORTRAIT_SCALE = 0.48f;
    static constexpr float _PPU_CLOSED = 600;
    static constexpr float _PPU_ANSWER = 420;

    static inline IViewParentControl* mi_this = nullptr;
    static IViewParentControl* This() { return mi_this; }

    Engine::Transform* mh_trans = nullptr;          // the sliding panel
    Engine::SpriteRenderer* mc_spRenFon = nullptr;  // colour from the scene; only its alpha is driven
    Engine::BoxCollider2D* mh_collider = nullptr;
    Engine::SpriteRenderer* mc_spRenFrameBg = nullptr;  // its height decides where the slide starts
    ParentControlButton* mc_butClosed = nullptr;        // kind _QUIT
    Engine::Transform* mh_transScale = nullptr;
    Engine::AnimationCurve mac_scaleHit;
    Engine::AnimationCurve mac_hideng;  // -1 at 0 (below the screen) to 0 at 1 (centred)
    Engine::Transform* mh_transNumbers = nullptr;
    Engine::TextMesh* mh_textNumber_1 = nullptr;
    Engine::TextMesh* mh_textNumber_2 = nullptr;
    Engine::TextMesh* mh_textNumber_answer = nullptr;       // "?" until solved
    std::vector<ParentControlButton*> ml_butParentControl;  // kind _YES
    Engine::TextMesh* mh_textTitle1 = nullptr;
    Engine::TextMesh* mh_textTitle2 = nullptr;
    Engine::RoutineHandle m_routine;  // show, hide, hit or miss; answers are ignored while set
    int m_rndAnswer = 0;
    DL_OnButtonResponce mDl_onFinish;
    float m_angle = 0;  // shake phase in degrees; keeps growing across wrong answers

    void Bind(Engine::Fields& f) override;

    using AView::Show;
    // IViewParentControl
    void Show(DL_OnButtonResponce onFinish) override;

    // AView / IViewFullScreen
    void Init() override;
    void OnClick(AButton* aButton) override;
    void SetLanguage() override;
    void SetPortrait() override;
    void SetLandscape() override;

    // Draws a new question: a sum of 5 to 9 from two different addends, offered among different digits.
    void InitLocal();
    void OnAnswer(int number);

private:
    Engine::Routine IEShow();
    Engine::Routine IEHide();
    Engine::Routine IEHit();
    Engine::Routine IEMiss();
    float StartY() const;
    void SetFonAlpha(float alpha);
    void SetPanelY(float y);
    void Finish();
    void Layout();
};

}  // namespace Mirt::SDK::UI
